// The reference loop's read-ahead: the audio thread takes what the reader thread has queued and
// never waits for it, a seek drops what was queued before it, and the looping switch is read by
// both threads as it is now.

#include "core/LoopReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace voskar
{
namespace
{

// A file of `length` frames whose sample i is (i % 1000) / 1000, on both channels. Each read
// waits until the gate opens, like a disk that has not answered yet.
class GatedReader final : public juce::AudioFormatReader
{
public:
    GatedReader(juce::int64 frames, std::atomic<bool>& isOpen, juce::WaitableEvent& opened)
        : juce::AudioFormatReader(nullptr, "gated")
        , open(isOpen)
        , gate(opened)
    {
        sampleRate = 48000.0;
        bitsPerSample = 32;
        lengthInSamples = frames;
        numChannels = 2;
        usesFloatingPointData = true;
    }
    bool readSamples(int* const* dest, int numDest, int offset, juce::int64 start,
                     int count) override
    {
        while (!open.load())
            gate.wait(100);
        for (int c = 0; c < numDest; ++c)
            if (dest[c] != nullptr)
            {
                auto* out = reinterpret_cast<float*>(dest[c]) + offset;
                for (int i = 0; i < count; ++i)
                    out[i] = value(start + i);
            }
        return true;
    }
    static float value(juce::int64 frame)
    {
        return frame < 0 ? 0.0f : static_cast<float>(frame % 1000) / 1000.0f;
    }

private:
    std::atomic<bool>& open;
    juce::WaitableEvent& gate;
};

class LoopReadAheadTest : public ::testing::Test
{
protected:
    void SetUp() override { thread.startThread(); }
    void TearDown() override
    {
        openGate();
        source.reset();
        thread.stopThread(2000);
    }
    void make(juce::int64 frames, bool looping)
    {
        source = std::make_unique<LoopReadAhead>(
            std::make_unique<GatedReader>(frames, gateOpen, gate), thread, looping);
    }
    void openGate()
    {
        gateOpen = true;
        gate.signal();
    }
    // One block as the audio thread asks for it.
    juce::AudioBuffer<float> next(int count = 512)
    {
        juce::AudioBuffer<float> block(2, count);
        block.clear();
        source->getNextAudioBlock(juce::AudioSourceChannelInfo(&block, 0, count));
        return block;
    }
    // Waits until the reader has queued all it can (the queue stops growing).
    void letReaderFill() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }
    static void expectFrames(const juce::AudioBuffer<float>& block, juce::int64 first,
                             const char* what)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block.getNumSamples(); i += 37)
                ASSERT_FLOAT_EQ(block.getSample(c, i), GatedReader::value(first + i))
                    << what << " channel " << c << " sample " << i;
    }

    juce::TimeSliceThread thread{"test reader"};
    std::atomic<bool> gateOpen{false};
    juce::WaitableEvent gate;
    std::unique_ptr<LoopReadAhead> source;
};

TEST_F(LoopReadAheadTest, TheAudioThreadPlaysSilenceInsteadOfWaitingForTheDisk)
{
    make(100000, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the reader is stuck in a read
    const auto block = next();
    EXPECT_FALSE(gateOpen.load()) << "the block came back while the read was still waiting";
    EXPECT_EQ(block.getMagnitude(0, 512), 0.0f);
    EXPECT_EQ(source->getMissedSamples(), 512);
    EXPECT_EQ(source->getNextReadPosition(), 0) << "nothing was played";

    openGate();
    letReaderFill();
    expectFrames(next(), 0, "once read, from the start");
    expectFrames(next(700), 512, "and on without a gap across chunks");
    EXPECT_EQ(source->getNextReadPosition(), 1212);
    EXPECT_EQ(source->getMissedSamples(), 512);
}

TEST_F(LoopReadAheadTest, ASeekDropsWhatWasQueuedBeforeIt)
{
    openGate();
    make(100000, true);
    letReaderFill();
    expectFrames(next(), 0, "start");
    source->setNextReadPosition(54321);
    EXPECT_EQ(source->getNextReadPosition(), 54321);
    // The queue was full of what lay after the old position: none of it is played, and the
    // block that empties it is silent while the reader starts again at the new position.
    EXPECT_EQ(next().getMagnitude(0, 512), 0.0f);
    EXPECT_EQ(source->getNextReadPosition(), 54321);
    letReaderFill();
    expectFrames(next(), 54321, "after the seek");
    source->setNextReadPosition(-5);
    next();
    letReaderFill();
    expectFrames(next(), 0, "a seek before the start");
}

TEST_F(LoopReadAheadTest, TheEndWrapsWhileLoopingAndRunsOnInSilenceOtherwise)
{
    openGate();
    make(3000, true);
    source->setNextReadPosition(2800);
    letReaderFill();
    const auto wrapped = next(400);
    for (int i = 0; i < 400; i += 13)
        ASSERT_FLOAT_EQ(wrapped.getSample(0, i), GatedReader::value((2800 + i) % 3000)) << i;
    EXPECT_EQ(source->getNextReadPosition(), 200);

    // Switched off while the reader runs: the end is the end.
    source->setLooping(false);
    EXPECT_FALSE(source->isLooping());
    source->setNextReadPosition(2800);
    letReaderFill();
    const auto ended = next(400);
    EXPECT_FLOAT_EQ(ended.getSample(0, 100), GatedReader::value(2900));
    EXPECT_EQ(ended.getMagnitude(0, 200, 200), 0.0f);
    next(400);
    EXPECT_GT(source->getNextReadPosition(), source->getTotalLength() + 1)
        << "the position runs past the end, so that a transport sees the end";
}

} // namespace
} // namespace voskar
