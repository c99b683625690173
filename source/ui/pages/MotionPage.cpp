// The MOTION page: three modulators with their shapes and eight routes each, or the macro map;
// the route target menus and the texts that follow the targets.

#include "ui/pages/ModuleIds.h"
#include "ui/pages/ModulePages.h"
#include "ui/pages/PageGeometry.h"
#include "ui/pages/PageParts.h"

#include "core/ParameterEdit.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/ModShapeValue.h"
#include "engine/ModTargets.h"
#include "engine/ParameterIds.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"

namespace voskar
{

using namespace pages;
using Kind = ModulePages::Kind;
using Row = ModulePages::ControlRow;

namespace
{

// Menu, button text and slider state share this bound: 1 to 20 count as real targets, while 0 and
// values outside the range show "No target".
constexpr int numTargets = 21; // 0 "No target", then the engine's 20 targets
// An upper bound for the shape box, not its item count: a kind whose name comes back empty gets no
// item.
constexpr int numShapeKinds = 8;

// The ids are only the last part of a parameter id. buildMotion joins each with the slot through
// modParamId, so one table serves the three modulators. layoutMotion looks the controls up by the
// same short names, so an id has to change in both places.
const Row modulatorRows[] = {
    {Kind::choice, "mode", "MODE", &palette::accentMotion,
     "Cycle repeats; One-shot runs once per restart; Free never restarts"},
    {Kind::choice, "retrig", "RESTART", &palette::accentMotion,
     "What starts the shape again: a note, every step, a DOSE step or the pattern start"},
    {Kind::choice, "polarity", "POLARITY", &palette::accentMotion,
     "Bipolar moves both ways around the knob; Unipolar only up"},
    {Kind::knob, "rate", "RATE", &palette::accentMotion,
     "Speed of the modulator in Hz (with SYNC: in beats)"},
    {Kind::knob, "phase", "PHASE", &palette::accentMotion,
     "Where in its shape the modulator starts"},
    {Kind::bipolarKnob, "morph", "BEND", &palette::accentMotion,
     "Bends the shape in time: right lingers at the start of each cycle and rushes the end, left "
     "the other way. Centre: the shape as it is"},
    {Kind::toggle, "sync", "SYNC", &palette::accentMotion, "SYNC: the rate follows the tempo"},
};

// Doubles as a key: buildMotion registers the module under this name and layoutMotion asks for its
// panel by it, so both have to build it here. Slot 0 gives "MOD 1".
juce::String moduleName(int slot)
{
    return "MOD " + juce::String(slot + 1);
}

// Takes the lock just long enough to copy one number. The kind may change right after the return,
// so the result suits display and comparison, not a later write.
int currentShapeKind(VoskarAudioProcessor& processor, int slot)
{
    const juce::SpinLock::ScopedLockType lock(processor.shapeMacroLock);
    return processor.sharedShapes[slot].shape;
}

} // namespace

// Makes the controls of both views of the page, the modulators and the macro map, but gives them
// no bounds; layoutMotion does that. The target buttons start without text and get it from
// updateTargetButton.
void ModulePages::buildMotion()
{
    for (int slot = 0; slot < numModulators; ++slot)
    {
        const auto name = moduleName(slot);
        module(3, name, palette::accentMotion, "MOTION").parameterIds = modulatorIds(slot);
        addToPage(3, makeModulePicture(processor, 3, slot), "picture.mod" + juce::String(slot + 1));

        auto& box = shapeBoxes[static_cast<size_t>(slot)];
        box = std::make_unique<juce::ComboBox>();
        // Item ids are kind + 1 because a JUCE ComboBox keeps id 0 for "nothing selected". Skipped
        // kinds leave a gap in the ids, so an id still maps to its kind: id 4 is kind 3 whatever
        // was left out. chooseShape subtracts the 1 again.
        for (int kind = 0; kind < numShapeKinds; ++kind)
        {
            const auto text = tr(modShapeName(kind));
            if (text.isNotEmpty())
                box->addItem(text, kind + 1);
        }
        box->setTitle(name + " Shape");
        box->setTooltip(tr("Shape of the modulator; with Drawn, draw it in the picture"));
        box->onChange = [this, slot] { chooseShape(slot); };
        addChildComponent(*box);

        for (const auto& row : modulatorRows)
            addRow(3, row, modParamId(slot, row.id));

        for (int route = 0; route < numModRoutes; ++route)
        {
            auto& target = targetButtons[static_cast<size_t>(slot)][static_cast<size_t>(route)];
            makeButton({}, tr("Target of this modulation slot"), palette::accentMotion, target);
            target->onClick = [this, slot, route] { chooseModTarget(slot, route); };

            auto& amount = amountSliders[static_cast<size_t>(slot)][static_cast<size_t>(route)];
            amount = std::make_unique<juce::Slider>(juce::Slider::LinearHorizontal,
                                                    juce::Slider::TextBoxRight);
            amount->setTooltip(tr("Depth of this modulation slot, -100 ... +100 %"));
            amount->setTitle(name + " Amount " + juce::String(route + 1));
            amount->setColour(juce::Slider::trackColourId,
                              palette::accentMotion.withAlpha(static_cast<juce::uint8>(0x99)));
            amount->setColour(juce::Slider::thumbColourId, palette::accentMotion);
            amount->setColour(juce::Slider::textBoxTextColourId, palette::text);
            amount->setColour(juce::Slider::textBoxOutlineColourId,
                              juce::Colours::transparentBlack);
            // A new transaction at the start of a drag keeps the whole gesture apart from the edit
            // before it, so one Undo does not take back both.
            amount->onDragStart = [this] {
                if (auto* undo = state.undoManager)
                    undo->beginNewTransaction();
            };
            addChildComponent(*amount);
            // The attachment keeps a reference to the slider and listens to it, so it has to be
            // destroyed before the slider it was made for.
            amountAttachments.push_back(
                std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(
                    state, modRouteParamId(slot, route, true), *amount));
        }
    }
    // -1 is no target index, so the first updateTargetButton finds a difference for each route and
    // writes its text, title, colour and slider state.
    for (auto& routes : shownTarget)
        routes.fill(-1);

    macroMapEditor = makeMacroMapEditor(processor);
    // animatedParts holds a plain pointer; the unique_ptr stays the owner. Replacing or resetting
    // the editor would leave a dangling entry unless the list is changed with it.
    if (macroMapEditor != nullptr)
    {
        addChildComponent(*macroMapEditor);
        animatedParts.push_back(macroMapEditor.get());
    }

    // Here slot is the owner the new button is stored in, not a modulator number. The shared radio
    // group id lets one tab switch the other off.
    const auto tab = [this](std::unique_ptr<juce::TextButton>& slot, const char* text,
                            const juce::String& tooltip, bool macros) {
        auto* button = makeButton(tr(text), tooltip, palette::accentMotion, slot);
        button->setClickingTogglesState(true);
        button->setRadioGroupId(19798);
        button->setTitle("MOTION " + juce::String(text));
        button->onClick = [this, button, macros] {
            // A radio group can also send a click for the button it switches off. Without this
            // test that click would ask for the view being left.
            if (button->getToggleState())
                setMacrosShown(macros);
        };
    };
    tab(modTab, "MOD 1-3", tr("MOD 1-3: the three modulators"), false);
    tab(macrosTab, "MACROS", tr("MACROS: what FLARE, BURN, LINGER and SWIRL move"), true);
    // The first state is set silently, so setMacrosShown does not run while the page is still
    // being built.
    modTab->setToggleState(true, juce::dontSendNotification);

    makeButton(tr("Reset"),
               tr("Reset: the targets of the chosen macro back to those of Init (one Undo step)"),
               palette::accentMotion, macrosReset);
    macrosReset->setTitle("MACROS Reset");
    // The editor is fetched at the time of the click. A null one is harmless, because
    // resetChosenMacro then does nothing.
    macrosReset->onClick = [this] { resetChosenMacro(macroMapEditor.get()); };
    makeButton("?", tr("Help for {module}", {{"module", "MACROS"}}), palette::accentMotion,
               macrosHelp);
    macrosHelp->setTitle("MACROS Help");
    macrosHelp->onClick = [this] {
        if (openHelp)
            openHelp("MOTION");
    };
}

// Works on a copy of the whole shape and replaces only its kind, so the other contents of the
// shape go back to setModShape as they were read.
void ModulePages::chooseShape(int slot)
{
    // The lock ends with this lambda, before setModShape is called. A juce::SpinLock is not
    // re-entrant, so it must not be held across a call that may take it too.
    auto shape = [&] {
        const juce::SpinLock::ScopedLockType lock(processor.shapeMacroLock);
        return processor.sharedShapes[slot];
    }();
    const int kind = shapeBoxes[static_cast<size_t>(slot)]->getSelectedId() - 1;
    // An id of 0, nothing selected, becomes -1 here. Choosing the kind already in use ends here as
    // well and makes no edit.
    if (kind < 0 || kind == shape.shape)
        return;
    shape.shape = kind;
    // The box shows the new kind already; without noting it, an undo back to the kind shown
    // before would look unchanged and the box would keep showing the undone one.
    if (processor.setModShape(slot, shape, true))
        shownShape[static_cast<size_t>(slot)] = kind;
}

// Puts the two tabs side by side in the header strip and keeps 100 pixels free at its right end.
// For a width of 300, inner is 280, a is 180, d is 90 and m is 45: the tabs are 43 wide, start 100
// and 147 from the left edge, and end at 190. When inner is 100 or less both get width 0.
void ModulePages::placeMotionTabs(juce::Rectangle<int> area)
{
    const int inner = juce::jmax(area.getWidth() - 20, 0);
    const int a = inner - juce::jmin(inner, 100);
    // The pair takes at most half of the room left of the reserved end and never more than 176
    // pixels, so a wide header does not stretch the tabs.
    const int d = juce::jmin(a / 2, 176, a);
    const int m = d / 2;
    const int x0 = area.getX() + 10 + a - d;
    const int y = area.getY() + 8;
    const int h = juce::jmin(juce::jmax(area.getHeight() - 16, 0), 24);
    place(modTab.get(), x0, y, juce::jmax(d - m - 2, 0), h);
    place(macrosTab.get(), x0 + d - m + 2, y, juce::jmax(m - 2, 0), h);
}

void ModulePages::layoutMotion(juce::Rectangle<int> area)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // The macro view needs the whole area and returns early; the modulator controls keep their old
    // bounds and the target texts are not refreshed.
    if (macrosShown)
    {
        panels.push_back({area, "MACROS", palette::accentMotion, false});
        placeHeaderButtons(area, "MACROS", macrosReset.get(), macrosHelp.get());
        placeMotionTabs(area);
        place(macroMapEditor.get(), x + 10, y + 36, w - 20, h - 46);
        return;
    }

    // Rounding goes to the last column: at w = 1000, g is 326, the columns start at 0, 336 and
    // 672, and the third is 328 wide. The tabs are given the same strip from 672 on, so they sit
    // in the header of the third module.
    const int g = (w - 20) / 3;
    placeMotionTabs(area.withTrimmedLeft(juce::jmin(w, 2 * g + 20)));
    auto rest = area;
    std::array<juce::Rectangle<int>, 3> columns;
    columns[0] = takeLeft(rest, g);
    takeLeft(rest, 10);
    columns[1] = takeLeft(rest, g);
    takeLeft(rest, 10);
    columns[2] = rest;

    for (int slot = 0; slot < numModulators; ++slot)
    {
        const auto c = modulePanel(moduleName(slot), columns[static_cast<size_t>(slot)]);
        auto blocks = c;
        auto left = takeLeft(blocks, c.getWidth() * 44 / 100);
        takeLeft(blocks, 8);
        const auto right = blocks;
        const int l = left.getWidth();
        const int cx = c.getX();
        const auto id = [slot](const char* name) { return modParamId(slot, name); };

        // The picture gives way first when height is short: it is 78 high from a content height of
        // 238 up, 40 at 200, and gone at 160 or less.
        const auto picture = takeTop(left, juce::jmax(0, juce::jmin(78, c.getHeight() - 160)));
        place(find(3, "picture.mod" + juce::String(slot + 1)), picture.getX(), picture.getY(),
              picture.getWidth(), picture.getHeight());
        takeTop(left, 4);
        const auto boxRow = takeTop(left, 24);
        place(shapeBoxes[static_cast<size_t>(slot)].get(), cx + 2, boxRow.getY(), l - 4,
              boxRow.getHeight());
        takeTop(left, 4);
        const int half = l / 2;
        const auto row1 = takeTop(left, 38);
        place(find(3, id("mode")), cx + 2, row1.getY(), half - 4, row1.getHeight());
        place(find(3, id("retrig")), cx + half + 2, row1.getY(), l - half - 4, row1.getHeight());
        takeTop(left, 2);
        const auto row2 = takeTop(left, 38);
        place(find(3, id("polarity")), cx + 2, row2.getY(), half - 4, row2.getHeight());
        place(find(3, id("sync")), cx + half + 4, row2.getY() + 12, l - half - 8,
              row2.getHeight() - 12);
        takeTop(left, 2);
        placeRow({id("rate"), id("phase"), id("morph")}, takeTop(left, 80), juce::jmin(l / 3, 96));

        const auto targets = subPanel("TARGETS", right, palette::accentMotion);
        // Eight rows share the height, each at most 30: a height of 200 gives rows of 25, and 300
        // still gives 30. The divisor has to follow numModRoutes if the number of routes changes.
        const int rowHeight = juce::jmin(targets.getHeight() / 8, 30);
        const int s = targets.getWidth() * 11 / 20;
        for (int route = 0; route < numModRoutes; ++route)
        {
            const int top = targets.getY() + route * rowHeight;
            place(getTargetButton(slot, route), targets.getX(), top + 1, s, rowHeight - 2);
            auto* amount = getAmountSlider(slot, route);
            place(amount, targets.getX() + s + 4, top + 1, targets.getWidth() - s - 4,
                  rowHeight - 2);
            // The value box is as high as the row, which is known only now, so its style is set
            // again with each layout.
            amount->setTextBoxStyle(juce::Slider::TextBoxRight, false, 46,
                                    juce::jmax(rowHeight - 2, 0));
        }
    }
    updateTargetButton();
}

juce::PopupMenu ModulePages::targetMenu(int slot, int route) const
{
    juce::PopupMenu menu;
    auto* parameter = state.getParameter(modRouteParamId(slot, route, false));
    if (parameter == nullptr)
        return menu;
    const auto& range = parameter->getNormalisableRange();
    // Turns the normalised value back into a target index so that the current entry can be ticked.
    // With a range of 0 to 20 in whole steps, 0.15 becomes 3.
    const int current = juce::roundToInt(range.snapToLegalValue(
        parameter->convertFrom0to1(juce::jlimit(0.0f, 1.0f, parameter->getValue()))));
    // Item ids are target + 1, since a popup menu reports 0 when it is dismissed; "No target"
    // therefore has id 1.
    for (int target = 0; target < numTargets; ++target)
        menu.addItem(target + 1,
                     target == 0 ? tr("No target") : juce::String(modTargetName(target)), true,
                     target == current);
    return menu;
}

void ModulePages::chooseModTarget(int slot, int route)
{
    auto* button = getTargetButton(slot, route);
    if (button == nullptr)
        return;
    // The menu answers later, when the page may already be gone. The SafePointer turns null in
    // that case and the choice is dropped.
    juce::Component::SafePointer<ModulePages> pages(this);
    targetMenu(slot, route)
        .showMenuAsync(
            juce::PopupMenu::Options().withTargetComponent(button).withParentComponent(menuParent),
            [pages, slot, route](int result) {
                if (pages != nullptr)
                    pages->setModTarget(slot, route, result);
            });
}

// Takes the menu's item id, not the target: 0 means dismissed, 1 stands for target 0 and 6 for
// target 5. The change is committed as one named undo step, then the button is refreshed directly.
void ModulePages::setModTarget(int slot, int route, int result)
{
    if (result <= 0)
        return;
    auto* parameter = state.getParameter(modRouteParamId(slot, route, false));
    if (parameter == nullptr)
        return;
    auto edit = std::make_unique<ParameterEdit>(state);
    edit->addChange(parameter, parameter->convertTo0to1(static_cast<float>(result - 1)));
    commitParameterEdit(processor.undoManager, "Modulation target", std::move(edit));
    updateTargetButton();
}

// Compares the current state with what was last shown and touches only what differs, so repeated
// calls cost little and changes made elsewhere, such as an undo, are picked up.
void ModulePages::updateTargetButton()
{
    for (int slot = 0; slot < numModulators; ++slot)
    {
        const int kind = currentShapeKind(processor, slot);
        if (kind != shownShape[static_cast<size_t>(slot)])
        {
            shownShape[static_cast<size_t>(slot)] = kind;
            // Silent on purpose: a notification would run chooseShape, which is meant for choices
            // made by the user.
            shapeBoxes[static_cast<size_t>(slot)]->setSelectedId(kind + 1,
                                                                 juce::dontSendNotification);
        }
        for (int route = 0; route < numModRoutes; ++route)
        {
            const int target = currentInt(modRouteParamId(slot, route, false));
            auto& shown = shownTarget[static_cast<size_t>(slot)][static_cast<size_t>(route)];
            if (target == shown)
                continue;
            shown = target;
            // A route without a target keeps its depth value, but its slider is disabled and its
            // text faint. Route 0 then reads "1  No target".
            const bool hasTarget = target >= 1 && target < numTargets;
            auto* button = getTargetButton(slot, route);
            button->setButtonText(
                juce::String(route + 1) + "  " +
                (hasTarget ? juce::String(modTargetName(target)) : tr("No target")));
            button->setTitle(moduleName(slot) + " Target " + juce::String(route + 1));
            button->setColour(juce::TextButton::textColourOffId,
                              hasTarget ? palette::text : palette::textFaint);
            getAmountSlider(slot, route)->setEnabled(hasTarget);
        }
    }
}

} // namespace voskar
