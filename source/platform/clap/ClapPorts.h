#pragma once

// The plug-in's ports: one main audio output, stereo or (through the audio-ports-config
// extension) mono; one note input taking CLAP notes and MIDI; one note output for the
// sequencer's notes.

#include "platform/clap/ClapApi.h"

#include <optional>

namespace voskar::clap
{

enum class OutputLayout
{
    stereo,
    mono,
};

int channelCount(OutputLayout layout) noexcept;

uint32_t audioPortCount(bool isInput) noexcept;
bool audioPortInfo(uint32_t index, bool isInput, OutputLayout layout, clap_audio_port_info_t& out);

uint32_t portConfigCount() noexcept;
bool portConfigInfo(uint32_t index, clap_audio_ports_config_t& out);
std::optional<OutputLayout> layoutForConfig(clap_id configId) noexcept;

uint32_t notePortCount(bool isInput) noexcept;
bool notePortInfo(uint32_t index, bool isInput, clap_note_port_info_t& out);

} // namespace voskar::clap
