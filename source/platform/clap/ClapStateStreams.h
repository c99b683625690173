#pragma once

// Whole-state transfers over the host's CLAP streams, which may move fewer bytes per call than
// asked for.

#include "platform/clap/ClapApi.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace voskar::clap
{

// Writes every byte, calling the stream as often as it needs; false on a write error or a
// stream that stops taking bytes.
bool writeWholeStream(const clap_ostream_t& stream, const void* data, size_t size);

// Reads until the end of the stream; none on a read error or when the stream holds more than
// the limit.
std::optional<juce::MemoryBlock> readWholeStream(const clap_istream_t& stream, size_t limit);

} // namespace voskar::clap
