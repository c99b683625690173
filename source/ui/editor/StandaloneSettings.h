#pragma once

// What the source bar needs of the standalone program's holder: a small store for its own
// settings (next to the framework's device setup in the program's settings file), the open
// audio device, the audio settings dialog and the one MIDI input that plays the instrument.
// The plug-ins have no holder: the store then keeps values for the run only, the device text is
// empty and the rest does nothing. Message thread only.

#include <juce_audio_devices/juce_audio_devices.h>

namespace voskar
{

// A key without a value (or written as an empty var) reads as the default.
juce::var readStandaloneSetting(const juce::String& key, const juce::var& defaultValue);
void writeStandaloneSetting(const juce::String& key, const juce::var& value);

// The first available MIDI input (in the system's order) the holder has enabled; empty without
// a holder or when none is.
juce::String currentMidiInputId();
// Enables exactly that input (none for an empty identifier) and saves the device state.
void selectMidiInput(const juce::String& identifier);
// Empty without a holder; a hint when no device is open; else the device and its figures.
juce::String audioDeviceText();
void openAudioSettings();

// "Name  -  48.0 kHz  -  480 samples".
juce::String describeAudioDevice(const juce::String& name, double sampleRate, int bufferSize);

// The MIDI input box's contents: "No MIDI input" as id 1, device j as id j + 2.
struct MidiInputChoice
{
    // Whether the box must be filled again: another list of devices, or an empty box.
    static bool needsRefill(const juce::StringArray& shownIds,
                            const juce::Array<juce::MidiDeviceInfo>& devices, int itemsInBox);
    // The id to select for the current input: 1 when it is empty or not in the list.
    static int idFor(const juce::String& currentId,
                     const juce::Array<juce::MidiDeviceInfo>& devices);
    // The device identifier behind an id: empty for "No MIDI input" or an id out of range.
    static juce::String identifierFor(int id, const juce::StringArray& shownIds);
};

// How the source bar reaches the devices; tests give their own.
struct StandaloneDevices
{
    std::function<juce::Array<juce::MidiDeviceInfo>()> midiInputs = [] {
        return juce::MidiInput::getAvailableDevices();
    };
    std::function<juce::String()> currentMidiInput = [] { return currentMidiInputId(); };
    std::function<void(const juce::String&)> chooseMidiInput = [](const juce::String& id) {
        selectMidiInput(id);
    };
    std::function<juce::String()> deviceText = [] { return audioDeviceText(); };
    std::function<void()> showAudioSettings = [] { openAudioSettings(); };
};

} // namespace voskar
