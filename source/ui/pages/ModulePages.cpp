/*
 * Keeps the controls of all pages in one component and shows one page at a time. The constructor
 * builds everything hidden; the add helpers give ownership to pageComponents and register raw
 * pointers by key in pageControls. setPage switches visibility and then calls resized, which
 * empties the panel list and lets the page's layout refill it while it places controls found by
 * key. tick refreshes what the open page shows from the parameters, and a module's reset gathers
 * its changes into one edit for the undo manager.
 */
#include "ui/pages/ModulePages.h"

#include "core/ParameterEdit.h"
#include "core/VoskarAudioProcessor.h"
#include "ui/pages/FittedButton.h"
#include "ui/pages/PageParts.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"

#include <cmath>

namespace voskar
{

ModulePages::ModulePages(VoskarAudioProcessor& p, std::function<void(const juce::String&)> help)
    : processor(p)
    , state(p.parameters)
    , openHelp(std::move(help))
{
    setTitle("Module pages");
    // Clicks on empty space pass through to whatever lies behind, while the child controls still
    // receive theirs.
    setInterceptsMouseClicks(false, true);
    // The member's own initialiser leaves zeros, so -1 is filled in before the build functions
    // run, matching the start value of shownFxType and shownShape.
    for (auto& routes : shownTarget)
        routes.fill(-1);
    buildSound();
    buildSequence();
    buildMotion();
    buildFallout();
    buildExposure();
    // Comes last because it walks over the finished controls; page 0 also hides the whole
    // component.
    setPage(0);
}

// Members are destroyed in reverse order of declaration, so amountAttachments goes before
// amountSliders. Keep that order in the class: a slider attachment must not outlive its slider.
ModulePages::~ModulePages() = default;

juce::TextButton* ModulePages::makeButton(const juce::String& text, const juce::String& tooltip,
                                          juce::Colour accent,
                                          std::unique_ptr<juce::TextButton>& slot)
{
    // The caller's slot owns the button and the returned pointer is just a view of it. It is added
    // as an invisible child, so it appears once setPage shows it.
    slot = std::make_unique<FittedButton>(text);
    slot->setTooltip(tooltip);
    setAccent(*slot, accent);
    addChildComponent(*slot);
    return slot.get();
}

// The returned reference stays valid while more modules are added, because the vector moves the
// owning pointers and not the modules. The name must be unique within its page, since findModule
// returns the first match.
ModulePages::Module& ModulePages::module(int page, const juce::String& name, juce::Colour colour,
                                         const juce::String& helpKey)
{
    auto m = std::make_unique<Module>();
    m->page = page;
    m->name = name;
    m->colour = colour;
    makeButton(tr("Reset"),
               tr("Reset: every control of {module} back to its default (one Undo step)",
                  {{"module", name}}),
               colour, m->resetButton);
    m->resetButton->setTitle(name + " Reset");
    // Captures the page and name and looks the module up at click time, so ids put into
    // parameterIds after this call are reset too.
    m->resetButton->onClick = [this, page, name] { resetModule(page, name); };
    makeButton("?", tr("Help for {module}", {{"module", name}}), colour, m->helpButton);
    m->helpButton->setTitle(name + " Help");
    m->helpButton->onClick = [this, helpKey] {
        if (openHelp)
            openHelp(helpKey);
    };
    modules.push_back(std::move(m));
    return *modules.back();
}

juce::Component* ModulePages::addToPage(int page, std::unique_ptr<juce::Component> component,
                                        const juce::String& key)
{
    if (component == nullptr)
        return nullptr;
    auto* raw = component.get();
    // An out-of-range page is clamped: 9 ends up on page 6.
    const auto index = static_cast<size_t>(juce::jlimit(0, numPages - 1, page));
    addChildComponent(*raw);
    // A repeated key makes find return the newer component, while the older one stays owned and is
    // still shown with its page. With an empty key the component cannot be found by key.
    if (key.isNotEmpty())
        pageControls[index][key] = raw;
    pageComponents[index].push_back(std::move(component));
    return raw;
}

RotaryControl* ModulePages::addKnob(int page, const juce::String& parameterId,
                                    const juce::String& caption, juce::Colour colour,
                                    const juce::String& tooltip, bool bipolar)
{
    auto knob =
        std::make_unique<RotaryControl>(state, parameterId, caption, colour, tr(tooltip), bipolar);
    knob->setMaxKnobSize(60);
    // addToPage returns the same object it was given, so casting back to the concrete type is
    // exact; the other add helpers rely on this too.
    return static_cast<RotaryControl*>(addToPage(page, std::move(knob), parameterId));
}

ChoiceControl* ModulePages::addChoice(int page, const juce::String& parameterId,
                                      const juce::String& caption, juce::Colour colour,
                                      const juce::String& tooltip)
{
    return static_cast<ChoiceControl*>(addToPage(
        page, std::make_unique<ChoiceControl>(state, parameterId, caption, colour, tr(tooltip)),
        parameterId));
}

ToggleControl* ModulePages::addToggle(int page, const juce::String& parameterId,
                                      const juce::String& text, juce::Colour colour,
                                      const juce::String& tooltip)
{
    return static_cast<ToggleControl*>(addToPage(
        page, std::make_unique<ToggleControl>(state, parameterId, text, colour, tr(tooltip)),
        parameterId));
}

ChipRow* ModulePages::addChips(int page, const juce::String& parameterId, juce::Colour colour,
                               const juce::String& tooltip)
{
    return static_cast<ChipRow*>(addToPage(
        page, std::make_unique<ChipRow>(state, parameterId, colour, tr(tooltip)), parameterId));
}

// The control is bound to and registered under the id argument; row.id is not read here. The row's
// colour pointer must not be null.
juce::Component* ModulePages::addRow(int page, const ControlRow& row, const juce::String& id)
{
    const auto colour = *row.colour;
    switch (row.kind)
    {
    case Kind::knob:
    case Kind::bipolarKnob:
        return addKnob(page, id, row.caption, colour, row.tooltip, row.kind == Kind::bipolarKnob);
    case Kind::choice:
        return addChoice(page, id, row.caption, colour, row.tooltip);
    case Kind::toggle:
        return addToggle(page, id, row.caption, colour, row.tooltip);
    case Kind::chips:
    {
        auto* chips = addChips(page, id, colour, row.tooltip);
        // A chip row gets a label when it has both a caption and a positive width; labelWidth
        // defaults to 0, which means no label.
        if (row.caption != nullptr && row.labelWidth > 0)
            chips->setLabel(tr(row.caption), row.labelWidth);
        return chips;
    }
    }
    return nullptr;
}

void ModulePages::setPage(int page)
{
    currentPage = juce::jlimit(0, numPages - 1, page);
    // Page 3 has two views. While the macros view is shown, its registered controls and module
    // buttons are hidden, and the macro map editor with its own two buttons takes their place.
    const auto shownOn = [this](int p) { return p == currentPage && !(p == 3 && macrosShown); };
    for (int p = 0; p < numPages; ++p)
        for (auto& c : pageComponents[static_cast<size_t>(p)])
            c->setVisible(shownOn(p));
    for (auto& m : modules)
    {
        m->resetButton->setVisible(shownOn(m->page));
        m->helpButton->setVisible(shownOn(m->page));
    }
    const auto show = [](juce::Component* c, bool visible) {
        if (c != nullptr)
            c->setVisible(visible);
    };
    const bool motion = currentPage == 3;
    show(tweaksButton.get(), currentPage == 1);
    // The casts give the braced list one pointer type, without which it could not be deduced.
    for (auto* c : {stepLane.get(), static_cast<juce::Component*>(arpHint.get()),
                    static_cast<juce::Component*>(arpButton.get())})
        show(c, currentPage == 2);
    show(mutatePanel.get(), currentPage == 6);
    for (auto& box : shapeBoxes)
        show(box.get(), motion && !macrosShown);
    for (size_t slot = 0; slot < targetButtons.size(); ++slot)
        for (size_t route = 0; route < targetButtons[slot].size(); ++route)
        {
            show(targetButtons[slot][route].get(), motion && !macrosShown);
            show(amountSliders[slot][route].get(), motion && !macrosShown);
        }
    for (auto* c : {macroMapEditor.get(), static_cast<juce::Component*>(macrosReset.get()),
                    static_cast<juce::Component*>(macrosHelp.get())})
        show(c, motion && macrosShown);
    show(modTab.get(), motion);
    show(macrosTab.get(), motion);
    for (auto& button : typeButtons)
        show(button.get(), currentPage == 4);
    show(exposurePanel.get(), currentPage == 5);
    show(exposureText.get(), currentPage == 5);
    // Hiding the component on page 0 also stops tick, which returns early when invisible.
    setVisible(currentPage != 0);
    // Called directly because a page change leaves the bounds alone, so JUCE would not call it,
    // and the panel list would still describe the previous page.
    resized();
}

void ModulePages::setMacrosShown(bool shown)
{
    macrosShown = shown;
    // The tabs are updated without notification, so showing the state does not set off their click
    // handlers.
    if (macrosTab != nullptr)
        macrosTab->setToggleState(shown, juce::dontSendNotification);
    if (modTab != nullptr)
        modTab->setToggleState(!shown, juce::dontSendNotification);
    if (shown)
        reloadMacroMapEditor(macroMapEditor.get());
    // Applies visibility and rebuilds the panels before onLayoutChanged runs, so a listener that
    // reads getPanels() gets the new list.
    setPage(currentPage);
    if (onLayoutChanged)
        onLayoutChanged();
}

void ModulePages::resized()
{
    // The layouts append through modulePanel and subPanel, so old entries must go first; page 0
    // leaves the list empty.
    panels.clear();
    const auto area = getLocalBounds();
    switch (currentPage)
    {
    case 1:
        layoutSound(area);
        break;
    case 2:
        layoutSequencer(area);
        break;
    case 3:
        layoutMotion(area);
        break;
    case 4:
        layoutFallout(area);
        break;
    case 5:
        layoutExposure(area);
        break;
    case 6:
        modulePanel("MUTATE", area);
        // Fixed offsets work because area is the local bounds and starts at 0,0. The margins are
        // 10 px at the sides and bottom and 32 px at the top.
        if (mutatePanel != nullptr)
            mutatePanel->setBounds(10, 32, juce::jmax(area.getWidth() - 20, 0),
                                   juce::jmax(area.getHeight() - 42, 0));
        break;
    default:
        break;
    }
}

ModulePages::Module* ModulePages::findModule(int page, const juce::String& name) const
{
    for (auto& m : modules)
        if (m->page == page && m->name == name)
            return m.get();
    return nullptr;
}

juce::Component* ModulePages::find(int page, const juce::String& key) const
{
    // Unlike addToPage, an out-of-range page is not clamped here but gives null.
    if (page < 0 || page >= numPages)
        return nullptr;
    const auto& controls = pageControls[static_cast<size_t>(page)];
    const auto found = controls.find(key);
    return found == controls.end() ? nullptr : found->second;
}

void ModulePages::placeHeaderButtons(juce::Rectangle<int> area, const juce::String& title,
                                     juce::Component* reset, juce::Component* help)
{
    // Space is handed out from the right: help first, then the gap, then Reset. A 300 px box gives
    // 26, 6 and 56 px; a 60 px box has 40 px to share and leaves Reset 8. The limits at 0 keep
    // sizes from going negative.
    const int w = juce::jmax(area.getWidth() - 20, 0);
    const int h = juce::jmin(juce::jmax(area.getHeight() - 16, 0), 24);
    const int q = juce::jmin(w, 26);
    const int left = w - q;
    const int gap = juce::jmin(left, 6);
    int r = juce::jmin(left - gap, 56);
    // A long title in a narrow box (ARPEGGIATOR) takes up to 12 px of the Reset button rather
    // than run into it; the title is painted as the backdrop paints a module's title.
    const auto titleFont = uiFont(12.5f, true).withExtraKerningFactor(0.12f);
    const int titleEnd =
        area.getX() + 22 + static_cast<int>(std::ceil(textWidth(titleFont, tr(title)))) + 4;
    const int resetX = area.getX() + 10 + w - q - gap - r;
    // The right edge stays put and the left edge gives way by the overlap: 5 px too long makes
    // Reset 51 wide, 30 px makes it 44. A button already narrower than 44 is not cut further.
    if (titleEnd > resetX)
        r = juce::jmax(r - juce::jmin(titleEnd - resetX, 12), juce::jmin(r, 44));
    if (help != nullptr)
        help->setBounds(area.getX() + 10 + w - q, area.getY() + 8, q, h);
    if (reset != nullptr)
        reset->setBounds(area.getX() + 10 + w - q - gap - r, area.getY() + 8, r, h);
}

juce::Rectangle<int> ModulePages::modulePanel(const juce::String& name, juce::Rectangle<int> area)
{
    // Looks on the current page, so currentPage must be set before a layout runs. A name without a
    // module still gets a panel, in the accent colour and without header buttons.
    auto* m = findModule(currentPage, name);
    panels.push_back({area, name, m != nullptr ? m->colour : palette::accent, false});
    if (m != nullptr)
        placeHeaderButtons(area, name, m->resetButton.get(), m->helpButton.get());
    // Leaves 36 px at the top for the header and 10 px on the other sides: a 200 by 100 box at 0,0
    // gives 180 by 54 at 10,36.
    return {area.getX() + 10, area.getY() + 36, juce::jmax(area.getWidth() - 20, 0),
            juce::jmax(area.getHeight() - 46, 0)};
}

juce::Rectangle<int> ModulePages::subPanel(const juce::String& title, juce::Rectangle<int> area,
                                           juce::Colour colour)
{
    panels.push_back({area, title, colour, true});
    // A title takes 22 px at the top instead of 4; the bottom margin is 4 px either way.
    const int top = title.isEmpty() ? 4 : 22;
    const int shrink = title.isEmpty() ? 8 : 26;
    return {area.getX() + 6, area.getY() + top, juce::jmax(area.getWidth() - 12, 0),
            juce::jmax(area.getHeight() - shrink, 0)};
}

void ModulePages::placeRow(const juce::StringArray& keys, juce::Rectangle<int> area, int maxWidth)
{
    const int n = keys.size();
    if (n == 0)
        return;
    // Equal cells, capped at maxWidth and centred: 4 keys in 310 px with a cap of 70 give 70 px
    // cells starting 15 px in. A key with no control keeps its empty cell, so the others do not
    // shift.
    const int s = juce::jmin(area.getWidth() / n, maxWidth);
    const int x0 = area.getX() + (area.getWidth() - n * s) / 2;
    for (int k = 0; k < n; ++k)
        if (auto* c = find(currentPage, keys[k]))
            c->setBounds(x0 + k * s, area.getY(), s, area.getHeight());
}

void ModulePages::resetModule(int page, const juce::String& name)
{
    const auto* m = findModule(page, name);
    if (m == nullptr)
        return;
    // One edit collects all the changes, so a single undo brings back the whole module.
    auto edit = std::make_unique<ParameterEdit>(state);
    for (const auto& id : m->parameterIds)
        if (auto* parameter = state.getParameter(id))
        {
            // Both values are normalised to 0..1, so one tolerance fits every parameter. Those
            // already at their default are left out of the edit, and ids the state does not know
            // are skipped.
            const float after = parameter->getDefaultValue();
            if (std::abs(parameter->getValue() - after) > 1.0e-6f)
                edit->addChange(parameter, after);
        }
    commitParameterEdit(processor.undoManager, "Reset " + name, std::move(edit));
}

int ModulePages::currentInt(const juce::String& parameterId) const
{
    // The raw value is a float in the parameter's own range, hence the rounding; an unknown id
    // reads as 0.
    if (auto* value = state.getRawParameterValue(parameterId))
        return juce::roundToInt(value->load());
    return 0;
}

void ModulePages::tick()
{
    if (!isVisible())
        return;
    // Page components are ticked even while hidden by the macros view, whereas animatedParts are
    // ticked when visible. In both lists, parts that do not implement Animated are passed over.
    for (auto& c : pageComponents[static_cast<size_t>(currentPage)])
        if (auto* animated = dynamic_cast<Animated*>(c.get()))
            animated->tick();
    for (auto* part : animatedParts)
        if (part->isVisible())
            if (auto* animated = dynamic_cast<Animated*>(part))
                animated->tick();
    if (currentPage == 4)
        updateFalloutLabels();
    if (currentPage == 3)
        updateTargetButton();
    if (currentPage == 2)
    {
        // Reading the mode on each tick keeps this display right however the parameter was
        // changed. The controls are just dimmed outside mode 1 and can still be used.
        const bool isArp = currentInt("seq.mode") == 1;
        for (const auto* id : {"arp.order", "arp.octaves", "arp.holdMode"})
            if (auto* c = find(2, id))
                c->setAlpha(isArp ? 1.0f : 0.55f);
        if (arpButton != nullptr)
            arpButton->setToggleState(isArp, juce::dontSendNotification);
    }
}

} // namespace voskar
