#pragma once

// One built deliverable, loaded the way a host loads it, behind one small interface so that
// the validation runs the same cases through the VST3 and the CLAP plug-in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voskar::validation
{

struct MidiEvent
{
    int offset = 0;
    uint8_t bytes[3] = {0, 0, 0};
};

struct Transport
{
    bool playing = false;
    bool looping = false;
    double tempo = 120.0;
    double beat = 0.0; // quarter notes since the song's start
    double loopStart = 0.0, loopEnd = 16.0;
    int64_t sample = 0;
};

struct ParameterInfo
{
    std::string id, name;
    bool automatable = true;
};

class HostedPlugin
{
public:
    virtual ~HostedPlugin() = default;

    virtual const char* format() const = 0;
    // The plug-in module's file, where the real-time watch finds the product's frames.
    virtual std::string moduleFile() const = 0;

    // Host's main thread.
    virtual bool prepare(double sampleRate, int maxBlock) = 0;
    virtual void release() = 0;
    virtual const std::vector<ParameterInfo>& parameters() const = 0;
    virtual double normalisedValue(int index) = 0;
    virtual std::vector<uint8_t> saveState() = 0;
    virtual bool loadState(const std::vector<uint8_t>& bytes) = 0;
    // The plug-in's own state block (what its processor saves), wrapped as the format's host
    // keeps it.
    virtual bool loadProcessorState(const std::vector<uint8_t>& bytes) { return loadState(bytes); }
    // Serves the plug-in's main-thread work (timers, callbacks, restart requests).
    virtual void idle() = 0;
    // Open then close the editor, with audio running on another thread meanwhile.
    virtual bool openEditor() = 0;
    virtual void closeEditor() = 0;
    // Timers the plug-in holds with the host, where the format lets a host see them (or -1).
    virtual int hostTimers() const { return -1; }

    // Audio: the parameter changes are delivered with the next block, normalised (0..1 is
    // the legal range; anything else is what a careless host might send).
    virtual void setParameter(int index, double normalised) = 0;
    // Renders frames of stereo output into left/right; MIDI the plug-in sent comes back in
    // midiOut. The watch is marked around the plug-in's own process call only.
    virtual bool process(int frames, const std::vector<MidiEvent>& midi, const Transport& transport,
                         std::vector<float>& left, std::vector<float>& right,
                         std::vector<MidiEvent>& midiOut) = 0;
};

std::unique_ptr<HostedPlugin> loadVst3();
std::unique_ptr<HostedPlugin> loadClap();

} // namespace voskar::validation
