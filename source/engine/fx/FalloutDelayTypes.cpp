// The types built on the slot's delay lines: VAPOR, FLUX, SPIN, RELAY and WIDTH.

#include "engine/SharedDsp.h"
#include "engine/fx/FalloutTypes.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{
constexpr double twoPi = 6.283185307179586476925;
constexpr double pi = 3.14159265358979323846;

// Taking off the floor keeps the phase within one cycle, so its precision does not fade over a
// long run: 0.9 plus 0.3 becomes 0.2.
void advancePhase(double& phase, double increment) noexcept
{
    phase += increment;
    phase -= std::floor(phase);
}
} // namespace

// Each channel is read from its own line at a delay swept by a sine. The output is the delayed
// signal alone, and the rack's crossfade adds the dry one that it beats against.
void processModulatedDelay(FalloutSlot& slot, FxValues p, const FalloutChunk& c,
                           bool flanger) noexcept
{
    const double sr = c.sampleRate;
    const double rate = expRange(p[0], 0.05, flanger ? 2.0 : 5.0);
    // Milliseconds become samples here: a full sweep at 48 kHz is 240 samples for the flanger and
    // 384 otherwise.
    const double sweep = p[1] * (flanger ? 5.0 : 8.0) * 0.001 * sr;
    const double baseDelay = (flanger ? 0.5 + 4.5 * p[3] : 5.0 + 20.0 * p[3]) * 0.001 * sr;
    // The middle of the range means no feedback, and values below it invert the polarity: 0 gives
    // -0.95, 0.5 gives 0 and 1 gives 0.95.
    const float feedback = flanger ? (2.0f * p[2] - 1.0f) * 0.95f : 0.0f;
    // The lead of the right channel's sweep in cycles: a fixed quarter for the flanger, otherwise
    // up to half a cycle, where the two channels move in opposite directions.
    const double offset = flanger ? 0.25 : p[2] * 0.5;
    kdv::fx::FxDelayLine* lines[2] = {&slot.lineA, &slot.lineB};
    float* channels[2] = {c.left, c.right};

    for (int32_t i = 0; i < c.length; ++i)
    {
        advancePhase(slot.lfoPhase, rate / sr);
        for (int ch = 0; ch < 2; ++ch)
        {
            const double lfo = std::sin(twoPi * (slot.lfoPhase + ch * offset));
            auto& line = *lines[ch];
            line.write(channels[ch][i] + fastTanh(slot.modFeedback[ch]) * feedback);
            // After the write a delay of 1 reads the sample just written.
            const float y = line.readLinear((lfo * 0.5 + 0.5) * sweep + baseDelay);
            slot.modFeedback[ch] = y;
            channels[ch][i] = y;
        }
    }
}

// Six first-order allpass stages per channel share one moving corner frequency. Without feedback
// they shift phase but not level, so the notches appear only once the rack mixes in the dry
// signal.
void processPhaser(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    const double sr = c.sampleRate;
    // Runs from 0.03 Hz to 4 Hz in equal ratios, with about 0.35 Hz in the middle.
    const double rate = 0.03 * std::pow(400.0 / 3.0, std::clamp(p[0], 0.0f, 1.0f));
    const double depthOctaves = 2.0 * p[1];
    const float feedback = p[2] * 0.9f;
    const double centre = 200.0 * std::pow(20.0, std::clamp(p[3], 0.0f, 1.0f));
    float* channels[2] = {c.left, c.right};

    for (int32_t i = 0; i < c.length; ++i)
    {
        advancePhase(slot.lfoPhase, rate / sr);
        for (int ch = 0; ch < 2; ++ch)
        {
            const double lfo = std::sin(twoPi * (slot.lfoPhase + ch * 0.25));
            // The sweep is even in octaves: a centre of 200 Hz with a depth of 2 moves between 50
            // and 800 Hz.
            double f = centre * std::exp2(lfo * depthOctaves);
            // The upper limit stays below half the sample rate, where the tangent would run off to
            // infinity.
            f = f < 20.0 ? 20.0 : std::min(f, 0.45 * sr);
            const double t = std::tan(pi * f / sr);
            // Each stage turns the phase by 90 degrees at f. At a quarter of the sample rate t is
            // 1 and a is 0, which leaves a plain one-sample delay.
            const auto a = static_cast<float>((t - 1.0) / (t + 1.0));
            float x = channels[ch][i] + fastTanh(slot.phaserFeedback[ch]) * feedback;
            for (float& s : slot.phaserStages[ch])
            {
                const float y = a * x + s;
                s = x - a * y;
                x = y;
            }
            slot.phaserFeedback[ch] = x;
            channels[ch][i] = x;
        }
    }
}

void processEcho(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    const double sr = c.sampleRate;
    // The free time runs from 10 ms to 2 s in equal ratios, so the middle gives about 141 ms.
    // Otherwise the delay is a note length at the current tempo.
    const double delay = p[4] > 0.5f ? std::pow(200.0, std::clamp(p[5], 0.0f, 1.0f)) * 0.01 * sr
                                     : static_cast<double>(syncedDelaySamples(p[0], c.tempo, sr));
    const float feedback = p[1] * 0.95f;
    const bool pingPong = p[3] > 0.5f;
    const double toneHz = 1000.0 * std::pow(18.0, std::clamp(p[2], 0.0f, 1.0f));
    designBiquad(slot.filterLeft, biquadLowPass, sr, toneHz, 0.0, 0.707);
    designBiquad(slot.filterRight, biquadLowPass, sr, toneHz, 0.0, 0.707);

    for (int32_t i = 0; i < c.length; ++i)
    {
        // Read before this sample's write: a delay of d returns the sample written d ago.
        const float tapL = slot.lineA.readLinear(delay);
        const float tapR = slot.lineB.readLinear(delay);
        // The low-pass sits only in the feedback path, so the first repeat has the full tone and
        // each later one is darker.
        const float fbL = fastTanh(slot.filterLeft.process(tapL)) * feedback;
        const float fbR = fastTanh(slot.filterRight.process(tapR)) * feedback;
        if (pingPong)
        {
            // Both inputs enter the left line as a mono sum, and each line feeds the other. With a
            // delay of d the repeats fall left at d, right at 2d and left again at 3d.
            slot.lineA.write((c.left[i] + c.right[i]) * 0.5f + fbR);
            slot.lineB.write(fbL);
        }
        else
        {
            slot.lineA.write(c.left[i] + fbL);
            slot.lineB.write(c.right[i] + fbR);
        }
        c.left[i] = tapL;
        c.right[i] = tapR;
    }
}

void processWidth(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept
{
    // 0 gives mono, 1 leaves the side signal as it is and 2 doubles it, so a setting of 0.5 is
    // neutral.
    const float width = 2.0f * p[0];
    const double haas = p[1] * 0.02 * c.sampleRate;
    for (int32_t i = 0; i < c.length; ++i)
    {
        const float inL = c.left[i];
        const float inR = c.right[i];
        // Written even while the delay is off, so the line already holds recent sound when the
        // delay is turned up.
        slot.lineB.write(inR);
        // After the write a delay of exactly 1 is the sample just written.
        const float r = haas >= 1.0 ? slot.lineB.readLinear(haas) : inR;
        const float mid = (inL + r) * 0.5f;
        const float side = (inL - r) * 0.5f * width;
        c.left[i] = mid + side;
        c.right[i] = mid - side;
    }
}

} // namespace voskar
