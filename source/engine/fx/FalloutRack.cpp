/*
 * Passes a stereo pair through the slots in order, each working in place on the output of the one
 * before. The block is cut into chunks that fit the dry buffers, and within a chunk each sounding
 * slot is copied, processed and crossfaded. Once a chunk has passed at least one sounding slot,
 * the side limiter runs over it. Wet shares and limiter powers carry over between chunks and
 * calls, so prepare must come first and the audio must arrive in order.
 */
#include "engine/fx/FalloutRack.h"

#include "engine/fx/FalloutTypes.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

void FalloutRack::prepare(double rate)
{
    sampleRate = rate;
    // One-pole smoothing with a time constant of 50 ms, about 0.0004 per sample at 48 kHz.
    limiterCoefficient = static_cast<float>(1.0 - std::exp(-1.0 / (0.05 * rate)));
    midPower = 0.0f;
    sidePower = 0.0f;
    for (auto& slot : slots)
        slot.prepare(rate, chunkLength);
    dryLeft.assign(static_cast<size_t>(chunkLength), 0.0f);
    dryRight.assign(static_cast<size_t>(chunkLength), 0.0f);
}

void FalloutRack::process(float* left, float* right, int32_t n, const Settings& settings,
                          double tempo, double beat) noexcept
{
    const auto chunk = static_cast<int32_t>(dryLeft.size());
    if (chunk <= 0 || left == nullptr || right == nullptr)
        return; // not prepared: the block passes as it came

    // The last chunk takes what is left: 5000 samples run as 2048, 2048 and 904.
    for (int32_t f = 0; f < n; f += chunk)
    {
        const int32_t m = std::min(n - f, chunk);
        float* l = left + f;
        float* r = right + f;
        bool anyRan = false;
        for (size_t k = 0; k < slots.size(); ++k)
        {
            FalloutSlot& slot = slots[k];
            const FalloutSlotSettings& s = settings[k];
            // A slot that is switched off still runs for one more chunk while its share ramps down
            // to 0.
            const float target = (s.on && s.type > 0) ? std::clamp(s.mix, 0.0f, 1.0f) : 0.0f;
            // The exact comparison works because the share is set to the target after each ramp
            // and not left at a rounded sum.
            if (target == 0.0f && slot.currentWet == 0.0f)
                continue; // faded out: its state stays frozen until it sounds again
            anyRan = true;
            // The types share fields such as the delay lines and the filters, so what the former
            // type left there must be cleared before the new one reads it.
            if (slot.currentType != s.type)
            {
                slot.reset();
                slot.currentType = s.type;
            }
            // Must come before processSlot, which overwrites the chunk that the crossfade needs as
            // its dry side.
            std::copy(l, l + m, dryLeft.begin());
            std::copy(r, r + m, dryRight.begin());
            // Moves the position on by the samples already done: 2048 samples at 120 BPM and 48
            // kHz are about 0.085 beats. An unknown position stays negative, which the gate takes
            // as its cue to run freely.
            const double chunkBeat = beat >= 0.0 ? beat + f * tempo / 60.0 / sampleRate : -1.0;
            processSlot(slot, s, l, r, m, tempo, chunkBeat);

            crossfade(l, r, m, slot.currentWet, target);
            slot.currentWet = target;
        }
        if (anyRan)
            limitSide(l, r, m);
    }
}

void FalloutRack::crossfade(float* left, float* right, int32_t m, float from, float to) noexcept
{
    const float* dl = dryLeft.data();
    const float* dr = dryRight.data();
    const float step = (to - from) / static_cast<float>(m);
    if (step == 0.0f)
    {
        // A steady share: the same sums as the ramp, free of its running total.
        for (int32_t i = 0; i < m; ++i)
        {
            left[i] = dl[i] + (left[i] - dl[i]) * from;
            right[i] = dr[i] + (right[i] - dr[i]) * from;
        }
        return;
    }
    float w = from;
    for (int32_t i = 0; i < m; ++i)
    {
        // Stepping before use brings the last sample to the target share, where the next chunk's
        // ramp starts.
        w += step;
        left[i] = dl[i] + (left[i] - dl[i]) * w;
        right[i] = dr[i] + (right[i] - dr[i]) * w;
    }
}

// Follows the smoothed power of mid and side and turns down only the side. Both powers are
// measured before the gain is applied, so the limiter does not react to its own effect.
void FalloutRack::limitSide(float* left, float* right, int32_t m) noexcept
{
    const float c = limiterCoefficient;
    for (int32_t i = 0; i < m; ++i)
    {
        const float mid = (left[i] + right[i]) * 0.5f;
        midPower += (mid * mid - midPower) * c;
        const float side = (left[i] - right[i]) * 0.5f;
        sidePower += (side * side - sidePower) * c;
        // The small floor leaves near silence alone and keeps the division below away from zero.
        if (sidePower > 0.8f * midPower && sidePower > 1e-10f)
        {
            // Brings the side power down to 80 percent of the mid power: powers of 0.1 and 0.2
            // give a gain of about 0.63.
            const float g = std::sqrt(0.8f * midPower / sidePower);
            left[i] = mid + g * side;
            right[i] = mid - g * side;
        }
    }
}

void FalloutRack::processSlot(FalloutSlot& slot, const FalloutSlotSettings& settings, float* left,
                              float* right, int32_t m, double tempo, double chunkBeat) noexcept
{
    const FalloutChunk c{left, right, m, sampleRate, tempo, chunkBeat};
    const auto& p = settings.values;
    switch (settings.type)
    {
    case fxVapor:
        processModulatedDelay(slot, p, c, false);
        break;
    case fxFlux:
        processModulatedDelay(slot, p, c, true);
        break;
    case fxSpin:
        processPhaser(slot, p, c);
        break;
    case fxRelay:
        processEcho(slot, p, c);
        break;
    case fxChamber:
        processRoom(slot, p, c);
        break;
    case fxCrush:
        processCrush(slot, p, c);
        break;
    case fxScorch:
        processScorch(slot, p, c);
        break;
    case fxSpectra:
        processEqualiser(slot, p, c);
        break;
    case fxGate:
        processGate(slot, p, c);
        break;
    case fxWidth:
        processWidth(slot, p, c);
        break;
    case fxPlate:
        processPlate(slot, p, c);
        break;
    default:
        break; // anything else passes untouched
    }
}

} // namespace voskar
