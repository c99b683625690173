// The types that leave the delay lines alone: CHAMBER, CRUSH, SCORCH, SPECTRA, GATE and PLATE.

#include "engine/SharedDsp.h"
#include "engine/fx/FalloutTypes.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{
constexpr double twoPi = 6.283185307179586476925;
} // namespace

// The reverb gives only its wet signal because the rack does the mixing. Its wet level matches the
// one set when the slot was prepared, so the first chunk does not start with a gain glide.
void processRoom(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    juce::Reverb::Parameters parameters;
    parameters.roomSize = 0.3f + 0.69f * p[0];
    parameters.damping = p[1];
    parameters.wetLevel = 0.2f;
    parameters.dryLevel = 0.0f;
    parameters.width = p[2];
    parameters.freezeMode = 0.0f;
    slot.room.setParameters(parameters);
    slot.room.processStereo(c.left, c.right, c.length);
}

void processCrush(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    // The number of steps per unit of level falls from 65536 to 4 as the control rises. With 4
    // steps an input of 0.3 becomes 0.25.
    const float levels = std::exp2((1.0f - p[0]) * 14.0f + 2.0f);
    const auto hold = static_cast<int32_t>(31.0f * p[1]);
    for (int32_t i = 0; i < c.length; ++i)
    {
        const int32_t count = slot.holdCounter;
        slot.holdCounter = count - 1;
        // A new sample is taken when the count has run out and then lasts hold + 1 samples: a hold
        // of 2 keeps each value for 3. The counter lives in the slot, so the pattern runs on
        // across chunks.
        if (count <= 0)
        {
            slot.holdCounter = hold;
            slot.heldSamples[0] = std::round(levels * c.left[i]) / levels;
            slot.heldSamples[1] = std::round(levels * c.right[i]) / levels;
        }
        c.left[i] = slot.heldSamples[0];
        c.right[i] = slot.heldSamples[1];
    }
}

void processScorch(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    const double sr = c.sampleRate;
    const auto drive = static_cast<float>(std::pow(60.0, std::clamp(p[0], 0.0f, 1.0f)));
    const double toneHz = 800.0 * std::pow(20.0, std::clamp(p[1], 0.0f, 1.0f));
    // Pushing the signal off centre makes the two half-waves clip differently, which adds even
    // harmonics.
    const float bias = p[2] * 0.4f;
    // Subtracted after the shaper so that silence at the input gives exactly 0 and not a constant
    // offset.
    const float biasOffset = fastTanh(bias);
    designBiquad(slot.filterLeft, biquadLowPass, sr, toneHz, 0.0, 0.707);
    designBiquad(slot.filterRight, biquadLowPass, sr, toneHz, 0.0, 0.707);
    // Pole of a high-pass with its corner near 10 Hz, about 0.9987 at 48 kHz.
    const auto pole = static_cast<float>(std::exp(-twoPi * 10.0 / sr));

    float* channels[2] = {c.left, c.right};
    FxBiquad* filters[2] = {&slot.filterLeft, &slot.filterRight};
    for (int32_t i = 0; i < c.length; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            const float y = fastTanh(drive * channels[ch][i] + bias) - biasOffset;
            // Removes the offset that lopsided clipping creates: for a constant y the difference
            // is 0 and the remainder dies away by the pole.
            const float d = y - slot.dcPreviousIn[ch] + pole * slot.dcPreviousOut[ch];
            slot.dcPreviousIn[ch] = y;
            slot.dcPreviousOut[ch] = d;
            channels[ch][i] = filters[ch]->process(d) * 0.7f;
        }
}

// Three filters in series per channel, each with a gain from -12 to +12 dB and flat at a setting
// of 0.5.
void processEqualiser(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    const double sr = c.sampleRate;
    const double lowDb = (static_cast<double>(p[0]) - 0.5) * 24.0;
    const double midDb = (static_cast<double>(p[1]) - 0.5) * 24.0;
    // Runs from 200 to 5000 Hz in equal ratios, with 1000 Hz in the middle.
    const double midHz = 200.0 * std::pow(25.0, std::clamp(p[2], 0.0f, 1.0f));
    const double highDb = (static_cast<double>(p[3]) - 0.5) * 24.0;
    // Left and right get the same coefficients but keep their own states, so the channels do not
    // mix.
    for (FxBiquad* bank : {slot.eqLeft, slot.eqRight})
    {
        designBiquad(bank[0], biquadLowShelf, sr, 120.0, lowDb, 0.707);
        designBiquad(bank[1], biquadPeaking, sr, midHz, midDb, 0.9);
        designBiquad(bank[2], biquadHighShelf, sr, 6000.0, highDb, 0.707);
    }
    for (int32_t i = 0; i < c.length; ++i)
    {
        c.left[i] =
            slot.eqLeft[2].process(slot.eqLeft[1].process(slot.eqLeft[0].process(c.left[i])));
        c.right[i] =
            slot.eqRight[2].process(slot.eqRight[1].process(slot.eqRight[0].process(c.right[i])));
    }
}

void processGate(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    const double sr = c.sampleRate;
    const double period = syncNoteBeats(p[0]);
    const float closed = 1.0f - p[1];
    // Time constant of the envelope in seconds, 0.5 to 20.5 ms. The fixed part keeps the gate from
    // switching within one sample, which would click.
    const double smoothing = 0.02 * p[2] + 0.0005;
    const auto u = static_cast<float>(1.0 - std::exp(-1.0 / (smoothing * sr)));
    // The open part of each period stays between 10 and 90 percent, so the gate neither vanishes
    // nor stays open.
    const double duty = 0.8 * p[3] + 0.1;
    for (int32_t i = 0; i < c.length; ++i)
    {
        double phase = 0.0;
        if (c.beat >= 0.0)
        {
            // Tied to the host position, so every pass over a bar gates alike.
            const double x = (i * c.tempo / 60.0 / sr + c.beat) / period;
            // The fraction of the period that has passed: beat 1.25 with a period of 0.5 gives 2.5
            // periods and so a phase of 0.5.
            phase = x - std::floor(x);
        }
        else
        {
            // Without a host position the slot counts periods itself and carries the count over to
            // the next chunk.
            slot.lfoPhase += c.tempo / 60.0 / period / sr;
            phase = slot.lfoPhase - std::floor(slot.lfoPhase);
        }
        const float target = duty > phase ? 1.0f : closed;
        slot.gateEnvelope += (target - slot.gateEnvelope) * u;
        // One envelope drives both channels, so gating does not shift the stereo image.
        c.left[i] *= slot.gateEnvelope;
        c.right[i] *= slot.gateEnvelope;
    }
}

void processPlate(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    auto* plate = slot.plate.get();
    if (plate == nullptr)
        return;
    using Plate = kdv::fx::PlateReverb;
    // Decay from 0.5 to 8 s in equal ratios, with 2 s in the middle.
    plate->setParameter(Plate::decayTimeSec,
                        static_cast<float>(0.5 * std::pow(16.0, std::clamp(p[0], 0.0f, 1.0f))));
    plate->setParameter(
        Plate::dampingHz,
        static_cast<float>(2450.0 * std::pow(20000.0 / 2450.0, std::clamp(p[1], 0.0f, 1.0f))));
    plate->setParameter(Plate::width, 2.0f * p[2]);
    plate->setParameter(Plate::preDelayMs, 40.0f * p[3]);

    kdv::fx::TransportInfo transport;
    transport.tempo = c.tempo;
    transport.beatPosition = 0.0;
    transport.playing = false;
    // The plate was prepared for blocks of at most this size, so longer chunks go through in
    // pieces. The minimum of 1 makes sure the loop moves on.
    const int32_t piece = std::max<int32_t>(1, slot.plateBlockSize);
    for (int32_t offset = 0; offset < c.length; offset += piece)
    {
        float* channels[2] = {c.left + offset, c.right + offset};
        plate->process(channels, 2, std::min(piece, c.length - offset), transport);
    }
}

} // namespace voskar
