// Modulators and macros move the sound through the processor's control chunks.

#include "engine/SignalMeasure.h"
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

    // Holds a note from the first sample and hands every 480-sample block to collect.
    template<typename Collect>
    void play(int blocks, Collect&& collect)
    {
        prepare(*processor, 48000.0, 480);
        juce::AudioBuffer<float> buffer(2, 480);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(90)), 0);
            processor->processBlock(buffer, midi);
            collect(buffer);
        }
    }

    // The left output.
    std::vector<float> output(int blocks)
    {
        std::vector<float> out;
        play(blocks, [&](const juce::AudioBuffer<float>& buffer) {
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 480);
        });
        return out;
    }

    // The voice's cutoff at the end of each block.
    std::vector<float> cutoffs(int blocks)
    {
        std::vector<float> out;
        play(blocks, [&](const juce::AudioBuffer<float>&) {
            out.push_back(processor->cutoffBuffer.getSample(0, 479));
        });
        return out;
    }

    // A dark, steady tone whose fundamental dominates the zero crossings.
    void plainTone()
    {
        setParameter(*processor, "snd.flt.cutoff", 300.0f);
        setParameter(*processor, "snd.flt.reso", 0.0f);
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

TEST_F(ModulationThroughProcessor, ASquareModulatorOnVolumeMovesTheOutputByTwelveDecibelsEachWay)
{
    plainTone();
    setParameter(*processor, "snd.out.volume", -30.0f); // far below the limiter either way
    const auto plain = output(220);

    ModShape square;
    resetModShape(square);
    square.shape = 4;
    onMessageThread([&] { processor->setModShape(0, square, false); });
    setParameter(*processor, "snd.mod1.rate", 1.0f);
    setParameter(*processor, "snd.mod1.t1.target", 13.0f); // Volume
    setParameter(*processor, "snd.mod1.t1.amount", 50.0f);
    const auto moved = output(220);

    // Within each half second of the 1 Hz square, away from its edges.
    std::vector<double> changes;
    for (size_t half = 2; half < 4; ++half)
    {
        const size_t from = half * 24000 + 4800, to = from + 14400;
        changes.push_back(decibels(rms(moved, from, to) / rms(plain, from, to)));
    }
    std::sort(changes.begin(), changes.end());
    EXPECT_NEAR(changes[0], -12.0, 0.2);
    EXPECT_NEAR(changes[1], 12.0, 0.2);
}

TEST_F(ModulationThroughProcessor, AMacroOnPitchShiftsByTwelveTimesItsMinimumAtZero)
{
    plainTone();
    setParameter(*processor, "snd.env.mod", 0.0f);
    for (const float minimum : {-0.25f, 0.5f})
    {
        MacroMap map;
        clearMacroMap(map);
        map.slots[0][0] = {9, minimum, 1.0f, 0.0f}; // FLARE to Pitch
        ASSERT_TRUE(onMessageThread([&] { return processor->setMacroMap(map, "Macro", true); }));
        setParameter(*processor, "snd.macro1", 0.0f);
        const auto out = output(60);
        EXPECT_NEAR(centsBetween(zeroCrossingFrequency(out, 48000.0, 9600), 110.0),
                    1200.0 * minimum, 2.0)
            << minimum;
    }
}

} // namespace
} // namespace voskar::test
