#pragma once

// The plug-in factory behind the CLAP entry: one descriptor, one kind of instance.

#include "platform/clap/ClapApi.h"

namespace voskar::clap
{

const clap_plugin_descriptor_t& pluginDescriptor();

// The entry's three functions.
bool CLAP_ABI entryInit(const char* pluginPath);
void CLAP_ABI entryDeinit();
const void* CLAP_ABI entryFactory(const char* factoryId);

} // namespace voskar::clap
