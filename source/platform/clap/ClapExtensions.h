#pragma once

// The CLAP 1.x extensions this plug-in offers that the system's copy of the CLAP API headers
// does not carry: tail, posix-fd-support and audio-ports-config. Declared from the CLAP
// documentation with the official names and layouts, so that a later copy of the headers that
// does carry them takes their place unchanged.

#include <clap/ext/audio-ports.h>
#include <clap/plugin.h>
#include <clap/string-sizes.h>

#if __has_include(<clap/ext/tail.h>)
#include <clap/ext/tail.h>
#else
static CLAP_CONSTEXPR const char CLAP_EXT_TAIL[] = "clap.tail";

extern "C"
{

    typedef struct clap_plugin_tail
    {
        // Tail length in samples; INT32_MAX or more means an endless tail.
        // [main-thread, audio-thread]
        uint32_t(CLAP_ABI* get)(const clap_plugin_t* plugin);
    } clap_plugin_tail_t;

    typedef struct clap_host_tail
    {
        // [audio-thread]
        void(CLAP_ABI* changed)(const clap_host_t* host);
    } clap_host_tail_t;
}
#endif

#if __has_include(<clap/ext/posix-fd-support.h>)
#include <clap/ext/posix-fd-support.h>
#else
static CLAP_CONSTEXPR const char CLAP_EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";

extern "C"
{

    enum
    {
        CLAP_POSIX_FD_READ = 1 << 0,
        CLAP_POSIX_FD_WRITE = 1 << 1,
        CLAP_POSIX_FD_ERROR = 1 << 2,
    };
    typedef uint32_t clap_posix_fd_flags_t;

    typedef struct clap_plugin_posix_fd_support
    {
        // Level-triggered. [main-thread]
        void(CLAP_ABI* on_fd)(const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
    } clap_plugin_posix_fd_support_t;

    typedef struct clap_host_posix_fd_support
    {
        // Each returns true on success. [main-thread]
        bool(CLAP_ABI* register_fd)(const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
        bool(CLAP_ABI* modify_fd)(const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
        bool(CLAP_ABI* unregister_fd)(const clap_host_t* host, int fd);
    } clap_host_posix_fd_support_t;
}
#endif

#if __has_include(<clap/ext/audio-ports-config.h>)
#include <clap/ext/audio-ports-config.h>
#else
static CLAP_CONSTEXPR const char CLAP_EXT_AUDIO_PORTS_CONFIG[] = "clap.audio-ports-config";

extern "C"
{

    typedef struct clap_audio_ports_config
    {
        clap_id id;
        char name[CLAP_NAME_SIZE];

        uint32_t input_port_count;
        uint32_t output_port_count;

        bool has_main_input;
        uint32_t main_input_channel_count;
        const char* main_input_port_type;

        bool has_main_output;
        uint32_t main_output_channel_count;
        const char* main_output_port_type;
    } clap_audio_ports_config_t;

    typedef struct clap_plugin_audio_ports_config
    {
        // [main-thread]
        uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin);
        // [main-thread]
        bool(CLAP_ABI* get)(const clap_plugin_t* plugin, uint32_t index,
                            clap_audio_ports_config_t* config);
        // [main-thread & plugin-deactivated]
        bool(CLAP_ABI* select)(const clap_plugin_t* plugin, clap_id config_id);
    } clap_plugin_audio_ports_config_t;

    typedef struct clap_host_audio_ports_config
    {
        // [main-thread]
        void(CLAP_ABI* rescan)(const clap_host_t* host);
    } clap_host_audio_ports_config_t;
}
#endif
