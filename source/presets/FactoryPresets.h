#pragma once

#include "presets/Preset.h"

#include <vector>

namespace voskar
{

// The built-in presets, in list order; entry 0 is "Init", the sound a fresh instance has.
std::vector<Preset> buildFactoryPresets();

} // namespace voskar
