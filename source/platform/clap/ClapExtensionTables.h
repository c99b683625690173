#pragma once

// The C function tables a CLAP host calls: the plug-in's own and those of its extensions,
// each forwarding to the ClapPlugin behind plugin_data.

#include "platform/clap/ClapApi.h"

namespace voskar::clap
{

// The clap_plugin functions; desc and plugin_data are left for the instance to fill.
const clap_plugin_t& pluginFunctions();

// The extension with this id, or null.
const void* extensionTable(const char* id);

} // namespace voskar::clap
