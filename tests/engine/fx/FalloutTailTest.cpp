// The tail the slots report against what they really let ring: a burst of noise goes in, and
// the output must have fallen 60 dB below its peak by the reported time, which is not much
// longer than the real ring either.

#include "engine/fx/FalloutTail.h"
#include "engine/fx/FalloutRun.h"

#include <juce_core/juce_core.h>

namespace voskar::test
{
namespace
{

constexpr double rate = 48000.0;
constexpr double burstSeconds = 0.05;

// Seconds after the burst ends until the output stays 60 dB below its peak.
double measuredRing(const FalloutSlotSettings& slot, double tempo, double renderSeconds)
{
    FalloutRack rack;
    rack.prepare(rate);
    const auto burst = static_cast<size_t>(burstSeconds * rate);
    Stereo x(static_cast<size_t>(renderSeconds * rate));
    // The fixed seed feeds the same noise to every case, and the channels draw in turn, so they
    // differ and the side signal is excited too.
    juce::Random random(3);
    for (size_t i = 0; i < burst; ++i)
    {
        x.left[i] = random.nextFloat() - 0.5f;
        x.right[i] = random.nextFloat() - 0.5f;
    }
    runRack(rack, x, onlyFirst(slot), 512, tempo);
    // The peak covers both channels and the whole render, burst included, so the threshold is
    // relative to the loudest sample of either side.
    float peak = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
        peak = std::max({peak, std::abs(x.left[i]), std::abs(x.right[i])});
    size_t last = 0;
    // 60 dB is a factor of 1,000 in amplitude. Searching for the last sample above it, not the
    // first below, keeps the gaps between echoes from ending the measurement early. A silent
    // output leaves the index at 0.
    for (size_t i = 0; i < x.size(); ++i)
        if (std::max(std::abs(x.left[i]), std::abs(x.right[i])) > peak * 1.0e-3f)
            last = i;
    // At least 0.1 s, 4,800 samples, must stay quiet at the end. Otherwise the render itself may
    // have cut the ring and the result would be too short.
    EXPECT_LT(last + static_cast<size_t>(0.1 * rate), x.size()) << "render too short to see the end";
    return std::max(0.0, static_cast<double>(last) / rate - burstSeconds);
}

TEST(FalloutTail, CoversWhatEachSlotLetsRingAndNotMuchMore)
{
    struct Case
    {
        const char* name;
        FalloutSlotSettings slot;
        double tempo;
    };
    // The relay's second value is scaled by 0.95 per pass, so 0.63 gives the feedback of about 0.6
    // in the first name.
    const Case cases[] = {
        {"echo 300 ms, feedback 0.6", fxSlot(fxRelay, 1.0f, {0, 0.63f, 0.6f, 0, 1, 0.5f}), 120},
        {"echo a synced quarter at 90", fxSlot(fxRelay, 1.0f, {0.75f, 0.5f, 1.0f}), 90},
        {"echo without feedback", fxSlot(fxRelay, 1.0f, {0, 0, 0.5f, 0, 1, 0.7f}), 120},
        {"flanger at full feedback", fxSlot(fxFlux, 1.0f, {0.3f, 0.5f, 1.0f, 1.0f}), 120},
        {"chamber, middle size", fxSlot(fxChamber, 1.0f, {0.5f, 0.2f, 1.0f}), 120},
        {"chamber, largest", fxSlot(fxChamber, 1.0f, {1.0f, 0.0f, 1.0f}), 120},
        {"plate, short", fxSlot(fxPlate, 1.0f, {0.2f, 0.5f, 0.5f, 0.0f}), 120},
        {"plate, middle", fxSlot(fxPlate, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}), 120},
        {"chorus", fxSlot(fxVapor, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}), 120},
        {"width", fxSlot(fxWidth, 1.0f, {1.0f, 1.0f}), 120},
    };
    for (const auto& c : cases)
    {
        const double reported = falloutSlotTailSeconds(c.slot, c.tempo);
        // The render outlasts the claim: 2 s reported gives 3.1 s. The added 0.5 s leaves room for
        // the burst and the quiet margin even when almost nothing is reported.
        const double rendered = std::min(reported, maxSlotTailSeconds) * 1.3 + 0.5;
        const double rings = measuredRing(c.slot, c.tempo, rendered);
        EXPECT_GE(reported + 0.01, rings) << c.name << ": a host would cut the tail off";
        // The factor allows a cautious estimate, and the constant keeps very short rings from
        // failing on the ratio alone: a ring of 1 s may be reported as up to 3.1 s.
        EXPECT_LE(reported, rings * 3.0 + 0.1) << c.name << ": far longer than it rings";
    }
}

TEST(FalloutTail, SlotsThatHoldNothingReportNoneAndTheChainAddsUp)
{
    const auto plate = fxSlot(fxPlate, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f});
    const auto echo = fxSlot(fxRelay, 1.0f, {0, 0.5f, 0.6f, 0, 1, 0.5f});
    const struct
    {
        const char* name;
        FalloutSlotSettings slot;
    } silent[] = {
        {"off", fxSlot(fxPlate, 1.0f, {1.0f}, false)},
        {"empty", fxSlot(fxEmpty, 1.0f, {})},
        {"crush", fxSlot(fxCrush, 1.0f, {0.5f, 0.5f})},
        {"equaliser", fxSlot(fxSpectra, 1.0f, {1.0f, 1.0f, 1.0f})},
    };
    for (const auto& c : silent)
        EXPECT_EQ(falloutSlotTailSeconds(c.slot, 120.0), 0.0) << c.name;

    // The filled slots are not adjacent, so the sum must also step over the default ones, which
    // add nothing.
    FalloutRack::Settings chain{};
    chain[1] = plate;
    chain[3] = echo;
    EXPECT_DOUBLE_EQ(falloutTailSeconds(chain, 120.0),
                     falloutSlotTailSeconds(plate, 120.0) + falloutSlotTailSeconds(echo, 120.0));

    // Settings that ring on almost for ever still report a bounded tail.
    for (const auto& slot : {fxSlot(fxRelay, 1.0f, {0, 1.0f, 1.0f, 0, 1, 1.0f}),
                             fxSlot(fxChamber, 1.0f, {1.0f}), fxSlot(fxPlate, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f})})
    {
        const double seconds = falloutSlotTailSeconds(slot, 20.0);
        // The lower bound rules out a cap that cuts long tails to almost nothing; reaching the cap
        // exactly is allowed.
        EXPECT_GT(seconds, 5.0);
        EXPECT_LE(seconds, maxSlotTailSeconds);
    }
}

} // namespace
} // namespace voskar::test
