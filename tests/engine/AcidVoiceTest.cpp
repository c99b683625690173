/*
 * Plays a single voice sample by sample and compares its pitch, envelopes, cutoff and gain with
 * values worked out in advance. Many tests start from playing(), which prepares the voice, sets
 * its parameters and then presses one key, in that order. A VoiceRecorder bound to the voice
 * advances it by the samples asked for and appends to the osc, cutoff and gain streams. The tests
 * check those streams, or query the voice between runs, and press or release more keys to reach
 * the state they need.
 */
#include "engine/AcidVoice.h"

#include "SignalMeasure.h"
#include "VoiceRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voskar
{
namespace
{

using test::VoiceRecorder;

// The rates give both whole and broken sample counts: 1.5 ms is 72 samples at 48 kHz and 144 at 96
// kHz, but 66.15 at 44.1 kHz.
constexpr double testRates[] = {44100.0, 48000.0, 96000.0};

int samplesFor(double seconds, double sampleRate)
{
    // Rounding matters for times held as float: 0.06f is slightly below 0.06, so at 48 kHz the
    // product is just under 2880 and truncation would give 2879.
    return static_cast<int>(std::lround(seconds * sampleRate));
}

// A prepared voice with the given sound and one key down.
AcidVoice playing(double rate, const VoiceParams& p, int note, bool dose)
{
    AcidVoice voice;
    voice.prepare(rate);
    voice.setParameters(p, 0.0);
    voice.pressNote(note, dose, false);
    return voice;
}

// Tune and bend count in semitones and fine in cents, so they add up as note + tune + fine / 100 +
// bend. The reference is the frequency of note 69.
struct PitchCase
{
    const char* name;
    int note;
    float tune;
    float fine;
    float bend;
    float reference;
    // Equals reference * 2^((sum - 69) / 12). With fine at 100 cents the sum is 70, which gives
    // 440 * 2^(1/12) = 466.16 Hz.
    double expectedHz;
};

TEST(AcidVoicePitch, FundamentalFollowsNoteTuneBendAndMasterTune)
{
    const PitchCase cases[] = {
        {"note 69", 69, 0, 0, 0, 440, 440.0},
        {"tune +12", 69, 12, 0, 0, 440, 880.0},
        {"tune -12", 69, -12, 0, 0, 440, 220.0},
        {"fine +100 cents", 69, 0, 100, 0, 440, 466.16376},
        {"bend up a whole tone", 69, 0, 0, 2, 440, 493.88330},
        {"bend down an octave", 69, 0, 0, -12, 440, 220.0},
        {"note 57", 57, 0, 0, 0, 440, 220.0},
        {"master tune 415", 69, 0, 0, 0, 415, 415.0},
    };
    for (const double rate : {44100.0, 96000.0})
    {
        for (const auto& c : cases)
        {
            VoiceParams p;
            p.tune = c.tune;
            p.fine = c.fine;
            p.bend = c.bend;
            p.referencePitch = c.reference;
            AcidVoice voice = playing(rate, p, c.note, false);
            VoiceRecorder rec(voice);
            rec.run(samplesFor(0.5, rate));
            const double f = test::zeroCrossingFrequency(rec.osc, rate, 64);
            // One cent is a ratio of about 1.0006, so at 440 Hz the measured pitch may be off by
            // roughly 0.25 Hz.
            EXPECT_NEAR(test::centsBetween(f, c.expectedHz), 0.0, 1.0)
                << c.name << " at " << rate << ": " << f << " Hz";
        }
    }
}

TEST(AcidVoiceEnvelope, AmpAttackRisesLinearlyToFullIn1_5ms)
{
    for (const double rate : testRates)
    {
        AcidVoice voice = playing(rate, {}, 60, false);
        VoiceRecorder rec(voice);
        const double attackSamples = 0.0015 * rate;
        // Stays -1 if the envelope is not full within twice the attack time. The final check then
        // fails, because -1 is far from the expected count.
        int reachedFull = -1;
        for (int n = 1; n <= 2 * static_cast<int>(attackSamples) && reachedFull < 0; ++n)
        {
            // Advancing one sample at a time lets each step be compared with the line n /
            // attackSamples; at 48 kHz, sample 36 of 72 must read 0.5.
            rec.run(1);
            if (voice.ampEnvelope() >= 1.0f)
                reachedFull = n;
            else
                EXPECT_NEAR(voice.ampEnvelope(), n / attackSamples, 1e-4) << rate << " n " << n;
        }
        // Single-precision steps may need one sample more to reach the top.
        EXPECT_NEAR(reachedFull, attackSamples, 1.0) << rate;
    }
}

// A DOSE note with a raised accent level has a minimum release of 50 ms: 1 ms is stretched to 50
// ms at level 4, while 200 ms stays as set. Plain notes and DOSE notes at level 1 keep the set
// time.
struct ReleaseCase
{
    const char* name;
    float vcaRelease;
    bool dose;
    float accentLevel;
    double expectedSeconds;
};

TEST(AcidVoiceEnvelope, ReleaseReachesMinus60dBInTheReleaseTime)
{
    const ReleaseCase cases[] = {
        {"default 8 ms", 0.008f, false, 1.0f, 0.008},
        {"slow release", 0.3f, false, 4.0f, 0.3},
        {"DOSE at level 400 % lasts 50 ms", 0.001f, true, 4.0f, 0.05},
        {"DOSE at level 100 % keeps 1 ms", 0.001f, true, 1.0f, 0.001},
        {"DOSE at level 400 % with a longer release", 0.2f, true, 4.0f, 0.2},
    };
    for (const double rate : testRates)
    {
        for (const auto& c : cases)
        {
            VoiceParams p;
            p.vcaRelease = c.vcaRelease;
            p.accentLevel = c.accentLevel;
            AcidVoice voice = playing(rate, p, 48, c.dose);
            VoiceRecorder rec(voice);
            // 20 ms is well past the 1.5 ms attack. The release must start from exactly 1, since
            // the count below measures the fall from full level to 0.001, which is -60 dB.
            rec.run(samplesFor(0.02, rate));
            ASSERT_EQ(voice.ampEnvelope(), 1.0f);
            voice.releaseNote(48);
            int n = 0;
            // The factor 1.0001 keeps a rounding error just above 0.001 from costing an extra
            // sample, and the one-second limit ends the loop if the envelope does not fall.
            while (voice.ampEnvelope() > 0.001f * 1.0001f && n < samplesFor(1.0, rate))
            {
                rec.run(1);
                ++n;
            }
            // Single-precision multiplication drifts by a few samples over a long release.
            const double expected = c.expectedSeconds * rate;
            // The tolerance grows with the length: 0.3 s at 96 kHz is 28800 samples and allows
            // about 7.8 either way, while 1 ms allows about 2.
            EXPECT_NEAR(n, expected, 2.0 + expected * 2e-4) << c.name << " at " << rate;
        }
    }
}

TEST(AcidVoiceEnvelope, DosePunchEndsOnePointFourTenthsOfASecondAfterTheNoteStart)
{
    for (const double rate : testRates)
    {
        // Level 1 has no punch; the two gain streams differ only while the punch lasts.
        std::vector<float> gains[2];
        const float levels[2] = {4.0f, 1.0f};
        for (int k = 0; k < 2; ++k)
        {
            VoiceParams p;
            p.accentLevel = levels[k];
            p.accent = 1.0f;
            AcidVoice voice = playing(rate, p, 48, true);
            VoiceRecorder rec(voice);
            rec.run(samplesFor(0.2, rate));
            gains[k] = rec.gain;
        }
        // Turns a time after the note start into an index into the gain stream, which works
        // because recording begins right after the key press.
        const auto at = [&](double seconds) { return static_cast<size_t>(seconds * rate); };
        EXPECT_GT(gains[0][at(0.01)] - gains[1][at(0.01)], 1.0) << rate;
        EXPECT_GT(gains[0][at(0.13)] - gains[1][at(0.13)], 1e-3) << rate;
        // The check starts 32 samples past 0.14 s, so the exact end of the punch has a little
        // room. ASSERT stops at the first difference instead of reporting thousands of samples.
        for (size_t n = at(0.14) + 32; n < gains[0].size(); ++n)
            ASSERT_NEAR(gains[0][n], gains[1][n], 1e-5) << rate << " sample " << n;
    }
}

struct SlideCase
{
    double rate;
    // The time in which a slide covers 90 % of the interval, not all of it. From note 48 to 60 the
    // pitch has reached 58.8 after this time.
    float slideTime;
};

TEST(AcidVoiceSlide, HeldKeyGlidesWithoutRetriggerAndReleaseGlidesBack)
{
    const SlideCase cases[] = {{48000.0, 0.06f}, {44100.0, 0.5f}, {96000.0, 0.002f}};
    for (const auto& c : cases)
    {
        VoiceParams p;
        p.slideTime = c.slideTime;
        AcidVoice voice = playing(c.rate, p, 48, true);
        VoiceRecorder rec(voice);
        rec.run(samplesFor(0.02, c.rate));
        // Taken before the second key press: a retrigger would lift the envelopes again or raise
        // the DOSE count, whereas a slide lets both envelopes go on falling.
        const float filterBefore = voice.filterEnvelope();
        const float accentBefore = voice.accentEnvelope();
        const int dosesBefore = voice.doseNoteCount();

        // Even with DOSE a held-key press only slides.
        voice.pressNote(60, true, false);
        const int slideSamples = samplesFor(c.slideTime, c.rate);
        rec.run(slideSamples);
        EXPECT_NEAR((voice.currentPitch() - 48.0) / 12.0, 0.9, 0.005) << c.slideTime;
        EXPECT_LT(voice.filterEnvelope(), filterBefore);
        EXPECT_LT(voice.accentEnvelope(), accentBefore);
        EXPECT_EQ(voice.doseNoteCount(), dosesBefore);

        // Lets the pitch come close to 60 before the key is released. It need not arrive exactly,
        // because the way back is measured from the pitch read in `from`.
        rec.run(samplesFor(0.05, c.rate) + slideSamples);
        voice.releaseNote(60);
        EXPECT_EQ(voice.targetPitch(), 48.0);
        const double from = voice.currentPitch();
        rec.run(slideSamples);
        EXPECT_NEAR((from - voice.currentPitch()) / (from - 48.0), 0.9, 0.005) << c.slideTime;
        // Note 48 is still held, so releasing 60 changes the target but must not start the
        // amplitude release.
        EXPECT_GT(voice.ampEnvelope(), 0.99f);
    }
}

// Two voices get the same key presses, and only one of them then releases a key that is not the
// newest. Exact equality of all three streams shows that neither this nor releasing an unheld note
// disturbs the sound.
TEST(AcidVoiceSlide, ReleasingAnOlderKeyChangesNothing)
{
    AcidVoice held;
    AcidVoice released;
    VoiceRecorder heldRec(held);
    VoiceRecorder releasedRec(released);
    for (AcidVoice* v : {&held, &released})
    {
        v->prepare(48000.0);
        v->pressNote(48, false, false);
        v->pressNote(60, false, false);
        v->pressNote(55, true, false);
    }
    heldRec.run(1000);
    releasedRec.run(1000);
    released.releaseNote(60);
    released.releaseNote(61); // never held
    heldRec.run(5000);
    releasedRec.run(5000);
    EXPECT_EQ(heldRec.osc, releasedRec.osc);
    EXPECT_EQ(heldRec.cutoff, releasedRec.cutoff);
    EXPECT_EQ(heldRec.gain, releasedRec.gain);

    // The released key has left the list: letting go of the newest now returns to the oldest.
    released.releaseNote(55);
    EXPECT_EQ(released.heldNoteCount(), 1);
    EXPECT_DOUBLE_EQ(released.targetPitch(), 48.0);
    released.releaseNote(48);
    EXPECT_EQ(released.heldNoteCount(), 0);
}

TEST(AcidVoiceSlide, SeventeenthKeyTakesTheSixteenthSlot)
{
    AcidVoice voice;
    // Fills all sixteen slots with notes 40 to 55. No samples are run, so the voice is not
    // prepared; just the key list and the target pitch are examined.
    for (int note = 40; note < 56; ++note)
        voice.pressNote(note, false, false);
    voice.pressNote(70, false, false);
    EXPECT_EQ(voice.heldNoteCount(), 16);
    voice.releaseNote(55); // overwritten, so no longer held
    EXPECT_EQ(voice.heldNoteCount(), 16);
    voice.releaseNote(70);
    EXPECT_EQ(voice.heldNoteCount(), 15);
    // With 70 gone the newest remaining key is 54, because 55 lost its slot to 70.
    EXPECT_EQ(voice.targetPitch(), 54.0);
}

struct CutoffCase
{
    const char* name;
    float cutoff;
    float envMod;
    float cutoffRange;
    float expected;
};

TEST(AcidVoiceCutoff, TargetsAreClampedTo20To22000Hz)
{
    const CutoffCase cases[] = {
        {"unclamped", 800.0f, 0.0f, 0.5f, 800.0f},
        {"above the top", 30000.0f, 0.0f, 0.5f, 22000.0f},
        {"below the bottom", 5.0f, 0.0f, 0.5f, 20.0f},
        {"envelope pushes past the top", 800.0f, 1.0f, 1.0f, 22000.0f},
    };
    for (const auto& c : cases)
    {
        VoiceParams p;
        p.cutoff = c.cutoff;
        p.envMod = c.envMod;
        p.cutoffRange = c.cutoffRange;
        // Note 48 is the point where key tracking adds nothing, so the expected value depends on
        // the cutoff and envelope settings alone.
        AcidVoice voice = playing(48000.0, p, 48, false);
        VoiceRecorder rec(voice);
        rec.run(16);
        // The stream ramps over one control period to the target of the note's first sample.
        EXPECT_NEAR(rec.cutoff[15], c.expected, c.expected * 1e-4) << c.name;
    }
}

TEST(AcidVoiceNoise, RepeatsExactlyAfterReset)
{
    AcidVoice voice;
    voice.prepare(48000.0);
    VoiceParams p;
    p.noiseLevel = 1.0f;
    voice.setParameters(p, 0.0);
    std::vector<float> takes[2];
    for (auto& take : takes)
    {
        // The first take leaves its key down and its generators advanced, so the second can match
        // bit for bit only if reset restores the oscillator and noise state.
        voice.reset();
        voice.pressNote(50, false, false);
        VoiceRecorder rec(voice);
        rec.run(4096);
        take = rec.osc;
    }
    EXPECT_EQ(takes[0], takes[1]);

    // A voice with the default noise level serves as a counter-check: its stream must differ, or
    // the equality above would say nothing about the noise.
    AcidVoice quiet;
    quiet.prepare(48000.0);
    quiet.pressNote(50, false, false);
    VoiceRecorder quietRec(quiet);
    quietRec.run(4096);
    EXPECT_NE(takes[0], quietRec.osc);
}

TEST(AcidVoicePanic, SilenceEndsEverythingIncludingAnAccentInItsAttack)
{
    AcidVoice voice;
    voice.prepare(48000.0);
    voice.pressNote(48, true, false);
    VoiceRecorder rec(voice);
    // Eight samples are about 0.17 ms at 48 kHz, early enough that the envelopes are still rising
    // when silence() is called.
    rec.run(8);
    ASSERT_GT(voice.accentEnvelope(), 0.0f);
    voice.silence();
    rec.run(2000);
    EXPECT_EQ(voice.accentEnvelope(), 0.0f);
    EXPECT_EQ(voice.ampEnvelope(), 0.0f);
    EXPECT_EQ(voice.heldNoteCount(), 0);
    // Index 8 is the first sample after silence(), so the gain has to drop to zero at once, with
    // no fade.
    for (size_t n = 8; n < rec.gain.size(); ++n)
        ASSERT_EQ(rec.gain[n], 0.0f) << n;
}

// Key tracking counts octaves from MIDI note 48: there the cutoff is the knob's.
TEST(AcidVoiceCutoff, KeyTrackingCountsOctavesFromNote48)
{
    const struct
    {
        int note;
        float keyTrack;
        // Equals 800 * 2^(keyTrack * (note - 48) / 12). Note 72 at half tracking gives 800 * 2^1 =
        // 1600 Hz. The 800 is the default cutoff, which these cases leave unset.
        double expectedHz;
    } cases[] = {{48, 1.0f, 800.0},
                 {60, 1.0f, 1600.0},
                 {36, 1.0f, 400.0},
                 {72, 0.5f, 1600.0},
                 {72, 0.0f, 800.0}};
    for (const auto& c : cases)
    {
        VoiceParams p;
        p.envMod = 0.0f;
        p.keyTrack = c.keyTrack;
        AcidVoice voice = playing(48000.0, p, c.note, false);
        VoiceRecorder rec(voice);
        rec.run(4800);
        EXPECT_NEAR(rec.cutoff.back(), c.expectedHz, c.expectedHz * 0.002)
            << "note " << c.note << ", key tracking " << c.keyTrack;
    }
}

// The sub oscillator sits one or two octaves below the note.
TEST(AcidVoiceSub, OctaveSettingPicksTheSubsPitch)
{
    for (const int octaves : {1, 2})
    {
        VoiceParams p;
        p.subLevel = 1.0f;
        p.subOctaves = octaves;
        p.subShape = 3; // sine: its energy sits at its own pitch only
        AcidVoice voice = playing(48000.0, p, 57, false); // 220 Hz
        VoiceRecorder rec(voice);
        rec.run(48000);
        const double own =
            test::amplitudeAt(rec.osc, 220.0 / (octaves == 1 ? 2 : 4), 48000.0, 4800);
        // The pitch of the other octave setting is the control: 55 Hz when the sub should be at
        // 110 Hz, and the reverse. The main oscillator's harmonics start at 220 Hz, so they fall
        // on neither.
        const double other =
            test::amplitudeAt(rec.osc, 220.0 / (octaves == 1 ? 4 : 2), 48000.0, 4800);
        EXPECT_GT(own, 10.0 * other) << octaves << " octaves below";
    }
}

// HAZARD's pulse narrows by 0.049 of the period for each octave above note 48.
TEST(AcidVoiceHazard, PulseNarrowsAsTheNoteRises)
{
    const auto highFraction = [](int note) {
        VoiceParams p;
        p.wave = 1;
        p.hazard = true;
        AcidVoice voice = playing(48000.0, p, note, false);
        VoiceRecorder rec(voice);
        rec.run(48000);
        size_t high = 0;
        // The share of positive samples stands for the pulse width. Counting covers the second
        // half of the recording, so the start index and the divisor 24000 must change together
        // with the run length.
        for (size_t i = 24000; i < rec.osc.size(); ++i)
            high += rec.osc[i] > 0.0f ? 1u : 0u;
        return static_cast<double>(high) / 24000.0;
    };
    const double at48 = highFraction(48), at84 = highFraction(84), at24 = highFraction(24);
    // Notes 48 to 84 span three octaves, so the width shrinks by 0.147; 24 to 48 span two, which
    // makes 0.098.
    EXPECT_NEAR(at48 - at84, 3 * 0.049, 0.02);
    EXPECT_NEAR(at24 - at48, 2 * 0.049, 0.02);
}

// SNAP pulls a DOSE note's filter decay toward 0.11 s; a plain note keeps the knob's decay.
TEST(AcidVoiceEnvelope, SnapPullsTheDoseDecayTowardElevenHundredths)
{
    const struct
    {
        float snap;
        bool dose;
        double decaySeconds; // the time the filter envelope takes down to a tenth
    } cases[] = {{1.0f, true, 0.11},
                 {0.5f, true, 0.11 + (2.0 - 0.11) * 0.5},
                 {1.0f, false, 2.0},
                 {0.0f, true, 2.0}};
    for (const auto& c : cases)
    {
        VoiceParams p;
        p.decay = 2.0f;
        p.accentSnap = c.snap;
        AcidVoice voice = playing(48000.0, p, 48, c.dose);
        VoiceRecorder rec(voice);
        // The first reading comes 10 ms after the onset, so the attack is not part of the measured
        // decay.
        rec.run(480);
        const double start = voice.filterEnvelope();
        rec.run(samplesFor(c.decaySeconds, 48000.0) - 480);
        // Between 0.01 s and the decay time T the envelope falls by 10^(-(T - 0.01) / T), which is
        // the expression here. For T = 0.11 s it gives about 0.123, for 2 s about 0.101.
        EXPECT_NEAR(voice.filterEnvelope() / start, 0.1 * std::pow(10.0, 0.01 / c.decaySeconds),
                    0.02)
            << "snap " << c.snap << (c.dose ? " DOSE" : " plain");
    }
}

// BUILD follows a rising DOSE envelope within about 66 ms (its half-second time is for the
// fall): a DOSE note's cutoff opens further with it soon after the onset.
TEST(AcidVoiceEnvelope, DoseBuildRisesWithinTensOfMilliseconds)
{
    const auto cutoffAt = [](float build, double seconds) {
        VoiceParams p;
        p.envMod = 0.0f;
        p.accent = 1.0f;
        p.accentBuild = build;
        AcidVoice voice = playing(48000.0, p, 48, true);
        VoiceRecorder rec(voice);
        rec.run(samplesFor(seconds, 48000.0));
        return static_cast<double>(rec.cutoff.back());
    };
    // Both runs contain the accent's own effect on the cutoff, so the ratio leaves what BUILD
    // adds. The limit of 0.2 octaves is a factor of about 1.15.
    const double extraAt66ms = std::log2(cutoffAt(1.0f, 0.066) / cutoffAt(0.0f, 0.066));
    EXPECT_GT(extraAt66ms, 0.2) << "octaves BUILD adds 66 ms after the onset";
}

} // namespace
} // namespace voskar
