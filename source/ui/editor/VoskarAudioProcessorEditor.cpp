/*
 * Runs the life of the editor window: puts a fixed design canvas into a scaled window, fills it
 * with controls and keeps them in step with the processor. The constructor picks up the stored
 * page, builds and lays out the controls and starts the timer last; the destructor takes back
 * listeners, held notes and the look. Skin, language and bypass changes are found by the timer
 * tick, which compares them with what it last saw. Page changes go through showPage, which stores
 * the page in the processor, where the next editor's constructor reads it.
 */
#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/editor/AboutOverlay.h"
#include "ui/editor/ComputerKeys.h"
#include "ui/editor/FileDropRules.h"
#include "ui/editor/HelpOverlay.h"
#include "ui/editor/HeaderBar.h"
#include "ui/editor/SourceBar.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/pages/ModulePages.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/UiSettings.h"
#include "ui/toolkit/Wheels.h"

namespace voskar
{

VoskarAudioProcessorEditor::VoskarAudioProcessorEditor(VoskarAudioProcessor& p)
    : juce::AudioProcessorEditor(p)
    , processor(p)
    , parameters(p.parameters)
    , settings(UiSettings::shared())
{
    if (&getLookAndFeel() != &lookAndFeel)
        setLookAndFeel(&lookAndFeel);
    tooltipWindow = std::make_unique<juce::TooltipWindow>(nullptr, 650);

    // Taken before the first tick, so that the timer does not rebuild an interface the constructor
    // has only just built.
    seenSkinGeneration = getSkinGeneration();
    seenLanguageGeneration = getLanguageGeneration();
    // The setting counts from 1 and keysOctave from 0: a stored 3 becomes 2, and values outside 1
    // to 5 end at 0 or 4.
    keysOctave = juce::jlimit(0, 4, settings->getKeysOctave() - 1);

    // A stored 0 changes nothing, so lastPage keeps its default of 2; a number past the end
    // becomes the last page.
    const int storedPage = processor.page.load();
    if (storedPage > 0)
    {
        currentPage = juce::jmin(storedPage, numPages - 1);
        lastPage = currentPage;
    }

    canvas.setVisible(true);
    addChildComponent(canvas);
    canvas.setBounds(0, 0, designWidth, designHeight);
    canvas.setFocusContainerType(juce::Component::FocusContainerType::keyboardFocusContainer);
    canvas.setOpaque(true);
    canvas.doubleClickHandler = [this](juce::Point<int> position) { return pageTabAt(position); };

    buildInterface();
    layoutSections();

    // The true also passes on clicks that land on nested children, so a click on a knob ends the
    // focus frames too.
    addMouseListener(&mouseEndsFocusFrames, true);

    setResizable(true, true);
    // Both limits have the ratio 1.6 and stand for canvas scales of 0.7 and 2.
    setResizeLimits(1008, 630, 2880, 1800);
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio(1.6);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Without a main display the height is -1, which falls under the 960 limit and opens the
    // window at 0.9.
    setScale(initialScale(display != nullptr ? display->userArea.getHeight() : -1));
    setWantsKeyboardFocus(true);

    // Needs the size set above, because renderScale works from the window's width.
    canvas.updateBackdrop(renderScale());
    startTimer(tickMilliseconds);
}

VoskarAudioProcessorEditor::~VoskarAudioProcessorEditor()
{
    // keyTarget turns null by itself when its component is deleted first; if it still lives, it
    // must not keep a pointer to windowKeys, a member of this editor.
    if (keyTarget != nullptr)
        keyTarget->removeKeyListener(&windowKeys);
    removeMouseListener(&mouseEndsFocusFrames);
    stopTimer();
    // An open settings menu draws with this editor's look, which goes with it.
    if (settingsMenuShown)
        juce::PopupMenu::dismissAllActiveMenus();
    releaseComputerNotes();
    setLookAndFeel(nullptr);
    sendLookAndFeelChange();
}

// Each key has one slot with the note it sounds. A new note first ends the old one: a key holding
// 60 that is given 64 sends off 60, then on 64. A note of 0 only releases.
void VoskarAudioProcessorEditor::holdComputerNote(int key, int note)
{
    if (key < 0 || key >= numComputerKeys)
        return;
    auto& held = heldComputerNotes[static_cast<size_t>(key)];
    if (held > 0)
        processor.keyboardState.noteOff(computerKeys::midiChannel, held, 0.0f);
    held = note;
    if (note > 0)
        processor.keyboardState.noteOn(computerKeys::midiChannel, note, computerKeys::velocity);
}

void VoskarAudioProcessorEditor::releaseComputerNotes()
{
    // A key still down when the window goes would otherwise sound until the next panic.
    for (auto& held : heldComputerNotes)
        if (held > 0)
        {
            processor.keyboardState.noteOff(computerKeys::midiChannel, held, 0.0f);
            // Emptying the slot makes a second call harmless: no note gets two note-offs.
            held = 0;
        }
}

juce::String VoskarAudioProcessorEditor::pageName(int page)
{
    static const char* const names[numPages] = {"KEYS",    "SOUND",    "SEQUENCER", "MOTION",
                                                "FALLOUT", "EXPOSURE", "MUTATE"};
    // Page 0 and any number out of range give the first name.
    return page >= 1 && page < numPages ? names[page] : names[0];
}

void VoskarAudioProcessorEditor::showPage(int page)
{
    currentPage = page;
    // Page 0 leaves lastPage and the tabs alone, so lastPage still names the module page shown
    // before it.
    if (page != 0)
    {
        lastPage = page;
        if (auto& tab = pageTabs[static_cast<size_t>(juce::jlimit(0, numPages - 1, page))])
            tab->setToggleState(true, juce::dontSendNotification);
    }
    processor.page.exchange(juce::jlimit(0, numPages - 1, page));
    processor.full.exchange(false);
    layoutSections();
    canvas.updateBackdrop(renderScale());
}

bool VoskarAudioProcessorEditor::pageTabAt(juce::Point<int> position)
{
    for (const auto& area : canvas.pageAreas)
        if (area.area.contains(position))
        {
            // The MACROS title opens MOTION with the macro map shown.
            for (const auto& section : sections)
                if (section.name == "MACROS" && section.area.contains(position) &&
                    modulePages != nullptr)
                    modulePages->setMacrosShown(true);
            // The first area that holds the point wins, and the loop ends here. False tells the
            // caller that no page area was hit.
            showPage(area.page);
            return true;
        }
    return false;
}

void VoskarAudioProcessorEditor::setScale(float scale)
{
    setSize(juce::roundToInt(static_cast<float>(designWidth) * scale),
            juce::roundToInt(static_cast<float>(designHeight) * scale));
    keepStandaloneWindowOnScreen();
}

float VoskarAudioProcessorEditor::initialScale(int userAreaHeight)
{
    // Smaller screens open at 90 %.
    return userAreaHeight >= 960 ? 1.0f : 0.9f;
}

float VoskarAudioProcessorEditor::renderScaleFor(int width, double displayScale)
{
    // For example, a 1440 wide window on a display scaled 1.5 gives 1.5, while 2880 on a display
    // scaled 2 gives 4 and is held at 3.
    return juce::jlimit(0.7f, 3.0f,
                        static_cast<float>(width) / static_cast<float>(designWidth) *
                            static_cast<float>(displayScale));
}

float VoskarAudioProcessorEditor::renderScale() const
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return renderScaleFor(getWidth(), display != nullptr ? display->scale : 1.0);
}

void VoskarAudioProcessorEditor::rebuildInterface()
{
    canvas.clearBackdropCache();
    // Counts down because each removal shifts the indices above it. This only detaches the
    // children; their owners below delete them.
    for (int i = canvas.getNumChildComponents(); --i >= 0;)
        canvas.removeChildComponent(i);
    // These two hold plain pointers into the controls, so they are emptied before the owners
    // delete what they point to.
    animatedChildren.clear();
    controlsById.clear();
    ownedControls.clear();

    headerBar.reset();
    browserHolder.reset();
    presetBrowser.reset();
    sourceBar.reset();
    outputMeter.reset();
    panicButton.reset();
    mutateButton.reset();
    openPanelButton.reset();
    octaveDownButton.reset();
    octaveUpButton.reset();
    octaveLabel.reset();
    keysHint.reset();
    holdButtons.clear();
    keys.reset();
    pitchWheel.reset();
    modWheel.reset();
    for (auto& tab : pageTabs)
        tab.reset();
    reactorDisplay.reset();
    modulePages.reset();
    miniReactor.reset();
    helpOverlay.reset();
    aboutOverlay.reset();
    updateOverlay.reset();

    // The new colours must be in place before buildInterface creates controls that may read them.
    lookAndFeel.applyColours();
    sendLookAndFeelChange();

    buildInterface();
    showPage(currentPage);
    // The new knobs carry no badges yet: the next tick writes them all.
    seenLearnChanges = -1;
    seenLearnArmed = -2;
}

void VoskarAudioProcessorEditor::resized()
{
    // The canvas keeps its 1440 x 900 bounds and only its transform changes: a 1296 wide window
    // gives 0.9. Layout code can therefore stay in design units.
    const float s = static_cast<float>(getWidth()) / static_cast<float>(designWidth);
    canvas.setTransform(juce::AffineTransform::scale(s, s));
    // Each size change starts the wait again, so the backdrop is rendered anew about 330 ms (10
    // ticks) after the last one, not at every step of a drag.
    backdropCountdown = 10;
}

void VoskarAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(palette::background);
}

void VoskarAudioProcessorEditor::paintOverChildren(juce::Graphics& g)
{
    // A file drag takes precedence over bypass, as there is only one frame to colour.
    juce::Colour colour;
    if (fileDragOver)
        colour = palette::accent;
    else if (bypassShown)
        colour = palette::alarm;
    else
        return;
    g.setColour(colour);
    g.drawRoundedRectangle(4.0f, 4.0f, static_cast<float>(juce::jmax(0, getWidth() - 8)),
                           static_cast<float>(juce::jmax(0, getHeight() - 8)), 18.0f, 3.0f);
}

void VoskarAudioProcessorEditor::timerCallback()
{
    if (getSkinGeneration() != seenSkinGeneration ||
        getLanguageGeneration() != seenLanguageGeneration)
    {
        // Noted before the rebuild, so that a change made during it still shows as a difference on
        // the next tick.
        seenSkinGeneration = getSkinGeneration();
        seenLanguageGeneration = getLanguageGeneration();
        rebuildInterface();
    }

    // The REACTOR display rests behind an overlay (its OpenGL context would draw over it).
    if (reactorDisplay != nullptr)
        reactorDisplay->setPaused(overlayShown());

    if (updateOverlay != nullptr)
        updateOverlay->presentIfPending();

    if (isStandalone())
        pollComputerKeys();

    // The countdown drops only while it is above 0, so the comparison runs once per resize, on the
    // tick that reaches 0. A difference of 0.01 or less keeps the present image.
    if (backdropCountdown > 0 && --backdropCountdown == 0 &&
        std::abs(renderScale() - canvas.backdropScale) > 0.01f)
        canvas.updateBackdrop(renderScale());

    // Pulled before the children tick, so that anything they read from scope is already up to
    // date.
    scope.pull(processor.loopScope);
    closedWindows.check();

    for (auto* child : animatedChildren)
        if (child != nullptr)
            child->tick();

    updateLearnState();

    bool bypassed = false;
    // A missing parameter counts as not bypassed.
    if (auto* bypass = parameters.getRawParameterValue("main.bypass"))
        bypassed = bypass->load() >= 0.5f;
    // Repaints the whole editor only when the state flips, not on every tick.
    if (bypassed != bypassShown)
    {
        bypassShown = bypassed;
        repaint();
    }
}

bool VoskarAudioProcessorEditor::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (files.isEmpty() || processor.loopPlayer == nullptr)
        return false;
    const auto wildcards = processor.loopPlayer->supportedPatterns();
    // One matching file is enough to accept the whole drag; filesDropped then picks the one to
    // open.
    for (const auto& path : files)
        if (fileMatchesWildcards(path, wildcards))
            return true;
    return false;
}

void VoskarAudioProcessorEditor::fileDragEnter(const juce::StringArray&, int, int)
{
    fileDragOver = true;
    repaint();
}

void VoskarAudioProcessorEditor::fileDragExit(const juce::StringArray&)
{
    fileDragOver = false;
    repaint();
}

void VoskarAudioProcessorEditor::filesDropped(const juce::StringArray& files, int, int)
{
    // Cleared ahead of the early return, so the drag frame goes even when nothing can be opened.
    fileDragOver = false;
    repaint();
    if (sourceBar == nullptr)
        return;
    // Opens the first file the source bar accepts and ignores the rest.
    for (const auto& path : files)
        if (const juce::File file(path); sourceBar->isLoopFile(file))
        {
            sourceBar->openLoopFile(file);
            return;
        }
}

void VoskarAudioProcessorEditor::MouseEndsFocusFrames::mouseDown(const juce::MouseEvent&)
{
    // Without this return every click anywhere in the editor would repaint all of it.
    if (!focusFramesShown)
        return;
    focusFramesShown = false;
    editor.repaint();
}

} // namespace voskar
