#include "engine/fx/FalloutTail.h"

#include "engine/fx/PlateReverb.h"

#include <algorithm>
#include <cmath>

namespace voskar
{
namespace
{

constexpr double pi = 3.14159265358979323846;

// A loop of the given length that keeps `gain` of its signal per pass: the time to fall by
// 60 dB, the first pass included.
double loopRingSeconds(double loopSeconds, double gain) noexcept
{
    const double g = std::abs(gain);
    if (!(g > 1.0e-3))
        return loopSeconds;
    const double passes = std::log(1.0e-3) / std::log(std::min(g, 0.9999));
    return loopSeconds * (1.0 + passes);
}

double unit(float x) noexcept
{
    return std::isfinite(x) ? std::clamp(static_cast<double>(x), 0.0, 1.0) : 0.0;
}

} // namespace

double falloutSlotTailSeconds(const FalloutSlotSettings& slot, double tempo) noexcept
{
    if (!slot.on)
        return 0.0;
    double p[falloutValueCount];
    for (int i = 0; i < falloutValueCount; ++i)
        p[i] = unit(slot.values[i]);

    double seconds = 0.0;
    switch (slot.type)
    {
        case fxVapor: // a modulated delay of up to 33 ms, no feedback
            seconds = (5.0 + 20.0 * p[3] + 8.0 * p[1]) * 0.001;
            break;
        case fxFlux:
            seconds = loopRingSeconds((0.5 + 4.5 * p[3] + 5.0 * p[1]) * 0.001,
                                      (2.0 * p[2] - 1.0) * 0.95);
            break;
        case fxSpin: // six allpass stages around the centre frequency, fed back
            seconds = loopRingSeconds(6.0 / (2.0 * pi * 200.0 * std::pow(20.0, p[3])), p[2] * 0.9);
            break;
        case fxRelay:
        {
            const double delay =
                p[4] > 0.5 ? std::pow(200.0, p[5]) * 0.01
                           : syncNoteBeats(slot.values[0]) * 60.0 / std::clamp(tempo, 20.0, 400.0);
            // The line holds two seconds.
            seconds = loopRingSeconds(std::min(delay, 2.0), p[1] * 0.95);
            break;
        }
        case fxChamber:
            // The framework's reverb: its longest comb is 1617 samples at 44.1 kHz (scaled with
            // the rate), fed back by the room size as it maps it.
            seconds = loopRingSeconds(1617.0 / 44100.0, (0.3 + 0.69 * p[0]) * 0.28 + 0.7);
            break;
        case fxGate:
            seconds = 0.02 * p[2] + 0.0005;
            break;
        case fxWidth:
            seconds = 0.02 * p[1];
            break;
        case fxPlate:
            seconds = kdv::fx::PlateReverb::tailSecondsFor(0.5 * std::pow(16.0, p[0]), 40.0 * p[3]);
            break;
        default: // empty, and the types that hold nothing back
            break;
    }
    return std::clamp(seconds, 0.0, maxSlotTailSeconds);
}

double falloutTailSeconds(const std::array<FalloutSlotSettings, falloutSlotCount>& slots,
                          double tempo) noexcept
{
    double total = 0.0;
    for (const auto& slot : slots)
        total += falloutSlotTailSeconds(slot, tempo);
    return total;
}

} // namespace voskar
