#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

namespace voskar
{

// Records the standalone program's output to WAV, FLAC or Ogg Vorbis. The audio thread hands
// each block to a buffered writer through a spin lock that it only tries once; the file is
// written on the recorder's own thread.
class Recorder
{
public:
    Recorder();
    ~Recorder();

    // Finishes a running recording first. On failure the error text says why and no file
    // is left behind.
    bool start(const juce::File& target, double rate, int format, juce::String* error);
    void stop();
    // Audio thread only: channels[0] and channels[1], count samples each. Never waits.
    void write(const float* const* channels, int count) noexcept;

    bool isRecording() const noexcept { return activeWriter.load() != nullptr; }
    double getRecordedSeconds() const noexcept;
    juce::File getFile() const { return file; }
    int64_t getSamplesWritten() const noexcept { return samplesWritten.load(); }
    static juce::String extensionFor(int format);

    // Taken by the message side only for the instant of a pointer change.
    juce::SpinLock writerLock;

private:
    juce::TimeSliceThread thread{"VOSKAR recorder"};
    std::unique_ptr<juce::AudioFormatWriter::ThreadedWriter> writerHolder;
    std::atomic<juce::AudioFormatWriter::ThreadedWriter*> activeWriter{nullptr};
    std::atomic<int64_t> samplesWritten{0};
    double sampleRate = 0.0;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE(Recorder)
};

} // namespace voskar
