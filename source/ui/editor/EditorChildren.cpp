// The editor's children: every one created on the canvas with its caption, tooltip, accent and
// parameter, and its callbacks connected to the editor. Runs at construction and after every
// language or skin change, so every text is translated here.

#include "ui/editor/AboutOverlay.h"
#include "ui/editor/EditorTexts.h"
#include "ui/editor/HeaderBar.h"
#include "ui/editor/HelpOverlay.h"
#include "ui/editor/PresetBrowser.h"
#include "ui/editor/SourceBar.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/pages/ModulePages.h"

#include "core/VoskarAudioProcessor.h"
#include "platform/UpdatePlatform.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/UiSettings.h"
#include "ui/toolkit/Wheels.h"

namespace voskar
{

namespace
{

// Text and tooltip must arrive translated, unlike the tooltips given to addKnob, addChips and
// addToggle, which translate them.
std::unique_ptr<juce::TextButton> makeButton(const juce::String& text, const juce::String& tooltip)
{
    auto button = std::make_unique<juce::TextButton>(text);
    button->setTooltip(tooltip);
    setAccent(*button, palette::accent);
    return button;
}

} // namespace

// Takes ownership and returns a plain pointer for further setup, never null when a control was
// passed. The pointer is read before the move empties the unique_ptr. The map only points at
// controls, and registering an ID twice redirects the lookup to the newer control while both stay
// owned.
template<typename Control>
Control* VoskarAudioProcessorEditor::registerControl(const juce::String& parameterId,
                                                     std::unique_ptr<Control> control)
{
    auto* raw = control.get();
    raw->setVisible(true);
    canvas.addAndMakeVisible(*raw);
    controlsById[parameterId] = raw;
    ownedControls.push_back(std::move(control));
    return raw;
}

// The tooltip is a source text translated here; the caption is handed on as it stands.
RotaryControl* VoskarAudioProcessorEditor::addKnob(const juce::String& parameterId,
                                                   const juce::String& caption, juce::Colour accent,
                                                   const juce::String& tooltip, bool bipolar)
{
    return registerControl(parameterId,
                           std::make_unique<RotaryControl>(parameters, parameterId, caption, accent,
                                                           tr(tooltip), bipolar));
}

ChipRow* VoskarAudioProcessorEditor::addChips(const juce::String& parameterId, juce::Colour accent,
                                              const juce::String& tooltip)
{
    return registerControl(parameterId,
                           std::make_unique<ChipRow>(parameters, parameterId, accent, tr(tooltip)));
}

ToggleControl* VoskarAudioProcessorEditor::addToggle(const juce::String& parameterId,
                                                     const juce::String& caption,
                                                     juce::Colour accent,
                                                     const juce::String& tooltip)
{
    return registerControl(parameterId, std::make_unique<ToggleControl>(
                                            parameters, parameterId, caption, accent, tr(tooltip)));
}

// Also finds the hold buttons, which are in the map but owned elsewhere. An unknown ID gives null.
juce::Component* VoskarAudioProcessorEditor::controlFor(const juce::String& parameterId) const
{
    const auto found = controlsById.find(parameterId);
    return found == controlsById.end() ? nullptr : found->second;
}

PresetBrowser* VoskarAudioProcessorEditor::getPresetBrowser() const
{
    return dynamic_cast<PresetBrowser*>(presetBrowser.get());
}

// Null both for an unknown ID and for a control of another kind, such as a chip row.
RotaryControl* VoskarAudioProcessorEditor::findKnob(const juce::String& parameterId) const
{
    return dynamic_cast<RotaryControl*>(controlFor(parameterId));
}

// Creation order is stacking order on the canvas. Members such as currentPage, lastPage and
// keysOctave outlive a rebuild and are applied to the new children. Ownership lists are only
// appended to here, so a rebuild has to start with them empty, or old controls would remain on the
// canvas.
void VoskarAudioProcessorEditor::buildInterface()
{
    ++buildCount;
    const auto accent = palette::accent;

    headerBar = std::make_unique<HeaderBar>(processor);
    headerBar->onSettings = [this](juce::Component* anchor) { showSettingsMenu(anchor); };
    headerBar->onBrowse = [this] { setBrowserShown(!browserShown); };
    headerBar->onHelp = [this] { openHelpAt({}); };
    canvas.addAndMakeVisible(*headerBar);

    mutateButton = makeButton(
        tr("MUTATE"), tr("MUTATE: change, generate or evolve the pattern (opens the MUTATE tab)"));
    mutateButton->getProperties().set("hero", true);
    // 6 is a page index, not a digit key: MUTATE opens with digit 4, and pageDigitKey links the
    // two.
    mutateButton->onClick = [this] { showPage(6); };
    canvas.addAndMakeVisible(*mutateButton);

    reactorDisplay = std::make_unique<ReactorDisplay>(processor);
    canvas.addAndMakeVisible(*reactorDisplay);

    for (const auto& knob : editorKnobTable())
        if (knob.group == EditorKnob::mainKnobs)
            addKnob(knob.id, knob.caption, accent, knob.tooltip, knob.bipolar);
    // The main knobs may grow to 108, against 72 for the volume and 58 for the further knobs. The
    // lookup by ID is checked because findKnob can return null.
    for (const auto& knob : editorKnobTable())
        if (knob.group == EditorKnob::mainKnobs)
            if (auto* control = findKnob(knob.id))
                control->setMaxKnobSize(108);

    addChips("snd.osc.shape", accent, waveChipsTooltip)->setColumns(1);
    // HAZARD sits among the wave chips but is tied to a parameter of its own, separate from the
    // shape the other chips set.
    if (auto* wave = dynamic_cast<ChipRow*>(controlFor("snd.osc.shape")))
        wave->addExtraChip(parameters.getParameter("snd.osc.square"), "HAZARD");

    for (const auto& knob : editorKnobTable())
    {
        if (knob.group != EditorKnob::furtherKnobs)
            continue;
        // An empty caption in the table marks a parameter shown as chips instead of a knob.
        if (knob.caption.isEmpty())
            addChips(knob.id, accent, knob.tooltip);
        else if (auto* control = addKnob(knob.id, knob.caption, accent, knob.tooltip, knob.bipolar))
            control->setMaxKnobSize(58);
    }

    outputMeter = std::make_unique<LevelMeter>(processor.outputPeak, processor.clipped);
    canvas.addAndMakeVisible(*outputMeter);

    addKnob("snd.out.volume", "VOLUME", accent, "Output volume.", true)->setMaxKnobSize(72);

    panicButton = makeButton(tr("PANIC"), tr("Panic: stop every note at once"));
    // Replaces the normal accent that makeButton has just set.
    setAccent(*panicButton, palette::alarm);
    panicButton->setColour(juce::TextButton::textColourOffId, palette::alarm);
    // MIDI channels count from 1 in JUCE, hence the bounds. allNotesOff releases only the notes
    // this keyboard state knows to be down, so the processor's flag is raised as well. The
    // exchanged value is not needed; several presses before the flag is cleared count as one
    // request.
    panicButton->onClick = [this] {
        for (int channel = 1; channel <= 16; ++channel)
            processor.keyboardState.allNotesOff(channel);
        processor.panicRequest.exchange(true);
    };
    canvas.addAndMakeVisible(*panicButton);

    for (int i = 0; i < numPages; ++i)
    {
        const auto name = pageName(i);
        auto tab =
            makeButton(i == 0 ? tr("KEYS") + juce::String::fromUTF8(" \xe2\x8c\x84") : tr(name),
                       i == 0 ? tr("Close the panel and show the keyboard (Esc)")
                              : tr("Tab {name} (key {n})",
                                   {{"name", name}, {"n", juce::String(pageDigitKey(i))}}));
        // The component name stays the untranslated page name, so it is the same in every
        // language.
        tab->setName(name);
        // Page 0 closes the panel and is a plain button. The other tabs form a radio group, so at
        // most one of them is lit.
        if (i != 0)
        {
            tab->setClickingTogglesState(true);
            tab->setRadioGroupId(61);
        }
        auto* raw = tab.get();
        tab->onClick = [this, i, raw] {
            // JUCE also sends a click to the tab that the radio group switches off. Going from
            // page 2 to page 3, tab 2 gets one with its toggle off, and without this test it would
            // ask for page 2 again. Page 0 has no toggle and is let through.
            if (i != 0 && !raw->getToggleState())
                return;
            showPage(i);
        };
        canvas.addAndMakeVisible(*tab);
        pageTabs[static_cast<size_t>(i)] = std::move(tab);
    }
    // Lights the tab of the page that was open before a rebuild. No notification is sent, because
    // the click handler would run showPage while the pages and later children are not yet built.
    // With page 0 no tab is lit.
    if (currentPage != 0)
        pageTabs[static_cast<size_t>(currentPage)]->setToggleState(true,
                                                                   juce::dontSendNotification);

    modulePages = std::make_unique<ModulePages>(
        processor, [this](const juce::String& topic) { openHelpAt(topic); });
    // Showing the current page again makes the editor take up the changed layout.
    modulePages->onLayoutChanged = [this] { showPage(currentPage); };
    canvas.addChildComponent(*modulePages);

    // The first two table entries go on either side of the play mode chips, so the table needs at
    // least two and their order matters.
    const auto& toggles = sequencerToggleTable();
    addToggle(toggles[0].id, toggles[0].caption, accent, toggles[0].tooltip);
    addChips("seq.mode", accent, playModeChipsTooltip);
    addToggle(toggles[1].id, toggles[1].caption, accent, toggles[1].tooltip);

    miniReactor = std::make_unique<MiniReactor>(processor);
    miniReactor->onClick = [this] { showPage(2); };
    canvas.addAndMakeVisible(*miniReactor);

    openPanelButton = makeButton(juce::String::fromUTF8("\xe2\x8c\x83  ") + tr("OPEN PANEL"),
                                 tr("Open the panel again on its last tab"));
    openPanelButton->setName("OPEN PANEL");
    // lastPage is read on the click, not when the button is built.
    openPanelButton->onClick = [this] { showPage(lastPage); };
    canvas.addAndMakeVisible(*openPanelButton);

    keys = std::make_unique<Keys>(processor.keyboardState,
                                  juce::MidiKeyboardComponent::horizontalKeyboard);
    keys->setColour(juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour(0xff0a0b08));
    // The alpha byte is 00, so key shadows and separator lines are invisible.
    keys->setColour(juce::MidiKeyboardComponent::shadowColourId, juce::Colour(0x00ab6ae8));
    keys->setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId,
                    juce::Colour(0x00ab6ae8));
    keys->setColour(juce::MidiKeyboardComponent::textLabelColourId, juce::Colour(0xff4a5040));
    // Note 60 reads as C4, which makes note 12 C0 and agrees with the range text written by
    // setKeysOctave.
    keys->setOctaveForMiddleC(4);
    keys->setScrollButtonsVisible(false);
    // With focus, JUCE's keyboard component would play notes from its own computer key map, beside
    // the notes worked out in ComputerKeys.
    keys->setWantsKeyboardFocus(false);
    canvas.addAndMakeVisible(*keys);

    const auto hint = tr(
        "Play with the mouse, MIDI or the computer keys A W S E D F T G Y H U J K (Z / X: octave). "
        "With SEQ ON a key runs the pattern");
    keysHint = std::make_unique<juce::Label>(juce::String(), hint);
    keysHint->setJustificationType(juce::Justification::centred);
    keysHint->setFont(uiFont(12.0f));
    keysHint->setColour(juce::Label::textColourId, palette::textDim);
    keysHint->setAlpha(0.7f);
    // The label lets the mouse through, so keys beneath it can still be played. It starts hidden,
    // and the same text serves as the keyboard's tooltip.
    keysHint->setInterceptsMouseClicks(false, false);
    canvas.addChildComponent(*keysHint);
    keys->setTooltip(hint);

    // These bypass registerControl because holdButtons owns them, yet they enter the map so that
    // controlFor finds them by parameter ID.
    for (const auto& hold : holdButtonTable())
    {
        auto button = std::make_unique<HoldButton>(parameters, hold.id, hold.caption, accent,
                                                   tr(hold.tooltip));
        canvas.addAndMakeVisible(*button);
        controlsById[hold.id] = button.get();
        holdButtons.push_back(std::move(button));
    }

    pitchWheel = std::make_unique<Wheel>(processor, false);
    modWheel = std::make_unique<Wheel>(processor, true);
    canvas.addAndMakeVisible(*pitchWheel);
    canvas.addAndMakeVisible(*modWheel);

    octaveDownButton = makeButton("<", tr("Keyboard one octave down"));
    octaveDownButton->setName(tr("Keyboard one octave down"));
    octaveUpButton = makeButton(">", tr("Keyboard one octave up"));
    octaveUpButton->setName(tr("Keyboard one octave up"));
    // setKeysOctave limits the value first, and the setting is then written from the limited
    // member. The stored number is one above the member, 1 to 5 for octaves 0 to 4: stepping down
    // from 2 leaves the member at 1 and stores 2. Both buttons must keep the same offset.
    octaveDownButton->onClick = [this] {
        setKeysOctave(keysOctave - 1);
        settings->setKeysOctave(keysOctave + 1);
    };
    octaveUpButton->onClick = [this] {
        setKeysOctave(keysOctave + 1);
        settings->setKeysOctave(keysOctave + 1);
    };
    octaveLabel = std::make_unique<juce::Label>();
    octaveLabel->setJustificationType(juce::Justification::centred);
    octaveLabel->setFont(uiFont(14.0f, true));
    octaveLabel->setColour(juce::Label::textColourId, palette::text);
    canvas.addAndMakeVisible(*octaveDownButton);
    canvas.addAndMakeVisible(*octaveUpButton);
    canvas.addAndMakeVisible(*octaveLabel);
    // Called once the keyboard, label and both buttons exist, since setKeysOctave skips those that
    // are null. It brings the octave over from before a rebuild and writes no setting.
    setKeysOctave(keysOctave);

    sourceBar = std::make_unique<SourceBar>(processor);
    canvas.addChildComponent(*sourceBar);
    // The bar takes part only when there is a player to show.
    sourceBar->setVisible(sourceBar->hasPlayer());

    auto browser =
        std::make_unique<PresetBrowser>(*processor.presetManager, processor.keyboardState);
    // The browser is a child of the holder, not of the canvas, so showing or hiding the holder
    // does the same for the browser, which is itself always marked visible.
    browserHolder = std::make_unique<BrowserHolder>();
    browserHolder->addAndMakeVisible(*browser);
    canvas.addChildComponent(*browserHolder);
    browser->onSave = [this] {
        if (headerBar != nullptr)
            headerBar->savePreset();
    };
    // Taken before the move leaves the local pointer empty. The object stays where it is, so the
    // address remains good for animatedChildren.
    auto* browserTicks = static_cast<Animated*>(browser.get());
    presetBrowser = std::move(browser);

    // The overlays last, so that they lie on top.
    buildGuideAndAboutOverlays();
    buildUpdateOverlay();

    // These are plain pointers to children owned by other members. The list is replaced as a whole
    // on each build, because pointers from the previous build would dangle once those children are
    // replaced.
    animatedChildren = {headerBar.get(),   browserTicks,      sourceBar.get(),
                        outputMeter.get(), modulePages.get(), miniReactor.get()};
}

// Both overlays start hidden and cover the whole design area. Giving them bounds already makes the
// About card place its links.
void VoskarAudioProcessorEditor::buildGuideAndAboutOverlays()
{
    helpOverlay = std::make_unique<HelpOverlay>();
    aboutOverlay = std::make_unique<AboutOverlay>();
    // linkOpener is looked up on each click, so it can be set later to take the place of the
    // desktop call. The result tells the overlay's caller whether something opened.
    aboutOverlay->openLink = [this](const juce::String& target) {
        return linkOpener ? linkOpener(target) : kdv::update::openInDesktop(target);
    };
    for (auto* overlay : std::initializer_list<juce::Component*>{helpOverlay.get(), aboutOverlay.get()})
    {
        canvas.addChildComponent(*overlay);
        overlay->setBounds(0, 0, designWidth, designHeight);
    }
}

void VoskarAudioProcessorEditor::openHelpAt(const juce::String& topic)
{
    if (helpOverlay != nullptr)
        helpOverlay->showGuide(topic);
}

// Moves the visible keyboard to an octave from 0 to 4 and brings label, buttons and key range into
// line. Each child is checked for null, so a call during building is allowed. Octave 2 gives
// lowest note 12 * 2 + 12 = 36, a range of 36 to 96 and the text C2 to C7; octave 4 ends at note
// 120, still within MIDI's 127.
void VoskarAudioProcessorEditor::setKeysOctave(int octave)
{
    keysOctave = juce::jlimit(0, 4, octave);
    if (octaveLabel != nullptr)
        octaveLabel->setText("C" + juce::String(keysOctave) +
                                 juce::String::fromUTF8(" \xe2\x80\x93 C") +
                                 juce::String(keysOctave + 5),
                             juce::dontSendNotification);
    // Each button goes grey at its end of the range, where a further step would be limited to no
    // change.
    if (octaveDownButton != nullptr)
        octaveDownButton->setEnabled(keysOctave > 0);
    if (octaveUpButton != nullptr)
        octaveUpButton->setEnabled(keysOctave < 4);
    if (keys != nullptr)
    {
        const int lowest = 12 * keysOctave + 12;
        // The range is set first because JUCE limits the lowest visible key to the available
        // range. In the other order, a step to a new octave would be held to the old range.
        keys->setAvailableRange(juce::jlimit(0, 127, lowest), juce::jlimit(0, 127, lowest + 60));
        keys->setLowestVisibleKey(lowest);
    }
}

} // namespace voskar
