#pragma once

// The EXTRA element a preset carries beside its parameter values: patterns, modulator
// shapes, macro map and, when there is one, an ISOTOPE code.

#include "engine/MacroMap.h"
#include "engine/ModShape.h"
#include "engine/PatternBank.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace voskar
{

// A shape's 40 points as a SHAPE element's text: five decimals each, joined by ",".
juce::String modShapePointsText(const float (&points)[modShapePoints]);

// MODSHAPES with one SHAPE per modulator, its 40 points at five decimals.
std::unique_ptr<juce::XmlElement> writeModShapesXml(const ModShape (&shapes)[modulatorSlots]);

// Writes what each SHAPE child of a MODSHAPES element supplies over shapes; entries it cannot
// place are skipped, points without a value keep theirs.
void readModShapesXml(ModShape (&shapes)[modulatorSlots], const juce::XmlElement& element);

// EXTRA in the order PATTERNS, MODSHAPES, MACROMAP and, with a code, CHARACTER.
std::unique_ptr<juce::XmlElement> writeExtraXml(const PatternBankData& bank,
                                                const ModShape (&shapes)[modulatorSlots],
                                                const MacroMap& macros,
                                                std::optional<uint64_t> isotope);

} // namespace voskar
