// The voice through its oversampled filter and drive, for every drive character at x2 and x4,
// equals the stored reference renders sample by sample.

#include "engine/AcidVoice.h"
#include "engine/OversampledSoundPath.h"
#include "support/ReferenceRenders.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <vector>

namespace voskar::test
{

extern const char* const soundPathReferenceRenders;

namespace
{

constexpr double rate = 48000.0;
constexpr int length = 2048;
constexpr int factors[] = {2, 4};

// One case: a DOSE note, a slide up and a release, with the drive rising across the render, the
// tone stepping through three settings and, two thirds in, a change to the next character, so
// the crossfade runs too. Filter peak mode, low keep and bass boost differ between characters.
std::vector<float> render(int factor, int character)
{
    juce::dsp::Oversampling<float> oversampler(
        1, factor == 4 ? 2 : 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true,
        true);
    oversampler.initProcessing(length);
    AcidVoice voice;
    voice.prepare(rate);
    LadderFilter filter;
    setOversampledRate(filter, factor * rate);
    Contamination drive;
    drive.prepare(factor * rate);

    VoiceParams params;
    params.resonance = 0.8f;
    params.envMod = 0.7f;
    params.decay = 0.05f;
    params.slideTime = 0.01f;
    voice.setParameters(params, 0.0);
    const float offsets[AcidVoice::modTargetCount] = {};
    voice.setModulationOffsets(offsets);

    std::vector<float> osc(length), cutoff(length), gain(length), resonance(length, 0.8f),
        driveStream(length), mix(length, 0.85f), tone(length);
    for (int pos = 0; pos < length; pos += AcidVoice::controlPeriod)
    {
        if (pos == 0)
            voice.pressNote(45, true, false);
        if (pos == 512)
            voice.pressNote(57, false, false);
        if (pos == 1024)
            voice.releaseAllNotes();
        voice.render(osc.data(), cutoff.data(), gain.data(), pos, AcidVoice::controlPeriod);
    }
    for (int i = 0; i < length; ++i)
    {
        driveStream[static_cast<size_t>(i)] = 0.2f + 0.7f * static_cast<float>(i) / length;
        tone[static_cast<size_t>(i)] = i < 700 ? -0.5f : (i < 1400 ? 0.0f : 0.7f);
    }

    std::vector<float> out(length);
    const int change = 2 * length / 3 / 16 * 16;
    for (int start : {0, change})
    {
        const int count = start == 0 ? change : length - change;
        SoundPathControls controls;
        controls.cutoff = cutoff.data() + start;
        controls.resonance = resonance.data() + start;
        controls.drive = driveStream.data() + start;
        controls.mix = mix.data() + start;
        controls.tone = tone.data() + start;
        controls.bassBoost = 0.1f * static_cast<float>(character);
        controls.peakMode = character % 3;
        controls.character = start == 0 ? character : (character + 1) % 6;
        controls.lowKeepHz = character % 2 == 1 ? 120.0f : 0.0f;
        processSoundPath(oversampler, osc.data() + start, count, filter, drive, controls);
    }
    for (int i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = osc[static_cast<size_t>(i)] * gain[static_cast<size_t>(i)];
    return out;
}

TEST(SoundPathReference, EveryCharacterAtBothFactorsRendersAsStored)
{
    std::vector<float> renders;
    for (const int factor : factors)
        for (int character = 0; character < 6; ++character)
        {
            const auto r = render(factor, character);
            renders.insert(renders.end(), r.begin(), r.end());
        }
    if (writeReferenceRenders(renders, "soundPathReferenceRenders",
                              "The voice through filter and drive, every character at x2 and x4"))
        GTEST_SKIP() << "reference renders written";

    const auto reference = decodeReferenceRenders(soundPathReferenceRenders);
    ASSERT_EQ(reference.size(), renders.size());
    for (size_t c = 0; c < renders.size() / length; ++c)
        expectSameRender(
            renders.data() + c * length, reference.data() + c * length, length, 1.0e-5f,
            "x" + std::to_string(factors[c / 6]) + " character " + std::to_string(c % 6));
}

} // namespace
} // namespace voskar::test
