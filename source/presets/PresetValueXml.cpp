#include "presets/PresetValueXml.h"

#include "engine/XmlReading.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace voskar
{

juce::String formatPresetValue(float value)
{
    double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    if (rounded == 0.0)
        rounded = 0.0; // a tiny negative value is written as 0, not -0
    std::ostringstream out;
    out.imbue(std::locale::classic()); // a host's locale must not turn the point into a comma
    out << rounded;
    return out.str();
}

void addParamElement(juce::XmlElement& parent, const juce::String& id, float value)
{
    auto* param = parent.createNewChildElement("PARAM");
    param->setAttribute("id", id);
    param->setAttribute("value", formatPresetValue(value));
}

void readParamElements(const juce::XmlElement& parent, ParameterValues& into)
{
    for (const auto* param : parent.getChildWithTagNameIterator("PARAM"))
    {
        const auto id = param->getStringAttribute("id");
        const double value =
            finiteDoubleAttribute(*param, "value", std::numeric_limits<double>::quiet_NaN());
        if (id.isEmpty() || !std::isfinite(value))
            continue;
        // A finite double beyond the float range would not convert; the load clamps it
        // into the parameter's range anyway.
        constexpr double largest = std::numeric_limits<float>::max();
        into.emplace_back(id, static_cast<float>(juce::jlimit(-largest, largest, value)));
    }
}

} // namespace voskar
