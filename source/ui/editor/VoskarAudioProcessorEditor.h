#pragma once

// The editor window: every control lives on a 1440 x 900 design canvas scaled uniformly into a
// window that keeps the aspect ratio 1.6. The editor owns every child, and throws them all away
// and builds them again when the language or the skin changes. A 33 ms timer drives the
// animated children, the deferred backdrop and the bypass frame.
//
// Children that other parts of the product contribute (header bar, preset browser, source bar,
// REACTOR displays, module pages, overlays) each have their slot below; while a slot is empty
// the editor simply goes without that child, and the layout leaves its place free.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include "platform/KeyStates.h"
#include "ui/editor/SectionHost.h"
#include "ui/reactor/MiniReactor.h"
#include "ui/reactor/ReactorDisplay.h"
#include "ui/toolkit/Animated.h"
#include "ui/toolkit/CustomLookAndFeel.h"
#include "ui/toolkit/Knob.h"
#include "ui/toolkit/LevelMeter.h"
#include "ui/toolkit/WindowsBeneath.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace voskar
{

class VoskarAudioProcessor;
class UiSettings;
class RotaryControl;
class ChipRow;
class ToggleControl;
class HoldButton;
class Keys;
class Wheel;
struct KnobMenuFacts;
struct KnobMenuEntry;
struct SettingsMenuState;
class HeaderBar;
class PresetBrowser;
class UpdateOverlay;
class ModulePages;
class HelpOverlay;
class AboutOverlay;
class SourceBar;

class VoskarAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::FileDragAndDropTarget,
                                   public KnobMenuProvider,
                                   public juce::Timer
{
public:
    static constexpr int designWidth = 1440;
    static constexpr int designHeight = 900;
    static constexpr int numPages = 7;
    static constexpr int tickMilliseconds = 33;
    static constexpr int numComputerKeys = 17;

    explicit VoskarAudioProcessorEditor(VoskarAudioProcessor& processor);
    ~VoskarAudioProcessorEditor() override;

    // The 1440 x 900 design surface, parent of every control; paints the cached backdrop.
    class Canvas : public SectionHost
    {
    public:
        static constexpr int maxCachedBackdrops = 6;

        void paint(juce::Graphics&) override;
        void mouseDoubleClick(const juce::MouseEvent&) override;
        void updateBackdrop(float scale);
        void clearBackdropCache() { backdropCache.clear(); }
        juce::String backdropKey(float scale) const;

        struct PageArea
        {
            juce::Rectangle<int> area;
            int page;
        };
        std::vector<juce::Rectangle<int>> panelAreas;
        juce::Rectangle<int> brandArea{12, 70, 270, 236};
        std::vector<PageArea> pageAreas;
        std::function<bool(juce::Point<int>)> doubleClickHandler;
        float backdropScale = 1.0f;
        std::map<juce::String, juce::Image> backdropCache;
        juce::Image backdrop;
        int backdropsRendered = 0;
    };

    struct SectionArea
    {
        juce::Rectangle<int> area;
        juce::String name;
    };

    // The frame around the preset browser.
    class BrowserHolder : public juce::Component
    {
    public:
        BrowserHolder();
        void paint(juce::Graphics&) override;
        void resized() override;
        // Closing the browser ends its preview phrase.
        void visibilityChanged() override;
    };

    // The first size's scale: 1 on a main display with a user area at least 960 high, else 0.9
    // (also without a main display). userAreaHeight < 0: no main display.
    static float initialScale(int userAreaHeight);
    // The backdrop's pixel scale for a window this wide on a display of this scale.
    static float renderScaleFor(int width, double displayScale);

    void showPage(int page);
    static juce::String pageName(int page);
    bool pageTabAt(juce::Point<int> position);
    void setScale(float scale);
    float renderScale() const;
    void rebuildInterface();
    void setKeysOctave(int octave);

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    void resized() override;

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray&, int, int) override;
    void fileDragExit(const juce::StringArray&) override;
    void filesDropped(const juce::StringArray& files, int, int) override;

    void extendKnobMenu(Knob& knob, juce::PopupMenu& menu) override;
    // What a knob menu entry of ours does for the parameter (index) and its modulation target.
    void runKnobMenuEntry(const KnobMenuEntry& entry, int parameter, int target);
    // Writes "LEARN" or "CC n" on the main view's knobs when the learn table moved.
    void updateLearnState();

    // The settings menu, shown at the header bar's settings button.
    void showSettingsMenu(juce::Component* anchor);
    // What the menu shows now, and the menu itself in the editor's look.
    SettingsMenuState getSettingsMenuState() const;
    juce::PopupMenu buildSettingsMenu();
    // Carries out a chosen item; nothing for 0 (dismissed), an unknown id or a closed editor.
    static void settingsMenuChosen(juce::Component::SafePointer<VoskarAudioProcessorEditor> editor,
                                   int id);
    bool hasTooltipWindow() const { return tooltipWindow != nullptr; }
    // Opens the product's own folders and the diagnostics log; when empty, the desktop's default
    // application does (tests record here what would be opened).
    std::function<bool(const juce::File&)> desktopOpener;
    // Opens the About card's links (a web address, a new mail); when empty, the desktop's
    // default application does (tests record here what would be opened).
    std::function<bool(const juce::String&)> linkOpener;
    // Where the settings menu opens: a window of its own when null (tests, which run without a
    // window manager, put it inside a component).
    juce::Component* settingsMenuParent = nullptr;

    // What the settings menu needs of the update checker: the install kind (0 = a packaged copy
    // that offers no updates) and a check, manual or automatic.
    int getUpdateInstallKind() const;
    void checkForUpdates(bool manual);

    // Notes held from the computer keyboard, one per key (0 = none); released when the editor
    // goes.
    void holdComputerNote(int key, int note);

    // Keys: Tab shows the focus frames, Ctrl+Z / Ctrl+Y undo and redo, Escape and the digits
    // switch the page; in the standalone program the computer keyboard plays notes (polled
    // every tick, so that it plays whichever control has the focus), Z and X move its octave.
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void parentHierarchyChanged() override;
    void pollComputerKeys();
    // Where the computer keys are read from (the system's keyboard unless a test gives its own).
    void setKeyStates(std::unique_ptr<platform::KeyStates> states);

    RotaryControl* findKnob(const juce::String& parameterId) const;
    juce::Component* controlFor(const juce::String& parameterId) const;

    // What the tests and the later parts of the editor look at.
    Canvas& getCanvas() { return canvas; }
    const std::map<juce::String, juce::Component*>& getControlsById() const { return controlsById; }
    const std::vector<SectionArea>& getSections() const { return sections; }
    int getCurrentPage() const { return currentPage; }
    int getLastPage() const { return lastPage; }
    int getKeysOctave() const { return keysOctave; }
    bool isBrowserShown() const { return browserShown; }
    // Opens or closes the preset browser beside the pages.
    void setBrowserShown(bool shown);
    PresetBrowser* getPresetBrowser() const;
    juce::TextButton* getPageTab(int page) const
    {
        return pageTabs[static_cast<size_t>(page)].get();
    }
    juce::TextButton* getPanicButton() const { return panicButton.get(); }
    juce::TextButton* getMutateButton() const { return mutateButton.get(); }
    juce::TextButton* getOpenPanelButton() const { return openPanelButton.get(); }
    juce::TextButton* getOctaveButton(bool up) const
    {
        return (up ? octaveUpButton : octaveDownButton).get();
    }
    juce::Label* getOctaveLabel() const { return octaveLabel.get(); }
    juce::Label* getKeysHint() const { return keysHint.get(); }
    Keys* getKeys() const { return keys.get(); }
    Wheel* getWheel(bool mod) const { return (mod ? modWheel : pitchWheel).get(); }
    LevelMeter* getOutputMeter() const { return outputMeter.get(); }
    const std::vector<std::unique_ptr<HoldButton>>& getHoldButtons() const { return holdButtons; }
    ScopeHistory& getScope() { return scope; }
    int getBuildCount() const { return buildCount; }
    HeaderBar* getHeaderBar() const { return headerBar.get(); }
    UpdateOverlay* getUpdateOverlay() const { return updateOverlay.get(); }
    HelpOverlay* getHelpOverlay() const { return helpOverlay.get(); }
    AboutOverlay* getAboutOverlay() const { return aboutOverlay.get(); }
    ReactorDisplay* getReactorDisplay() const { return reactorDisplay.get(); }
    MiniReactor* getMiniReactor() const { return miniReactor.get(); }
    ModulePages* getModulePages() const { return modulePages.get(); }
    SourceBar* getSourceBar() const { return sourceBar.get(); }

    // The 33 ms tick.
    void timerCallback() override;

private:
    void buildInterface();
    void layoutSections();
    juce::Rectangle<int> addSection(juce::Rectangle<int> area, const juce::String& name, int page);
    void placeRow(const juce::StringArray& ids, juce::Rectangle<int> content, int largestWidth);
    void layoutBottomArea(juce::Rectangle<int> area);
    void layoutSequencerStrip(juce::Rectangle<int> area);
    void releaseComputerNotes();
    KnobMenuFacts knobMenuFacts(const Knob& knob) const;
    bool openOwnLocation(const juce::File& location);
    void showAboutOverlay();
    bool isStandalone() const;
    // After a size change: the standalone window inside the display's user area.
    void keepStandaloneWindowOnScreen();
    bool textFieldHasFocus() const;
    bool overlayShown() const;
    void buildUpdateOverlay();
    void buildGuideAndAboutOverlays();
    // Where every "?" of the module pages lands: the guide opened at that help key.
    void openHelpAt(const juce::String& topic);

    template<typename Control>
    Control* registerControl(const juce::String& parameterId, std::unique_ptr<Control> control);
    RotaryControl* addKnob(const juce::String& parameterId, const juce::String& caption,
                           juce::Colour accent, const juce::String& tooltip, bool bipolar);
    ChipRow* addChips(const juce::String& parameterId, juce::Colour accent,
                      const juce::String& tooltip);
    ToggleControl* addToggle(const juce::String& parameterId, const juce::String& caption,
                             juce::Colour accent, const juce::String& tooltip);

    struct MouseEndsFocusFrames : juce::MouseListener
    {
        explicit MouseEndsFocusFrames(VoskarAudioProcessorEditor& e)
            : editor(e)
        {
        }
        void mouseDown(const juce::MouseEvent&) override;
        VoskarAudioProcessorEditor& editor;
    };

    VoskarAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::shared_ptr<UiSettings> settings;
    CustomLookAndFeel lookAndFeel;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    Canvas canvas;
    ScopeHistory scope;
    ClosedWindowWatch closedWindows;
    std::vector<SectionArea> sections;

    // Slots of the children that other parts contribute; empty until they exist.
    std::unique_ptr<HeaderBar> headerBar;
    std::unique_ptr<juce::Component> presetBrowser;
    std::unique_ptr<BrowserHolder> browserHolder;
    std::unique_ptr<SourceBar> sourceBar;

    std::unique_ptr<LevelMeter> outputMeter;
    std::unique_ptr<juce::TextButton> panicButton, mutateButton, openPanelButton, octaveDownButton,
        octaveUpButton;
    std::unique_ptr<juce::Label> octaveLabel, keysHint;
    std::vector<std::unique_ptr<HoldButton>> holdButtons;
    std::unique_ptr<Keys> keys;
    std::unique_ptr<Wheel> pitchWheel, modWheel;
    std::array<std::unique_ptr<juce::TextButton>, numPages> pageTabs;

    std::unique_ptr<ReactorDisplay> reactorDisplay;
    std::unique_ptr<ModulePages> modulePages;
    std::unique_ptr<MiniReactor> miniReactor;
    std::unique_ptr<HelpOverlay> helpOverlay;
    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::unique_ptr<UpdateOverlay> updateOverlay;

    // Keys typed while the focus is elsewhere in the standalone program's window.
    struct WindowKeys : juce::KeyListener
    {
        explicit WindowKeys(VoskarAudioProcessorEditor& e)
            : editor(e)
        {
        }
        bool keyPressed(const juce::KeyPress& key, juce::Component*) override;
        bool keyStateChanged(bool isKeyDown, juce::Component*) override;
        VoskarAudioProcessorEditor& editor;
    };

    WindowKeys windowKeys{*this};
    juce::Component::SafePointer<juce::Component> keyTarget;
    MouseEndsFocusFrames mouseEndsFocusFrames{*this};
    std::vector<std::unique_ptr<juce::Component>> ownedControls;
    std::map<juce::String, juce::Component*> controlsById;
    std::vector<Animated*> animatedChildren;

    int currentPage = 0;
    int lastPage = 2;
    int keysOctave = 1;
    bool browserShown = false;
    bool fileDragOver = false;
    bool bypassShown = false;
    bool settingsMenuShown = false;
    bool recordKeyHeld = false, spaceKeyHeld = false;
    std::array<int, numComputerKeys> heldComputerNotes{};
    bool octaveKeyHeld = false;
    std::unique_ptr<platform::KeyStates> keyStates = platform::makeSystemKeyStates();
    int seenSkinGeneration = 0, seenLanguageGeneration = 0;
    int seenLearnChanges = -1, seenLearnArmed = -2;
    int backdropCountdown = 0;
    int buildCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VoskarAudioProcessorEditor)
};

} // namespace voskar
