// Every factory preset played as a musician first hears it (a held key; the lines and arpeggios
// running at their tempo), 4 s at 48 kHz: clean, audible, level with the rest of the library,
// not a copy of any other preset, and doing what its category and description promise.

#include "support/PresetReport.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace voskar::test
{
namespace
{

// The renders are made once and measured once for the tests below.
const std::vector<PresetReport>& libraryRenders()
{
    static const std::vector<PresetReport> renders = [] {
        std::vector<PresetReport> out;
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
                // Preparing again settles the output gains at once: otherwise the first
                // milliseconds glide from the previous preset's volume and trim.
                processor->prepareToPlay(presetRenderRate, 512);
                processor->reset();
            });
            const auto audio = renderLoadedPreset(*processor, preset);
            out.push_back(reportPreset(preset, audio, loadedVolume(*processor)));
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
// under 0.1 dB), and far enough that two presets are two sounds, not one voice with another
// pattern.
constexpr double distinctEnvelopes = 3.0;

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

double medianLoudness(const std::vector<PresetReport>& renders)
{
    std::vector<double> loudness;
    for (const auto& r : renders)
        loudness.push_back(r.loudness);
    std::sort(loudness.begin(), loudness.end());
    return loudness[loudness.size() / 2];
}

TEST(FactoryLibrarySound, PresetsAreLevelledByLoudnessAndStayOffTheLimiter)
{
    // Browsing the library must not jump in loudness: nearly all presets within 3 LU of the
    // median, none beyond 6; and no preset relies on the output limiter to hold it down.
    const auto& renders = libraryRenders();
    const double median = medianLoudness(renders);
    size_t near = 0;
    for (const auto& r : renders)
    {
        EXPECT_NEAR(r.loudness, median, 6.0) << r.code << " LUFS against median " << median;
        near += std::abs(r.loudness - median) <= 3.0 ? 1 : 0;
        EXPECT_LE(r.onCeilingMs, 5.0) << r.code << " rides the output ceiling";
    }
    EXPECT_GE(static_cast<double>(near), 0.9 * static_cast<double>(renders.size()))
        << near << " of " << renders.size() << " presets within 3 LU of " << median << " LUFS";
}

// The drum voices, and the sounds whose descriptions promise a short or plucked note. The
// starting-point drum keeps its plain settings: shaping it is left to the musician.
bool promisesAShortNote(const PresetReport& r)
{
    static const std::set<juce::String> promised{"BS-12", "LD-07"};
    return (r.subcategory == "Drum" && r.code != "INIT-DRUM") || promised.count(r.code) > 0;
}

TEST(FactoryLibrarySound, EachSoundDoesWhatItsCategoryAndDescriptionPromise)
{
    const auto& renders = libraryRenders();
    int short_ = 0, basses = 0;
    for (const auto& r : renders)
    {
        EXPECT_LE(r.firstSoundMs, 20.0) << r.code << " starts late";
        if (promisesAShortNote(r))
        {
            ++short_;
            EXPECT_GE(r.decayAt1s, 20.0) << r.code << " does not die away while held";
        }
        if (r.subcategory == "Bass")
        {
            ++basses;
            EXPECT_GE(r.lowShare, 0.35) << r.code << " has too little low end for a bass";
        }
    }
    EXPECT_EQ(short_, 10);
    EXPECT_GE(basses, 20);
}

TEST(FactoryLibrarySound, TheMeasuresTellAHeldSawFromADyingOne)
{
    // The decay, low-end and start measures on signals whose answers are known.
    juce::AudioBuffer<float> held(2, 48000 * 4), dying(2, 48000 * 4), late(2, 48000 * 4);
    for (int i = 0; i < held.getNumSamples(); ++i)
    {
        const auto saw = static_cast<float>(std::fmod(i * 55.0 / 48000.0, 1.0) * 0.8 - 0.4);
        const auto fade = static_cast<float>(std::pow(10.0, -30.0 * i / 48000.0 / 20.0));
        for (int c = 0; c < 2; ++c)
        {
            held.setSample(c, i, saw);
            dying.setSample(c, i, saw * fade);
            late.setSample(c, i, i < 4800 ? 0.0f : saw);
        }
    }
    EXPECT_LT(decayBelowPeak(held, 1.0, auditionKeyUp), 1.0);
    EXPECT_NEAR(decayBelowPeak(dying, 1.0, auditionKeyUp), 30.0, 1.0);
    EXPECT_NEAR(firstSoundMilliseconds(late), 100.0, 0.1 + 1000.0 / 48000.0); // the saw starts at 0
    EXPECT_LT(firstSoundMilliseconds(held), 0.1);
    // A 55 Hz saw keeps about 70 % of its energy in the fundamental and second harmonic.
    EXPECT_GT(energyShareBelow(held, 150.0), 0.6);
    EXPECT_LT(energyShareBelow(held, 50.0), 0.05);
}

} // namespace
} // namespace voskar::test
