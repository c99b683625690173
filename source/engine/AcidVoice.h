#pragma once

#include "engine/BlepOscillator.h"
#include "engine/VoiceParams.h"

#include <cstdint>

namespace voskar
{

// The instrument's single monophonic voice at the host rate. It knows nothing of MIDI or the
// sequencer: it is told notes and handed a parameter record, and renders three per-sample
// streams for the oversampled filter and drive behind it: the oscillator signal, the filter
// cutoff in Hz and the amplifier gain.
class AcidVoice
{
public:
    static constexpr int modTargetCount = 21; // index 0 = no target
    static constexpr int maxHeldNotes = 16;
    static constexpr int controlPeriod = 16;

    AcidVoice() noexcept;

    void prepare(double newSampleRate) noexcept;
    void reset() noexcept;

    // Panic: everything falls silent at once.
    void silence() noexcept;

    // The applied record; the running time of the ISOTOPE drift restarts at updateTime.
    void setParameters(const VoiceParams& newParams, double updateTime) noexcept;
    // The same record with step knob locks put over it: the drift clock runs on.
    void replaceParameters(const VoiceParams& newParams) noexcept { params = newParams; }
    const VoiceParams& parameters() const noexcept { return params; }

    // The per-chunk modulation offsets, modTargetCount floats by target number.
    void setModulationOffsets(const float* offsets) noexcept;

    VoiceParams effectiveParameters() const noexcept;

    void noteOn(int note, bool dose, bool vibrato, bool legato) noexcept;
    void pressNote(int note, bool dose, bool vibrato) noexcept;
    void releaseNote(int note) noexcept;
    // All notes off: the held keys are forgotten and the sound releases.
    void releaseAllNotes() noexcept { heldCount = 0; }

    // Writes count samples of the three streams from index start; one control chunk (at most 16
    // samples) per call.
    void render(float* osc, float* cutoff, float* gain, int start, int count) noexcept;

    int heldNoteCount() const noexcept { return heldCount; }
    // The key pressed last, or -1 when none is held.
    int newestHeldNote() const noexcept { return heldCount > 0 ? heldNotes[heldCount - 1] : -1; }
    double currentPitch() const noexcept { return currentNote; }
    double targetPitch() const noexcept { return targetNote; }
    float filterEnvelope() const noexcept { return filterEnv; }
    float accentEnvelope() const noexcept { return accentEnv; }
    float ampEnvelope() const noexcept { return ampEnv; }
    int32_t doseNoteCount() const noexcept { return doseCount; }

private:
    void controlUpdate(const VoiceParams& e) noexcept;
    double effectiveExposure() const noexcept;
    void takeNoteOffsets(int note) noexcept;

    double sampleRate = 48000.0;
    VoiceParams params;
    float modOffsets[modTargetCount] = {};

    BlepOscillator osc;
    BlepOscillator sub;
    uint32_t noiseState = 0x1234567u;

    int32_t heldNotes[maxHeldNotes] = {};
    int32_t heldCount = 0;

    double currentNote = 48.0;
    double targetNote = 48.0;
    bool gliding = false;
    bool noteVibrato = false;
    double vibratoPhase = 0.0;

    double notePitchCents = 0.0;
    double noteCutoffFactor = 1.0;
    double noteDecayFactor = 1.0;

    float filterEnv = 0.0f;
    float accentEnv = 0.0f;
    float ampEnv = 0.0f;
    bool accentAttacking = false;
    int32_t doseCount = 0;
    bool noteDose = false;
    int32_t punchCounter = -1;
    float build = 0.0f;
    float hazardLow = 0.0f;
    int32_t controlCountdown = 0;

    double phaseIncrement = 0.0;
    double subPhaseIncrement = 0.0;

    float cutoffNow = 800.0f;
    float cutoffStep = 0.0f;
    float gainNow = 0.0f;
    float gainStep = 0.0f;

    double samplesSinceUpdate = 0.0;
    double updateTime = 0.0;

    // The last argument and result of a costly pure function: while the argument stays (a held
    // note, settings that change per step or block), the result is taken as it was.
    struct Remembered
    {
        double argument = 0.0;
        double result = 0.0;
        bool known = false;

        template<typename Function>
        double operator()(double x, Function&& f) noexcept
        {
            if (!known || !(x == argument))
            {
                argument = x;
                result = f(x);
                known = true;
            }
            return result;
        }
    };
    Remembered filterDecayCurve, releaseCurve, glideCurve, attackCurve, pitchCurve;

    // Fixed by the sample rate, so worked out in prepare rather than per render call.
    float buildRise = 0.0f;
    float buildFall = 1.0f;
    float hazardCoefficient = 0.0f;
    float accentDecay = 1.0f;
    float ampAttackStep = 1.0f;
};

} // namespace voskar
