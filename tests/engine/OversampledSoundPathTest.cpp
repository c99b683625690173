/*
 * Renders the voice through oversampling, ladder filter and drive and checks that the output stays
 * bounded at extreme settings and keeps its pitch; a separate test covers the control values
 * worked out for each chunk. SoundPathRig stands in for the audio callback: the voice writes
 * oscillator, cutoff and gain streams, chunkControls adds resonance, drive, mix and tone, and
 * processSoundPath works on a whole sub-block. Call setSound first, then press notes on the rig's
 * voice, then render. The running sample count carries over between render calls, so the control
 * chunks do not depend on how the caller splits its blocks.
 */
#include "engine/OversampledSoundPath.h"
#include "engine/AcidVoice.h"
#include "engine/ChunkControls.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace voskar
{
namespace
{

// The drive-stage and filter settings that come from the parameters, not from the voice.
struct PathKnobs
{
    float drive = 0.0f;
    float mix = 1.0f;
    float tone = 0.0f;
    float lowKeepHz = 0.0f;
    float bassBoost = 0.0f;
    int peakMode = 0;
    int character = 0;
};

// The voice and its oversampled path rendered as the callback does: sub-blocks of at most 2048,
// control chunks ending at multiples of 16 of the running count, then up-sample, filter, drive,
// down-sample and the gain stream.
class SoundPathRig
{
public:
    static constexpr int subBlock = 2048;

    // JUCE takes the number of doubling stages, not the factor, so 4 becomes 2 stages and 2
    // becomes 1.
    SoundPathRig(double rate, int factor)
        : sampleRate(rate)
    {
        oversampler = std::make_unique<juce::dsp::Oversampling<float>>(
            1, factor == 4 ? 2 : 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
            true, true);
        // The largest block has to be announced before any processing; render() keeps to it by
        // splitting longer requests.
        oversampler->initProcessing(subBlock);
        voice.prepare(rate);
        // Filter and drive run inside the oversampled section and need that rate, 192,000 Hz for
        // 48,000 at factor 4, while the voice keeps the plain rate.
        setOversampledRate(filter, factor * rate);
        filter.clearState();
        drive.prepare(factor * rate);
        for (auto* b : {&osc, &cutoff, &gain, &resonance, &driveStream, &mix, &tone})
            b->assign(subBlock, 0.0f);
    }

    void setSound(const VoiceParams& p, const PathKnobs& k, float modOffset)
    {
        voice.setParameters(p, 0.0);
        knobs = k;
        // Starts at 1 because index 0 is the entry for no target and stays 0.
        for (int t = 1; t < AcidVoice::modTargetCount; ++t)
            offsets[t] = modOffset;
        voice.setModulationOffsets(offsets);
    }

    void render(float* out, int count)
    {
        for (int pos = 0; pos < count; pos += subBlock)
        {
            const int m = std::min(subBlock, count - pos);
            for (int local = 0; local < m;)
            {
                // Ends a chunk at the next multiple of 16 of the running count or at the end of
                // the sub-block: with (running + local) % 16 = 5 the chunk is at most 11 samples
                // long.
                const int chunk =
                    std::min(m - local, 16 - static_cast<int>((running + local) % 16));
                voice.render(osc.data(), cutoff.data(), gain.data(), local, chunk);
                const VoiceParams& p = voice.parameters();
                const ChunkControls c =
                    chunkControls(p.resonance, knobs.drive, knobs.mix, knobs.tone, offsets,
                                  p.isotopeSeed, p.exposure);
                // The four controls are worked out once for the chunk and written to each of its
                // samples, so every stream has one value per sample, as the voice's cutoff stream
                // does.
                std::fill_n(resonance.data() + local, chunk, c.resonance);
                std::fill_n(driveStream.data() + local, chunk, c.drive);
                std::fill_n(mix.data() + local, chunk, c.mix);
                std::fill_n(tone.data() + local, chunk, c.tone);
                local += chunk;
            }
            SoundPathControls controls;
            controls.cutoff = cutoff.data();
            controls.resonance = resonance.data();
            controls.drive = driveStream.data();
            controls.mix = mix.data();
            controls.tone = tone.data();
            controls.bassBoost = knobs.bassBoost;
            controls.peakMode = knobs.peakMode;
            controls.character = knobs.character;
            controls.lowKeepHz = knobs.lowKeepHz;
            // The oscillator buffer is processed in place. This has to wait until all chunks of
            // the sub-block have filled their streams.
            processSoundPath(*oversampler, osc.data(), m, filter, drive, controls);
            // The gain is applied after down-sampling, at the plain rate, so the voice's level
            // changes do not alter what the filter and the drive receive.
            for (int n = 0; n < m; ++n)
                out[pos + n] = osc.data()[n] * gain.data()[n];
            // Moves on only after the sub-block is done; the chunk sizes above add local to it
            // themselves.
            running += m;
        }
    }

    double sampleRate;
    AcidVoice voice;
    LadderFilter filter;
    Contamination drive;

private:
    // Held by pointer because the number of stages is known only inside the constructor.
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    std::vector<float> osc, cutoff, gain, resonance, driveStream, mix, tone;
    PathKnobs knobs;
    float offsets[AcidVoice::modTargetCount] = {};
    int64_t running = 0;
};

struct Extreme
{
    const char* name;
    VoiceParams params;
    PathKnobs knobs;
    // One offset for all modulation targets at once, so -1 and 1 push each of them the same way.
    float modOffset;
    int note;
};

std::vector<Extreme> extremes()
{
    Extreme low{"everything at its minimum", {}, {}, -1.0f, 0};
    VoiceParams& a = low.params;
    a.pulseWidth = 0.1f;
    a.tune = -12.0f;
    a.fine = -100.0f;
    a.referencePitch = 400.0f;
    a.cutoff = 40.0f;
    a.resonance = 0.0f;
    a.envMod = 0.0f;
    a.decay = 0.03f;
    a.accent = 0.0f;
    a.accentAttack = 0.0005f;
    a.slideTime = 0.01f;
    a.vibratoRate = 0.5f;
    a.vibratoDepth = 0.0f;
    a.cutoffRange = 0.0f;
    a.vcaRelease = 0.001f;
    a.bend = -24.0f;
    // In the order of PathKnobs: drive, mix, tone, lowKeepHz, bassBoost, peakMode, character.
    low.knobs = {0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0, 0};

    Extreme high{"everything at its maximum", {}, {}, 1.0f, 127};
    VoiceParams& b = high.params;
    b.wave = 1;
    b.hazard = true;
    b.pulseWidth = 0.9f;
    b.tune = 12.0f;
    b.fine = 100.0f;
    b.referencePitch = 480.0f;
    b.phaseReset = true;
    b.subOctaves = 2;
    b.subShape = 3;
    b.subLevel = 1.0f;
    b.noiseLevel = 1.0f;
    b.cutoff = 12000.0f;
    b.keyTrack = 1.0f;
    b.resonance = 1.0f;
    b.envMod = 1.0f;
    b.decay = 2.5f;
    b.cutoffRange = 1.0f;
    b.accent = 1.0f;
    b.accentAttack = 0.03f;
    b.slideTime = 0.5f;
    b.vibratoRate = 12.0f;
    b.vibratoDepth = 100.0f;
    b.vibratoAlways = true;
    b.clip = 1.0f;
    b.vcaRelease = 0.5f;
    b.accentSnap = 1.0f;
    b.accentLevel = 4.0f;
    b.accentBuild = 1.0f;
    b.bend = 24.0f;
    b.isotopeSeed = 0xFFFFFFFFFFull;
    b.exposure = 1.0f;
    high.knobs = {1.0f, 1.0f, 1.0f, 300.0f, 1.0f, 2, 5};

    // Copied after all fields of the maximum are set, so it keeps those voice parameters; a field
    // added to the maximum further down would be missing here.
    Extreme resonant = high;
    resonant.name = "full resonance, lows kept, no modulation";
    resonant.modOffset = 0.0f;
    resonant.note = 24;
    resonant.knobs.peakMode = 0;
    resonant.knobs.character = 3;
    return {low, high, resonant};
}

TEST(OversampledSoundPath, OutputStaysFiniteAtEveryExtreme)
{
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (const int factor : {2, 4})
            for (const int block : {1, 61, 4096})
                for (const Extreme& e : extremes())
                {
                    SoundPathRig rig(rate, factor);
                    rig.setSound(e.params, e.knobs, e.modOffset);
                    const int total = static_cast<int>(0.12 * rate);
                    std::vector<float> out(static_cast<size_t>(total));
                    for (int pos = 0; pos < total; pos += block)
                    {
                        if (pos == 0)
                            rig.voice.pressNote(e.note, true, true);
                        // True for the one block that holds the point a third of the way in. The
                        // second note lies at the far end of the keyboard, 127 after 0 or 24 and 0
                        // after 127, to force a wide jump in pitch.
                        if (pos <= total / 3 && total / 3 < pos + block)
                            rig.voice.pressNote(e.note > 60 ? 0 : 127, true, false);
                        // The last third runs after the release, so the dying sound is checked
                        // too.
                        if (pos <= 2 * total / 3 && 2 * total / 3 < pos + block)
                            rig.voice.releaseAllNotes();
                        rig.render(out.data() + pos, std::min(block, total - pos));
                    }
                    // The limit of 100 catches a filter or drive that runs away while its values
                    // are still finite.
                    for (size_t n = 0; n < out.size(); ++n)
                        ASSERT_TRUE(std::isfinite(out[n]) && std::abs(out[n]) < 100.0f)
                            << e.name << " at " << rate << " x" << factor << ", blocks of " << block
                            << ", sample " << n << ": " << out[n];
                }
}

TEST(OversampledSoundPath, NoteComesOutAtItsPitchThroughFilterAndDrive)
{
    for (const int factor : {2, 4})
    {
        SoundPathRig rig(48000.0, factor);
        VoiceParams p;
        // With no envelope on the cutoff and no resonance, the filter stays far above the
        // fundamental and adds no peak of its own that could be taken for the note.
        p.envMod = 0.0f;
        p.cutoff = 3000.0f;
        p.resonance = 0.0f;
        rig.setSound(p, {}, 0.0f);
        rig.voice.pressNote(45, false, false);
        std::vector<float> out(48000);
        rig.render(out.data(), static_cast<int>(out.size()));
        // Note 45 is two octaves below 440 Hz, so 110 Hz. The tolerance is one bin of a transform
        // of 2^14 = 16,384 points, about 2.9 Hz.
        EXPECT_NEAR(test::spectralPeak(out, 48000.0, 14, 50.0), 110.0, 48000.0 / 16384.0) << factor;
    }
}

TEST(ChunkControls, ModulationTargetsReachTheirOwnStreams)
{
    // Each offset is added to its knob and the sum is clamped: target 2 gives 0.4 + 0.8 = 1.2 and
    // so 1.0, target 7 gives 0.6 - 0.7 and so 0. Tone reaches down to -1, the others stop at 0.
    // Targets 0 and 1 must leave all four values alone.
    const struct
    {
        int target;
        float offset;
        ChunkControls expected;
    } cases[] = {
        {0, 0.0f, {0.4f, 0.5f, 0.6f, 0.1f}},   {2, 0.3f, {0.7f, 0.5f, 0.6f, 0.1f}},
        {2, 0.8f, {1.0f, 0.5f, 0.6f, 0.1f}},   {6, -0.2f, {0.4f, 0.3f, 0.6f, 0.1f}},
        {6, 0.9f, {0.4f, 1.0f, 0.6f, 0.1f}},   {7, -0.7f, {0.4f, 0.5f, 0.0f, 0.1f}},
        {8, -0.3f, {0.4f, 0.5f, 0.6f, -0.2f}}, {8, -2.0f, {0.4f, 0.5f, 0.6f, -1.0f}},
        {1, 1.0f, {0.4f, 0.5f, 0.6f, 0.1f}},
    };
    for (const auto& c : cases)
    {
        float offsets[AcidVoice::modTargetCount] = {};
        offsets[c.target] = c.offset;
        const ChunkControls got = chunkControls(0.4f, 0.5f, 0.6f, 0.1f, offsets, 1234u, 0.0f);
        EXPECT_NEAR(got.resonance, c.expected.resonance, 1e-6) << c.target;
        EXPECT_NEAR(got.drive, c.expected.drive, 1e-6) << c.target;
        EXPECT_NEAR(got.mix, c.expected.mix, 1e-6) << c.target;
        EXPECT_NEAR(got.tone, c.expected.tone, 1e-6) << c.target;
    }

    // EXPOSURE, by knob or by its target, moves resonance and drive away from the knobs.
    float none[AcidVoice::modTargetCount] = {};
    float exposed[AcidVoice::modTargetCount] = {};
    // Target 15 adds to the exposure value: 0 with an offset of 1 has to equal a knob at 1
    // exactly, given the same seed.
    exposed[15] = 1.0f;
    const ChunkControls byKnob = chunkControls(0.4f, 0.5f, 0.6f, 0.1f, none, 1234u, 1.0f);
    const ChunkControls byTarget = chunkControls(0.4f, 0.5f, 0.6f, 0.1f, exposed, 1234u, 0.0f);
    EXPECT_NE(byKnob.resonance, 0.4f);
    EXPECT_NE(byKnob.drive, 0.5f);
    EXPECT_EQ(byKnob.resonance, byTarget.resonance);
    EXPECT_EQ(byKnob.drive, byTarget.drive);
}

} // namespace
} // namespace voskar
