#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace voskar
{

// The framework reads "nan" and "inf" as numbers, and clamping passes a NaN through: a
// value restored from a file must never be non-finite, so such text counts as missing.
// Text that is no number at all reads as 0, as the framework reads it.
inline double finiteNumber(const juce::String& text, double fallback)
{
    const double value = text.getDoubleValue();
    return std::isfinite(value) ? value : fallback;
}

inline double finiteDoubleAttribute(const juce::XmlElement& element, juce::StringRef name,
                                    double fallback)
{
    if (!element.hasAttribute(name))
        return fallback;
    return finiteNumber(element.getStringAttribute(name), fallback);
}

} // namespace voskar
