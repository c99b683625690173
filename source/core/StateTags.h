#pragma once

namespace voskar
{

// Root of the processor's saved state.
inline constexpr const char* stateTag = "VOSKAR_STATE";
// The preset manager's element inside that state, and the root of a preset file.
inline constexpr const char* presetTag = "VOSKAR_PRESET";
inline constexpr const char* presetExtension = ".vskpreset";

} // namespace voskar
