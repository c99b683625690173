#pragma once

// The standalone program's transport strip along the bottom of the editor: START/STOP of the
// program's own sequencer with its tempo, the reference-loop player, the recorder, the MIDI
// input and the audio settings. The loop player, recorder and transport belong to the
// processor; the bar only drives them and polls their state every tick. In the plug-ins the
// processor has no loop player and the bar stays empty and hidden.

#include "ui/editor/IconButton.h"
#include "ui/editor/StandaloneSettings.h"
#include "ui/editor/TempoField.h"
#include "ui/toolkit/Animated.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <memory>

namespace voskar
{

class VoskarAudioProcessor;
class LoopPlayer;
class Recorder;
class UiSettings;

class SourceBar : public juce::Component, public Animated
{
public:
    // The bar's settings in the program's settings file.
    static constexpr const char* tempoKey = "voskarTempo";
    static constexpr const char* withSeqKey = "voskarLoopWithSeq";
    static constexpr const char* recordLoopKey = "voskarRecordLoop";
    static constexpr int statusTickCount = 150; // about 5 s of editor ticks
    static constexpr int devicePollInterval = 60;

    // devices: how the bar reaches the MIDI inputs and the audio device (the holder's by default).
    explicit SourceBar(VoskarAudioProcessor& processor,
                       StandaloneDevices devices = StandaloneDevices());
    ~SourceBar() override;

    void openFileChooser();
    bool openLoopFile(const juce::File& file);
    bool isLoopFile(const juce::File& file) const;
    void toggleRecording();
    void toggleSequencer();
    static juce::File recordingsFolder();
    void updateStartButton();
    void refreshMidiInputs();
    void midiInputChosen();
    // An asynchronous information box over the bar, unless a test catches it.
    void showMessage(const juce::String& title, const juce::String& text);
    std::function<void(const juce::String& title, const juce::String& text)> onMessage;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    void resized() override;
    void tick() override;

    bool hasPlayer() const { return loopPlayer != nullptr; }
    juce::Rectangle<int> getWaveArea() const { return waveArea; }
    juce::Rectangle<int> getLabelArea() const { return labelArea; }
    const juce::String& getStatusText() const { return statusText; }
    const juce::String& getDeviceText() const { return deviceText; }
    juce::FileChooser* getChooser() const { return chooser.get(); }
    void closeChooser() { chooser.reset(); }

    juce::TextButton startButton;
    TempoField tempoField;
    IconButton openButton, playButton, stopButton, repeatButton;
    juce::ToggleButton withSeqToggle;
    IconButton recordButton;
    juce::ToggleButton recLoopToggle;
    juce::Slider levelSlider;
    juce::ComboBox midiInputBox;
    juce::TextButton audioSettingsButton;

private:
    void playClicked();
    void stopClicked();
    void seekTo(int x);
    void paintWave(juce::Graphics&);

    VoskarAudioProcessor& processor;
    LoopPlayer* loopPlayer;
    Recorder* recorder;
    std::shared_ptr<UiSettings> uiSettings;
    StandaloneDevices devices;
    std::unique_ptr<juce::AudioThumbnailCache> thumbnailCache;
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::Rectangle<int> labelArea, waveArea;
    juce::String statusText, deviceText;
    juce::StringArray midiInputIds;
    int statusTicks = 0;
    int blinkCounter = 0;
    int devicePollTicks = 0;
    bool playShowsPause = false;
    bool lastRunning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SourceBar)
};

} // namespace voskar
