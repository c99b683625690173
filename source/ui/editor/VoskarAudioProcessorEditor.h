#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace voskar
{

class VoskarAudioProcessor;

// The editor window: a 1440 x 900 design canvas scaled uniformly into a window that keeps
// the aspect ratio 1.6.
class VoskarAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 1440;
    static constexpr int designHeight = 900;
    static constexpr int numPages = 7;

    explicit VoskarAudioProcessorEditor(VoskarAudioProcessor& processor);
    ~VoskarAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    int getCurrentPage() const { return currentPage; }

private:
    VoskarAudioProcessor& processor;
    int currentPage = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VoskarAudioProcessorEditor)
};

} // namespace voskar
