/*
 * Answers the host's questions about ports from constants, a small table and the layout it is
 * handed; nothing here keeps state. The info functions accept an index only below the matching
 * count and otherwise return false, leaving the output struct untouched. Channel count and port
 * type both come from the same OutputLayout, so a port and the configuration that selects it
 * describe the same shape. A configuration id turns back into a layout through layoutForConfig.
 */
#include "platform/clap/ClapPorts.h"

#include "platform/clap/ClapParameters.h"

#include <cstring>
#include <iterator>

namespace voskar::clap
{

namespace
{

constexpr clap_id outputPortId = 0;
constexpr clap_id notePortId = 0;

// One row per selectable layout. Ids must stay unique, because layoutForConfig returns the first
// row that matches.
struct PortConfig
{
    clap_id id;
    const char* name;
    OutputLayout layout;
};

// The first is the one a host gets without choosing.
constexpr PortConfig portConfigs[] = {
    {0, "Stereo", OutputLayout::stereo},
    {1, "Mono", OutputLayout::mono},
};

const char* portType(OutputLayout layout)
{
    return layout == OutputLayout::mono ? CLAP_PORT_MONO : CLAP_PORT_STEREO;
}

} // namespace

int channelCount(OutputLayout layout) noexcept
{
    return layout == OutputLayout::mono ? 1 : 2;
}

uint32_t audioPortCount(bool isInput) noexcept
{
    return isInput ? 0 : 1;
}

bool audioPortInfo(uint32_t index, bool isInput, OutputLayout layout, clap_audio_port_info_t& out)
{
    // The input count is 0, so every input index is refused here; for the output only index 0
    // passes.
    if (index >= audioPortCount(isInput))
        return false;
    std::memset(&out, 0, sizeof(out));
    out.id = outputPortId;
    copyText("Output", out.name, sizeof(out.name));
    out.flags = CLAP_AUDIO_PORT_IS_MAIN;
    out.channel_count = static_cast<uint32_t>(channelCount(layout));
    out.port_type = portType(layout);
    // There is no input port whose buffer the output could share.
    out.in_place_pair = CLAP_INVALID_ID;
    return true;
}

uint32_t portConfigCount() noexcept
{
    return static_cast<uint32_t>(std::size(portConfigs));
}

bool portConfigInfo(uint32_t index, clap_audio_ports_config_t& out)
{
    if (index >= portConfigCount())
        return false;
    const auto& config = portConfigs[index];
    std::memset(&out, 0, sizeof(out));
    out.id = config.id;
    copyText(config.name, out.name, sizeof(out.name));
    out.input_port_count = 0;
    out.output_port_count = 1;
    out.has_main_input = false;
    out.has_main_output = true;
    out.main_output_channel_count = static_cast<uint32_t>(channelCount(config.layout));
    out.main_output_port_type = portType(config.layout);
    return true;
}

std::optional<OutputLayout> layoutForConfig(clap_id configId) noexcept
{
    for (const auto& config : portConfigs)
        if (config.id == configId)
            return config.layout;
    // An id outside the table, such as 2, gives none rather than falling back to stereo.
    return std::nullopt;
}

uint32_t notePortCount(bool) noexcept
{
    return 1;
}

bool notePortInfo(uint32_t index, bool isInput, clap_note_port_info_t& out)
{
    if (index >= notePortCount(isInput))
        return false;
    std::memset(&out, 0, sizeof(out));
    out.id = notePortId;
    out.supported_dialects = CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
    // Input: pitch bend, the modulation wheel and learnt controllers only come as MIDI.
    out.preferred_dialect = isInput ? CLAP_NOTE_DIALECT_MIDI : CLAP_NOTE_DIALECT_CLAP;
    copyText(isInput ? "Notes In" : "Notes Out", out.name, sizeof(out.name));
    return true;
}

} // namespace voskar::clap
