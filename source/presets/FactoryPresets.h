#pragma once

#include "presets/Preset.h"

#include <vector>

namespace voskar
{

// The built-in presets in catalogue order, each ending its values with its output trim;
// entry 0 is "Init", the sound a fresh instance has. The library is built once per process
// and every call hands out a copy that shares its extra elements.
std::vector<Preset> buildFactoryPresets();

// Builds the library anew (what the first call of buildFactoryPresets does).
std::vector<Preset> makeFactoryPresets();

} // namespace voskar
