// Every factory preset played as a musician first hears it (a held key; the lines and arpeggios
// running at their tempo), 4 s at 48 kHz: clean, audible, level with the rest of the library,
// and not a copy of any other preset.

#include "support/PresetRender.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace voskar::test
{
namespace
{

struct LibraryRender
{
    juce::String code;
    RenderLevel level;
    std::vector<float> envelope;
};

// The renders are made once for the tests below.
const std::vector<LibraryRender>& libraryRenders()
{
    static const std::vector<LibraryRender> renders = [] {
        std::vector<LibraryRender> out;
        auto processor = makeProcessor(false);
        prepare(*processor, presetRenderRate, 512);
        const int count = processor->presetManager->getFactoryCount();
        for (int index = 0; index < count; ++index)
        {
            const auto preset = processor->presetManager->getPresets()[static_cast<size_t>(index)];
            onMessageThread([&] {
                // A preset without an ISOTOPE code of its own keeps the instance's, which a
                // fresh instance draws at random: a fixed one makes the renders repeatable.
                processor->setIsotopeCode(0x5A5A5A5A5Aull);
                processor->presetManager->loadPreset(index);
                processor->reset();
            });
            const auto audio = renderLoadedPreset(*processor, preset);
            out.push_back({preset.meta.code, measureLevel(audio), spectralEnvelope(audio)});
        }
        destroyOnMessageThread(processor);
        return out;
    }();
    return renders;
}

// How far a preset's level may stand from the library's median, in dB.
constexpr double loudnessBand = 10.0;

TEST(FactoryLibrarySound, EveryPresetIsCleanAudibleAndLevelWithTheLibrary)
{
    const auto& renders = libraryRenders();
    ASSERT_EQ(renders.size(), 184u);
    std::vector<double> levels;
    for (const auto& r : renders)
    {
        EXPECT_TRUE(r.level.finite) << r.code;
        EXPECT_LE(r.level.peak, 1.0f) << r.code;
        EXPECT_GT(r.level.rmsDb, -40.0) << r.code << " is all but silent";
        levels.push_back(r.level.rmsDb);
    }
    auto sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& r : renders)
        EXPECT_NEAR(r.level.rmsDb, median, loudnessBand) << r.code;
    std::printf("levels %.2f .. %.2f dB RMS, median %.2f dB\n", sorted.front(), sorted.back(),
                median);
}

// Above what two renders of one sound differ by (the same voice at another trim measures
// under 0.1 dB), below what two different designs differ by.
constexpr double distinctEnvelopes = 1.0;

TEST(FactoryLibrarySound, NoTwoPresetsSoundTheSame)
{
    const auto& renders = libraryRenders();
    double closest = 1.0e9;
    juce::String pair;
    for (size_t i = 0; i < renders.size(); ++i)
        for (size_t j = i + 1; j < renders.size(); ++j)
        {
            const double d = envelopeDistance(renders[i].envelope, renders[j].envelope);
            EXPECT_GT(d, distinctEnvelopes) << renders[i].code << " and " << renders[j].code;
            if (d < closest)
            {
                closest = d;
                pair = renders[i].code + " / " + renders[j].code;
            }
        }
    std::printf("closest pair %s at %.2f dB\n", pair.toRawUTF8(), closest);
}

TEST(FactoryLibrarySound, TheDistanceTellsOneVoiceFromAnother)
{
    // The measure itself: one render against a quieter copy of itself stays under the
    // threshold, against a different voice it does not.
    const auto& renders = libraryRenders();
    auto processor = makeProcessor(false);
    prepare(*processor, presetRenderRate, 512);
    const auto init = processor->presetManager->getPresets()[0];
    onMessageThread([&] { processor->presetManager->loadPreset(0); });
    auto audio = renderLoadedPreset(*processor, init);
    const auto loud = spectralEnvelope(audio);
    audio.applyGain(0.25f);
    EXPECT_LT(envelopeDistance(loud, spectralEnvelope(audio)), 0.1);
    EXPECT_GT(envelopeDistance(loud, renders[4].envelope), distinctEnvelopes);
    destroyOnMessageThread(processor);
}

} // namespace
} // namespace voskar::test
