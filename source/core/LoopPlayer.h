#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "core/LoopReadAhead.h"

#include <atomic>
#include <memory>

namespace voskar
{

// The standalone program's reference loop: an audio file read ahead on its own thread (a queue
// the audio thread only reads) and resampled to the device rate by the framework's transport
// source, rendered into a stereo buffer that the audio callback mixes into the output. Play and
// pause are a flag of ours: the framework's own stop waits for an audio block, and a loop linked
// to a stopped sequencer gets none.
class LoopPlayer
{
public:
    LoopPlayer();
    ~LoopPlayer();

    // Message thread. A failed load keeps the current loop; the error text says why.
    bool loadFile(const juce::File& toLoad, juce::String* error);
    void start();
    void stop();
    void rewind();
    void seek(double seconds);
    void setLooping(bool shouldLoop);

    void prepare(int blockSize, double sampleRate);
    void release();

    // Audio thread: channels 0 and 1 of buffer, count samples from its start.
    void render(juce::AudioBuffer<float>& buffer, int count);

    bool hasFile() const noexcept { return loaded.load(); }
    juce::File getFile() const { return file; }
    bool isLooping() const noexcept { return looping.load(); }
    bool isPlaying() const { return playing.load() && transport.isPlaying(); }
    // Samples the read-ahead could not deliver in time (played as silence).
    juce::int64 getMissedSamples() const;
    bool isPrepared() const noexcept { return prepared.load(); }
    int getFileChannels() const noexcept { return fileChannels.load(); }
    double getPositionSeconds() const;
    double getLengthSeconds() const;
    // Every registered format's patterns, as the supported-file message lists them.
    juce::String supportedPatterns() const;
    // The formats loops are read with (the source bar's waveform reads through them too).
    juce::AudioFormatManager& getFormatManager() { return formatManager; }

    // Guards the transport against the audio thread, which only tries it once per block: the
    // message side holds it for every call that takes the transport's own lock.
    juce::SpinLock transportLock;

private:
    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread thread{"VOSKAR file reader"};
    juce::AudioTransportSource transport;
    std::unique_ptr<LoopReadAhead> readerSource;
    juce::File file;
    // Read by the audio thread while the message thread loads another file.
    std::atomic<int32_t> fileChannels{0};
    std::atomic<bool> loaded{false};
    std::atomic<bool> looping{true};
    std::atomic<bool> playing{false};
    // What the last block played, for the fades: written under transportLock only.
    bool renderedPlaying = false;
    std::atomic<bool> prepared{false};
    double deviceRate = 0.0;
    // The transport's read position and length in device samples, as last seen under the lock.
    std::atomic<juce::int64> positionSamples{0}, lengthSamples{0};

    void publishPositionAndLength(); // with transportLock held, or while no block runs

    JUCE_DECLARE_NON_COPYABLE(LoopPlayer)
};

} // namespace voskar
