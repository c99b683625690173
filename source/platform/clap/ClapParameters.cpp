/*
 * Builds a table of the processor's ranged parameters and answers the host's questions about them
 * in real values, while the processor works in 0 to 1. The constructor fills three vectors once:
 * the entries, a list sorted by identifier for lookups, and a map from processor index to entry.
 * The methods then just read them. Text conversions go through the same real-to-normalised steps
 * as plain values, so what is shown matches what would be applied.
 */
#include "platform/clap/ClapParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voskar::clap
{

namespace
{

bool isStepped(const juce::RangedAudioParameter& parameter)
{
    return dynamic_cast<const juce::AudioParameterInt*>(&parameter) != nullptr ||
           dynamic_cast<const juce::AudioParameterChoice*>(&parameter) != nullptr ||
           dynamic_cast<const juce::AudioParameterBool*>(&parameter) != nullptr;
}

// An optional sign, then a digit or a decimal point and a digit.
bool startsWithNumber(const juce::String& text)
{
    // The text ends in a zero, so stepping past a sign or a point stays inside it: "-.5" passes,
    // "+" and "C" do not. Leading spaces fail, which is why realForText trims first.
    auto p = text.getCharPointer();
    if (*p == '+' || *p == '-')
        ++p;
    if (*p == '.')
        ++p;
    return *p >= '0' && *p <= '9';
}

} // namespace

clap_id parameterClapId(const juce::String& parameterId)
{
    uint32_t hash = 2166136261u;
    for (auto* c = parameterId.toRawUTF8(); *c != 0; ++c)
    {
        // The XOR has to come before the multiplication, and the product wraps at 32 bits. Without
        // the cast, a byte above 127 could be sign-extended where char is signed and change the
        // upper bits of the hash.
        hash ^= static_cast<uint8_t>(*c);
        hash *= 16777619u;
    }
    return hash;
}

void copyText(const juce::String& text, char* destination, size_t capacity)
{
    if (destination == nullptr || capacity == 0)
        return;

    const char* utf8 = text.toRawUTF8();
    size_t length = std::strlen(utf8);
    if (length >= capacity)
    {
        // One byte is kept for the terminator, and utf8[length] is now the first byte dropped. For
        // the bytes 61 C3 A9 and a capacity of 3, length starts at 2, sees the continuation byte
        // A9 and steps back to 1, leaving just the "a".
        length = capacity - 1;
        // Step back over continuation bytes so that no character is cut in half.
        while (length > 0 && (static_cast<uint8_t>(utf8[length]) & 0xc0) == 0x80)
            --length;
    }
    std::memcpy(destination, utf8, length);
    destination[length] = 0;
}

ParameterMap::ParameterMap(juce::AudioProcessor& processor)
{
    const auto* bypass = processor.getBypassParameter();
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p);
        // One element is added for every processor parameter, skipped ones included, so the
        // positions keep matching the processor's indexes: ranged, other, ranged gives 0, -1, 1.
        fromProcessorIndex.push_back(ranged != nullptr ? static_cast<int>(entries.size()) : -1);
        if (ranged == nullptr)
            continue;

        Entry e;
        e.id = parameterClapId(ranged->getParameterID());
        e.parameter = ranged;
        if (ranged->isAutomatable())
            e.flags |= CLAP_PARAM_IS_AUTOMATABLE;
        if (isStepped(*ranged))
            e.flags |= CLAP_PARAM_IS_STEPPED;
        if (ranged == bypass)
            e.flags |= CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_STEPPED;
        // The size before the push is the index the entry is about to get, so this line must stay
        // ahead of it.
        byId.emplace_back(e.id, static_cast<uint32_t>(entries.size()));
        entries.push_back(e);
    }
    // indexOf searches by halving and depends on this order.
    std::sort(byId.begin(), byId.end());
    // Two IDs with one hash would make one of them unreachable for the host.
    jassert(std::adjacent_find(byId.begin(), byId.end(),
                               [](auto& a, auto& b) { return a.first == b.first; }) == byId.end());
}

bool ParameterMap::info(uint32_t index, clap_param_info_t& out) const
{
    if (index >= count())
        return false;

    const auto& e = entries[index];
    const auto& range = e.parameter->getNormalisableRange();
    // Clears the whole structure, so the bytes behind the name's terminator are zero too.
    std::memset(&out, 0, sizeof(out));
    out.id = e.id;
    out.flags = e.flags;
    out.cookie = nullptr;
    // getName limits characters while copyText limits bytes; a name with accented letters can pass
    // the first and still need the second.
    copyText(e.parameter->getName(CLAP_NAME_SIZE - 1), out.name, sizeof(out.name));
    out.module[0] = 0;
    out.min_value = range.start;
    out.max_value = range.end;
    out.default_value = realFromNormalised(index, e.parameter->getDefaultValue());
    return true;
}

std::optional<uint32_t> ParameterMap::indexOf(clap_id id) const noexcept
{
    // Finds the first identifier not below the wanted one, which may be a neighbour, hence the
    // comparison afterwards.
    const auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                     [](const auto& entry, clap_id v) { return entry.first < v; });
    if (it == byId.end() || it->first != id)
        return std::nullopt;
    return it->second;
}

std::optional<uint32_t> ParameterMap::indexOfProcessorIndex(int processorIndex) const noexcept
{
    if (processorIndex < 0 || processorIndex >= static_cast<int>(fromProcessorIndex.size()) ||
        fromProcessorIndex[static_cast<size_t>(processorIndex)] < 0)
        return std::nullopt;
    return static_cast<uint32_t>(fromProcessorIndex[static_cast<size_t>(processorIndex)]);
}

// Unlike info, this and the conversions below do not check the index; it must be below count().
double ParameterMap::realValue(uint32_t index) const noexcept
{
    return realFromNormalised(index, entries[index].parameter->getValue());
}

double ParameterMap::realFromNormalised(uint32_t index, float normalised) const noexcept
{
    return entries[index].parameter->convertFrom0to1(normalised);
}

std::optional<float> ParameterMap::normalisedFromReal(uint32_t index, double real) const noexcept
{
    if (!std::isfinite(real))
        return std::nullopt;

    const auto& e = entries[index];
    const auto& range = e.parameter->getNormalisableRange();
    // Truncation precedes clamping: in a stepped range of 0 to 3, 2.9 becomes 2, and 7.2 becomes 7
    // and then 3. A value outside the range moves to the nearer end rather than being refused.
    if ((e.flags & CLAP_PARAM_IS_STEPPED) != 0)
        real = std::trunc(real);
    const auto clamped = juce::jlimit(range.start, range.end, static_cast<float>(real));
    return e.parameter->convertTo0to1(clamped);
}

juce::String ParameterMap::textForReal(uint32_t index, double real, int maximumLength) const
{
    // Shows the value as the parameter would take it, after truncation and clamping; infinity or
    // NaN gives an empty text.
    const auto normalised = normalisedFromReal(index, real);
    if (!normalised)
        return {};
    return entries[index].parameter->getText(*normalised, maximumLength);
}

std::optional<double> ParameterMap::realForText(uint32_t index, const juce::String& text) const
{
    const auto typed = text.trim();
    if (typed.isEmpty())
        return std::nullopt;

    // The processor's own reading takes any text (a word becomes the lowest value), so a text
    // counts as a value only when it is a number or reads back as itself: a choice's name, a
    // "C" for centre.
    const auto& parameter = *entries[index].parameter;
    const float normalised = parameter.getValueForText(typed);
    if (!std::isfinite(normalised))
        return std::nullopt;
    // A choice's name may itself begin with a digit, so for choices a leading number proves
    // nothing and the text must read back as itself, ignoring case.
    const bool isChoice = dynamic_cast<const juce::AudioParameterChoice*>(&parameter) != nullptr;
    if (!(startsWithNumber(typed) && !isChoice) &&
        !parameter.getText(normalised, 1024).trim().equalsIgnoreCase(typed))
        return std::nullopt;
    return realFromNormalised(index, normalised);
}

} // namespace voskar::clap
