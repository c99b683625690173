#pragma once

#include <cstddef>

namespace voskar
{

// True for a saved state the processor restores: the framework's framing around readable XML
// whose root is the processor's state. Restoring anything else changes nothing, so a host can
// be told the truth before it is handed over.
bool isRestorableState(const void* data, size_t size);

} // namespace voskar
