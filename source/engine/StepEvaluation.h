#pragma once

#include <cstdint>

namespace voskar
{

struct HeldNotes;
struct Pattern;
struct PatternBankData;
struct SequencerSettings;
struct SequencerState;

// What one step plays once rows, chances, performance buttons and the scale have had their say.
struct StepResult
{
    bool gate = false;
    bool tie = false;
    bool slide = false;
    bool dose = false;
    bool vibrato = false;
    int32_t note = 0;    // 0..127
    int32_t ratchet = 1; // 1..4
};

enum PatternRow : int
{
    pitchRow = 0,
    octaveRow = 1,
    gateRow = 2,
    slideRow = 3,
    doseRow = 4,
    vibratoRow = 5,
};

// The counter a pattern's rows follow: restarted every `cycle` steps when the pattern has one.
int64_t cycleCounter(const Pattern& pattern, int64_t counter) noexcept;

// The step a row plays at a (cycle-reduced) counter, 0..63: its own length when the pattern is
// polymetric, else the pattern's, walked in the direction.
int rowPosition(const Pattern& pattern, int row, int64_t reducedCounter, int direction) noexcept;

// Salts of the step chances, hashed with the pattern's seed and the unreduced step counter.
constexpr uint64_t doseChanceSalt = 300;
constexpr uint64_t slideChanceSalt = 301;
constexpr uint64_t octaveUpChanceSalt = 302;

// Evaluates counter of one pattern. Row positions follow the counter after the pattern's cycle;
// chances hash the counter itself, so a cycled pattern still varies its chances. In arpeggiator
// mode the held notes give the pitch (no held list or no held key: a silent step).
StepResult evaluateStep(const PatternBankData& bank, const Pattern& pattern,
                        const SequencerSettings& settings, int64_t counter,
                        const HeldNotes* held) noexcept;

// Evaluates what counter plays after the song chain has placed it, with the link's transpose.
StepResult evaluateStepAt(const SequencerState& state, const PatternBankData& bank,
                          const SequencerSettings& settings, const HeldNotes* held,
                          int64_t counter) noexcept;

} // namespace voskar
