#pragma once

// A processor built (and destroyed) on the message thread, as hosts do, for tests that drive
// it from the test thread like an audio thread.

#include "core/VoskarAudioProcessor.h"
#include "support/MessageThread.h"

#include <gtest/gtest.h>

#include <memory>

namespace voskar::test
{

inline std::unique_ptr<VoskarAudioProcessor> makeProcessor(bool mainInstance = true)
{
    return onMessageThread(
        [mainInstance] { return std::make_unique<VoskarAudioProcessor>(mainInstance); });
}

// A processor as the standalone program's wrapper creates it: own transport and MIDI clock.
inline std::unique_ptr<VoskarAudioProcessor> makeStandaloneProcessor()
{
    return onMessageThread([] {
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
        auto p = std::make_unique<VoskarAudioProcessor>(true);
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        return p;
    });
}

inline void destroyOnMessageThread(std::unique_ptr<VoskarAudioProcessor>& processor)
{
    onMessageThread([&processor] { processor.reset(); });
}

inline void prepare(VoskarAudioProcessor& processor, double sampleRate, int blockLength,
                    int outputs = 2)
{
    onMessageThread([&] {
        processor.setPlayConfigDetails(0, outputs, sampleRate, blockLength);
        processor.prepareToPlay(sampleRate, blockLength);
    });
}

// Sets a parameter by its real value, as an automation lane would.
inline void setParameter(VoskarAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter(id);
    ASSERT_NE(parameter, nullptr) << id;
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

class ProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override { processor = makeProcessor(); }
    void TearDown() override { destroyOnMessageThread(processor); }

    std::unique_ptr<VoskarAudioProcessor> processor;
};

} // namespace voskar::test
