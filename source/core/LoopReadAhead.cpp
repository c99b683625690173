/*
 * Passes decoded audio from the reader thread to the audio thread through a queue of chunks. The
 * reader's time slice decodes one chunk per call, and the audio block copies chunks out, in pieces
 * if need be. A seek does not empty the queue: it stores a target and raises a generation number,
 * which each side compares with its own copy. The reader then jumps to the target, and the audio
 * side discards chunks with an older number.
 */
#include "core/LoopReadAhead.h"

namespace voskar
{

LoopReadAhead::LoopReadAhead(std::unique_ptr<juce::AudioFormatReader> r, juce::TimeSliceThread& t,
                             bool shouldLoop)
    : reader(std::move(r))
    , thread(t)
    , length(reader->lengthInSamples)
    , looping(shouldLoop)
    , chunks(static_cast<size_t>(numChunks))
    , readBuffer(2, chunkFrames)
{
    // Registered last, because the reader thread may call useTimeSlice at once and needs the
    // members ready.
    thread.addTimeSliceClient(this);
}

LoopReadAhead::~LoopReadAhead()
{
    // Waits for a running slice to finish before the members it uses are destroyed.
    thread.removeTimeSliceClient(this);
}

void LoopReadAhead::setNextReadPosition(juce::int64 position)
{
    const auto target = juce::jlimit<juce::int64>(0, length, position);
    // The target is stored before the generation is released, so a reader that acquires the new
    // generation also sees its target.
    seekTarget.store(target, std::memory_order_relaxed);
    playPosition = target;
    seekGeneration.fetch_add(1, std::memory_order_release);
}

juce::int64 LoopReadAhead::getNextReadPosition() const
{
    const auto position = playPosition.load();
    // After the last chunk the position equals length, which a repeating loop reports as 0.
    return looping.load() && length > 0 ? position % length : position;
}

int LoopReadAhead::useTimeSlice()
{
    // This value also tags the chunk below, so a seek during decoding leaves the chunk with the
    // old number and it is dropped.
    const auto generation = seekGeneration.load(std::memory_order_acquire);
    if (generation != readerGeneration)
    {
        readerGeneration = generation;
        readerPosition = seekTarget.load(std::memory_order_relaxed);
    }
    if (length <= 0 || queue.getFreeSpace() == 0)
        return 5;
    if (readerPosition >= length)
    {
        // Checks again in 20 ms, since looping may be switched on or a seek may arrive.
        if (!looping.load())
            return 20;
        readerPosition = 0;
    }

    // Chunks end at the file's end: 2500 samples give 1024, 1024 and 452. None spans the loop
    // point.
    const int frames =
        static_cast<int>(std::min<juce::int64>(chunkFrames, length - readerPosition));
    readBuffer.clear();
    const int channels = static_cast<int>(std::min<unsigned>(reader->numChannels, 2));
    reader->read(readBuffer.getArrayOfWritePointers(), channels, readerPosition, frames);
    if (channels == 1)
        readBuffer.copyFrom(1, 0, readBuffer, 0, 0, frames);

    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    queue.prepareToWrite(1, start1, size1, start2, size2);
    if (size1 < 1)
        return 5;
    auto& chunk = chunks[static_cast<size_t>(start1)];
    chunk.start = readerPosition;
    chunk.generation = generation;
    chunk.frames = frames;
    for (int c = 0; c < 2; ++c)
        std::copy_n(readBuffer.getReadPointer(c), frames,
                    chunk.samples[static_cast<size_t>(c)].data());
    queue.finishedWrite(1);
    readerPosition += frames;
    return 0;
}

void LoopReadAhead::getNextAudioBlock(const juce::AudioSourceChannelInfo& info)
{
    const auto generation = seekGeneration.load(std::memory_order_acquire);
    if (generation != playGeneration)
    {
        playGeneration = generation;
        chunkOffset = 0;
    }

    auto* buffer = info.buffer;
    const int outChannels = std::min(buffer->getNumChannels(), 2);
    int done = 0;
    while (done < info.numSamples)
    {
        const int left = info.numSamples - done;
        if (!looping.load() && playPosition.load() >= length)
        {
            // Past the end: silence, and the position runs on so that the transport sees the end.
            for (int c = 0; c < outChannels; ++c)
                buffer->clear(c, info.startSample + done, left);
            playPosition += left;
            return;
        }
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        queue.prepareToRead(1, start1, size1, start2, size2);
        if (size1 < 1)
        {
            // playPosition stays put, so late audio is delayed, not skipped.
            for (int c = 0; c < outChannels; ++c)
                buffer->clear(c, info.startSample + done, left);
            missedSamples += left;
            return;
        }
        const auto& chunk = chunks[static_cast<size_t>(start1)];
        if (chunk.generation != playGeneration)
        {
            queue.finishedRead(1); // read before the latest seek
            continue;
        }
        // With offset 900 in a full chunk and 512 samples wanted, this takes 124, and the next
        // pass takes 388 from the following chunk.
        const int take = std::min(left, chunk.frames - chunkOffset);
        for (int c = 0; c < outChannels; ++c)
            buffer->copyFrom(c, info.startSample + done,
                             chunk.samples[static_cast<size_t>(c)].data() + chunkOffset, take);
        chunkOffset += take;
        done += take;
        // Set from the chunk rather than counted up, so it returns to the start by itself when the
        // loop wraps.
        playPosition = chunk.start + chunkOffset;
        if (chunkOffset >= chunk.frames)
        {
            chunkOffset = 0;
            queue.finishedRead(1);
        }
    }
    for (int c = outChannels; c < buffer->getNumChannels(); ++c)
        buffer->clear(c, info.startSample, info.numSamples);
}

} // namespace voskar
