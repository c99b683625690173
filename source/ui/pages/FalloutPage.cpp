// The FALLOUT page: four effect slots whose setting knobs are named and read by the chosen
// effect, and the output stage.

#include "ui/pages/ModuleIds.h"
#include "ui/pages/ModulePages.h"
#include "ui/pages/PageGeometry.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/ValueTexts.h"

#include "core/ParameterEdit.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/ParameterIds.h"
#include "engine/fx/FalloutShared.h"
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

const Row outputRows[] = {
    {Kind::bipolarKnob, "snd.out.trim", "TRIM", &palette::accentFallout,
     "Trim: the level of this preset before the output stage"},
    {Kind::knob, "snd.out.density", "DENSITY", &palette::accentFallout,
     "DENSITY thickens the sound with a soft compressor; 0 is off"},
    {Kind::bipolarKnob, "snd.out.volume", "VOLUME", &palette::accentFallout, "Output volume."},
};

// Type 0 is the slot without an effect and gets a translated word; the effects show their own
// names untranslated.
juce::String typeText(int type)
{
    return type == 0 ? tr("Empty") : juce::String(fxTypeName(type));
}

} // namespace

// Creates the same set of controls for every slot, whatever effect it holds. The labels come last
// because updateFalloutLabels looks up the knobs and type buttons made here.
void ModulePages::buildFallout()
{
    module(4, "FALLOUT", palette::accentFallout, "FALLOUT").parameterIds = falloutIds();
    addToPage(4, makeModulePicture(processor, 4, 0), "picture.chain");
    for (int slot = 0; slot < numFxSlots; ++slot)
    {
        const auto number = juce::String(slot + 1);
        addToggle(4, fxParamId(slot, "on"), number, palette::accentFallout,
                  tr("Effect slot {n} on or off", {{"n", number}}));
        auto* type = makeButton({}, tr("Choose the effect of this slot"), palette::accentFallout,
                                typeButtons[static_cast<size_t>(slot)]);
        type->setTitle("FALLOUT " + number + " Type");
        // The slot is captured by value, since the loop variable is gone when the button is
        // clicked.
        type->onClick = [this, slot] { chooseFxType(slot); };
        addKnob(4, fxParamId(slot, "mix"), "MIX", palette::accentFallout, "Dry / wet of this slot",
                false);
        // P1, P2 and so on are starting captions; updateFalloutLabels puts the names of the chosen
        // effect in their place.
        for (int value = 0; value < numFxValues; ++value)
            addKnob(4, fxValueParamId(slot, value), "P" + juce::String(value + 1),
                    palette::accentFallout, "A setting of the effect in this slot", false);
    }

    module(4, "OUTPUT STAGE", palette::accentFallout, "OUTPUT").parameterIds = outputStageIds();
    for (const auto& row : outputRows)
        addRow(4, row, row.id);
    updateFalloutLabels();
}

// Lays out the chain picture above four slot boxes, with the output stage in a column of 250 at
// the right. It relies on shownFxType, so the labels have to be up to date before the knobs are
// shown or hidden.
void ModulePages::layoutFallout(juce::Rectangle<int> area)
{
    auto rest = area;
    const auto outputColumn = takeRight(rest, 250);
    takeRight(rest, 10);

    auto f = modulePanel("FALLOUT", rest);
    // The picture gives way first when height is short: 280 leaves 68 for it, 300 would leave 88
    // and is cut to 70, and 240 would leave 28 and is raised to 36.
    const int chainHeight = juce::jlimit(36, 70, f.getHeight() - 212);
    const auto chain = takeTop(f, chainHeight);
    place(find(4, "picture.chain"), chain.getX(), chain.getY(), chain.getWidth(),
          chain.getHeight());
    takeTop(f, 6);

    // The 24 are the three gaps of 8 between four slots.
    const int sw = (f.getWidth() - 24) / 4;
    for (int slot = 0; slot < numFxSlots; ++slot)
    {
        // The last slot takes what is left, including the remainder of the division. At a width of
        // 702, three slots get 169 and the last one 702 - 3 * 177 = 171.
        const auto slotArea = slot == 3 ? f : takeLeft(f, sw);
        if (slot < 3)
            takeLeft(f, 8);
        const auto s = subPanel({}, slotArea, palette::accentFallout);
        auto rows = s;
        const auto top = takeTop(rows, 28);
        const int c1 = juce::jmin(s.getWidth(), 40);
        place(find(4, fxParamId(slot, "on")), s.getX() + 2, s.getY() + 2, c1 - 4,
              top.getHeight() - 4);
        place(getTypeButton(slot), s.getX() + c1 + 2, s.getY() + 1, s.getWidth() - c1 - 4,
              top.getHeight() - 2);
        takeTop(rows, 2);

        // The count belongs to the type last labelled, not to the parameter's value now, so the
        // visible knobs match their captions. A count of 3 shows values 0 to 2 and hides the
        // others.
        const int count = falloutSettingNames(shownFxType[static_cast<size_t>(slot)]).count;
        for (int value = 0; value < numFxValues; ++value)
            if (auto* knob = find(4, fxValueParamId(slot, value)))
                knob->setVisible(value < count);
        // Two rows must share the height: 150 gives 75 each, while 200 gives the full 86 each and
        // leaves 28 empty.
        const int k = juce::jmin(rows.getHeight() / 2, 86);
        placeRow({fxParamId(slot, "mix"), fxValueParamId(slot, 0), fxValueParamId(slot, 1),
                  fxValueParamId(slot, 2)},
                 takeTop(rows, k), 70);
        placeRow({fxValueParamId(slot, 3), fxValueParamId(slot, 4), fxValueParamId(slot, 5)},
                 takeTop(rows, k), 70);
    }

    const auto o = modulePanel("OUTPUT STAGE", outputColumn);
    placeRow({"snd.out.trim", "snd.out.density", "snd.out.volume"},
             o.withHeight(juce::jmin(o.getHeight(), 86)), juce::jmin(o.getWidth() / 3, 76));
}

// Item ids are the type plus 1, because a popup menu reports 0 when it is dismissed without a
// choice. setFxType takes the 1 off again.
juce::PopupMenu ModulePages::fxTypeMenu(int slot) const
{
    const int current = currentInt(fxParamId(slot, "type"));
    juce::PopupMenu menu;
    for (int type = 0; type < numFxTypes; ++type)
        menu.addItem(type + 1, fxTypeName(type), true, type == current);
    return menu;
}

void ModulePages::chooseFxType(int slot)
{
    auto* button = getTypeButton(slot);
    if (button == nullptr)
        return;
    // The menu is asynchronous and the pages may be destroyed while it is open; the pointer then
    // reads as null.
    juce::Component::SafePointer<ModulePages> pages(this);
    fxTypeMenu(slot).showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(button).withParentComponent(menuParent),
        [pages, slot](int result) {
            if (pages != nullptr)
                pages->setFxType(slot, result);
        });
}

// Takes a menu result, not a type: 0 means nothing was chosen, and 3 selects type 2.
void ModulePages::setFxType(int slot, int result)
{
    if (result <= 0)
        return;
    auto* type = state.getParameter(fxParamId(slot, "type"));
    auto* on = state.getParameter(fxParamId(slot, "on"));
    // Type and switch go into one edit, so they are committed together under one name.
    auto edit = std::make_unique<ParameterEdit>(state);
    if (type != nullptr)
        edit->addChange(type, type->convertTo0to1(static_cast<float>(result - 1)));
    // Choosing the empty type switches the slot off; an effect switches it on, even if the user
    // had turned it off before.
    if (on != nullptr)
        edit->addChange(on, result == 1 ? 0.0f : 1.0f);
    commitParameterEdit(processor.undoManager, "FALLOUT type", std::move(edit));
}

// Brings captions, value texts and titles in line with the type parameters. Slots whose type is
// already shown are skipped, so a repeated call without a change does little.
void ModulePages::updateFalloutLabels()
{
    bool changed = false;
    for (int slot = 0; slot < numFxSlots; ++slot)
    {
        // The clamp keeps the type within the range of the name lookups below.
        const int type = juce::jlimit(0, numFxTypes - 1, currentInt(fxParamId(slot, "type")));
        auto& shown = shownFxType[static_cast<size_t>(slot)];
        if (type == shown)
            continue;
        shown = type;
        changed = true;
        if (auto* button = getTypeButton(slot))
            button->setButtonText(typeText(type));
        const auto& names = falloutSettingNames(type);
        for (int value = 0; value < numFxValues; ++value)
        {
            auto* knob = dynamic_cast<RotaryControl*>(find(4, fxValueParamId(slot, value)));
            if (knob == nullptr)
                continue;
            const juce::String name =
                value < names.count ? names.names[static_cast<size_t>(value)] : "-";
            if (knob->caption != name)
                knob->caption = name;
            // The type is fixed inside the function, so the knob goes on formatting for this
            // effect until the next change of type installs a new one.
            knob->valueText = [type, value](float x) { return fxSettingText(type, value, x); };
            knob->getKnob().setTitle("FALLOUT " + juce::String(slot + 1) + " " + fxTypeName(type) +
                                     " " + (value < names.count ? name : juce::String()));
            knob->repaint();
        }
    }
    // Another effect may use another number of knobs, and their visibility is set in
    // layoutFallout, so new captions alone would not be enough.
    if (changed && currentPage == 4)
        resized();
}

} // namespace voskar
