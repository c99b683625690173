/*
 * Formats parameter values with their units and reads typed text back into numbers. unitForString
 * picks the kind, and attributes ties it to both directions, unitValueText for display and
 * unitTextValue for entry, so that a value shown in kHz or s is read back in Hz or ms. Whole
 * numbers have their own texts, which parseInteger reads back. No state is kept between calls.
 */
#include "core/ParameterText.h"

#include <cmath>
#include <limits>

namespace keldor::text
{

// The match is exact, case included: "hz" falls through to percent.
Unit unitForString(const juce::String& unit)
{
    if (unit == "Hz")
        return Unit::hz;
    if (unit == "ms")
        return Unit::ms;
    if (unit == "dB")
        return Unit::dB;
    if (unit == "ct")
        return Unit::ct;
    if (unit == "st")
        return Unit::st;
    if (unit == "deg")
        return Unit::deg;
    if (unit == "pan")
        return Unit::pan;
    return Unit::percent;
}

juce::String formatNumber(double x, int decimals)
{
    if (decimals <= 0)
        return juce::String(juce::roundToInt(x));

    auto text = juce::String(x, decimals);
    // A small negative such as -0.04 rounds to "-0.0" at one decimal; dropping the first character
    // leaves "0.0". The integer branch has no negative zero to mend.
    if (text == "-0.0" || text == "-0.00")
        text = text.substring(1);
    return text;
}

juce::String unitValueText(float value, Unit kind)
{
    // Thresholds compare the float widened to double, so 9.95f (just below 9.95) stays in
    // the one-decimal range.
    const double v = value;
    const double a = std::abs(v);

    switch (kind)
    {
    case Unit::hz:
        // Each threshold sits where rounding would add a digit: 999.5 would read "1000 Hz" and
        // becomes "1.00 kHz", 9995 would read "10.00 kHz" and becomes "10.0 kHz".
        if (a >= 9995.0)
            return formatNumber(v / 1000.0, 1) + " kHz";
        if (a >= 999.5)
            return formatNumber(v / 1000.0, 2) + " kHz";
        return formatNumber(v, 0) + " Hz";
    case Unit::ms:
        if (a >= 9995.0)
            return formatNumber(v / 1000.0, 1) + " s";
        if (a >= 999.5)
            return formatNumber(v / 1000.0, 2) + " s";
        if (a >= 9.95)
            return formatNumber(v, 0) + " ms";
        return formatNumber(v, 1) + " ms";
    case Unit::dB:
        return formatNumber(v, 1) + " dB";
    case Unit::percent:
        return formatNumber(v, 0) + " %";
    case Unit::ct:
        return formatNumber(v, 0) + " ct";
    case Unit::st:
        return formatNumber(v, 0) + " st";
    case Unit::deg:
        return formatNumber(v, 0) + juce::String::fromUTF8("\xc2\xb0");
    case Unit::pan:
    {
        // Rounded before the side is chosen, so -0.4 reads "C" and not "L0".
        const int n = juce::roundToInt(v);
        if (n == 0)
            return "C";
        return n < 0 ? "L" + juce::String(-n) : "R" + juce::String(n);
    }
    }
    return formatNumber(v, 1);
}

float unitTextValue(const juce::String& text, Unit kind)
{
    const auto t = text.trim().toLowerCase();
    double x = 0.0;

    if (kind == Unit::pan)
    {
        if (t.isEmpty() || t == "c")
            x = 0.0;
        else if (t.startsWith("l"))
            x = -t.substring(1).getDoubleValue();
        else if (t.startsWith("r"))
            x = t.substring(1).getDoubleValue();
        else
            x = t.getDoubleValue();
    }
    else
    {
        // Reads the leading number and ignores what follows, so a bare number is already in Hz or
        // ms. "2.5k" gives 2500 and "1.5 s" gives 1500; "ms" also ends in "s" and has to be
        // excluded.
        x = t.getDoubleValue();
        if (kind == Unit::hz && (t.endsWith("k") || t.endsWith("khz")))
            x *= 1000.0;
        else if (kind == Unit::ms && t.endsWith("s") && !t.endsWith("ms"))
            x *= 1000.0;
    }

    // The framework's number reading accepts "nan" and "inf", and its range limit passes NaN
    // through; a typed text must never put a non-finite value into the sound engine.
    if (!std::isfinite(x))
        return 0.0f;
    return static_cast<float>(x);
}

juce::AudioParameterFloatAttributes attributes(Unit kind)
{
    // Both lambdas copy kind, since they outlive this call.
    return juce::AudioParameterFloatAttributes()
        .withStringFromValueFunction([kind](float v, int) { return unitValueText(v, kind); })
        .withValueFromStringFunction(
            [kind](const juce::String& t) { return unitTextValue(t, kind); });
}

juce::String integerText(int value, const juce::String& unit)
{
    if (unit.isEmpty())
        return juce::String(value);
    return juce::String(value) + " " + unit;
}

int parseInteger(const juce::String& text)
{
    const auto t = text.trim();
    const int start = t.indexOfAnyOf("-0123456789");
    if (start < 0)
        return 0;

    auto p = t.getCharPointer() + start;
    bool negative = false;
    if (*p == '-')
    {
        negative = true;
        ++p;
    }

    // Saturate instead of wrapping: "4294967297" must not become 1.
    constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    // The limit is one above the largest int so that "-2147483648" survives; a positive value that
    // high is brought down to 2147483647 by the final clamp.
    long long magnitude = 0;
    while (*p >= '0' && *p <= '9')
    {
        magnitude = std::min(limit, magnitude * 10 + static_cast<long long>(*p - '0'));
        ++p;
    }

    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(juce::jlimit<long long>(std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max(), value));
}

// parseInteger reverses this text and the next: a word without digits gives 0.
juce::String targetNumberText(int value)
{
    return value == 0 ? juce::String("None") : "Target " + juce::String(value);
}

juce::String fxTypeNumberText(int value)
{
    return value == 0 ? juce::String("Empty") : "Type " + juce::String(value);
}

} // namespace keldor::text
