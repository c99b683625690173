#include "core/PatternFile.h"

#include "core/PatternText.h"
#include "core/SafeXml.h"

namespace voskar
{

namespace
{

constexpr const char* rootTag = "VOSKAR_PATTERN";

std::unique_ptr<juce::XmlElement> patternElement(const Pattern& pattern, const juce::String& name)
{
    auto root = std::make_unique<juce::XmlElement>(rootTag);
    root->setAttribute("format", 1);
    root->setAttribute("name", name);
    root->addTextElement(patternToText(pattern));
    return root;
}

} // namespace

juce::File patternFileFor(const juce::File& chosen)
{
    return chosen.withFileExtension(patternFileExtension);
}

juce::String patternFileText(const Pattern& pattern, const juce::String& name)
{
    return patternElement(pattern, name)->toString();
}

bool writePatternFile(const juce::File& chosen, const Pattern& pattern)
{
    const auto file = patternFileFor(chosen);
    // The framework writes beside the target and moves the result over it, so a failed write
    // keeps an earlier file.
    return patternElement(pattern, file.getFileNameWithoutExtension())->writeTo(file);
}

bool readPatternFile(const juce::File& file, Pattern& out)
{
    const auto root = parseXmlFileSafely(file, maxPatternFileBytes);
    // Compared by hand: the framework's tag check asserts on a difference in letter case.
    if (root == nullptr || !root->getTagName().equalsIgnoreCase(rootTag))
        return false;
    return patternFromText(root->getAllSubText().trim(), out);
}

} // namespace voskar
