#pragma once

// The strip across the top of the editor: the current preset's name in a recessed field with
// previous, next, favourite and save, the A/B compare pair, Init, undo and redo, the MIDI and
// OUT lights, and the settings, user-guide and bypass buttons. Message thread only.

#include "ui/editor/HeaderBarModel.h"
#include "ui/editor/IconButton.h"
#include "ui/toolkit/Animated.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

namespace voskar
{

class VoskarAudioProcessor;
class PresetManager;
class UiSettings;

// The preset menu as the header shows it: section headers, one submenu per factory category,
// the user presets, a separator and the two actions.
juce::PopupMenu presetPopupMenu(const PresetMenuModel& model);

// Undo or redo through the processor's undo manager, the latest knob turn included: the header's
// buttons and the editor's Ctrl+Z and Ctrl+Y.
void undoLatest(VoskarAudioProcessor& processor, bool redo);

class HeaderBar : public juce::Component, public Animated
{
public:
    explicit HeaderBar(VoskarAudioProcessor& processor);
    ~HeaderBar() override;

    // Installed by the editor: the settings button (as the menu's anchor), the browse button
    // and the user-guide button.
    std::function<void(juce::Component*)> onSettings;
    std::function<void()> onBrowse;
    std::function<void()> onHelp;

    void tick() override;
    void paint(juce::Graphics&) override;
    void resized() override;

    // The preset menu at the preset name, built fresh from the list.
    void showPresetMenu();
    // Asks for a name and saves the current sound as a user preset (also the browser's save).
    void savePreset();
    // What a preset-menu result does: 0 nothing, 10001 save, 10002 rescan, else load id - 1.
    void presetMenuChosen(int result);
    // What the save dialog's result does: 1 saves under the name, anything else nothing.
    void saveDialogClosed(int result, const juce::String& name);

    // The browse button shows whether the preset panel is open.
    void setBrowserOpen(bool open);
    bool isBrowserOpen() const { return browse().isLit(); }

    // Free space left of the compare buttons, set by resized; the editor puts MUTATE there.
    juce::Rectangle<int> titleArea;

    IconButton& button(HeaderIcon::Which which) const { return *icons[static_cast<size_t>(which)]; }
    juce::TextButton& getPresetName() { return presetName; }
    juce::TextButton& getCompare() { return compare; }
    juce::TextButton& getCopy() { return copy; }
    ActivityLed& getLight(bool out) { return out ? outLight : midiLight; }

private:
    IconButton& browse() const { return button(HeaderIcon::browse); }
    juce::Rectangle<int> presetField() const;
    void stepPreset(bool forward);
    void showSaveFailure();

    VoskarAudioProcessor& processor;
    PresetManager& presets;
    std::shared_ptr<UiSettings> settings;
    std::array<std::unique_ptr<IconButton>, HeaderIcon::count> icons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    juce::TextButton presetName, compare, copy;
    ActivityLed midiLight, outLight;
    juce::String shownName;
    bool shownDirty = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HeaderBar)
};

} // namespace voskar
