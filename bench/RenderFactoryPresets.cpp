// Renders every factory preset into a folder of WAV files (a held key for the sounds, the
// pattern or arpeggio for the lines, 4 s at 48 kHz) and prints each one's loudness (LUFS), peak,
// time on the output ceiling, decay from 1 s while the key is held, share of energy below
// 150 Hz, first-sound time and the preset that sounds closest to it, then the library's
// loudness spread: for listening and levelling while designing the library.
//
//   voskar_render_presets <folder>

#include "support/PresetReport.h"

#include <algorithm>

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
    std::vector<test::PresetReport> reports;
    for (int index = 0; index < count; ++index)
    {
        const auto preset = processor->presetManager->getPresets()[static_cast<size_t>(index)];
        processor->setIsotopeCode(0x5A5A5A5A5Aull); // repeatable renders of presets without a code
        processor->presetManager->loadPreset(index);
        processor->prepareToPlay(test::presetRenderRate, 512); // no glide from the last preset
        processor->reset();
        const auto audio = test::renderLoadedPreset(*processor, preset);
        reports.push_back(test::reportPreset(preset, audio, test::loadedVolume(*processor)));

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

    std::vector<double> loudness;
    for (const auto& r : reports)
        loudness.push_back(r.loudness);
    std::sort(loudness.begin(), loudness.end());
    const double median = loudness[loudness.size() / 2];

    std::printf("code      category     LUFS    dev   peak   ceil ms  decay1s  <150Hz  first ms"
                "  nearest    dB\n");
    for (size_t i = 0; i < reports.size(); ++i)
    {
        size_t nearest = i;
        double best = 1.0e9;
        for (size_t j = 0; j < reports.size(); ++j)
            if (j != i)
                if (const double d =
                        test::envelopeDistance(reports[i].envelope, reports[j].envelope);
                    d < best)
                {
                    best = d;
                    nearest = j;
                }
        const auto& r = reports[i];
        std::printf("%-9s %-10s %7.2f %6.2f %6.3f%s %8.1f %8.1f %7.2f %9.1f  %-8s %6.2f\n",
                    r.code.toRawUTF8(), r.subcategory.toRawUTF8(), r.loudness, r.loudness - median,
                    r.level.peak, r.level.finite ? "" : " NOT FINITE", r.onCeilingMs, r.decayAt1s,
                    r.lowShare, r.firstSoundMs, reports[nearest].code.toRawUTF8(), best);
    }
    std::printf("loudness %.2f .. %.2f LUFS, median %.2f\n", loudness.front(), loudness.back(),
                median);
    processor->releaseResources();
    return 0;
}
