#pragma once

#include "engine/HeldNotes.h"
#include "engine/PatternBank.h"
#include "engine/SequencerSettings.h"
#include "engine/SequencerState.h"
#include "engine/StepScheduler.h"

#include <algorithm>
#include <vector>

namespace voskar
{

// A sequencer event at its sample since the sequence started.
struct TimedEvent
{
    int64_t sample = 0;
    SequencerEvent event;
};

// Drives the scheduler block by block over a running sample count, as the audio callback does,
// and keeps every event it made.
struct SequencerRun
{
    PatternBankData bank = defaultPatternBank();
    SequencerSettings settings;
    SequencerState state;
    HeldNotes held;
    bool arpeggiatorList = false;
    double samplesPerBeat = 24000.0; // 120 BPM at 48 kHz
    int64_t sample = 0;              // start of the next block
    std::vector<TimedEvent> events;
    SequencerEventQueue queue;

    const HeldNotes* heldList() const { return arpeggiatorList ? &held : nullptr; }

    // One block whose first sample sits at beat startBeat.
    void blockAt(double startBeat, int length, bool running = true)
    {
        queue.clear();
        scheduleSteps(state, bank, settings, startBeat, startBeat + length / samplesPerBeat,
                      samplesPerBeat, length, running, queue, heldList());
        keepQueue();
        sample += length;
    }

    void block(int length, bool running = true)
    {
        blockAt(static_cast<double>(sample) / samplesPerBeat, length, running);
    }

    void runUntil(int64_t end, int blockLength)
    {
        while (sample < end)
            block(static_cast<int>(std::min<int64_t>(blockLength, end - sample)));
    }

    void keepQueue();

    std::vector<TimedEvent> noteOns() const
    {
        std::vector<TimedEvent> ons;
        for (const auto& e : events)
            if (e.event.noteOn)
                ons.push_back(e);
        return ons;
    }

    // What the scheduler believes sounds: the voice must hold exactly this.
    std::vector<int> soundingNotes() const
    {
        return state.soundingNote >= 0 ? std::vector<int>{state.soundingNote} : std::vector<int>{};
    }

    int64_t samplesAt(double beat) const
    {
        return static_cast<int64_t>(beat * samplesPerBeat + 0.5);
    }
};

inline std::vector<SequencerEvent> queued(const SequencerEventQueue& queue)
{
    return {queue.events.begin(), queue.events.begin() + queue.count};
}

// The keys a voice holds after the events, pressed and released in order.
inline std::vector<int> heldByVoice(const std::vector<TimedEvent>& events)
{
    std::vector<int> keys;
    for (const auto& e : events)
    {
        const auto at = std::find(keys.begin(), keys.end(), e.event.note);
        if (at != keys.end())
            keys.erase(at);
        if (e.event.noteOn)
            keys.push_back(e.event.note);
    }
    return keys;
}

inline void SequencerRun::keepQueue()
{
    for (const auto& e : queued(queue))
        events.push_back({sample + e.sampleOffset, e});
}

} // namespace voskar
