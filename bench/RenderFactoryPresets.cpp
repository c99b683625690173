// Renders every factory preset into a folder of WAV files (a held key for the sounds, the
// pattern or arpeggio for the lines, 4 s at 48 kHz) and prints each one's level, peak and the
// preset that sounds closest to it, for listening and measuring while designing the library.
//
//   voskar_render_presets <folder>

#include "support/PresetRender.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    using namespace voskar;
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
    {
        std::fprintf(stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    auto processor = std::make_unique<VoskarAudioProcessor>(false);
    processor->setPlayConfigDetails(0, 2, test::presetRenderRate, 512);
    processor->prepareToPlay(test::presetRenderRate, 512);
    const int count = processor->presetManager->getFactoryCount();
    std::vector<std::vector<float>> envelopes;
    std::vector<test::RenderLevel> levels;
    for (int index = 0; index < count; ++index)
    {
        const auto preset = processor->presetManager->getPresets()[static_cast<size_t>(index)];
        processor->setIsotopeCode(0x5A5A5A5A5Aull); // repeatable renders of presets without a code
        processor->presetManager->loadPreset(index);
        processor->reset();
        const auto audio = test::renderLoadedPreset(*processor, preset);
        levels.push_back(test::measureLevel(audio));
        envelopes.push_back(test::spectralEnvelope(audio));

        const auto file = folder.getChildFile(preset.meta.code + ".wav");
        file.deleteFile();
        std::unique_ptr<juce::AudioFormatWriter> writer;
        if (auto stream = std::make_unique<juce::FileOutputStream>(file); stream->openedOk())
            if ((writer.reset(juce::WavAudioFormat().createWriterFor(
                     stream.get(), test::presetRenderRate, 2, 24, {}, 0)),
                 writer != nullptr))
                stream.release();
        if (writer == nullptr ||
            !writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
            std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
    }

    const auto& presets = processor->presetManager->getPresets();
    for (int i = 0; i < count; ++i)
    {
        int nearest = -1;
        double best = 1.0e9;
        for (int j = 0; j < count; ++j)
            if (j != i)
                if (const double d = test::envelopeDistance(envelopes[static_cast<size_t>(i)],
                                                            envelopes[static_cast<size_t>(j)]);
                    d < best)
                {
                    best = d;
                    nearest = j;
                }
        const auto& level = levels[static_cast<size_t>(i)];
        std::printf(
            "%-8s %7.2f dB rms  peak %.3f%s  nearest %-8s %6.2f dB\n",
            presets[static_cast<size_t>(i)].meta.code.toRawUTF8(), level.rmsDb, level.peak,
            level.finite ? "" : " NOT FINITE",
            nearest >= 0 ? presets[static_cast<size_t>(nearest)].meta.code.toRawUTF8() : "-", best);
    }
    processor->releaseResources();
    return 0;
}
