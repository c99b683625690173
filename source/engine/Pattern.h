#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace voskar
{

// Step flag bits. The two high bits carry no meaning and pass through unchanged.
enum StepFlags : uint8_t
{
    stepGate = 0x01,
    stepDose = 0x02,
    stepSlide = 0x04,
    stepTie = 0x08,
    stepVibrato = 0x10,
    stepLocked = 0x20,
};

// Pattern rows that MUTATE must leave alone.
enum LockedRows : uint8_t
{
    lockNotes = 0x01,
    lockOctave = 0x02,
    lockRhythm = 0x04,
    lockSlide = 0x08,
    lockDose = 0x10,
    lockVibrato = 0x20,
};

constexpr int stepsPerPattern = 64;
constexpr int patternRows = 6;
constexpr int knobLockSlots = 4;
constexpr uint8_t chanceNotSet = 255;

// One sequencer step. A step with gate and no tie sounds a new note; gate with tie
// continues the sounding note; no gate is a rest.
struct Step
{
    uint8_t semitone = 0;                  // 0..11 above the base note
    int8_t octave = 0;                     // -1..2
    uint8_t flags = stepGate;              // StepFlags
    uint8_t mutateChance = 100;            // 0..100
    uint8_t doseChance = chanceNotSet;     // 0..100, or 255 = use the DOSE flag
    uint8_t slideChance = chanceNotSet;    // 0..100, or 255 = use the slide flag
    uint8_t octaveUpChance = chanceNotSet; // 0..100, or 255 = not set
    uint8_t ratchet = 1;                   // 1..4 attacks within the step
    uint8_t knobValue[knobLockSlots] = {}; // 0 = no lock, v = 1..255 sets (v - 1) / 254
};

// One pattern. Only the first `length` steps play; the rest keep their contents.
// Default construction gives the default pattern with every padding byte zero, so that
// whole-record copies of a bank are byte-for-byte reproducible.
struct Pattern
{
    Pattern() noexcept;

    Step steps[stepsPerPattern];
    int32_t length;                 // 1..64
    uint8_t rowLength[patternRows]; // 1..64: pitch, octave, gate, slide, DOSE, vibrato
    uint8_t lockedRows;             // LockedRows
    bool polymetric;
    int32_t cycle; // 0..255; above 0 the step counter restarts every `cycle` steps
    uint64_t seed; // random seed of the Random direction and the chances
    uint8_t knobLockSlot[knobLockSlots]; // 0 none, 1..5 the knob each knob value drives
};

static_assert(sizeof(bool) == 1, "Pattern stores its polymetric flag in one byte");
static_assert(sizeof(Step) == 12, "Step layout");
static_assert(sizeof(Pattern) == 800, "Pattern layout");
static_assert(offsetof(Pattern, length) == 768 && offsetof(Pattern, seed) == 784, "Pattern layout");
static_assert(std::is_trivially_copyable_v<Step>, "Steps are copied as plain bytes");
static_assert(std::is_trivially_copyable_v<Pattern>, "Patterns are copied as plain bytes");

// Sets the 64 steps to the default step; nothing else changes.
void resetSteps(Pattern& pattern) noexcept;

// True when every field of every step (beyond the length too) and every pattern setting
// matches. Padding is never compared.
bool samePattern(const Pattern& a, const Pattern& b) noexcept;

// Keeps 255 ("not set"), otherwise limits a chance to 0..100.
uint8_t clampChance(int chance) noexcept;

} // namespace voskar
