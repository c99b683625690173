/*
 * Loops over the host's stream callbacks until a whole block has moved, taking a short transfer as
 * progress and an impossible count as failure. A write that fails midway leaves the earlier bytes
 * in the stream.
 */
#include "platform/clap/ClapStateStreams.h"

#include <algorithm>

namespace voskar::clap
{

bool writeWholeStream(const clap_ostream_t& stream, const void* data, size_t size)
{
    if (stream.write == nullptr || (data == nullptr && size > 0))
        return false;

    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t written = 0;
    while (written < size)
    {
        const auto n = stream.write(&stream, bytes + written, size - written);
        // 0 would repeat for ever; -1 is an error.
        if (n <= 0 || static_cast<uint64_t>(n) > size - written)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::optional<juce::MemoryBlock> readWholeStream(const clap_istream_t& stream, size_t limit)
{
    if (stream.read == nullptr)
        return std::nullopt;

    constexpr size_t chunk = 64 * 1024;
    juce::MemoryBlock result;
    size_t used = 0;
    for (;;)
    {
        // Tested before each read, so at most one chunk beyond the limit is taken in.
        if (used > limit)
            return std::nullopt;
        // Doubling keeps the copies few: 64, 128, then 256 KiB.
        if (result.getSize() < used + chunk)
            result.setSize(std::max(used + chunk, result.getSize() * 2));
        const auto n = stream.read(&stream, static_cast<uint8_t*>(result.getData()) + used, chunk);
        if (n == 0)
            break;
        if (n < 0 || static_cast<uint64_t>(n) > chunk)
            return std::nullopt;
        used += static_cast<size_t>(n);
    }
    if (used > limit)
        return std::nullopt;
    // Cuts the spare room off; an empty stream gives an empty block, not none.
    result.setSize(used);
    return result;
}

} // namespace voskar::clap
