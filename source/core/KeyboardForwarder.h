#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

namespace voskar
{

// Notes played on the on-screen keyboard, the computer keys and previews reach the framework's
// keyboard state on the message thread. Reading that state from the audio thread would take its
// lock; instead each key is forwarded as it happens into the interface's lock-free MIDI queue.
class KeyboardForwarder : public juce::MidiKeyboardState::Listener
{
public:
    explicit KeyboardForwarder(std::function<void(const juce::MidiMessage&)> sendToAudio)
        : send(std::move(sendToAudio))
    {
    }

    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        if (!showingOnly)
            send(juce::MidiMessage::noteOn(channel, note, velocity));
    }

    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        if (!showingOnly)
            send(juce::MidiMessage::noteOff(channel, note, velocity));
    }

    // Message thread: set while the state is given notes that already sounded (the host's), so
    // that they are shown and not played a second time.
    bool showingOnly = false;

private:
    std::function<void(const juce::MidiMessage&)> send;
};

} // namespace voskar
