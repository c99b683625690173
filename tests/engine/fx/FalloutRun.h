#pragma once

// Small drivers for the effect rack's tests: settings by type and values, stereo signals, and
// runs of the rack or of one slot in blocks.

#include "engine/fx/FalloutRack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace voskar::test
{

struct Stereo
{
    std::vector<float> left, right;

    explicit Stereo(size_t n = 0, float value = 0.0f)
        : left(n, value)
        , right(n, value)
    {
    }
    Stereo(std::vector<float> l, std::vector<float> r)
        : left(std::move(l))
        , right(std::move(r))
    {
    }
    size_t size() const { return left.size(); }
};

// A slot setting: values p1.. as given, the rest 0.
inline FalloutSlotSettings fxSlot(int32_t type, float mix, std::initializer_list<float> values,
                                  bool on = true)
{
    FalloutSlotSettings s;
    s.type = type;
    s.on = on;
    s.mix = mix;
    int k = 0;
    for (float v : values)
        s.values[k++] = v;
    return s;
}

inline FalloutRack::Settings onlyFirst(const FalloutSlotSettings& s)
{
    FalloutRack::Settings settings{};
    settings[0] = s;
    return settings;
}

// Runs the rack over a signal in blocks of one length, the beat position advancing with it
// (a negative start keeps it unknown).
inline void runRack(FalloutRack& rack, Stereo& x, const FalloutRack::Settings& settings,
                    int32_t block, double tempo = 120.0, double beat = -1.0)
{
    const auto n = static_cast<int32_t>(x.size());
    for (int32_t f = 0; f < n; f += block)
    {
        const int32_t m = std::min(block, n - f);
        const double b = beat >= 0.0 ? beat + f * tempo / 60.0 / rack.sampleRate : -1.0;
        rack.process(x.left.data() + f, x.right.data() + f, m, settings, tempo, b);
    }
}

// Runs one slot's type alone (no crossfade, no limiter) in chunks of the rack's length.
inline void runSlot(FalloutRack& rack, Stereo& x, const FalloutSlotSettings& s,
                    double tempo = 120.0, double beat = -1.0, size_t slot = 0)
{
    const auto n = static_cast<int32_t>(x.size());
    for (int32_t f = 0; f < n; f += FalloutRack::chunkLength)
    {
        const int32_t m = std::min(FalloutRack::chunkLength, n - f);
        const double b = beat >= 0.0 ? beat + f * tempo / 60.0 / rack.sampleRate : -1.0;
        rack.processSlot(rack.slots[slot], s, x.left.data() + f, x.right.data() + f, m, tempo, b);
    }
}

inline Stereo impulse(size_t n, float left = 1.0f, float right = 1.0f)
{
    Stereo x(n);
    x.left[0] = left;
    x.right[0] = right;
    return x;
}

// Indices of the samples whose magnitude exceeds a threshold.
inline std::vector<size_t> nonZeroAt(const std::vector<float>& x, float threshold = 1e-6f)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::abs(x[i]) > threshold)
            at.push_back(i);
    return at;
}

// Side energy over mid energy from a sample on: 1 for echoes that alternate between the
// channels, 0 for a mono signal.
inline double sideShare(const std::vector<float>& l, const std::vector<float>& r, size_t from)
{
    double mid = 0.0, side = 0.0;
    for (size_t i = from; i < l.size(); ++i)
    {
        mid += (static_cast<double>(l[i]) + r[i]) * (static_cast<double>(l[i]) + r[i]);
        side += (static_cast<double>(l[i]) - r[i]) * (static_cast<double>(l[i]) - r[i]);
    }
    return mid > 0.0 ? side / mid : 0.0;
}

// A rack prepared at 48 kHz for the tests of the types.
class FalloutTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { rack.prepare(48000.0); }
    FalloutRack rack;
};

} // namespace voskar::test
