#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

namespace voskar
{

// The standalone program's reference loop: an audio file read ahead on its own thread and
// resampled to the device rate by the framework's transport source, rendered into a stereo
// buffer that the audio callback mixes into the output.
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
    bool isLooping() const noexcept { return looping; }
    bool isPlaying() const { return transport.isPlaying(); }
    bool isPrepared() const noexcept { return prepared.load(); }
    int getFileChannels() const noexcept { return fileChannels.load(); }
    double getPositionSeconds() const;
    double getLengthSeconds() const;
    // Every registered format's patterns, as the supported-file message lists them.
    juce::String supportedPatterns() const;

    // Guards the transport against the audio thread, which only tries it once per block: the
    // message side holds it for every call that takes the transport's own lock.
    juce::SpinLock transportLock;

private:
    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread thread{"VOSKAR file reader"};
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::File file;
    // Read by the audio thread while the message thread loads another file.
    std::atomic<int32_t> fileChannels{0};
    std::atomic<bool> loaded{false};
    bool looping = true;
    std::atomic<bool> prepared{false};
    double deviceRate = 0.0;
    // The transport's read position and length in device samples, as last seen under the lock.
    std::atomic<juce::int64> positionSamples{0}, lengthSamples{0};

    void publishPositionAndLength(); // with transportLock held, or while no block runs

    JUCE_DECLARE_NON_COPYABLE(LoopPlayer)
};

} // namespace voskar
