#pragma once

// The kind of host window the editor embeds into on this platform, and its handle in the
// framework's terms (what Component::addToDesktop takes as the native parent).

#include "platform/clap/ClapApi.h"

#include <cstdint>

namespace voskar::clap
{

#if defined(_WIN32)
inline constexpr const char* nativeWindowApi = CLAP_WINDOW_API_WIN32;

inline void* nativeWindowHandle(const clap_window_t& window)
{
    return window.win32;
}
#else
inline constexpr const char* nativeWindowApi = CLAP_WINDOW_API_X11;

inline void* nativeWindowHandle(const clap_window_t& window)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window.x11));
}
#endif

} // namespace voskar::clap
