// The standalone program's recorder and reference loop as the processor uses them. Plug-in
// instances have neither, and every step here does nothing for them.

#include "core/VoskarAudioProcessor.h"

namespace voskar
{

void VoskarAudioProcessor::createLoopPlayerAndRecorder()
{
    if (loopPlayer != nullptr)
        return;
    loopPlayer = std::make_unique<LoopPlayer>();
    recorder = std::make_unique<Recorder>();
    // With a sample rate already known, the new player is made ready at once, for at least 512
    // samples even if the host block is smaller.
    if (getSampleRate() > 0.0)
        loopPlayer->prepare(std::max(getBlockSize(), 512), getSampleRate());
}

void VoskarAudioProcessor::setLoopPlaying(bool play)
{
    if (loopPlayer == nullptr || play == transportPlaying.load())
        return;
    const bool linked = loopWithSequencer.load() && loopPlayer->hasFile();
    if (play)
    {
        // The loop is rewound and started before transportPlaying is raised, so whoever sees the
        // transport running finds the loop at its beginning.
        if (linked)
        {
            loopPlayer->rewind();
            loopPlayer->start();
        }
        transportPlaying = true;
        return;
    }
    // Stopping lowers the flag first and then rewinds. The player gets no stop call; with its own
    // transport, mixReferenceLoop stops rendering a linked loop.
    transportPlaying = false;
    if (linked)
        loopPlayer->rewind();
}

void VoskarAudioProcessor::feedRecorder(juce::AudioBuffer<float>& buffer, int n,
                                        int channels) noexcept
{
    if (recorder == nullptr || channels <= 0)
        return;
    // The recorder always writes two channels, so a mono buffer is passed twice.
    const float* pointers[2] = {buffer.getReadPointer(0),
                                buffer.getReadPointer(channels > 1 ? 1 : 0)};
    recorder->write(pointers, n);
}

void VoskarAudioProcessor::mixReferenceLoop(juce::AudioBuffer<float>& buffer, int n, int channels,
                                            bool ownTransport, bool playing) noexcept
{
    if (loopPlayer == nullptr || !loopPlayer->hasFile() || channels <= 0 ||
        loopBuffer.getNumChannels() < 2 || (ownTransport && loopWithSequencer.load() && !playing))
    {
        loopPeak = 0.0f;
        return;
    }

    const float levelDb = loopLevelDb.load();
    // Levels of -60 dB and below are full silence; -6 dB gives a gain of about 0.501.
    const float gain = levelDb > -60.0f ? std::pow(10.0f, levelDb * 0.05f) : 0.0f;
    // A block longer than loopBuffer is rendered in pieces: 1024 samples through a buffer of 480
    // go as 480, 480 and 64. The minimum of 1 keeps the loop advancing if the buffer is empty.
    const int chunk = std::max(1, loopBuffer.getNumSamples());
    float peak = 0.0f;
    for (int pos = 0; pos < n; pos += chunk)
    {
        const int m = std::min(chunk, n - pos);
        loopPlayer->render(loopBuffer, m);
        loopScope.push(loopBuffer.getReadPointer(0), m);
        // Peak and scope are taken before the gain, so they show the loop itself whatever its
        // level setting.
        peak = std::max({peak, loopBuffer.getMagnitude(0, 0, m), loopBuffer.getMagnitude(1, 0, m)});
        // Output channels past the second repeat the loop's right channel.
        for (int c = 0; c < channels; ++c)
            buffer.addFrom(c, pos, loopBuffer, std::min(c, 1), 0, m, gain);
    }
    loopPeak = peak;
}

} // namespace voskar
