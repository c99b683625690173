/*
 * Builds the EXTRA part of a preset as XML and reads its modulator shapes back. The combined
 * writer nests the shape element built here beside two from the engine's own writers, while the
 * reader changes the caller's array in place. Writer and reader must agree on the SHAPE tag, its
 * attributes and the comma-joined text.
 */
#include "core/ExtraStateXml.h"

#include "engine/PatternSerialisation.h"
#include "engine/SafeClamp.h"
#include "engine/SeedCodes.h"
#include "engine/XmlReading.h"

namespace voskar
{

std::unique_ptr<juce::XmlElement> writeModShapesXml(const ModShape (&shapes)[modulatorSlots])
{
    auto element = std::make_unique<juce::XmlElement>("MODSHAPES");
    element->setAttribute("format", 1);
    for (int i = 0; i < modulatorSlots; ++i)
    {
        auto* shape = element->createNewChildElement("SHAPE");
        shape->setAttribute("index", i);
        shape->setAttribute("kind", static_cast<int>(shapes[i].shape));
        juce::String points;
        for (int p = 0; p < modShapePoints; ++p)
        {
            if (p > 0)
                points << ',';
            points << juce::String(shapes[i].points[p], 5);
        }
        shape->addTextElement(points);
    }
    return element;
}

void readModShapesXml(ModShape (&shapes)[modulatorSlots], const juce::XmlElement& element)
{
    ModShape sine;
    resetModShape(sine);
    for (const auto* shape : element.getChildWithTagNameIterator("SHAPE"))
    {
        // A missing index reads as -1 and is skipped; of two entries with the same index, the
        // later one wins.
        const int index = shape->getIntAttribute("index", -1);
        if (index < 0 || index >= modulatorSlots)
            continue;
        auto& target = shapes[index];
        // A kind of 9 becomes 7. It is stored before the text is checked, so a SHAPE without
        // points still changes the kind.
        target.shape = juce::jlimit(0, 7, shape->getIntAttribute("kind", 0));

        // Walked token by token rather than split: only the first 40 values count, however
        // long a damaged text is.
        const juce::String text = shape->getAllSubText();
        if (text.trim().isEmpty())
            continue;
        int start = 0;
        for (int p = 0; p < modShapePoints; ++p)
        {
            // For "0.1,0.2" this sets points 0 and 1, then stops; points 2 to 39 keep what the
            // array held.
            const int comma = text.indexOfChar(start, ',');
            const auto token = text.substring(start, comma < 0 ? text.length() : comma);
            // A point that reads as no finite number keeps the sine curve's value.
            const double value = finiteNumber(token, static_cast<double>(sine.points[p]));
            target.points[p] = safeClamp(static_cast<float>(value), 0.0f, 1.0f);
            if (comma < 0)
                break;
            start = comma + 1;
        }
    }
}

std::unique_ptr<juce::XmlElement> writeExtraXml(const PatternBankData& bank,
                                                const ModShape (&shapes)[modulatorSlots],
                                                const MacroMap& macros,
                                                std::optional<uint64_t> isotope)
{
    auto extra = std::make_unique<juce::XmlElement>("EXTRA");
    // addChildElement takes ownership of the raw pointer, hence the release.
    extra->addChildElement(writePatternsXml(bank).release());
    extra->addChildElement(writeModShapesXml(shapes).release());
    extra->addChildElement(writeMacroMapXml(macros).release());
    // Tests for presence, not value, so a code of zero is written too.
    if (isotope.has_value())
        extra->createNewChildElement("CHARACTER")->setAttribute("isotope", formatCode(*isotope));
    return extra;
}

} // namespace voskar
