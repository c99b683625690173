/*
 * Plays one audio file for the audio callback. Loading hands the file to a read-ahead source, from
 * which the transport pulls and resamples, and render takes its blocks from the transport.
 * Starting and stopping flip a flag, whose changes render turns into one-block fades. Position and
 * length are copied into atomics, so that they can be read without the lock.
 */
#include "core/LoopPlayer.h"

namespace voskar
{

LoopPlayer::LoopPlayer()
{
    formatManager.registerBasicFormats();
    thread.startThread();
}

LoopPlayer::~LoopPlayer()
{
    // The transport holds a plain pointer to the source, so it lets go first. The source then
    // leaves the reader thread's client list, which needs the thread object alive.
    transport.setSource(nullptr);
    readerSource.reset();
    thread.stopThread(2000);
    transport.releaseResources();
}

juce::String LoopPlayer::supportedPatterns() const
{
    return formatManager.getWildcardForAllFormats().replace(";", "  ");
}

bool LoopPlayer::loadFile(const juce::File& toLoad, juce::String* error)
{
    if (!toLoad.existsAsFile())
    {
        if (error != nullptr)
            *error = "File not found: " + toLoad.getFullPathName();
        return false;
    }

    std::unique_ptr<juce::AudioFormatReader> reader(formatManager.createReaderFor(toLoad));
    if (reader == nullptr)
    {
        if (error != nullptr)
            *error = "\"" + toLoad.getFileName() +
                     "\" is not a supported audio file.\nSupported: " + supportedPatterns();
        return false;
    }

    // Rate and channel count are taken now because the reader is moved away two lines on.
    const double fileRate = reader->sampleRate;
    const int channels = static_cast<int>(reader->numChannels);
    auto source = std::make_unique<LoopReadAhead>(std::move(reader), thread, looping.load());
    playing = false;
    {
        const juce::SpinLock::ScopedLockType lock(transportLock);
        // Zero read-ahead and no thread: the source already buffers for itself. The file's rate
        // tells the transport how to resample.
        transport.setSource(source.get(), 0, nullptr, fileRate, std::min(channels, 2));
        transport.start(); // runs for good; playing says whether the loop sounds
        renderedPlaying = false;
        publishPositionAndLength();
    }
    // This destroys the previous source, after the transport has let go of it and outside the
    // lock, as its removal may wait for the reader thread.
    readerSource = std::move(source);
    file = toLoad;
    fileChannels = channels;
    loaded = true;
    return true;
}

void LoopPlayer::start()
{
    if (!hasFile())
        return;
    const juce::SpinLock::ScopedLockType lock(transportLock);
    // Within 10 ms of the end counts as finished: at 3.995 s of a 4 s file, a non-repeating loop
    // starts over.
    if (!looping.load() && getPositionSeconds() >= getLengthSeconds() - 0.01)
        transport.setNextReadPosition(0);
    transport.start(); // again after the end of a loop that does not repeat
    publishPositionAndLength();
    playing = true;
}

void LoopPlayer::stop()
{
    playing = false;
}

void LoopPlayer::rewind()
{
    playing = false;
    // Before prepare has given a rate, only the flag changes.
    if (deviceRate > 0.0)
    {
        const juce::SpinLock::ScopedLockType lock(transportLock);
        renderedPlaying = false; // a stop at the start has nothing left to fade out
        transport.setNextReadPosition(0);
        publishPositionAndLength();
    }
}

void LoopPlayer::seek(double seconds)
{
    // With a 4 s loop, 6 becomes 4 and -1 becomes 0; at 48 kHz, 4 s is device sample 192000.
    const double position =
        seconds < 0.0 ? 0.0 : std::min(seconds, std::max(getLengthSeconds(), 0.0));
    if (deviceRate > 0.0)
    {
        const juce::SpinLock::ScopedLockType lock(transportLock);
        transport.setNextReadPosition(static_cast<juce::int64>(position * deviceRate));
        publishPositionAndLength();
    }
}

void LoopPlayer::setLooping(bool shouldLoop)
{
    // Kept here as well as in the source, so that the next file loaded starts with the same
    // setting.
    looping = shouldLoop;
    if (readerSource != nullptr)
        readerSource->setLooping(shouldLoop);
}

juce::int64 LoopPlayer::getMissedSamples() const
{
    return readerSource != nullptr ? readerSource->getMissedSamples() : 0;
}

void LoopPlayer::prepare(int blockSize, double sampleRate)
{
    transport.prepareToPlay(blockSize, sampleRate);
    deviceRate = sampleRate;
    publishPositionAndLength();
    // Raised last, so a render that sees it finds the transport prepared; release lowers it first.
    prepared = true;
}

void LoopPlayer::release()
{
    prepared = false;
    transport.releaseResources();
}

double LoopPlayer::getPositionSeconds() const
{
    return deviceRate > 0.0 ? static_cast<double>(positionSamples.load()) / deviceRate : 0.0;
}

double LoopPlayer::getLengthSeconds() const
{
    return deviceRate > 0.0 ? static_cast<double>(lengthSamples.load()) / deviceRate : 0.0;
}

void LoopPlayer::publishPositionAndLength()
{
    positionSamples = transport.getNextReadPosition();
    lengthSamples = transport.getTotalLength();
}

void LoopPlayer::render(juce::AudioBuffer<float>& buffer, int count)
{
    const int n = std::min(count, buffer.getNumSamples());
    if (n <= 0 || buffer.getNumChannels() < 2)
        return;
    // Cleared before the exits below, so that each of them leaves silence.
    buffer.clear(0, 0, n);
    buffer.clear(1, 0, n);
    if (!prepared.load())
        return;
    // While the message thread changes the transport this block of the loop stays silent.
    const juce::SpinLock::ScopedTryLockType lock(transportLock);
    if (!lock.isLocked())
        return;
    const bool play = playing.load();
    if (!play && !renderedPlaying)
        return; // paused: the position stays where it is
    juce::AudioSourceChannelInfo info(&buffer, 0, n);
    transport.getNextAudioBlock(info);
    positionSamples = transport.getNextReadPosition();
    if (fileChannels.load() == 1)
        buffer.copyFrom(1, 0, buffer, 0, 0, n);
    // A start fades in over its first block and a pause fades out over one more.
    if (play != renderedPlaying)
        for (int c = 0; c < 2; ++c)
            buffer.applyGainRamp(c, 0, n, play ? 0.0f : 1.0f, play ? 1.0f : 0.0f);
    renderedPlaying = play;
}

} // namespace voskar
