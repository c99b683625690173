// Writes the state a standalone program's processor saves, with a few parameters moved, for
// the validation to restore into each plug-in (a host may be handed a state the standalone
// program saved).
//   voskar_standalone_state <file>

#include "core/VoskarAudioProcessor.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: voskar_standalone_state <file>\n");
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI framework;
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<voskar::VoskarAudioProcessor>(true);
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    if (!processor->hasOwnTransport())
        return 1;
    for (const auto& [id, value] : {std::pair<const char*, float>{"snd.flt.reso", 0.9f},
                                    {"snd.out.volume", 0.25f},
                                    {"seq.pattern", 0.4f}})
        if (auto* parameter = processor->parameters.getParameter(id))
            parameter->setValueNotifyingHost(value);
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    processor.reset();
    return juce::File(argv[1]).replaceWithData(state.getData(), state.getSize()) ? 0 : 1;
}
