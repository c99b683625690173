// The reference note rendered through the processor.

#include "support/ProcessorFixture.h"
#include "windows/RenderedNoteReference.h"

namespace voskar::test
{
namespace
{

using RenderedNote = ProcessorTest;

// Holds the processor to the same figures as the loaded CLAP module, so a failure in just one of
// the two tests helps to place the fault.
TEST_F(RenderedNote, HasTheLevelEveryBuildAsserts)
{
    using Note = ReferenceNote;
    prepare(*processor, Note::rate, Note::block);

    juce::AudioBuffer<float> buffer(2, Note::block);
    LevelMeter meter;
    for (int b = 0; b < Note::blocks; ++b)
    {
        // A new, empty list for each block: the note starts once and is never released.
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent(
                juce::MidiMessage::noteOn(1, Note::key, static_cast<juce::uint8>(Note::velocity)),
                0);
        processor->processBlock(buffer, midi);
        // Both channels go into one meter, so the level covers 2 * 24576 samples.
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            meter.add(buffer.getReadPointer(channel), Note::block);
    }

    EXPECT_TRUE(meter.allFinite());
    EXPECT_NEAR(meter.rmsDb(), Note::rmsDb, Note::toleranceDb);
    EXPECT_NEAR(meter.peakDb(), Note::peakDb, Note::toleranceDb);
}

} // namespace
} // namespace voskar::test
