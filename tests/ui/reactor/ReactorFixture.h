#pragma once

// A processor with the interface in English and the first skin, and what the REACTOR tests feed
// the views: telemetry as the audio thread publishes it, and a voice signal in the scope ring.

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"

#include <cmath>

namespace voskar::test
{

class ReactorTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        onMessageThread([] {
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setReactorLevel(1);
            UiSettings::shared()->setUpdateAutoCheck(false);
        });
    }
    void TearDown() override
    {
        onMessageThread([] {
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setReactorLevel(0);
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        ProcessorTest::TearDown();
    }

    // One publication, as the audio thread makes it.
    void publish(const Telemetry::Values& values) { processor->telemetry.publish(values); }

    // A full ring of a sine of this many cycles over the 512 newest samples.
    void fillScope(float amplitude, float cycles = 3.0f)
    {
        for (int k = 0; k < VoiceScopeRing::size; ++k)
            processor->voiceScope.push(
                amplitude * std::sin(2.0f * juce::MathConstants<float>::pi * cycles *
                                     static_cast<float>(k) / 512.0f));
    }
};

} // namespace voskar::test
