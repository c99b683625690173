/*
 * Runs the step scheduler block by block, mostly through SequencerRun, and checks the timed
 * note-ons and note-offs it queues. The state carried between blocks (last scheduled counter,
 * sounding note, planned end, ratchet repeats, anchors of held buttons) has to make the result
 * independent of how time is cut into blocks. The order of events on one sample matters: a
 * note-off before a note-on gives a fresh attack, the reverse order a glide. Several tests end
 * with a stopped block and expect that no voice still holds a note.
 */
#include "SequencerRun.h"

#include "engine/PatternBankSlot.h"
#include "engine/StepDirection.h"
#include "engine/StepEvaluation.h"
#include "engine/StepTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace voskar
{
namespace
{

// The part of an event that the order-sensitive tests compare. Equality skips slide for note-offs,
// so an expected list may write either value there.
struct Note
{
    bool on;
    int note;
    bool slide;
    bool operator==(const Note& o) const
    {
        return on == o.on && note == o.note && (!on || slide == o.slide);
    }
};

std::ostream& operator<<(std::ostream& os, const Note& n)
{
    return os << (n.on ? "on " : "off ") << n.note << (n.on && n.slide ? " slide" : "");
}

// Keeps the queue's order, since tests tell a glide from a new attack by which of two events on
// one sample comes first.
std::vector<Note> notesAt(const std::vector<TimedEvent>& events, int64_t sample)
{
    std::vector<Note> notes;
    for (const auto& e : events)
        if (e.sample == sample)
            notes.push_back({e.event.noteOn, e.event.note, e.event.slide});
    return notes;
}

// Pattern 1 plays note 36 + i on step i, every step gated.
void rampPattern(Pattern& p, int length = 16)
{
    resetSteps(p);
    p.length = length;
    // Semitone and octave together make the note 36 + i: step 14 becomes octave 1, semitone 2,
    // note 50. The cap at two octaves keeps this true through step 35.
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        p.steps[i].semitone = static_cast<uint8_t>(i % 12);
        p.steps[i].octave = static_cast<int8_t>(std::min(i / 12, 2));
    }
}

TEST(StepScheduler, DefaultPatternStartsOnExactSamplesWhateverTheBlockSize)
{
    const PatternBankData bank = defaultPatternBank();
    const Pattern& line = bank.patterns[0];
    const int64_t stepSamples = 6000; // a sixteenth at 120 BPM and 48 kHz

    std::vector<TimedEvent> reference;
    for (const int blockLength : {64, 441, 512, 4096, 6000, 8192})
    {
        SequencerRun run;
        run.runUntil(32 * stepSamples, blockLength);

        std::vector<std::pair<int64_t, int>> expected;
        for (int i = 0; i < 32; ++i)
        {
            const Step& s = line.steps[i % 16];
            // Every gated step that does not continue the note before starts a note.
            if ((s.flags & stepGate) != 0 && (s.flags & stepTie) == 0)
                expected.push_back({i * stepSamples, 36 + 12 * s.octave + s.semitone});
        }
        std::vector<std::pair<int64_t, int>> played;
        for (const auto& e : run.noteOns())
            played.push_back({e.sample, e.event.note});
        EXPECT_EQ(played, expected) << blockLength;

        // The first block length supplies the reference list, note-offs included; every later
        // length has to reproduce it event by event.
        if (reference.empty())
            reference = run.events;
        ASSERT_EQ(run.events.size(), reference.size()) << blockLength;
        for (size_t i = 0; i < reference.size(); ++i)
        {
            EXPECT_EQ(run.events[i].sample, reference[i].sample) << blockLength << " " << i;
            EXPECT_EQ(run.events[i].event.noteOn, reference[i].event.noteOn);
            EXPECT_EQ(run.events[i].event.note, reference[i].event.note);
        }
    }
}

TEST(StepScheduler, SwingDelaysOddStepsAndGateFollowsTheStep)
{
    const struct
    {
        double swing, gate;
        bool swingGate;
    } cases[] = {{0.5, 0.5, false}, {0.75, 0.5, false}, {0.6, 0.85, false}, {0.75, 0.5, true}};
    for (const auto& c : cases)
    {
        SequencerRun run;
        run.bank = PatternBankData();
        run.settings.swing = c.swing;
        run.settings.gate = c.gate;
        run.settings.swingGate = c.swingGate;
        run.runUntil(run.samplesAt(2.0), 256);

        const auto ons = run.noteOns();
        ASSERT_EQ(ons.size(), 8u);
        for (size_t n = 0; n < ons.size(); ++n)
        {
            const auto counter = static_cast<int64_t>(n);
            const double t = stepTime(counter, run.settings);
            EXPECT_EQ(ons[n].sample, run.samplesAt(t)) << c.swing << " " << n;
            const double next = stepTime(counter + 1, run.settings);
            // The gate is a share of the nominal quarter-beat step or, with swingGate, of the real
            // distance to the next step. At swing 0.75 and gate 0.5 step 0 ends at beat 0.125, or
            // at 0.1875 with swingGate, as step 1 starts at 0.375.
            const double end = t + (c.swingGate ? next - t : 0.25) * c.gate;
            // An end on or after the next step gets mixed up with that step's attack and is not
            // checked here. Step 1 at swing 0.75 without swingGate is such a case: 0.375 + 0.125 =
            // 0.5, where step 2 starts.
            if (end < next)
            {
                EXPECT_EQ(notesAt(run.events, run.samplesAt(end)),
                          (std::vector<Note>{{false, 36, false}}))
                    << c.swing << " " << n;
            }
        }
    }
    SequencerSettings s;
    s.swing = 0.75;
    EXPECT_EQ(stepTime(1, s) * 24000.0, 9000.0); // step 1 at 0.375 beats
}

TEST(StepScheduler, RatchetSplitsTheStepIntoEvenShortAttacks)
{
    SequencerRun run;
    run.bank = PatternBankData();
    Pattern& p = run.bank.patterns[0];
    for (auto& s : p.steps)
        s.flags = 0;
    p.steps[0].flags = stepGate;
    p.steps[0].ratchet = 4;
    run.runUntil(run.samplesAt(0.5), 128);

    std::vector<int64_t> ons, offs;
    for (const auto& e : run.events)
        (e.event.noteOn ? ons : offs).push_back(e.sample);
    std::vector<int64_t> expectedOns, expectedOffs;
    // A quarter-beat step in four parts gives attacks 0.0625 beats or 1500 samples apart. Each
    // sounds for 0.0375 beats, 900 samples, so a gap stays before the next attack.
    for (const double beat : {0.0, 0.0625, 0.125, 0.1875})
    {
        expectedOns.push_back(run.samplesAt(beat));
        expectedOffs.push_back(run.samplesAt(beat + 0.0375));
    }
    EXPECT_EQ(ons, expectedOns);
    EXPECT_EQ(offs, expectedOffs);
}

TEST(StepScheduler, RatchetPlaysOnceOnSlidTiedLegatoOrHeldSteps)
{
    const uint8_t g = stepGate;
    // Repeats need a note that starts fresh and ends within its step. The scheduler therefore has
    // to weigh the step before (a slide into this one), the step's own flags and the step after (a
    // tie that holds it); only the first and last rows still split into four attacks.
    const struct
    {
        uint8_t before, ratcheted, after;
        int attacks;
    } cases[] = {
        {g, g, 0, 4},
        {g, g | stepSlide, 0, 1}, // slid: held into the next step
        {g, g | stepTie, 0, 0},   // tied: the note before goes on
        {g | stepSlide, g, 0, 1}, // legato from a slide
        {g, g, g | stepTie, 1},   // held by the tie that follows
        {0, g | stepTie, 0, 4},   // a tie with nothing sounding is a new note
    };
    for (const auto& c : cases)
    {
        SequencerRun run;
        run.bank = PatternBankData();
        Pattern& p = run.bank.patterns[0];
        p.length = 3;
        p.steps[0].flags = c.before;
        p.steps[1].flags = c.ratcheted;
        p.steps[1].ratchet = 4;
        p.steps[1].semitone = 4;
        p.steps[2].flags = c.after;
        run.runUntil(run.samplesAt(0.75), 512);
        int attacks = 0;
        for (const auto& e : run.noteOns())
            attacks += e.sample >= 6000 && e.sample < 12000 ? 1 : 0;
        EXPECT_EQ(attacks, c.attacks)
            << int(c.before) << " " << int(c.ratcheted) << " " << int(c.after);
    }
}

TEST(StepScheduler, NoteLogicBetweenSteps)
{
    const uint8_t g = stepGate;
    struct StepCase
    {
        uint8_t flags, semitone;
    };
    // Events are listed in queue order. After a slide the new note-on comes before the old note's
    // off, so that the two overlap; when the pitch repeats there is no off at all, since it would
    // end the note just taken over. A tie produces nothing at its own step, and it is the first
    // note's pitch, not the tied step's, that ends at the step after.
    const struct
    {
        const char* name;
        std::vector<StepCase> steps;
        double swing, gate;
        int step; // the step whose sample is inspected
        std::vector<Note> events;
    } cases[] = {
        {"same note",
         {{g, 0}, {g, 0}, {0, 0}},
         0.5,
         1.0,
         1,
         {{false, 36, false}, {true, 36, false}}},
        {"same note after a slide",
         {{g | stepSlide, 0}, {g, 0}, {0, 0}},
         0.5,
         1.0,
         1,
         {{true, 36, true}}},
        {"other note after a slide",
         {{g | stepSlide, 0}, {g, 7}, {0, 0}},
         0.5,
         1.0,
         1,
         {{true, 43, true}, {false, 36, false}}},
        {"other note",
         {{g, 0}, {g, 7}, {0, 0}},
         0.5,
         1.0,
         1,
         {{false, 36, false}, {true, 43, false}}},
        {"tie", {{g, 0}, {g | stepTie, 7}, {0, 0}}, 0.5, 1.0, 1, {}},
        {"end of a tie", {{g, 0}, {g | stepTie, 7}, {0, 0}}, 0.5, 1.0, 2, {{false, 36, false}}},
        {"rest", {{g | stepSlide, 0}, {0, 0}, {0, 0}}, 0.5, 0.5, 1, {{false, 36, false}}},
        // A tie only ties a gated step: without the gate it is a rest.
        {"tie without gate",
         {{g | stepSlide, 0}, {stepTie, 7}, {0, 0}},
         0.5,
         0.5,
         1,
         {{false, 36, false}}},
        // With swing the late step's note is still on when the next one starts; it must end
        // first, or the voice takes the overlap for a glide.
        {"swing overlap",
         {{g, 0}, {g, 2}, {g, 4}, {0, 0}},
         0.6,
         0.85,
         2,
         {{false, 38, false}, {true, 40, false}}},
        {"swing overlap after a slide",
         {{g, 0}, {g | stepSlide, 2}, {g, 4}, {0, 0}},
         0.6,
         0.85,
         2,
         {{true, 40, true}, {false, 38, false}}},
    };
    for (const auto& c : cases)
    {
        SequencerRun run;
        run.bank = PatternBankData();
        Pattern& p = run.bank.patterns[0];
        p.length = static_cast<int32_t>(c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            p.steps[i].flags = c.steps[i].flags;
            p.steps[i].semitone = c.steps[i].semitone;
        }
        // In the swing cases step 1 starts at beat 0.3 and would end at 0.3 + 0.85 * 0.25 =
        // 0.5125, past the start of step 2 at 0.5.
        run.settings.swing = c.swing;
        run.settings.gate = c.gate;
        run.runUntil(run.samplesAt(1.0), 300);
        EXPECT_EQ(notesAt(run.events, run.samplesAt(stepTime(c.step, run.settings))), c.events)
            << c.name;
        run.block(64, false);
        EXPECT_TRUE(heldByVoice(run.events).empty()) << c.name;
    }
}

TEST(StepScheduler, NoteOnsAndRepeatsCarryTheGateStepsKnobLocks)
{
    SequencerRun run;
    run.bank = PatternBankData();
    Pattern& p = run.bank.patterns[0];
    p.polymetric = true;
    p.rowLength[gateRow] = 2; // knob values follow the gate row
    // Each slot names the knob index its values go to, with 0 meaning unused: slot 0 feeds index
    // 1, slot 1 feeds index 5, and the 9 stored under slot 2 must not show up anywhere.
    p.knobLockSlot[0] = 1;
    p.knobLockSlot[1] = 5;
    p.knobLockSlot[2] = 0; // a value in an unused slot goes nowhere
    p.steps[0].knobValue[0] = 200;
    p.steps[0].knobValue[2] = 9;
    p.steps[0].ratchet = 2;
    p.steps[1].knobValue[1] = 17;
    run.runUntil(run.samplesAt(0.6), 512);

    const auto ons = run.noteOns();
    // Attacks fall at beats 0, 0.125, 0.25 and 0.5; the next repeat, at 0.625, lies beyond the 0.6
    // beats that were run.
    ASSERT_EQ(ons.size(), 4u); // step 0 twice, step 1, step 0 again
    const std::array<uint8_t, 6> first = {0, 200, 0, 0, 0, 0};
    const std::array<uint8_t, 6> second = {0, 0, 0, 0, 0, 17};
    EXPECT_EQ(ons[0].event.knobValue, first);
    EXPECT_EQ(ons[1].event.knobValue, first);
    EXPECT_EQ(ons[2].event.knobValue, second);
    EXPECT_EQ(ons[3].event.knobValue, first);
    const int steps[] = {0, 0, 1, 0};
    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_EQ(ons[i].event.step, steps[i]) << i;
    for (const auto& e : run.events)
    {
        if (!e.event.noteOn)
        {
            EXPECT_EQ(e.event.knobValue, (std::array<uint8_t, 6>{})) << e.sample;
        }
    }
}

TEST(StepScheduler, GrooveEndsALongNoteJustBeforeAnEarlyStep)
{
    SequencerRun run;
    run.bank = PatternBankData();
    run.settings.groove = 4; // "Push": step 1 comes early
    run.settings.gate = 1.0;
    run.block(1000);
    // At gate 1.0 the note would run to beat 0.25, past the early step 1, so its end is pulled
    // back to 1e-6 beats before that step. That is about 0.024 samples: enough to sort the
    // note-off first, while both events still land on one sample here.
    EXPECT_DOUBLE_EQ(run.state.pendingOffBeat, stepTime(1, run.settings) - 1e-6);
    run.runUntil(run.samplesAt(0.5), 1000);
    const int64_t early = run.samplesAt(stepTime(1, run.settings));
    EXPECT_EQ(notesAt(run.events, early),
              (std::vector<Note>{{false, 36, false}, {true, 36, false}}));
}

TEST(StepScheduler, StepOnTheWindowEdgeBelongsToTheLaterBlock)
{
    SequencerRun run;
    run.bank = PatternBankData();
    // A block covers positions from -0.5 up to but not including length - 0.5, in line with
    // rounding to the nearest sample. Step 1 lies 0.125 beats or half a sample into the first
    // block, exactly on its end, so it has to be left for the next block and sound there once, at
    // offset 0.
    run.samplesPerBeat = 4.0; // step 1 (beat 0.25) falls on sample 1
    run.state.lastScheduled = 0;
    run.blockAt(0.125, 1); // step 1 at position 0.5 = length - 0.5
    EXPECT_TRUE(run.events.empty());
    run.blockAt(0.375, 1); // step 1 at position -0.5
    ASSERT_EQ(run.noteOns().size(), 1u);
    EXPECT_EQ(run.events.back().event.sampleOffset, 0);
    EXPECT_EQ(run.state.lastScheduled, 1);
}

// Plays one step per block and notes which pattern step each counter sounded (-1: none).
struct StepByStep
{
    SequencerRun run;
    // Has to equal the step length in settings.stepBeats, or blocks and steps drift apart; a test
    // that changes the rate sets both.
    int64_t stepSamples = 6000;

    StepByStep()
    {
        run.bank = PatternBankData();
        rampPattern(run.bank.patterns[0]);
    }

    // The callback runs before the counter's block, so a setting changed at counter c already
    // governs step c, and any state it reads is still that of the step before. A second call goes
    // on where the first stopped, but the counter handed to the callback restarts at 0.
    std::vector<int> play(int counters, const std::function<void(int64_t, SequencerSettings&)>& at)
    {
        std::vector<int> played;
        for (int64_t c = 0; c < counters; ++c)
        {
            at(c, run.settings);
            const size_t before = run.events.size();
            run.block(static_cast<int>(stepSamples));
            int step = -1;
            // Subtracting 36 turns a ramp note back into its step index; under a transposition the
            // value is shifted by the same amount. If a block has several note-ons the last one
            // counts.
            for (size_t i = before; i < run.events.size(); ++i)
                if (run.events[i].event.noteOn)
                    step = run.events[i].event.note - 36;
            played.push_back(step);
        }
        return played;
    }
};

TEST(StepScheduler, PerformanceLoopStutterAndHalfTimeReorderTheSteps)
{
    using Set = void (*)(SequencerSettings&, bool);
    const Set loop = [](SequencerSettings& s, bool on) { s.loopSteps = on ? 4 : 0; };
    const Set stutter = [](SequencerSettings& s, bool on) { s.loopSteps = on ? 1 : 0; };
    const Set half = [](SequencerSettings& s, bool on) { s.halfTime = on; };
    // The counter keeps running under a held button, so on release play goes on at the place it
    // would have reached: after the loop, counter 14 plays step 14. A four-step loop pressed at 7
    // repeats steps 4 to 7, while a stutter pressed at 7 repeats step 6, the one just heard. Half
    // time pressed at 4 plays step 4 + (c - 4) / 2 on every other counter, so counter 8 plays step
    // 6.
    const struct
    {
        const char* name;
        Set button;
        int64_t press, release;
        std::vector<int> steps;
    } cases[] = {
        {"loop", loop, 7, 14, {0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 14, 15}},
        {"stutter", stutter, 7, 12, {0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 12, 13, 14, 15}},
        {"loop from the start", loop, 0, 6, {0, 1, 2, 3, 0, 1, 6, 7}},
        {"half", half, 4, 12, {0, 1, 2, 3, 4, -1, 5, -1, 6, -1, 7, -1, 12, 13, 14, 15}},
    };
    for (const auto& c : cases)
    {
        StepByStep seq;
        const auto steps =
            seq.play(static_cast<int>(c.steps.size()), [&](int64_t counter, SequencerSettings& s) {
                c.button(s, counter >= c.press && counter < c.release);
            });
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(StepScheduler, HalfTimeStepsLastTwoSteps)
{
    StepByStep seq;
    seq.play(6, [](int64_t, SequencerSettings& s) { s.halfTime = true; });
    // Gate 0.5 of a doubled step: each note ends where the skipped counter starts.
    for (const int64_t start : {0, 12000, 24000})
        EXPECT_EQ(notesAt(seq.run.events, start + 6000).size(), 1u) << start;
    EXPECT_EQ(notesAt(seq.run.events, 6000).front(), (Note{false, 36, false}));
}

TEST(StepScheduler, HalfTimeKeepsEveryRatchetRepeat)
{
    SequencerRun run;
    run.bank = PatternBankData();
    Pattern& p = run.bank.patterns[0];
    p.length = 2;
    p.steps[0].ratchet = 4;
    p.steps[1].flags = 0;
    run.settings.halfTime = true;
    const SequencerRun start = run;
    // With 6000 samples a block edge falls exactly on the skipped counter; with 480 the repeats
    // are carried over many blocks. Step 0 lasts 0.5 beats, so its attacks lie 0.125 beats or 3000
    // samples apart.
    for (const int blockLength : {6000, 480})
    {
        run = start;
        run.runUntil(run.samplesAt(0.5), blockLength);
        // The doubled step holds four attacks; the counter half time skips cancels none.
        std::vector<int64_t> ons;
        for (const auto& e : run.noteOns())
            ons.push_back(e.sample);
        std::vector<int64_t> expected;
        for (int k = 0; k < 4; ++k)
            expected.push_back(run.samplesAt(k * 0.125));
        EXPECT_EQ(ons, expected) << blockLength;
    }
}

TEST(StepScheduler, PerformanceButtonsChangeEveryPlayedStep)
{
    const struct
    {
        const char* name;
        void (*press)(SequencerSettings&);
        int noteShift;
        bool dose, slide, silent;
    } cases[] = {
        {"DOSE", [](SequencerSettings& s) { s.allDose = true; }, 0, true, false, false},
        {"slide", [](SequencerSettings& s) { s.allSlide = true; }, 0, false, true, false},
        {"rest", [](SequencerSettings& s) { s.rest = true; }, 0, false, false, true},
        {"octave up", [](SequencerSettings& s) { s.octaveShift = 12; }, 12, false, false, false},
        {"octave down", [](SequencerSettings& s) { s.octaveShift = -12; }, -12, false, false,
         false},
    };
    for (const auto& c : cases)
    {
        StepByStep seq;
        std::vector<int> expected;
        const auto steps = seq.play(12, [&](int64_t counter, SequencerSettings& s) {
            if (counter == 4)
                c.press(s);
        });
        for (int i = 0; i < 12; ++i)
            expected.push_back(i >= 4 && c.silent ? -1 : i + (i >= 4 ? c.noteShift : 0));
        EXPECT_EQ(steps, expected) << c.name;
        for (const auto& e : seq.run.noteOns())
        {
            const bool pressed = e.sample >= 4 * seq.stepSamples;
            EXPECT_EQ(e.event.dose, pressed && c.dose) << c.name << " " << e.sample;
            // Sliding, every step after the first pressed one glides in from the one before.
            EXPECT_EQ(e.event.slide, e.sample > 4 * seq.stepSamples && c.slide) << c.name;
        }
        if (c.silent)
        {
            EXPECT_EQ(notesAt(seq.run.events, 4 * seq.stepSamples).size(), 0u);
        }
        // A sliding step has no planned end, since the next step is to take its note over, so one
        // note is left sounding after the last counter.
        EXPECT_EQ(heldByVoice(seq.run.events).size(), c.slide ? 1u : 0u) << c.name;
    }
}

TEST(StepScheduler, PatternSwitchWaitsForItsBoundary)
{
    // Sixteenth triplets are a sixth of a beat, so a four-beat bar has 24 of them and a request at
    // counter 5 waits until 24. At "Pattern End" with length 6 a request at 7 waits for the next
    // multiple of 6, which is 12. A request made exactly on a boundary is served at once.
    const struct
    {
        int boundary, rate, length;
        int64_t request, switchAt;
    } cases[] = {
        {2, 1, 16, 5, 5},  // "Immediately"
        {0, 1, 16, 5, 16}, // "Bar": 16 sixteenths
        {0, 5, 16, 5, 24}, // "Bar" with sixteenth triplets
        {0, 1, 16, 0, 0},  // a bar line at the start
        {1, 1, 6, 7, 12},  // "Pattern End", counted from the start
        {1, 1, 6, 0, 0},
    };
    for (const auto& c : cases)
    {
        StepByStep seq;
        seq.run.bank.patterns[0].length = c.length;
        rampPattern(seq.run.bank.patterns[1]);
        // The first pattern gives values up to 15 only, so any value from 24 up proves that the
        // second one is playing.
        for (auto& s : seq.run.bank.patterns[1].steps)
            s.octave = 2; // pattern 2 plays two octaves up
        seq.run.settings.stepBeats = stepLengthBeats(c.rate);
        seq.run.settings.switchBoundary = c.boundary;
        seq.stepSamples = seq.run.samplesAt(seq.run.settings.stepBeats);
        const auto steps = seq.play(30, [&](int64_t counter, SequencerSettings& s) {
            if (counter == c.request)
                s.requestedPattern = 1;
        });
        int64_t switched = -1;
        for (size_t i = 0; i < steps.size() && switched < 0; ++i)
            if (steps[i] >= 24)
                switched = static_cast<int64_t>(i);
        EXPECT_EQ(switched, c.switchAt) << c.boundary << " " << c.rate << " " << c.request;
        EXPECT_EQ(seq.run.state.pattern, 1);
    }
}

TEST(StepScheduler, SongChainPlaysItsLinksWithRepeatsAndTranspose)
{
    StepByStep seq;
    PatternBankData& bank = seq.run.bank;
    rampPattern(bank.patterns[2], 2);
    rampPattern(bank.patterns[3], 3);
    bank.songLength = 2;
    // Two passes of the two-step pattern, then one of the three-step pattern raised by 7, make a
    // chain of 7 counters. Sixteen counters go round it twice and show that the song starts over.
    bank.song[0] = {2, 2, 0};
    bank.song[1] = {3, 1, 7};
    seq.run.settings.songMode = true;
    seq.run.settings.requestedPattern = 5; // ignored while the song plays

    std::vector<int> patterns;
    // Called before the counter's block, the callback sees the pattern of the counter before.
    // Skipping counter 0 and adding the last value after the run lines patterns up with steps.
    const auto steps = seq.play(16, [&](int64_t counter, SequencerSettings&) {
        if (counter > 0)
            patterns.push_back(seq.run.state.pattern);
    });
    patterns.push_back(seq.run.state.pattern);
    const std::vector<int> chain = {0, 1, 0, 1, 7, 8, 9};
    const std::vector<int> links = {2, 2, 2, 2, 3, 3, 3};
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ(steps[i], chain[i % chain.size()]) << i;
        EXPECT_EQ(patterns[i], links[i % links.size()]) << i;
    }
}

TEST(StepScheduler, DirectionsWalkThePattern)
{
    const struct
    {
        int direction;
        std::vector<int> steps;
    } cases[] = {
        {directionForward, {0, 1, 2, 3, 0, 1, 2, 3}},
        {directionBackward, {3, 2, 1, 0, 3, 2, 1, 0}},
        {directionPingPong, {0, 1, 2, 3, 2, 1, 0, 1}},
    };
    for (const auto& c : cases)
    {
        StepByStep seq;
        seq.run.bank.patterns[0].length = 4;
        seq.run.settings.direction = c.direction;
        EXPECT_EQ(seq.play(8, [](int64_t, SequencerSettings&) {}), c.steps) << c.direction;
        EXPECT_EQ(seq.run.state.step, c.steps.back());
    }

    StepByStep random, again;
    random.run.settings.direction = again.run.settings.direction = directionRandom;
    random.run.bank.patterns[0].seed = again.run.bank.patterns[0].seed = 99;
    const auto line = random.play(32, [](int64_t, SequencerSettings&) {});
    EXPECT_EQ(again.play(32, [](int64_t, SequencerSettings&) {}), line);
}

TEST(StepScheduler, ArpeggiatorPlaysHeldKeysInThePatternsRhythm)
{
    StepByStep seq;
    seq.run.bank.patterns[0].steps[6].flags = 0;
    seq.run.settings.arpeggiate = true;
    seq.run.arpeggiatorList = true;
    // With no key held the arpeggio is silent, but the four counters still pass, so the next call
    // starts at counter 4.
    EXPECT_EQ(seq.play(4, [](int64_t, SequencerSettings&) {}), std::vector<int>(4, -1));

    for (const int n : {55, 48, 52})
        seq.run.held.add(n);
    const auto steps = seq.play(8, [](int64_t, SequencerSettings&) {});
    // Counters 4..11 walk C, E, G upwards by their count; the pattern's rest stays silent.
    const int c = 48 - 36, e = 52 - 36, g = 55 - 36;
    // The keys were added unsorted and play in ascending order, with the counter modulo 3 as
    // index: counter 4 takes index 1, which is E. The rest at counter 6 uses up C without sounding
    // it, so counter 7 goes on with E.
    EXPECT_EQ(steps, (std::vector<int>{e, g, -1, e, g, c, e, g}));
}

// Two scheduling passes that cover the block between them must give one pass's events.
TEST(StepScheduler, WindowsOfABlockGiveTheEventsOfOnePass)
{
    PatternBankData bank;
    rampPattern(bank.patterns[0]);
    for (int i = 0; i < 16; i += 3)
        bank.patterns[0].steps[i].ratchet = static_cast<uint8_t>(2 + i % 3);
    bank.patterns[0].steps[5].flags = stepGate | stepSlide;
    SequencerSettings settings;
    settings.swing = 0.61;
    settings.gate = 0.9;
    const double samplesPerBeat = 48000.0 * 60.0 / 133.0; // not a whole number
    const SequencerBlock block{1.37, 1.37 + 48000 / samplesPerBeat, samplesPerBeat, 48000};

    SequencerState start;
    // Starts mid-song with a note on, whose end at beat 1.4 lies about 650 samples into the block.
    // A split at 1 or 37 leaves that end to the second window, a later split puts it in the first,
    // so it has to travel in the state.
    start.lastScheduled = 4;
    start.soundingNote = 40;
    start.pendingOffBeat = 1.4;
    SequencerState whole = start;
    SequencerEventQueue reference;
    scheduleStepWindow(whole, bank, settings, block, 0, block.length, reference, nullptr);
    ASSERT_GT(reference.count, 10);

    for (const int split : {1, 37, 1000, 1777, 3001, 4500, 6999, 20000, 47999})
    {
        SequencerState parts = start;
        // One queue takes both windows, and event offsets count from the start of the block, not
        // of the window.
        SequencerEventQueue queue;
        scheduleStepWindow(parts, bank, settings, block, 0, split, queue, nullptr);
        scheduleStepWindow(parts, bank, settings, block, split, block.length, queue, nullptr);
        const auto got = queued(queue);
        const auto expected = queued(reference);
        ASSERT_EQ(got.size(), expected.size()) << split;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(got[i].sampleOffset, expected[i].sampleOffset) << split;
            EXPECT_EQ(got[i].noteOn, expected[i].noteOn) << split;
            EXPECT_EQ(got[i].note, expected[i].note) << split;
        }
        EXPECT_EQ(parts.lastScheduled, whole.lastScheduled);
        EXPECT_EQ(parts.soundingNote, whole.soundingNote);
    }
}

TEST(StepScheduler, PendingBankTakesOverAtTheBarLineSample)
{
    PatternBankData oldBank;
    oldBank.patterns[0].steps[15].ratchet = 4; // repeats run up to the bar line
    PatternBankData newBank;
    for (auto& s : newBank.patterns[0].steps)
        s.semitone = 5;

    // Step 15 attacks at beats 3.75, 3.8125, 3.875 and 3.9375. The start beats lie between the
    // last two, so exactly one repeat of the old bank is left ahead of the bar line.
    const struct
    {
        double samplesPerBeat;
        double startBeat;
        bool handBackWaiting; // the slot swaps only after the last hand-back was taken
    } cases[] = {
        {24000.0, 3.9, false},
        {48000.0 * 60.0 / 137.0, 3.92, false},
        {24000.0, 3.9, true},
    };
    for (const auto& c : cases)
    {
        PatternBankSlot slot;
        slot.publish(std::make_unique<PatternBankData>(oldBank));
        if (c.handBackWaiting)
        {
            // The swap here leaves the replaced bank waiting to be taken back. The swap at the bar
            // line then has to be refused: the offered bank stays pending and note 36 plays on.
            slot.offerPending(std::make_unique<PatternBankData>(oldBank),
                              PatternBankSlot::swapAtNextBar);
            slot.swapPending();
        }
        slot.offerPending(std::make_unique<PatternBankData>(newBank),
                          PatternBankSlot::swapAtNextBar);

        SequencerRun run;
        run.bank = oldBank;
        run.samplesPerBeat = c.samplesPerBeat;
        run.runUntil(static_cast<int64_t>(c.startBeat * c.samplesPerBeat), 512);
        // The run stops on a whole sample, so the beat is worked out again from that sample and
        // not taken from the table.
        const double startBeat = static_cast<double>(run.sample) / c.samplesPerBeat;

        const int length = 4096;
        const SequencerBlock block{startBeat, startBeat + length / c.samplesPerBeat,
                                   c.samplesPerBeat, length};
        const double bar = nextBarBeat(startBeat, 4.0);
        ASSERT_EQ(bar, 4.0);
        ASSERT_TRUE(bankSwapDue(bar, block.endBeat, 4.0, slot.state.load(), 0));
        const int split = barLineSample(block, bar);

        const PatternBankData* bank = slot.beginBlock();
        run.queue.clear();
        // The swap happens inside this call, through the callback at the bar line. The returned
        // reference is the bank that is live afterwards, which need no longer be the one
        // beginBlock gave.
        const PatternBankData& live =
            scheduleStepsAcrossBarLine(run.state, *bank, run.settings, block, bar, run.queue,
                                       nullptr, [&] { return slot.swapPending(); });
        slot.endBlock();
        EXPECT_EQ(&live, slot.liveBank());
        EXPECT_EQ(slot.hasPending(), c.handBackWaiting);

        // Before the line the old bank's last step repeats; from the line on the new bank plays,
        // starting with the bar's own step on the line's sample.
        const int after = c.handBackWaiting ? 36 : 41;
        std::vector<std::pair<int, int>> ons;
        for (const auto& e : queued(run.queue))
        {
            if (e.noteOn)
                ons.push_back({e.sampleOffset, e.note});
        }
        ASSERT_GE(ons.size(), 2u);
        EXPECT_LT(ons.front().first, split);
        for (const auto& [offset, note] : ons)
            EXPECT_EQ(note, offset < split ? 36 : after) << offset << " " << split;
        // The block ends before the next step at beat 4.25, so the bar's own step is the last
        // note-on.
        EXPECT_EQ(ons.back(), std::make_pair(split, after)) << c.samplesPerBeat;
    }
}

TEST(BarLine, SwapWaitsForTheRightBar)
{
    // The result is the bar line at or after the beat. A beat 1e-12 past a line still counts as on
    // it; otherwise a rounding error would put the swap off by a whole bar.
    EXPECT_EQ(nextBarBeat(3.9, 4.0), 4.0);
    EXPECT_EQ(nextBarBeat(4.0, 4.0), 4.0);
    EXPECT_EQ(nextBarBeat(4.0 + 1e-12, 4.0), 4.0);
    EXPECT_EQ(nextBarBeat(4.1, 4.0), 8.0);
    EXPECT_EQ(nextBarBeat(-1.0, 4.0), 0.0);

    // A bar equal to the block's end is not due, as that line belongs to the next block. For
    // swapAtEvolveBar the evolve value sets which bars count: 2 accepts beat 16 but not 8, 9
    // accepts 64 but not 32, and -1 accepts the bar at 4.
    const struct
    {
        double bar, end;
        int state, evolve;
        bool due;
    } cases[] = {
        {4.0, 4.1, PatternBankSlot::swapAtNextBar, 4, true},
        {4.0, 4.0, PatternBankSlot::swapAtNextBar, 0, false},
        {16.0, 16.5, PatternBankSlot::swapAtEvolveBar, 2, true},
        {8.0, 8.5, PatternBankSlot::swapAtEvolveBar, 2, false},
        {64.0, 64.5, PatternBankSlot::swapAtEvolveBar, 9, true},
        {32.0, 32.5, PatternBankSlot::swapAtEvolveBar, 9, false},
        {4.0, 4.1, PatternBankSlot::swapAtEvolveBar, -1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bankSwapDue(c.bar, c.end, 4.0, c.state, c.evolve), c.due)
            << c.bar << " " << c.evolve;

    const SequencerBlock block{3.5, 4.5, 1000.0, 1000};
    // Half a beat at 1000 samples per beat is 500; bar lines outside the block are clamped to its
    // start or end.
    EXPECT_EQ(barLineSample(block, 4.0), 500);
    EXPECT_EQ(barLineSample(block, 3.0), 0);
    EXPECT_EQ(barLineSample(block, 9.0), 1000);
}

TEST(StepScheduler, FullQueueDropsNoteOnsButNeverANoteOff)
{
    // 400 BPM, thirty-second triplets, ratcheted or gliding: far more than a queue holds.
    PatternBankData bank;
    for (int i = 0; i < stepsPerPattern; ++i)
        bank.patterns[0].steps[i].semitone = static_cast<uint8_t>(i % 12);
    // At 7200 samples per beat a step of a twelfth of a beat takes 600 samples. A block of 16384
    // then spans about 27 steps with eight events each, and 65536 samples about 109 gliding steps
    // with two, over 200 events either way. The leads shift the block against the steps, so the
    // queue fills up at different points of a note.
    const struct
    {
        int lead, blockLength;
        bool ratchets, glides;
    } cases[] = {
        {0, 16384, true, false},   {97, 16384, true, false},  {150, 16384, true, false},
        {300, 16384, true, false}, {451, 16384, true, false}, {599, 16384, true, false},
        {0, 65536, false, true},   {300, 65536, false, true},
    };
    for (const auto& c : cases)
    {
        SequencerRun run;
        run.bank = bank;
        for (auto& s : run.bank.patterns[0].steps)
            s.ratchet = c.ratchets ? 4 : 1;
        run.samplesPerBeat = 7200.0;
        run.settings.stepBeats = stepLengthBeats(4);
        run.settings.gate = 1.0;
        run.settings.allSlide = c.glides;
        if (c.lead > 0)
            run.block(c.lead);
        const size_t leadEvents = run.events.size();
        run.block(c.blockLength);
        EXPECT_GT(run.events.size() - leadEvents, 100u);
        // A dropped note-on must not be recorded as sounding, and a lost note-off would leave a
        // note hanging, so the voice's view and the scheduler's state have to agree after the
        // overflow.
        EXPECT_EQ(heldByVoice(run.events), run.soundingNotes()) << c.lead;

        // What was queued keeps its timing: it matches a run in small blocks.
        SequencerRun small;
        small.bank = run.bank;
        small.samplesPerBeat = run.samplesPerBeat;
        small.settings = run.settings;
        small.runUntil(run.sample, 256);
        // The last four events are left out, because the way notes are closed when the queue is
        // full need not match the small run. Adding 4 on the left avoids wrapping an unsigned size
        // below zero.
        for (size_t i = 0; i + 4 < run.events.size(); ++i)
        {
            ASSERT_LT(i, small.events.size());
            EXPECT_EQ(run.events[i].sample, small.events[i].sample) << c.lead << " " << i;
            EXPECT_EQ(run.events[i].event.noteOn, small.events[i].event.noteOn);
        }

        run.block(256, false);
        EXPECT_TRUE(heldByVoice(run.events).empty()) << c.lead;
    }
}

TEST(StepScheduler, StopEndsTheNoteAndForgetsThePlan)
{
    SequencerRun run;
    run.settings.halfTime = true;
    run.settings.gate = 1.0;
    run.block(3000);
    ASSERT_GE(run.state.soundingNote, 0);
    const int note = run.state.soundingNote;
    // A stopped block sends the note-off on its first sample, 3000, without waiting for the
    // planned end, and clears the plan so that nothing left over plays later.
    run.block(512, false);
    EXPECT_EQ(notesAt(run.events, 3000), (std::vector<Note>{{false, note, false}}));
    EXPECT_EQ(run.state.soundingNote, -1);
    EXPECT_EQ(run.state.step, -1);
    EXPECT_EQ(run.state.pendingOffBeat, -1.0);
    EXPECT_EQ(run.state.ratchetsLeft, 0);
    EXPECT_EQ(run.state.lastScheduled, noStepScheduled);
    EXPECT_EQ(run.state.halfAnchor, 0); // released buttons drop their anchors, not a stop
    const size_t stopped = run.events.size();
    run.block(512, false);
    EXPECT_EQ(run.events.size(), stopped); // nothing more to end
}

TEST(StepScheduler, TransportJumpsAndRateChangesKeepPlayingWithoutHangingNotes)
{
    const struct
    {
        const char* name;
        double jumpFrom, jumpTo;
        int rateBefore, rateAfter;
    } cases[] = {
        {"loop back", 8.0, 0.0, 1, 1},      {"relocate back", 6.1, 2.6, 1, 1},
        {"relocate ahead", 1.1, 9.0, 1, 1}, {"slower rate", 3.0, 3.0, 0, 3},
        {"faster rate", 3.0, 3.0, 3, 0},
    };
    for (const auto& c : cases)
    {
        SequencerRun run;
        rampPattern(run.bank.patterns[0]);
        run.bank.patterns[0].steps[1].flags = stepGate | stepSlide; // a note without planned end
        run.settings.stepBeats = stepLengthBeats(c.rateBefore);
        run.runUntil(run.samplesAt(c.jumpFrom), 512);
        run.settings.stepBeats = stepLengthBeats(c.rateAfter);

        // Two beats more from the new position.
        const size_t before = run.events.size();
        const int64_t jumpSample = run.sample;
        // This makes 93 whole blocks of 512 samples, a little less than two beats, and the count
        // of note-ons below allows for one step fewer.
        for (int b = 0; b < 2 * 24000 / 512; ++b)
            run.blockAt(c.jumpTo + static_cast<double>(run.sample - jumpSample) / 24000.0, 512);
        const std::vector<TimedEvent> after(run.events.begin() + static_cast<long>(before),
                                            run.events.end());

        // The line picks up at the first step of the new position and plays every step.
        std::vector<int64_t> ons;
        for (const auto& e : after)
        {
            if (e.event.noteOn)
                ons.push_back(e.sample);
        }
        const double sb = run.settings.stepBeats;
        // Rounds up to the next step: a jump to 2.6 at 0.25 beats per step gives 2.75, so the
        // first note comes 3600 samples after the jump. Taking off 1e-9 keeps a jump right onto a
        // step from moving on to the one after.
        const double firstStep = std::ceil(c.jumpTo / sb - 1e-9) * sb;
        ASSERT_FALSE(ons.empty()) << c.name;
        EXPECT_EQ(ons.front(), jumpSample + run.samplesAt(firstStep - c.jumpTo)) << c.name;
        EXPECT_GE(static_cast<double>(ons.size()), std::floor(2.0 / sb) - 1.0) << c.name;

        // Nothing sounds that the scheduler does not know of, and a stop silences all.
        EXPECT_EQ(heldByVoice(run.events), run.soundingNotes()) << c.name;
        run.block(64, false);
        EXPECT_TRUE(heldByVoice(run.events).empty()) << c.name;
    }
}

// Repeats planned before a jump ahead belong to a place the song has left: they are dropped,
// not played late at the new position.
TEST(StepScheduler, RatchetRepeatsBeforeAJumpAheadAreDropped)
{
    SequencerRun run;
    run.bank = PatternBankData();
    for (auto& s : run.bank.patterns[0].steps)
        s.flags = 0;
    run.bank.patterns[0].steps[0].flags = stepGate;
    run.bank.patterns[0].steps[0].ratchet = 4;
    run.block(100); // the first attack; three repeats planned
    ASSERT_EQ(run.noteOns().size(), 1u);
    ASSERT_EQ(run.state.ratchetsLeft, 3);
    // Beat 5.1 lies within step 4 of the pattern, a rest, and the block ends before the next step,
    // so a note-on here could only be a late repeat. The first attack is still on at the jump and
    // has to be ended as well.
    run.blockAt(5.1, 512);
    EXPECT_EQ(run.noteOns().size(), 1u);
    EXPECT_TRUE(heldByVoice(run.events).empty());
}

TEST(StepScheduler, MissedNoteOffGoesOutAtTheFirstSampleAfterAJump)
{
    SequencerRun run;
    run.bank = PatternBankData();
    for (auto& s : run.bank.patterns[0].steps)
        s.flags = stepGate | stepTie;
    run.bank.patterns[0].steps[0].flags = stepGate;
    // A rest after step 0 gives its note a planned end; a tie there would hold the note open.
    run.bank.patterns[0].steps[1].flags = 0;
    run.block(2000); // step 0 sounds, its end is planned at beat 0.125
    ASSERT_EQ(run.state.soundingNote, 36);
    run.blockAt(5.1, 512); // a tied step sounds nothing new; the planned end was passed
    // The planned end at beat 0.125 is sample 3000, which the run never reaches in place; the
    // note-off goes out on sample 2000, the first one after the jump.
    EXPECT_EQ(notesAt(run.events, 2000), (std::vector<Note>{{false, 36, false}}));
    EXPECT_TRUE(heldByVoice(run.events).empty());
}

} // namespace
} // namespace voskar

namespace voskar
{
namespace
{

// A host loop over the first steps, the host cutting its blocks at the loop's end as hosts
// do: every pass plays each of the loop's gated steps again.
TEST(StepScheduler, ShortHostLoopsPlayEveryPass)
{
    // A one-step loop returns to counter 0 right after playing counter 0, so the scheduler has to
    // take the step as due again and not as already done. The loops are both shorter and longer
    // than the largest block.
    for (const double stepBeats : {0.25, 1.0}) // "1/16" and "1/4"
        for (const int loopSteps : {1, 2, 3, 4})
            for (const int blockLength : {64, 512, 8192})
            {
                SequencerRun run; // the default line gates steps 0..3
                run.settings.stepBeats = stepBeats;
                const double loopBeats = loopSteps * run.settings.stepBeats;
                const auto loopSamples = static_cast<int64_t>(loopBeats * run.samplesPerBeat);
                std::vector<int> onsPerPass;
                for (int pass = 0; pass < 6; ++pass)
                {
                    const size_t before = run.noteOns().size();
                    for (int64_t done = 0; done < loopSamples;)
                    {
                        // Cuts the last block at the loop's end; with a block length of 8192 a
                        // 6000-sample loop is a single short block.
                        const auto length =
                            static_cast<int>(std::min<int64_t>(blockLength, loopSamples - done));
                        run.blockAt(static_cast<double>(done) / run.samplesPerBeat, length);
                        done += length;
                    }
                    onsPerPass.push_back(static_cast<int>(run.noteOns().size() - before));
                }
                EXPECT_EQ(onsPerPass, std::vector<int>(6, loopSteps))
                    << loopSteps << " steps of " << stepBeats << " beats, blocks of "
                    << blockLength;
                EXPECT_EQ(heldByVoice(run.events), run.soundingNotes());
            }
}

} // namespace
} // namespace voskar
