#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace voskar
{

// A loop file read ahead on the reader thread into a queue of chunks that the audio thread only
// reads: the audio thread never waits for the disk or the decoder. A block the queue cannot
// fill (just after a load or a seek, or while the disk is slow) plays silence for what is
// missing, and the missing samples are counted. Positions are in file samples.
class LoopReadAhead : public juce::PositionableAudioSource, private juce::TimeSliceClient
{
public:
    static constexpr int chunkFrames = 1024;
    static constexpr int numChunks = 32; // about 0.7 s at 48 kHz

    LoopReadAhead(std::unique_ptr<juce::AudioFormatReader> reader, juce::TimeSliceThread& thread,
                  bool looping);
    ~LoopReadAhead() override;

    void prepareToPlay(int, double) override {}
    void releaseResources() override {}
    // Audio thread.
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& info) override;
    // Any thread, but never during getNextAudioBlock: a seek that the reader picks up.
    void setNextReadPosition(juce::int64 position) override;
    juce::int64 getNextReadPosition() const override;
    juce::int64 getTotalLength() const override { return length; }
    bool isLooping() const override { return looping.load(); }
    // Any thread: the reader and the audio thread read it as it is now.
    void setLooping(bool shouldLoop) override { looping = shouldLoop; }

    juce::int64 getMissedSamples() const noexcept { return missedSamples.load(); }

private:
    struct Chunk
    {
        juce::int64 start = 0;
        juce::uint32 generation = 0;
        int frames = 0;
        std::array<std::array<float, chunkFrames>, 2> samples{};
    };

    int useTimeSlice() override; // the reader thread

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::TimeSliceThread& thread;
    const juce::int64 length;
    std::atomic<bool> looping;
    std::vector<Chunk> chunks;
    juce::AbstractFifo queue{numChunks};

    // A seek raises the generation; chunks of an older one are dropped unplayed.
    std::atomic<juce::uint32> seekGeneration{0};
    std::atomic<juce::int64> seekTarget{0};
    // Reader thread only.
    juce::uint32 readerGeneration = ~0u;
    juce::int64 readerPosition = 0;
    juce::AudioBuffer<float> readBuffer;
    // Audio thread (and a seek, which never runs at the same time).
    juce::uint32 playGeneration = 0;
    int chunkOffset = 0;
    std::atomic<juce::int64> playPosition{0};
    std::atomic<juce::int64> missedSamples{0};

    JUCE_DECLARE_NON_COPYABLE(LoopReadAhead)
};

} // namespace voskar
