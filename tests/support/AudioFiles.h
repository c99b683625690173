#pragma once

// Audio files written and read back by the framework's own formats, for tests of what the
// product writes to disk and what it plays from it.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>
#include <memory>

namespace voskar::test
{

struct ReadBack
{
    bool ok = false;
    double sampleRate = 0.0;
    int channels = 0;
    int bits = 0;
    juce::int64 frames = 0;
    juce::AudioBuffer<float> audio;
};

// Reads a whole file with whichever basic format takes it.
inline ReadBack readAudioFile(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    ReadBack result;
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return result;
    result.ok = true;
    result.sampleRate = reader->sampleRate;
    result.channels = static_cast<int>(reader->numChannels);
    result.bits = static_cast<int>(reader->bitsPerSample);
    result.frames = reader->lengthInSamples;
    result.audio.setSize(result.channels, static_cast<int>(result.frames));
    reader->read(&result.audio, 0, static_cast<int>(result.frames), 0, true, true);
    return result;
}

// A WAV file of the given shape whose sample i of channel c is sample(c, i).
inline bool writeWavFile(const juce::File& file, double rate, int channels, int frames,
                         const std::function<float(int, int)>& sample)
{
    file.deleteFile();
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, sample(c, i));
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        stream.get(), rate, static_cast<unsigned>(channels), 24, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    return writer->writeFromAudioSampleBuffer(audio, 0, frames);
}

// A folder inside the test home, emptied first.
inline juce::File freshFolder(const juce::String& name)
{
    const auto folder =
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

} // namespace voskar::test
