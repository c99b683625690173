/*
 * Plays held keys by moving envelopes, glide and two oscillators sample by sample, and by working
 * out new pitch, cutoff and gain targets at least every controlPeriod samples. Key presses and
 * releases change the held-key list and the note state. render applies the modulation to a copy of
 * the parameters, lets controlUpdate set the oscillator increments and the cutoff and gain steps,
 * and then follows those steps. The two share the envelopes: render moves them and controlUpdate
 * reads them. A change of host rate has to go through prepare, because the stored coefficients
 * depend on it.
 */
#include "engine/AcidVoice.h"

#include "engine/IsotopeDeviations.h"
#include "engine/SafeClamp.h"
#include "engine/SharedDsp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{

constexpr double twoPi = 6.283185307179586;
constexpr double ln01 = -2.302585092994046;   // ln 0.1
constexpr double ln0001 = -6.907755278982137; // ln 0.001

// Per-sample multiplier that reaches ratio after the given number of samples.
double decayMultiplier(double samples, double lnRatio) noexcept
{
    // With ln 0.1 and 8640 samples the multiplier is about 0.99973, and applying it 8640 times
    // leaves a tenth. The floor of one sample keeps a zero time from dividing by zero.
    return std::exp(lnRatio / std::max(samples, 1.0));
}

} // namespace

AcidVoice::AcidVoice() noexcept
{
    prepare(sampleRate);
}

void AcidVoice::prepare(double newSampleRate) noexcept
{
    // A host that reports no rate gets the default instead of divisions by zero.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    const double sr = sampleRate;
    // The build moves once per control update, so both coefficients cover controlPeriod samples.
    // At 48000 Hz a rise closes about 0.5 % of the distance per update and a fall keeps about
    // 99.94 %.
    buildRise = static_cast<float>(1.0 - std::exp(-controlPeriod / (sr * 0.066)));
    buildFall = static_cast<float>(std::exp(-controlPeriod / (sr * 0.53)));
    hazardCoefficient = static_cast<float>(1.0 - std::exp(-twoPi * 17.0 / sr));
    accentDecay = static_cast<float>(decayMultiplier(0.18 * sr, ln01));
    // The attack is linear over 1.5 ms: 72 equal steps at 48000 Hz.
    ampAttackStep = static_cast<float>(1.0 / (0.0015 * sr));
    // The remembered curves need no clearing here: those that depend on the rate take their
    // argument in samples, so a new rate brings a new argument.
    reset();
}

void AcidVoice::reset() noexcept
{
    // Pitch, cutoffNow, doseCount and the parameters outlast a reset, so the first cutoff ramp
    // afterwards starts from the last cutoff.
    silence();
    osc.reset();
    sub.reset();
    vibratoPhase = 0.0;
    noteDose = false;
    gliding = false;
    hazardLow = 0.0f;
    controlCountdown = 0;
    cutoffStep = 0.0f;
    samplesSinceUpdate = 0.0;
    // A fixed seed makes the noise repeat exactly after every reset.
    noiseState = 0x1234567u;
}

void AcidVoice::silence() noexcept
{
    heldCount = 0;
    ampEnv = 0.0f;
    filterEnv = 0.0f;
    accentEnv = 0.0f;
    // Clearing ampEnv alone would leave the old gain sounding until the next control update had
    // ramped it down.
    gainNow = 0.0f;
    gainStep = 0.0f;
    build = 0.0f;
    punchCounter = -1;
    // An accent cut off in its attack must not rise again after the panic and colour the next
    // plain note.
    accentAttacking = false;
}

void AcidVoice::setParameters(const VoiceParams& newParams, double newUpdateTime) noexcept
{
    params = newParams;
    updateTime = newUpdateTime;
    samplesSinceUpdate = 0.0;
}

void AcidVoice::setModulationOffsets(const float* offsets) noexcept
{
    std::copy(offsets, offsets + modTargetCount, modOffsets);
}

double AcidVoice::effectiveExposure() const noexcept
{
    // This must match the exposure sum in effectiveParameters, or note offsets and unit offsets
    // would follow different exposures.
    return safeClamp(params.exposure + modOffsets[15], 0.0f, 1.0f);
}

VoiceParams AcidVoice::effectiveParameters() const noexcept
{
    const float* o = modOffsets;
    VoiceParams e = params;
    e.envMod = safeClamp(e.envMod + o[3], 0.0f, 1.0f);
    // 2^0 is exactly 1: without modulation the scaling changes nothing.
    const auto twoToThe = [](float x) { return x == 0.0f ? 1.0f : std::exp2(x); };
    // Times are modulated in octaves: an offset of 0.5 turns 0.3 s into 0.6 s, and -0.5 turns it
    // into 0.15 s.
    e.decay = safeClamp(e.decay * twoToThe(2.0f * o[4]), 0.005f, 10.0f);
    e.accent = safeClamp(e.accent + o[5], 0.0f, 1.0f);
    e.pulseWidth = safeClamp(e.pulseWidth + 0.4f * o[10], 0.1f, 0.9f);
    e.subLevel = safeClamp(e.subLevel + o[11], 0.0f, 1.0f);
    e.noiseLevel = safeClamp(e.noiseLevel + o[12], 0.0f, 1.0f);
    e.slideTime = safeClamp(e.slideTime * twoToThe(2.0f * o[14]), 0.002f, 2.0f);
    e.vibratoDepth = safeClamp(e.vibratoDepth + 100.0f * o[20], 0.0f, 200.0f);
    e.exposure = safeClamp(e.exposure + o[15], 0.0f, 1.0f);
    if (e.exposure > 0.0f)
    {
        const IsotopeUnitOffsets unit = isotopeUnitOffsets(e.isotopeSeed, e.exposure);
        // The unit factors act on values that are already modulated and clamped, so each result
        // needs its own clamp.
        e.envMod = safeClamp(static_cast<float>(unit.envModFactor * e.envMod), 0.0f, 1.0f);
        e.accent = safeClamp(static_cast<float>(unit.accentFactor * e.accent), 0.0f, 1.0f);
        e.slideTime = safeClamp(static_cast<float>(unit.slideFactor * e.slideTime), 0.002f, 2.0f);
        e.pulseWidth =
            safeClamp(static_cast<float>(e.pulseWidth + unit.pulseWidthOffset), 0.1f, 0.9f);
    }
    return e;
}

void AcidVoice::takeNoteOffsets(int note) noexcept
{
    // The offsets are read when the target note changes and then kept, so exposure modulation
    // during a held note leaves them as they are.
    const IsotopeNoteOffsets offsets =
        isotopeNoteOffsets(params.isotopeSeed, effectiveExposure(), note, false);
    notePitchCents = offsets.pitchCents;
    noteCutoffFactor = offsets.cutoffFactor;
    noteDecayFactor = offsets.decayFactor;
}

void AcidVoice::noteOn(int note, bool dose, bool vibrato, bool legato) noexcept
{
    noteVibrato = vibrato;
    takeNoteOffsets(note);
    targetNote = note;
    if (legato)
    {
        // A slide: envelopes, DOSE state and phases carry on.
        gliding = true;
        return;
    }
    currentNote = note;
    gliding = false;
    // The filter envelope jumps to its peak, while accentEnv and ampEnv carry on from their
    // present levels, which avoids a step in the gain.
    filterEnv = 1.0f;
    if (params.phaseReset)
    {
        osc.phase = 0.0;
        sub.phase = 0.0;
    }
    noteDose = dose;
    if (dose)
    {
        ++doseCount;
        punchCounter = 0;
        accentAttacking = true;
    }
    else
    {
        accentAttacking = false;
    }
    // Control periods restart with the note, so its first sample already has its own targets.
    controlCountdown = 0;
}

void AcidVoice::pressNote(int note, bool dose, bool vibrato) noexcept
{
    // A key that is already held is taken out and appended again, so the list stays free of
    // duplicates and ordered by press: 48, 52, 55 with 48 pressed again becomes 52, 55, 48.
    int32_t* const end = heldNotes + heldCount;
    int32_t* const found = std::find(heldNotes, end, note);
    if (found != end)
    {
        std::copy(found + 1, end, found);
        --heldCount;
    }
    // Counted after the removal, so pressing the only held key again starts a new note instead of
    // a slide. With a full list the new key replaces the newest one.
    const bool legato = heldCount > 0;
    if (heldCount < maxHeldNotes)
        heldNotes[heldCount++] = note;
    else
        heldNotes[maxHeldNotes - 1] = note;
    noteOn(note, dose, vibrato, legato);
}

void AcidVoice::releaseNote(int note) noexcept
{
    int slot = heldCount - 1;
    while (slot >= 0 && heldNotes[slot] != note)
        --slot;
    if (slot < 0)
        return;
    // This has to be settled before heldCount drops. Releasing an older key leaves the pitch
    // alone; releasing the newest glides back to the one pressed before it, without restarting the
    // envelopes.
    const bool wasNewest = slot == heldCount - 1;
    std::copy(heldNotes + slot + 1, heldNotes + heldCount, heldNotes + slot);
    --heldCount;
    if (wasNewest && heldCount > 0)
    {
        const int32_t key = heldNotes[heldCount - 1];
        takeNoteOffsets(key);
        targetNote = key;
        gliding = true;
    }
}

void AcidVoice::controlUpdate(const VoiceParams& e) noexcept
{
    const double sr = sampleRate;
    const float* o = modOffsets;
    const double t = updateTime + samplesSinceUpdate / sr;

    // Without a vibrato note the "Vibrato Depth" target alone (and so the modulation wheel) still
    // adds vibrato.
    const double depth = (noteVibrato || e.vibratoAlways)
                             ? static_cast<double>(e.vibratoDepth)
                             : static_cast<double>(safeClamp(100.0f * o[20], 0.0f, 200.0f));
    // Depth is in cents and the result in semitones, so a depth of 50 swings half a semitone each
    // way. The phase advances even at zero depth.
    const double vibrato = depth > 0.0 ? std::sin(twoPi * vibratoPhase) * depth / 100.0 : 0.0;
    vibratoPhase += static_cast<double>(e.vibratoRate) * controlPeriod / sr;
    vibratoPhase -= std::floor(vibratoPhase);

    const double drift = isotopeDrift(e.isotopeSeed, safeClamp(e.exposure, 0.0f, 1.0f), t);

    // All terms are in semitones on the MIDI scale, with cents divided by 100. Note 69 yields the
    // reference pitch, and note 57 half of it.
    const double n = currentNote + e.tune + e.fine / 100.0 + 12.0 * o[9] + e.bend + vibrato +
                     (drift + notePitchCents) / 100.0;
    const double frequency =
        e.referencePitch * pitchCurve((n - 69.0) / 12.0, [](double x) { return std::exp2(x); });
    phaseIncrement = frequency / sr;
    subPhaseIncrement = phaseIncrement / (e.subOctaves < 2 ? 2.0 : 4.0);

    if (e.accentBuild > 0.0f)
    {
        // Rises quickly with the accent envelope, falls slowly by its own time constant.
        if (accentEnv >= build)
            build += (accentEnv - build) * buildRise;
        else
            build *= buildFall;
    }
    else
    {
        build = 0.0f;
    }
    const double j = static_cast<double>(e.accent) * e.accentBuild * build;

    // Contributions add up in octaves and become a factor on the cutoff. With envMod 1,
    // cutoffRange 0 and a full filter envelope the first term is 3, which is eight times the
    // cutoff.
    const double octaves = (e.cutoffRange * 4.0 + 3.0) * e.envMod * filterEnv + 5.0 * o[1] +
                           1.5 * e.accent * accentEnv + (e.resonance * 0.7 + 0.3) * j +
                           ((currentNote - 48.0) / 12.0) * e.keyTrack;
    const double target =
        safeClamp(noteCutoffFactor * e.cutoff * std::exp2(octaves), 20.0, 22000.0);
    // The ramp starts from the present value, so a note that restarts the control period early
    // bends the cutoff without a jump. From 800 to 960 Hz the step is 10 Hz per sample.
    cutoffStep = static_cast<float>((target - cutoffNow) / controlPeriod);

    double punch = 0.0;
    if (punchCounter >= 0)
    {
        // The punch fades over 0.14 s, and the counter advances by a whole control period per
        // update. While the accent still attacks, accentEnv scales it, so it swells in with the
        // accent.
        const double q = punchCounter / sr / 0.14;
        if (q < 1.0)
        {
            punch = std::pow(1.0 - q, 1.6) * (accentAttacking ? accentEnv : 1.0f);
            punchCounter += controlPeriod;
        }
        else
        {
            punchCounter = -1;
        }
    }

    // At accentLevel 1 the punch term vanishes. Full accent, accentEnv and ampEnv with no build
    // then give 1.78; accentLevel 1.5 at full punch gives 2.56.
    const double gainTarget =
        ((2.0 * (e.accentLevel - 1.0) * punch + accentEnv) * 0.78 * e.accent + 1.0) * ampEnv *
        (1.0 + 0.2 * j);
    gainStep = static_cast<float>((gainTarget - gainNow) / controlPeriod);
}

void AcidVoice::render(float* oscOut, float* cutoffOut, float* gainOut, int start,
                       int count) noexcept
{
    if (count <= 0)
        return;
    const double sr = sampleRate;
    const VoiceParams e = effectiveParameters();

    // A DOSE note's snap pulls the filter decay toward 0.11 s.
    double decayTime = e.decay;
    // The min keeps decays below 0.11 s from being lengthened. A decay of 0.51 s with a snap of
    // 0.5 becomes 0.31 s.
    if (noteDose && e.accentSnap > 0.0f)
        decayTime = e.decay + (std::min(0.11, decayTime) - decayTime) * e.accentSnap;
    // A remembered curve compares just its argument, so its function must not depend on another
    // changing value, or a stale result would be returned.
    const auto filterMultiplier = static_cast<float>(filterDecayCurve(
        decayTime * noteDecayFactor * sr, [](double n) { return decayMultiplier(n, ln01); }));

    int wave = e.wave;
    double width = e.pulseWidth;
    if (wave == oscillatorWave::pulse && e.hazard)
    {
        // HAZARD narrows by 0.049 per octave above MIDI note 48.
        wave = oscillatorWave::hazard;
        // At note 60 with pulseWidth 0.5 the width is 0.472 - 0.049 = 0.423. The note is read once
        // per call, so a glide changes the width from call to call.
        width = safeClamp(0.472 - ((currentNote - 48.0) / 12.0) * 0.049 + (e.pulseWidth - 0.5), 0.1,
                          0.9);
    }

    // The time constant is a third of accentAttack. Since the envelope aims at 1.02, a rise from
    // zero reaches 1 after about 3.9 constants, or 1.3 times accentAttack.
    const auto attackCoefficient =
        static_cast<float>(attackCurve(e.accentAttack * sr / 3.0, [](double samples) {
            return 1.0 - std::exp(-1.0 / std::max(samples, 1.0));
        }));

    // A loud DOSE note gets a longer release so its level does not end in a click.
    double release = e.vcaRelease;
    if (noteDose && e.accentLevel > 1.0f)
        release = std::max(release, (e.accentLevel - 1.0) * 0.05 / 3.0);
    const auto releaseMultiplier = static_cast<float>(
        releaseCurve(sr * release, [](double n) { return decayMultiplier(n, ln0001); }));

    const float clipDrive = 3.0f * e.clip + 1.0f;
    const float clipNormaliser = 1.0f / fastTanh(clipDrive);

    const double glideCoefficient =
        1.0 - glideCurve(e.slideTime * sr, [](double n) { return decayMultiplier(n, ln01); });

    // In runs from one control update to the next, within which the oscillators' increments
    // stay: both oscillators render the run first (they read nothing else the run changes),
    // then the envelopes, glide and mixing go sample by sample.
    float oscRun[controlPeriod];
    float subRun[controlPeriod];
    const int end = start + count;
    for (int i = start; i < end;)
    {
        // A countdown of 0 forces an update at once. A call of 10 samples then leaves it at 7; the
        // next run takes the remaining 6 and leaves 1, so the following sample updates again.
        if (--controlCountdown < 1)
        {
            controlCountdown = controlPeriod;
            controlUpdate(e);
        }
        // The samples up to the next update: the countdown falls by one a sample.
        const int length = std::min({end - i, static_cast<int>(controlCountdown), controlPeriod});
        controlCountdown -= length - 1;
        osc.run(oscRun, length, phaseIncrement, wave, width);
        // The sub oscillator always runs, so raising its level later continues its phase.
        sub.run(subRun, length, subPhaseIncrement, e.subShape, 0.5);

        for (int k = 0; k < length; ++k, ++i)
        {
            filterEnv *= filterMultiplier;

            if (accentAttacking)
            {
                accentEnv += (1.02f - accentEnv) * attackCoefficient;
                // Aiming above 1 lets the envelope cross this threshold in finite time; aiming at
                // exactly 1 would only approach it.
                if (accentEnv >= 1.0f)
                {
                    accentEnv = 1.0f;
                    accentAttacking = false;
                }
            }
            else
            {
                accentEnv *= accentDecay;
            }

            // The held-key count alone gates the amplifier, so noteOn without a pressed key does
            // not raise the level.
            if (heldCount > 0)
                ampEnv = std::min(ampEnv + ampAttackStep, 1.0f);
            else
                ampEnv *= releaseMultiplier;
            // An exponential release gets ever smaller, so the tail is cut to reach true silence
            // and stay clear of denormal numbers.
            if (ampEnv < 1e-7f)
                ampEnv = 0.0f;

            if (gliding)
            {
                currentNote += (targetNote - currentNote) * glideCoefficient;
                // Without this snap, a ten-thousandth of a semitone from the target, the glide
                // would creep on and gliding might stay set.
                if (std::abs(targetNote - currentNote) < 0.0001)
                {
                    currentNote = targetNote;
                    gliding = false;
                }
            }

            float x = oscRun[k];
            if (wave == oscillatorWave::hazard)
            {
                // Subtracting a 17 Hz low-pass makes a high-pass, which removes the constant
                // offset of a narrow pulse.
                hazardLow += (x - hazardLow) * hazardCoefficient;
                x -= hazardLow;
            }

            if (e.subLevel > 0.0f)
                x += subRun[k] * e.subLevel;

            if (e.noiseLevel > 0.0f)
            {
                // This xorshift generator would stay at zero forever once there, so the seed must
                // not be zero.
                noiseState ^= noiseState << 13;
                noiseState ^= noiseState >> 17;
                noiseState ^= noiseState << 5;
                // The factor is 2 to the power of -31, which maps the signed integer to -1..1
                // before the level and the halving apply.
                x += static_cast<float>(static_cast<int32_t>(noiseState)) *
                     4.656612873077393e-10f * e.noiseLevel * 0.5f;
            }

            if (e.clip > 0.0f)
                x = fastTanh(x * clipDrive) * clipNormaliser;

            oscOut[i] = 0.5f * x;
            cutoffNow += cutoffStep;
            cutoffOut[i] = cutoffNow;
            gainNow += gainStep;
            // Rounding in a ramp toward zero can leave gainNow slightly negative, which would
            // invert the signal.
            gainOut[i] = std::max(gainNow, 0.0f);
        }
        // Whole sample counts, exact in a double however they are added.
        samplesSinceUpdate += length;
    }
}

} // namespace voskar
