#pragma once

// Every part of the CLAP interface the plug-in speaks, from the system's CLAP API headers and
// the few extensions added beside them.

#include <clap/entry.h>
#include <clap/events.h>
#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/note-ports.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/thread-check.h>
#include <clap/ext/timer-support.h>
#include <clap/plugin-factory.h>
#include <clap/plugin.h>
#include <clap/process.h>
#include <clap/stream.h>

#include "platform/clap/ClapExtensions.h"

namespace voskar::clap
{

// The CLAP version the entry and the descriptor declare. CLAP 1.x is backward compatible, so
// the older headers above describe a subset of it exactly.
inline constexpr clap_version_t pluginClapVersion{1, 2, 7};

// Looks up a host extension; null when the host does not offer it.
template<typename Extension>
const Extension* hostExtension(const clap_host_t* host, const char* id)
{
    if (host == nullptr || host->get_extension == nullptr)
        return nullptr;
    return static_cast<const Extension*>(host->get_extension(host, id));
}

// The host's thread-safe requests; a host that left one out is not called.
inline void requestCallback(const clap_host_t* host)
{
    if (host != nullptr && host->request_callback != nullptr)
        host->request_callback(host);
}

inline void requestRestart(const clap_host_t* host)
{
    if (host != nullptr && host->request_restart != nullptr)
        host->request_restart(host);
}

} // namespace voskar::clap
