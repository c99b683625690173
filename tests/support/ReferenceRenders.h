#pragma once

// Renders compared sample by sample against stored ones. The stored renders are float samples
// as the framework's base64 text, kept in a generated source file beside the test. Setting
// VOSKAR_WRITE_REFERENCE_RENDERS to a folder makes the test write that file there from what it
// renders now, instead of comparing.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace voskar::test
{

inline std::vector<float> decodeReferenceRenders(const char* base64)
{
    // Our own text, compiled in: larger than any block the product reads from outside.
    juce::MemoryBlock block;
    if (!block.fromBase64Encoding(base64))
        return {};
    std::vector<float> samples(block.getSize() / sizeof(float));
    std::memcpy(samples.data(), block.getData(), samples.size() * sizeof(float));
    return samples;
}

// True when the renders went to the folder VOSKAR_WRITE_REFERENCE_RENDERS names, as a source
// file defining `const char* const symbol`.
inline bool writeReferenceRenders(const std::vector<float>& samples, const char* symbol,
                                  const char* what)
{
    const char* folder = std::getenv("VOSKAR_WRITE_REFERENCE_RENDERS");
    if (folder == nullptr || *folder == '\0')
        return false;
    const juce::MemoryBlock block(samples.data(), samples.size() * sizeof(float));
    const juce::String text = block.toBase64Encoding();
    juce::String source;
    source << "// " << what << ": " << static_cast<int>(samples.size())
           << " float samples as base64 text.\n\nnamespace voskar::test\n{\n\nextern const char* "
              "const "
           << symbol << ";\nconst char* const " << symbol << " =\n";
    for (int i = 0; i < text.length(); i += 96)
        source << "    \"" << text.substring(i, i + 96) << "\"\n";
    source << "    ;\n\n} // namespace voskar::test\n";
    const auto file = juce::File(folder).getChildFile(juce::String(symbol) + ".cpp");
    return file.replaceWithText(source);
}

// Fails with the first sample that differs by more than tolerance; NaN counts as a difference.
inline void expectSameRender(const float* actual, const float* reference, int count,
                             float tolerance, const std::string& label)
{
    for (int i = 0; i < count; ++i)
    {
        const float d = std::abs(actual[i] - reference[i]);
        if (!(d <= tolerance))
        {
            ADD_FAILURE() << label << ": sample " << i << " is " << actual[i] << ", reference "
                          << reference[i];
            return;
        }
    }
}

} // namespace voskar::test
