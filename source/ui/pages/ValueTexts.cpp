/*
 * Turns knob positions between 0 and 1 into the texts shown beside them, and looks up the setting
 * names of an effect type. A value first passes through a linear or exponential scale chosen by
 * type and setting, then through a small formatter that rounds it and adds the unit. Only the name
 * table is kept, and it is constant, so no order of calls is needed.
 */
#include "ui/pages/ValueTexts.h"

#include "ui/toolkit/Localisation.h"

#include <cmath>
#include <cstdio>

namespace voskar
{

namespace
{

// Exactly this many decimals, zeros kept; a small negative value keeps its minus ("-0.0").
juce::String fixed(double value, int decimals, const char* unit)
{
    char text[48];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return juce::String(text) + unit;
}

juce::String whole(double value, const char* unit)
{
    return juce::String(juce::roundToInt(value)) + unit;
}

// Equal turns multiply the value by equal factors, so the middle is the geometric mean: 0.05 to
// 5.0 gives 0.5 at x = 0.5. Both ends must be above zero.
double exponential(float x, double lo, double hi)
{
    return lo * std::pow(hi / lo, static_cast<double>(juce::jlimit(0.0f, 1.0f, x)));
}

juce::String percent(float x)
{
    return whole(100.0 * x, " %");
}

} // namespace

const FxSettingNames& falloutSettingNames(int type)
{
    static const std::array<FxSettingNames, numFxTypes> table{{
        {0, {"-", "-", "-", "-", "-", "-"}},
        {4, {"RATE", "DEPTH", "SPREAD", "DELAY", "-", "-"}},
        {4, {"RATE", "DEPTH", "FEEDBACK", "DELAY", "-", "-"}},
        {4, {"RATE", "DEPTH", "FEEDBACK", "CENTRE", "-", "-"}},
        {6, {"TIME", "FEEDBACK", "TONE", "PING-PONG", "FREE TIME", "FREE MS"}},
        {3, {"SIZE", "DAMPING", "WIDTH", "-", "-", "-"}},
        {2, {"BITS", "RATE DIV", "-", "-", "-", "-"}},
        {3, {"DRIVE", "TONE", "ASYMMETRY", "-", "-", "-"}},
        {4, {"LOW", "MID", "MID FREQ", "HIGH", "-", "-"}},
        {4, {"RATE", "DEPTH", "SMOOTH", "DUTY", "-", "-"}},
        {2, {"WIDTH", "HAAS", "-", "-", "-", "-"}},
        {4, {"DECAY", "DAMPING", "WIDTH", "PRE-DELAY", "-", "-"}},
    }};
    // An out-of-range type gets the first or last row, and the reference stays valid because the
    // table is static.
    return table[static_cast<size_t>(juce::jlimit(0, numFxTypes - 1, type))];
}

juce::String noteValueName(float x)
{
    static const char* const names[] = {"1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8",
                                        "1/4T", "1/8D",  "1/4",   "1/4D", "1/2",  "1 bar"};
    // The factor just below 13 keeps x = 1 at index 12; x = 0.5 gives 6.4995, cut to 6, "1/8".
    const int index = x < 0.0f ? 0 : static_cast<int>(std::min(x, 1.0f) * 12.999f);
    return names[juce::jlimit(0, 12, index)];
}

juce::String decibelText(double decibels)
{
    // A value that rounds to zero, such as 0.03, gets no plus.
    return (decibels > 0.05 ? "+" : "") + fixed(decibels, 1, " dB");
}

juce::String frequencyText(double hertz)
{
    return hertz >= 1000.0 ? fixed(hertz / 1000.0, 2, " kHz") : whole(hertz, " Hz");
}

juce::String fxSettingText(int type, int setting, float x)
{
    const double v = static_cast<double>(x);
    // Type and setting share one key. Settings 0 to 5 stay below 8, so two pairs never meet.
    switch (type * 8 + setting)
    {
    case 1 * 8 + 0:
        return fixed(exponential(x, 0.05, 5.0), 2, " Hz");
    case 1 * 8 + 3:
        return fixed(5.0 + 20.0 * v, 1, " ms");
    case 2 * 8 + 0:
        return fixed(exponential(x, 0.05, 2.0), 2, " Hz");
    case 2 * 8 + 2:
        return whole((2.0 * v - 1.0) * 95.0, " %");
    case 2 * 8 + 3:
        return fixed(0.5 + 4.5 * v, 2, " ms");
    case 3 * 8 + 0:
        return fixed(exponential(x, 0.03, 4.0), 2, " Hz");
    case 3 * 8 + 3:
        return frequencyText(exponential(x, 200.0, 4000.0));
    case 4 * 8 + 0:
        return noteValueName(x);
    case 4 * 8 + 2:
        return frequencyText(exponential(x, 1000.0, 18000.0));
    case 4 * 8 + 3:
        return x > 0.5f ? tr("On") : tr("Off");
    case 4 * 8 + 4:
        return x > 0.5f ? tr("Free") : tr("Synced");
    case 4 * 8 + 5:
        return whole(1000.0 * exponential(x, 0.01, 2.0), " ms");
    case 6 * 8 + 0:
        // Runs backwards: 16 bits at 0, 2 bits at full turn.
        return fixed(2.0 + 14.0 * (1.0 - v), 1, " bit");
    case 6 * 8 + 1:
        // The cast cuts, so 0.5 gives 1 + 15 = 16, and 32 appears only at full turn.
        return "1/" + juce::String(1 + static_cast<int>(31.0 * v));
    case 7 * 8 + 0:
        // Equals 35.56 dB times v, so half a turn reads "+17.8 dB".
        return decibelText(20.0 * std::log10(std::pow(60.0, v)));
    case 7 * 8 + 1:
        return frequencyText(exponential(x, 800.0, 16000.0));
    case 8 * 8 + 0:
    case 8 * 8 + 1:
    case 8 * 8 + 3:
        return decibelText((v - 0.5) * 24.0);
    case 8 * 8 + 2:
        return frequencyText(exponential(x, 200.0, 5000.0));
    case 9 * 8 + 0:
        return noteValueName(x);
    case 9 * 8 + 2:
        return fixed(0.5 + 20.0 * v, 1, " ms");
    case 9 * 8 + 3:
        return whole(10.0 + 80.0 * v, " %");
    case 10 * 8 + 0:
        return whole(200.0 * v, " %");
    case 10 * 8 + 1:
        return fixed(20.0 * v, 1, " ms");
    case 11 * 8 + 0:
        return fixed(exponential(x, 0.5, 8.0), 2, " s");
    case 11 * 8 + 1:
        return frequencyText(exponential(x, 2450.0, 20000.0));
    case 11 * 8 + 2:
        return whole(200.0 * v, " %");
    case 11 * 8 + 3:
        return fixed(40.0 * v, 1, " ms");
    default:
        // Types 0 and 5 have no case above, so they land here, as do plain depths and mixes.
        return percent(x);
    }
}

} // namespace voskar
