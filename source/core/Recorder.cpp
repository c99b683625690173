/*
 * Turns blocks of audio into a file on disk. start() builds a stream, a format writer and a
 * threaded writer, each taking over the one before, then publishes the last through activeWriter;
 * write() pushes samples into it, and stop() withdraws the pointer before destroying the writer.
 * writerHolder owns the writer and activeWriter only lends it; writerLock keeps a write from
 * overlapping the withdrawal.
 */
#include "core/Recorder.h"

namespace voskar
{

namespace
{

constexpr int streamBufferBytes = 32768;
// How far the disk may fall behind before blocks are refused: about 1.37 seconds at 48000 Hz.
constexpr int writerBufferSamples = 65536;
constexpr int oggQualityIndex = 8; // "256 kbps" in the framework's list

std::unique_ptr<juce::AudioFormat> formatFor(int format)
{
    if (format == 1)
        return std::make_unique<juce::FlacAudioFormat>();
    if (format == 2)
        return std::make_unique<juce::OggVorbisAudioFormat>();
    return std::make_unique<juce::WavAudioFormat>();
}

void store(juce::String* error, const juce::String& text)
{
    if (error != nullptr)
        *error = text;
}

} // namespace

Recorder::Recorder()
{
    thread.startThread();
}

Recorder::~Recorder()
{
    // The threaded writer is served by this thread, so it has to be gone before the thread ends.
    stop();
    thread.stopThread(2000);
}

juce::String Recorder::extensionFor(int format)
{
    return format == 1 ? ".flac" : format == 2 ? ".ogg" : ".wav";
}

double Recorder::getRecordedSeconds() const noexcept
{
    return sampleRate > 0.0 ? static_cast<double>(samplesWritten.load()) / sampleRate : 0.0;
}

bool Recorder::start(const juce::File& target, double rate, int format, juce::String* error)
{
    stop();
    // Written as a negation so that a NaN rate is refused along with zero and negative ones.
    if (!(rate > 0.0))
    {
        store(error, "The audio device is not running.");
        return false;
    }

    const auto folder = target.getParentDirectory();
    folder.createDirectory();
    // The output stream appends to an existing file, so an old recording has to go first.
    target.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(target, streamBufferBytes);
    if (!stream->openedOk())
    {
        stream.reset();
        store(error, "Could not write to " + folder.getFullPathName());
        return false;
    }

    const int bits = format == 2 ? 16 : 24;
    const int quality = format == 2 ? oggQualityIndex : 0;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        formatFor(format)->createWriterFor(stream.get(), rate, 2, bits, {}, quality));
    if (writer == nullptr)
    {
        // A refused writer leaves the stream with us: close it and take the empty file away.
        stream.reset();
        target.deleteFile();
        store(error, "This format cannot record at " + juce::String(rate) + " Hz.");
        return false;
    }
    stream.release(); // the writer owns it now

    writerHolder = std::make_unique<juce::AudioFormatWriter::ThreadedWriter>(
        writer.release(), thread, writerBufferSamples);
    file = target;
    sampleRate = rate;
    // Reset before the writer is published below; afterwards the audio thread may already be
    // adding to the count.
    samplesWritten = 0;

    const juce::SpinLock::ScopedLockType lock(writerLock);
    activeWriter = writerHolder.get();
    return true;
}

void Recorder::stop()
{
    {
        const juce::SpinLock::ScopedLockType lock(writerLock);
        activeWriter = nullptr;
    }
    // Deleting the threaded writer flushes its buffer and completes the file.
    writerHolder.reset();
}

void Recorder::write(const float* const* channels, int count) noexcept
{
    const juce::SpinLock::ScopedTryLockType lock(writerLock);
    if (!lock.isLocked())
        return;
    // A block the full buffer refuses is not counted, so the recorded time follows what was
    // accepted.
    if (auto* writer = activeWriter.load(); writer != nullptr && count > 0)
        if (writer->write(channels, count))
            samplesWritten += count;
}

} // namespace voskar
