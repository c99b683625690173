// Modulators and macros move the sound through the processor's control chunks.

#include "support/ProcessorFixture.h"

namespace voskar::test
{
namespace
{

class ModulationThroughProcessor : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        setParameter(*processor, "snd.env.mod", 0.0f);
        setParameter(*processor, "snd.acc.amount", 0.0f);
        setParameter(*processor, "snd.env.decay",
                     30.0f); // the filter envelope is gone within a block or two
    }

    // The voice's cutoff at the end of each block while a note is held.
    std::vector<float> cutoffs(int blocks)
    {
        prepare(*processor, 48000.0, 480);
        std::vector<float> out;
        juce::AudioBuffer<float> buffer(2, 480);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(90)), 0);
            processor->processBlock(buffer, midi);
            out.push_back(processor->cutoffBuffer.getSample(0, 479));
        }
        return out;
    }
};

TEST_F(ModulationThroughProcessor, AMacroRaisesTheCutoffThroughTheDefaultMap)
{
    const float plain = cutoffs(20).back();
    setParameter(*processor, "snd.macro1", 100.0f); // FLARE: ACIDITY up to 0.45, i.e. 2.25 octaves
    const float flared = cutoffs(20).back();
    EXPECT_NEAR(std::log2(flared / plain), 5.0 * 0.45, 0.05);
}

TEST_F(ModulationThroughProcessor, AModulatorSweepsItsTargetAtItsRate)
{
    setParameter(*processor, "snd.mod1.t1.target", 1.0f);  // ACIDITY
    setParameter(*processor, "snd.mod1.t1.amount", 20.0f); // +-1 octave
    setParameter(*processor, "snd.mod1.rate", 2.0f);
    const auto c = cutoffs(100); // one second: two cycles
    const auto [lo, hi] = std::minmax_element(c.begin() + 5, c.end());
    EXPECT_NEAR(std::log2(*hi / *lo), 2.0, 0.15)
        << "a bipolar sine of amount 0.2 spans two octaves";

    // The sweep repeats every half second: 50 blocks of 10 ms.
    for (size_t i = 10; i + 50 < c.size(); ++i)
        EXPECT_NEAR(std::log2(c[i] / c[i + 50]), 0.0, 0.05) << i;
}

} // namespace
} // namespace voskar::test
