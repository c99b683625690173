#pragma once

// The processor's parameters as a CLAP host sees them: stable identifiers, real-value ranges,
// flags, and conversions through the processor's own value texts.

#include "platform/clap/ClapApi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

namespace voskar::clap
{

// The stable CLAP identifier of a parameter: the 32-bit FNV-1a hash of its ID's UTF-8 bytes.
// A host stores it in its projects, so it must never change for an ID.
clap_id parameterClapId(const juce::String& parameterId);

class ParameterMap
{
public:
    // Takes the processor's parameters in their order; they must outlive the map.
    explicit ParameterMap(juce::AudioProcessor& processor);

    uint32_t count() const noexcept { return static_cast<uint32_t>(entries.size()); }
    bool info(uint32_t index, clap_param_info_t& out) const;

    // The position of the parameter with this identifier; no allocation, no lock.
    std::optional<uint32_t> indexOf(clap_id id) const noexcept;
    clap_id idAt(uint32_t index) const noexcept { return entries[index].id; }
    // The position of the processor's parameter with this index, if the map holds it.
    std::optional<uint32_t> indexOfProcessorIndex(int processorIndex) const noexcept;
    juce::RangedAudioParameter& parameterAt(uint32_t index) const noexcept
    {
        return *entries[index].parameter;
    }

    // Real values, in the parameter's own range.
    double realValue(uint32_t index) const noexcept;
    double realFromNormalised(uint32_t index, float normalised) const noexcept;
    // The normalised value a real value from the host stands for; none for a value that is
    // not a number. Stepped values are truncated, as CLAP defines.
    std::optional<float> normalisedFromReal(uint32_t index, double real) const noexcept;

    juce::String textForReal(uint32_t index, double real, int maximumLength) const;
    std::optional<double> realForText(uint32_t index, const juce::String& text) const;

private:
    struct Entry
    {
        clap_id id = CLAP_INVALID_ID;
        juce::RangedAudioParameter* parameter = nullptr;
        clap_param_info_flags flags = 0;
    };

    std::vector<Entry> entries;
    std::vector<std::pair<clap_id, uint32_t>> byId; // sorted by id
    std::vector<int> fromProcessorIndex;            // -1: not a ranged parameter
};

// Copies the text into a C buffer of the given capacity, cutting it at a whole UTF-8
// character when it does not fit, and always terminating it.
void copyText(const juce::String& text, char* destination, size_t capacity);

} // namespace voskar::clap
