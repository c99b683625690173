#pragma once

// The editor's lower panel when a module page is open: 1 SOUND, 2 SEQUENCER, 3 MOTION,
// 4 FALLOUT, 5 EXPOSURE, 6 MUTATE (0 shows nothing; the editor shows its keys view then).
// A page is made of modules: titled boxes with a colour, a "Reset" that sets the module's
// parameters back to their defaults as one undo step, and a "?" that opens the guide at the
// module's section. The pages paint nothing themselves: every layout produces the list of
// panels that the editor's backdrop draws behind the controls.

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/toolkit/Animated.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace voskar
{

class VoskarAudioProcessor;
class RotaryControl;
class ChoiceControl;
class ToggleControl;
class ChipRow;

class ModulePages : public juce::Component, public Animated
{
public:
    static constexpr int numPages = 7;

    struct Module
    {
        int page = 0;
        juce::String name; // untranslated; also its title
        juce::Colour colour;
        juce::StringArray parameterIds;
        std::unique_ptr<juce::TextButton> resetButton, helpButton;
    };

    struct PagePanel
    {
        juce::Rectangle<int> area;
        juce::String title; // empty for an untitled group
        juce::Colour colour;
        bool inner = false; // a group inside a module
    };

    // Which of a table's control kinds a row makes.
    enum class Kind
    {
        knob,
        bipolarKnob,
        choice,
        toggle,
        chips,
    };

    ModulePages(VoskarAudioProcessor& processor, std::function<void(const juce::String&)> help);
    ~ModulePages() override;

    void setPage(int page);
    void setMacrosShown(bool shown);
    int getPage() const { return currentPage; }
    bool areMacrosShown() const { return macrosShown; }
    bool areTweaksShown() const { return tweaksShown; }
    const std::vector<PagePanel>& getPanels() const { return panels; }
    const std::vector<std::unique_ptr<Module>>& getModules() const { return modules; }

    void resized() override;
    void tick() override;

    Module& module(int page, const juce::String& name, juce::Colour colour,
                   const juce::String& helpKey);
    RotaryControl* addKnob(int page, const juce::String& parameterId, const juce::String& caption,
                           juce::Colour colour, const juce::String& tooltip, bool bipolar);
    ChoiceControl* addChoice(int page, const juce::String& parameterId, const juce::String& caption,
                             juce::Colour colour, const juce::String& tooltip);
    ToggleControl* addToggle(int page, const juce::String& parameterId, const juce::String& text,
                             juce::Colour colour, const juce::String& tooltip);
    ChipRow* addChips(int page, const juce::String& parameterId, juce::Colour colour,
                      const juce::String& tooltip);
    juce::Component* addToPage(int page, std::unique_ptr<juce::Component> component,
                               const juce::String& key);

    Module* findModule(int page, const juce::String& name) const;
    // The control or picture registered under key on a page; null when there is none.
    juce::Component* find(int page, const juce::String& key) const;
    juce::Rectangle<int> modulePanel(const juce::String& name, juce::Rectangle<int> area);
    juce::Rectangle<int> subPanel(const juce::String& title, juce::Rectangle<int> area,
                                  juce::Colour colour);
    void placeRow(const juce::StringArray& keys, juce::Rectangle<int> area, int maxWidth);

    void resetModule(int page, const juce::String& name);

    // The route target and effect type menus and their results.
    juce::PopupMenu targetMenu(int slot, int route) const;
    juce::PopupMenu fxTypeMenu(int slot) const;
    void chooseModTarget(int slot, int route);
    void setModTarget(int slot, int route, int result);
    void updateTargetButton();
    void chooseFxType(int slot);
    void setFxType(int slot, int result);
    void updateFalloutLabels();

    // Where the target and effect menus open: a window of their own when null (tests, which run
    // without a window manager, put them inside a component).
    juce::Component* menuParent = nullptr;

    // Called after TWEAKS or the MOTION tabs changed which panels a page shows.
    std::function<void()> onLayoutChanged;

    // Parts the tests and the editor reach.
    juce::TextButton* getTweaksButton() const { return tweaksButton.get(); }
    juce::TextButton* getArpButton() const { return arpButton.get(); }
    juce::Label* getArpHint() const { return arpHint.get(); }
    juce::Label* getExposureText() const { return exposureText.get(); }
    juce::TextButton* getModTab() const { return modTab.get(); }
    juce::TextButton* getMacrosTab() const { return macrosTab.get(); }
    juce::TextButton* getMacrosReset() const { return macrosReset.get(); }
    juce::TextButton* getMacrosHelp() const { return macrosHelp.get(); }
    juce::ComboBox* getShapeBox(int slot) const
    {
        return shapeBoxes[static_cast<size_t>(slot)].get();
    }
    juce::TextButton* getTargetButton(int slot, int route) const
    {
        return targetButtons[static_cast<size_t>(slot)][static_cast<size_t>(route)].get();
    }
    juce::Slider* getAmountSlider(int slot, int route) const
    {
        return amountSliders[static_cast<size_t>(slot)][static_cast<size_t>(route)].get();
    }
    juce::TextButton* getTypeButton(int slot) const
    {
        return typeButtons[static_cast<size_t>(slot)].get();
    }
    juce::Component* getStepLane() const { return stepLane.get(); }
    juce::Component* getMutatePanel() const { return mutatePanel.get(); }
    juce::Component* getExposurePanel() const { return exposurePanel.get(); }
    juce::Component* getMacroMapEditor() const { return macroMapEditor.get(); }

    // One row of a page's control table.
    struct ControlRow
    {
        Kind kind;
        const char* id;
        const char* caption; // chips: the label, when there is one
        const juce::Colour* colour;
        const char* tooltip;
        int labelWidth = 0;
    };

private:
    void buildSound();
    void buildSequence();
    void buildMotion();
    void buildFallout();
    void buildExposure();
    void layoutSound(juce::Rectangle<int> area);
    void layoutSequencer(juce::Rectangle<int> area);
    void layoutMotion(juce::Rectangle<int> area);
    void layoutFallout(juce::Rectangle<int> area);
    void layoutExposure(juce::Rectangle<int> area);
    void placeMotionTabs(juce::Rectangle<int> area);
    void placeHeaderButtons(juce::Rectangle<int> area, const juce::String& title,
                            juce::Component* reset, juce::Component* help);
    juce::Component* addRow(int page, const ControlRow& row, const juce::String& id);
    juce::TextButton* makeButton(const juce::String& text, const juce::String& tooltip,
                                 juce::Colour accent, std::unique_ptr<juce::TextButton>& slot);
    void chooseShape(int slot);
    void clickArp();
    int currentInt(const juce::String& parameterId) const;

    VoskarAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& state;
    std::function<void(const juce::String&)> openHelp;
    int currentPage = 0;
    bool tweaksShown = false;
    std::array<std::vector<std::unique_ptr<juce::Component>>, numPages> pageComponents;
    std::array<std::map<juce::String, juce::Component*>, numPages> pageControls;
    std::vector<std::unique_ptr<Module>> modules;
    std::vector<PagePanel> panels;
    std::vector<juce::Component*> animatedParts; // ticked while visible, through Animated

    std::unique_ptr<juce::Component> stepLane, mutatePanel, exposurePanel, macroMapEditor;
    std::unique_ptr<juce::TextButton> tweaksButton, modTab, macrosTab, macrosReset, macrosHelp;
    bool macrosShown = false;
    std::unique_ptr<juce::Label> arpHint, exposureText;
    std::unique_ptr<juce::TextButton> arpButton;
    std::array<std::unique_ptr<juce::ComboBox>, 3> shapeBoxes;
    std::array<std::array<std::unique_ptr<juce::TextButton>, 8>, 3> targetButtons;
    std::array<std::array<std::unique_ptr<juce::Slider>, 8>, 3> amountSliders;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>>
        amountAttachments;
    std::array<std::unique_ptr<juce::TextButton>, 4> typeButtons;
    std::array<int, 4> shownFxType{{-1, -1, -1, -1}};
    std::array<std::array<int, 8>, 3> shownTarget{};
    std::array<int, 3> shownShape{{-1, -1, -1}};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModulePages)
};

} // namespace voskar
