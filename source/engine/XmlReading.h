#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace voskar
{

// The framework reads "nan" and "inf" as numbers, and clamping passes a NaN through: a
// value restored from a file must never be non-finite, so such text counts as missing.
inline double finiteDoubleAttribute(const juce::XmlElement& element, juce::StringRef name,
                                    double fallback)
{
    const double value = element.getDoubleAttribute(name, fallback);
    return std::isfinite(value) ? value : fallback;
}

} // namespace voskar
