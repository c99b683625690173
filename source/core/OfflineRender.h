#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace voskar
{

// The play head of an offline render: a 4/4 transport at a fixed tempo that the render moves
// along itself. It reports nothing else and cannot be controlled.
class OfflineHead : public juce::AudioPlayHead
{
public:
    double tempo = 120.0;
    double position = 0.0; // quarter notes
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override;
};

// Sets a parameter by its real value and tells its listeners; an unknown ID does nothing.
void setParameterValue(juce::AudioProcessor& processor, const juce::String& id, float value);

} // namespace voskar
