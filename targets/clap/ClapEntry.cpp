// The one symbol the CLAP module exports.

#include "platform/clap/PluginFactory.h"

extern "C"
{

    // Exported through its declaration in the CLAP headers.
    const clap_plugin_entry_t clap_entry = {
        voskar::clap::pluginClapVersion,
        voskar::clap::entryInit,
        voskar::clap::entryDeinit,
        voskar::clap::entryFactory,
    };
}
