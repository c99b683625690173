#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace voskar::test
{

// A host transport the test controls: tempo, position and playing, or no position at all.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    std::optional<double> bpm = 120.0;
    std::optional<double> ppq;
    bool playing = false;
    bool hasPosition = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!hasPosition)
            return {};
        PositionInfo info;
        if (bpm)
            info.setBpm(*bpm);
        if (ppq)
            info.setPpqPosition(*ppq);
        info.setIsPlaying(playing);
        return info;
    }
};

} // namespace voskar::test
