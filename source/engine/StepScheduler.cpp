#include "engine/StepScheduler.h"

#include "engine/PatternBank.h"
#include "engine/SequencerSettings.h"
#include "engine/SequencerState.h"
#include "engine/SongStep.h"
#include "engine/StepDirection.h"
#include "engine/StepEvaluation.h"
#include "engine/StepTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voskar
{

namespace
{

using Knobs = std::array<uint8_t, 6>;

int64_t floorMod(int64_t a, int64_t n) noexcept
{
    const int64_t r = a % n;
    return r < 0 ? r + n : r;
}

// One pass over samples [from, to) of a block.
struct Window
{
    SequencerState& state;
    const PatternBankData& bank;
    const SequencerSettings& settings;
    const SequencerBlock& block;
    int from;
    int to;
    SequencerEventQueue& queue;
    const HeldNotes* held;

    double position(double beat) const noexcept
    {
        return (beat - block.startBeat) * block.samplesPerBeat;
    }
    double beatAt(int sample) const noexcept
    {
        return block.startBeat +
               (block.endBeat - block.startBeat) * sample / static_cast<double>(block.length);
    }
    bool contains(double p) const noexcept { return p >= from - 0.5 && p < to - 0.5; }
    bool beforeEnd(double p) const noexcept { return p < to - 0.5; }
    int offsetAt(double p) const noexcept
    {
        return static_cast<int>(std::clamp(std::floor(p + 0.5), static_cast<double>(from),
                                           static_cast<double>(to - 1)));
    }

    void noteOff(int offset, int note) noexcept
    {
        SequencerEvent e;
        e.sampleOffset = offset;
        e.noteOn = false;
        e.note = note;
        e.step = state.step;
        queue.push(e);
    }

    // Queues a note-on only while the queue keeps room for the note-offs still owed after it
    // (its own, and in a glide the old note's), so that a full queue never swallows a note-off.
    bool noteOn(int offset, int note, bool dose, bool slide, bool vibrato, const Knobs& knobs,
                int offsOwedAfter) noexcept
    {
        if (SequencerEventQueue::capacity - queue.count < 1 + offsOwedAfter)
            return false;
        SequencerEvent e;
        e.sampleOffset = offset;
        e.noteOn = true;
        e.note = note;
        e.dose = dose;
        e.slide = slide;
        e.vibrato = vibrato;
        e.step = state.step;
        e.knobValue = knobs;
        return queue.push(e);
    }
};

void playRepeat(Window& w, double p) noexcept
{
    SequencerState& st = w.state;
    const int o = w.offsetAt(p);
    if (st.soundingNote >= 0)
        w.noteOff(o, st.soundingNote);
    if (!w.noteOn(o, st.ratchetNote, st.ratchetDose, false, st.ratchetVibrato, st.ratchetKnobs, 1))
    {
        st.soundingNote = -1;
        st.pendingOffBeat = -1.0;
        st.ratchetsLeft = 0;
        return;
    }
    st.soundingNote = st.ratchetNote;
    st.pendingOffBeat = st.ratchetNextBeat + st.ratchetGateBeats;
    st.ratchetNextBeat += st.ratchetInterval;
    st.ratchetsLeft -= 1;
}

// Emits the planned note-off and ratchet repeats that fall before beat and inside the window,
// earliest first (a note-off before a repeat at the same beat). A note-off whose time already
// lies before the window (the transport jumped ahead) goes out at the window's first sample;
// repeats more than a sample late are dropped rather than played in a burst.
void flushPendingNotes(Window& w, double beat) noexcept
{
    SequencerState& st = w.state;
    for (;;)
    {
        const double offPos = w.position(st.pendingOffBeat);
        const bool offDue =
            st.pendingOffBeat >= 0.0 && beat >= st.pendingOffBeat && w.beforeEnd(offPos);

        const double repeatPos = w.position(st.ratchetNextBeat);
        bool repeatDue = st.ratchetsLeft > 0 && beat > st.ratchetNextBeat && w.beforeEnd(repeatPos);
        if (repeatDue && repeatPos < w.from - 1.5)
        {
            st.ratchetsLeft = 0;
            repeatDue = false;
        }

        if (!offDue && !repeatDue)
            return;
        if (offDue && (!repeatDue || st.pendingOffBeat <= st.ratchetNextBeat))
        {
            if (st.soundingNote >= 0)
                w.noteOff(w.offsetAt(offPos), st.soundingNote);
            st.soundingNote = -1;
            st.pendingOffBeat = -1.0;
        }
        else
        {
            playRepeat(w, repeatPos);
        }
    }
}

// The counter a step plays after half time and the performance loop; false when half time
// skips this counter.
bool effectiveCounter(SequencerState& st, const SequencerSettings& s, int64_t counter,
                      int64_t& played, int64_t& stride) noexcept
{
    stride = 1;
    played = counter;
    if (s.halfTime)
    {
        if (st.halfAnchor < 0)
            st.halfAnchor = counter;
        const int64_t distance = counter - st.halfAnchor;
        if (floorMod(distance, 2) != 0)
            return false;
        stride = 2;
        played = st.halfAnchor + distance / 2;
    }
    else
    {
        st.halfAnchor = -1;
    }

    if (s.loopSteps > 0)
    {
        const int64_t k = s.loopSteps;
        // The loop catches the group of k steps that holds the step that was playing.
        if (st.loopStart < 0)
            st.loopStart = std::max<int64_t>(0, (played - 1) - floorMod(played - 1, k));
        played = st.loopStart + floorMod(played - st.loopStart, k);
    }
    else
    {
        st.loopStart = -1;
    }
    return true;
}

void switchPattern(Window& w, int64_t counter, double t, int64_t played) noexcept
{
    SequencerState& st = w.state;
    const SequencerSettings& s = w.settings;
    if (s.songMode && w.bank.songLength > 0)
    {
        st.pattern = resolveSongStep(st, w.bank, s, played).pattern;
        return;
    }
    if (s.requestedPattern == st.pattern)
        return;
    const int current = std::clamp(st.pattern, 0, patternsPerBank - 1);
    bool now = false;
    switch (s.switchBoundary)
    {
    case 0:
        now = std::abs(std::fmod(t, s.barBeats)) < 1e-9;
        break;
    case 1: // counted from the sequence's start, not from the last switch
        now = counter % std::max(w.bank.patterns[current].length, 1) == 0;
        break;
    case 2:
        now = true;
        break;
    default:
        break;
    }
    if (now)
        st.pattern = std::clamp(s.requestedPattern, 0, patternsPerBank - 1);
}

void playStep(Window& w, int64_t counter, double t, double p) noexcept
{
    SequencerState& st = w.state;
    const SequencerSettings& s = w.settings;

    st.lastScheduled = counter;
    int64_t m = 0;
    int64_t stride = 1;
    if (!effectiveCounter(st, s, counter, m, stride))
        return; // a counter half time skips leaves the repeats of the step before running
    st.ratchetsLeft = 0;

    switchPattern(w, counter, t, m);

    const StepResult cur = evaluateStepAt(st, w.bank, s, w.held, m);
    const StepResult prev = evaluateStepAt(st, w.bank, s, w.held, m - 1);
    const StepResult next = evaluateStepAt(st, w.bank, s, w.held, m + 1);

    const SongStep at = resolveSongStep(st, w.bank, s, m);
    const Pattern& pattern = w.bank.patterns[at.pattern];
    st.step = rowPosition(pattern, gateRow, cycleCounter(pattern, at.counter), s.direction);

    Knobs knobs{};
    const Step& gateStep = pattern.steps[std::clamp(st.step, 0, stepsPerPattern - 1)];
    for (int j = 0; j < knobLockSlots; ++j)
    {
        const int id = pattern.knobLockSlot[j];
        if (id >= 1 && id <= 5 && gateStep.knobValue[j] != 0)
            knobs[static_cast<size_t>(id)] = gateStep.knobValue[j];
    }

    const int o = w.offsetAt(p);
    if (!cur.gate)
    {
        if (st.soundingNote >= 0)
            w.noteOff(o, st.soundingNote);
        st.pendingOffBeat = -1.0;
        st.soundingNote = -1;
        return;
    }

    // A tie continues whatever sounds, even at another pitch.
    const bool tied = cur.tie && st.soundingNote >= 0;
    bool legato = false;
    if (!tied)
    {
        const int old = st.soundingNote;
        legato = old >= 0 && prev.slide;
        if (legato)
        {
            // A glide: the new note arrives while the old one is held, then the old one goes.
            const bool played =
                w.noteOn(o, cur.note, cur.dose, true, cur.vibrato, knobs, old != cur.note ? 2 : 1);
            if (old != cur.note)
                w.noteOff(o, old);
            st.soundingNote = (played || old == cur.note) ? cur.note : -1;
        }
        else
        {
            // A new attack. A note can still be on here (swing and a long gate); it must end
            // before the new one starts, or the voice would take the overlap as a glide.
            if (old >= 0)
                w.noteOff(o, old);
            st.soundingNote =
                w.noteOn(o, cur.note, cur.dose, false, cur.vibrato, knobs, 1) ? cur.note : -1;
        }
    }
    if (st.soundingNote < 0)
    {
        st.pendingOffBeat = -1.0; // the queue was full: this note did not start
        return;
    }

    const bool hold = cur.slide || (next.tie && next.gate);
    const double tNext = stepTime(counter + stride, s);
    const double base = s.swingGate ? tNext - t : static_cast<double>(stride) * s.stepBeats;
    st.pendingOffBeat = hold ? -1.0 : t + base * std::clamp(s.gate, 0.05, 1.0);
    if (s.groove > 0 && st.pendingOffBeat > tNext)
        st.pendingOffBeat = std::max(tNext - 1e-6, t);

    if (cur.ratchet >= 2 && !tied && !legato && !hold)
    {
        const double interval = (tNext - t) / cur.ratchet;
        st.ratchetsLeft = cur.ratchet - 1;
        st.ratchetNote = st.soundingNote;
        st.ratchetDose = cur.dose;
        st.ratchetVibrato = cur.vibrato;
        st.ratchetKnobs = knobs;
        st.ratchetInterval = interval;
        st.ratchetGateBeats = 0.6 * interval;
        st.ratchetNextBeat = t + interval;
        st.pendingOffBeat = t + 0.6 * interval;
    }

    flushPendingNotes(w, tNext);
}

} // namespace

void scheduleStepWindow(SequencerState& state, const PatternBankData& bank,
                        const SequencerSettings& settings, const SequencerBlock& block,
                        int fromSample, int toSample, SequencerEventQueue& queue,
                        const HeldNotes* held) noexcept
{
    fromSample = std::max(fromSample, 0);
    toSample = std::min(toSample, block.length);
    if (fromSample >= toSample || !(settings.stepBeats > 0.0) || !(block.samplesPerBeat > 0.0))
        return;

    Window w{state, bank, settings, block, fromSample, toSample, queue, held};
    const double first = std::floor(w.beatAt(fromSample) / settings.stepBeats) - 1.0;
    const double last = std::ceil(w.beatAt(toSample) / settings.stepBeats) + 1.0;
    constexpr double counterLimit = 1.0e15; // far beyond any song, safely inside int64
    if (!(std::abs(first) < counterLimit) || !(std::abs(last) < counterLimit))
        return;
    const auto firstCounter = static_cast<int64_t>(first);
    const auto lastCounter = static_cast<int64_t>(last);

    // While the transport runs forward at one rate the windows follow each other and the
    // counters only grow. A window that starts before the last one ended means the host moved
    // back (a loop of any length, a relocation); a last scheduled counter beyond this window
    // means the step length grew. Either way the line starts afresh here instead of waiting,
    // silent, for the old counter. Half a sample of slack absorbs a host's rounding.
    const double windowStart = w.beatAt(fromSample);
    const bool movedBack = windowStart < state.windowEndBeat - 0.5 / block.samplesPerBeat;
    if (movedBack || state.lastScheduled > lastCounter)
    {
        if (state.soundingNote >= 0)
            w.noteOff(fromSample, state.soundingNote);
        resetSequencerState(state);
    }

    for (int64_t s = firstCounter; s <= lastCounter; ++s)
    {
        const double t = stepTime(s, settings);
        flushPendingNotes(w, t);
        if (s < 0 || s <= state.lastScheduled)
            continue;
        const double p = w.position(t);
        if (w.contains(p))
            playStep(w, s, t, p);
    }
    flushPendingNotes(w, std::numeric_limits<double>::max());
    state.windowEndBeat = w.beatAt(toSample);
}

void scheduleSteps(SequencerState& state, const PatternBankData& bank,
                   const SequencerSettings& settings, double startBeat, double endBeat,
                   double samplesPerBeat, int blockLength, bool running, SequencerEventQueue& queue,
                   const HeldNotes* held) noexcept
{
    if (blockLength <= 0)
        return; // an empty block changes nothing; a due note-off waits for the next one
    if (!running)
    {
        if (state.soundingNote >= 0)
        {
            SequencerEvent off;
            off.note = state.soundingNote;
            off.step = state.step;
            queue.push(off);
        }
        state.step = -1;
        state.soundingNote = -1;
        state.pendingOffBeat = -1.0;
        state.lastScheduled = noStepScheduled;
        state.windowEndBeat = noWindowEnd;
        state.ratchetsLeft = 0; // half time and the loop keep their anchors
        return;
    }
    const SequencerBlock block{startBeat, endBeat, samplesPerBeat, blockLength};
    scheduleStepWindow(state, bank, settings, block, 0, blockLength, queue, held);
}

} // namespace voskar
