/*
 * Produces a changed or newly drawn pattern from a source pattern, settings and a seed. runMutate
 * copies the source, lets generate or mutate edit the copy, and then has mergeMutation put back
 * what is protected. Random decisions are hashes of the seed, a salt and the step index, with no
 * running generator state, so one decision does not shift another. Permission to edit is judged on
 * the source through Judge, while the acid rules read gates and flags from the result as it
 * stands.
 */
#include "engine/MutateGenerator.h"

#include "engine/Scales.h"
#include "engine/SharedDsp.h"
#include "engine/StepNote.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace voskar
{

namespace
{

// One salt per kind of random decision.
enum Salt : uint64_t
{
    // The values are part of the hash input, so changing one gives different patterns for the same
    // seeds.
    saltMutates = 1,
    saltChange = 2,
    saltNote = 3,
    saltRedrawGate = 5,
    saltTie = 6,
    saltDose = 7,
    saltSlide = 8,
    saltVibrato = 9,
    saltShuffle = 10,
    saltRedrawNote = 11,
    saltGate = 12,
    saltStrongBeat = 13,
};

// The flags each row owns, indexed by MutateRow. Notes and octave have none because they live in a
// step's semitone and octave fields; rhythm owns gate and tie together.
constexpr uint8_t rowBits[patternRows] = {0,         0,        stepGate | stepTie,
                                          stepSlide, stepDose, stepVibrato};

double unit(uint64_t seed, uint64_t salt, int index) noexcept
{
    return hashToUnit(mixHash(seed, salt, static_cast<uint64_t>(index)));
}

// min((int)(u x count), count - 1): a pick that never runs past the end.
int pick(double u, int count) noexcept
{
    return std::min(static_cast<int>(u * count), count - 1);
}

bool has(const Step& s, uint8_t flag) noexcept
{
    return (s.flags & flag) != 0;
}

void setFlag(Step& s, uint8_t flag, bool on) noexcept
{
    s.flags = static_cast<uint8_t>(on ? s.flags | flag : s.flags & ~flag);
}

int pitchClass(int n) noexcept
{
    // The remainder of a negative number is negative or zero in C++, hence the second step: -1
    // gives -1 + 12 = 11.
    return ((n % 12) + 12) % 12;
}

// Answers what may change from the source and the settings, so edits already made to the result
// cannot alter the answer. It holds references and must not outlive either object.
struct Judge
{
    const Pattern& source;
    const MutateSettings& settings;

    bool rowActive(int row) const noexcept
    {
        return settings.targets[row] && (source.lockedRows & (1u << row)) == 0;
    }
    bool inPage(int i) const noexcept { return !settings.pageOnly || i / 16 == settings.page; }
    // Inside the length, not step-locked, on the page: what every rule may touch.
    bool movable(int i) const noexcept
    {
        // The bounds are tested first because the lock test reads steps[i].
        return i >= 0 && i < source.length && !has(source.steps[i], stepLocked) && inPage(i);
    }
    // Differs from movable only at step 0, and only with keepFirst on.
    bool editable(int i) const noexcept { return movable(i) && !(settings.keepFirst && i == 0); }
};

// Draws the active rows afresh on every editable step. Density sets how many of these steps get a
// gate, and a shuffled order decides which ones.
void generate(const Judge& judge, uint64_t seed, Pattern& result)
{
    const bool notes = judge.rowActive(rowNotes), octave = judge.rowActive(rowOctave),
               rhythm = judge.rowActive(rowRhythm), slide = judge.rowActive(rowSlide),
               dose = judge.rowActive(rowDose), vibrato = judge.rowActive(rowVibrato);
    const auto& settings = judge.settings;

    std::array<int, stepsPerPattern> order{};
    int count = 0;
    for (int i = 0; i < stepsPerPattern; ++i)
        if (judge.editable(i))
            order[static_cast<size_t>(count++)] = i;
    // Sorting by a hashed key is the shuffle. Equal keys fall back to the index, which keeps the
    // order strict and the same on every run.
    std::sort(order.begin(), order.begin() + count, [seed](int a, int b) {
        const double ua = unit(seed, saltShuffle, a), ub = unit(seed, saltShuffle, b);
        return ua != ub ? ua < ub : a < b;
    });
    // With 16 editable steps and a density of 0.5, the first 8 in shuffled order sound and the
    // others rest.
    const int keep = nearestInt(
        static_cast<float>(count * std::clamp(static_cast<double>(settings.density), 0.0, 1.0)));

    for (int k = 0; k < count; ++k)
    {
        const int i = order[static_cast<size_t>(k)];
        Step& t = result.steps[i];
        if (rhythm)
        {
            setFlag(t, stepGate, k < keep);
            setFlag(t, stepTie, k < keep && unit(seed, saltTie, i) < 0.1);
        }
        // The range is centred on note 0 here, not on the step's old note, and the old note may be
        // drawn again.
        if (notes || octave)
            setStepNote(t, chooseNote(t, settings, notes, octave, 0, seed, i, false));
        if (dose)
            setFlag(t, stepDose, settings.doseChance > unit(seed, saltDose, i));
        if (slide)
            setFlag(t, stepSlide, settings.slideChance > unit(seed, saltSlide, i));
        if (vibrato)
            setFlag(t, stepVibrato, unit(seed, saltVibrato, i) < 0.1);
    }
    // Comes after the loop because the rules correct the gates, ties, slides and notes just drawn.
    if (settings.acidRules)
        applyAcidRules(judge.source, settings, seed, result, notes, octave, rhythm, slide, dose);
}

// Decides for each editable step whether it changes, then picks one row as the main change. The
// other active rows may be redrawn along with it, by their own chances.
void mutate(const Judge& judge, uint64_t seed, Pattern& result)
{
    const auto& settings = judge.settings;
    const bool notes = judge.rowActive(rowNotes), octave = judge.rowActive(rowOctave);
    for (int i = 0; i < judge.source.length && i < stepsPerPattern; ++i)
    {
        if (!judge.editable(i))
            continue;
        const Step& s = judge.source.steps[i];
        Step& t = result.steps[i];
        // A mutateChance of 50 with an amount of 0.3 gives a threshold of 0.15.
        if (!(unit(seed, saltMutates, i) < s.mutateChance * settings.amount / 100.0))
            continue;

        std::array<int, patternRows> active{}, pitchOrRhythm{};
        int activeCount = 0, pitchCount = 0;
        for (int row = 0; row < patternRows; ++row)
            if (judge.rowActive(row))
            {
                active[static_cast<size_t>(activeCount++)] = row;
                if (row <= rowRhythm)
                    pitchOrRhythm[static_cast<size_t>(pitchCount++)] = row;
            }
        if (activeCount == 0)
            continue;
        // Slide, DOSE or vibrato can be the main change only when notes, octave and rhythm are all
        // inactive.
        const auto& preferred = pitchCount > 0 ? pitchOrRhythm : active;
        const int preferredCount = pitchCount > 0 ? pitchCount : activeCount;
        const int chosen =
            preferred[static_cast<size_t>(pick(unit(seed, saltChange, i), preferredCount))];
        const bool pitchChange = chosen == rowNotes || chosen == rowOctave;

        // The new note is drawn around the source's note. If pitch is the main change, the old
        // note is left out of the draw; otherwise the note is redrawn about half the time and may
        // come out the same.
        if ((notes || octave) && (pitchChange || unit(seed, saltRedrawNote, i) < 0.5))
            setStepNote(t,
                        chooseNote(t, settings, notes, octave, stepNote(s), seed, i, pitchChange));
        if (judge.rowActive(rowRhythm))
        {
            if (chosen == rowRhythm)
            {
                // A played note becomes a rest; a rest or a tied step becomes a new note.
                setFlag(t, stepGate, !has(s, stepGate) || has(s, stepTie));
                setFlag(t, stepTie, false);
            }
            else if (unit(seed, saltRedrawGate, i) < 0.3)
            {
                const bool gate = unit(seed, saltGate, i) < 0.8;
                setFlag(t, stepGate, gate);
                setFlag(t, stepTie, gate && unit(seed, saltTie, i) < 0.1);
            }
        }
        if (judge.rowActive(rowDose))
            setFlag(t, stepDose, settings.doseChance > unit(seed, saltDose, i));
        if (judge.rowActive(rowSlide))
            setFlag(t, stepSlide, settings.slideChance > unit(seed, saltSlide, i));
        if (judge.rowActive(rowVibrato) && unit(seed, saltVibrato, i) < 0.3)
            setFlag(t, stepVibrato, !has(s, stepVibrato));

        // A step chosen to change must not come out as it was.
        if (std::memcmp(&t, &s, sizeof(Step)) == 0)
        {
            // The flag rows are drawn by chance above and can land on their old value, so the
            // chosen flag is flipped against the source. A step that had DOSE and drew it again
            // loses it.
            const uint8_t flag = chosen == rowDose      ? stepDose
                                 : chosen == rowSlide   ? stepSlide
                                 : chosen == rowVibrato ? stepVibrato
                                                        : 0;
            if (flag != 0)
                setFlag(t, flag, !has(s, flag));
        }
    }
}

int distinctPitches(const Pattern& p, int count) noexcept
{
    // One bit per note: octave -1, semitone 0 is bit 0 and octave 2, semitone 11 is bit 47. Only
    // gated steps count, and repeats fall on the same bit.
    uint64_t seen = 0;
    for (int i = 0; i < count; ++i)
        if (has(p.steps[i], stepGate))
            seen |= uint64_t{1} << std::clamp(12 * (p.steps[i].octave + 1) + p.steps[i].semitone, 0,
                                              47);
    int distinct = 0;
    // Clears the lowest set bit each time round, so the loop runs once per different pitch.
    for (; seen != 0; seen &= seen - 1)
        ++distinct;
    return distinct;
}

} // namespace

// Collects the notes that pass every filter in rising order, then lets the hash pick one by
// position. The filters use the step's stored semitone and octave when the matching row is
// inactive.
int chooseNote(const Step& step, const MutateSettings& settings, bool notesActive,
               bool octaveActive, int center, uint64_t seed, int index, bool excludeCurrent)
{
    const int current = stepNote(step);
    const uint16_t mask = scaleMask(settings.scale, settings.customScale);
    std::array<int, 48> candidates{};
    int count = 0;
    // These are 48 notes, the size of candidates; a wider span needs a larger array.
    for (int n = -12; n <= 35; ++n)
    {
        if (std::abs(center - n) > settings.range)
            continue;
        // With notes inactive only the octave can move: semitone 3 leaves -9, 3, 15 and 27.
        if (!notesActive && pitchClass(n) != step.semitone)
            continue;
        if (!octaveActive && floorDiv12(n) != step.octave)
            continue;
        if (settings.keepScale && !inScale(settings.root, mask, n))
            continue;
        if (excludeCurrent && n == current)
            continue;
        candidates[static_cast<size_t>(count++)] = n;
    }
    // This also covers excludeCurrent when the current note was the only one allowed.
    if (count == 0)
        return current;
    return candidates[static_cast<size_t>(pick(unit(seed, saltNote, index), count))];
}

// The rules run in sequence on the result. Rhythm comes first because the later rules ask which
// steps sound.
void applyAcidRules(const Pattern& source, const MutateSettings& settings, uint64_t seed,
                    Pattern& result, bool notesActive, bool octaveActive, bool rhythmActive,
                    bool slideActive, bool doseActive)
{
    const int count = std::min<int>(result.length, stepsPerPattern);
    if (count < 2)
        return;
    const Judge judge{source, settings};
    auto& steps = result.steps;
    const auto gated = [&](int i) { return has(steps[i], stepGate); };
    const auto silence = [&](int i) {
        setFlag(steps[i], stepGate, false);
        setFlag(steps[i], stepTie, false);
    };

    if (rhythmActive)
    {
        // The first step plays.
        if (source.length > 0 && !has(source.steps[0], stepLocked) && !settings.keepFirst &&
            (settings.page == 0 || !settings.pageOnly) && !gated(0))
            for (int i = count - 1; i >= 1; --i)
                if (judge.movable(i) && gated(i))
                {
                    // The last sounding step that may move gives its whole content to step 0. It
                    // is silenced only after the copy, so the number of notes stays the same.
                    steps[0] = steps[i];
                    silence(i);
                    break;
                }

        // No three rests in a row while a note with a neighbour can move into them.
        for (int repeat = 0; repeat < count; ++repeat)
        {
            // h is the middle of the first three rests in a row, j the first movable note with a
            // sounding neighbour. In 8 steps with gates on 0 and 1, h is 3 and j is 1; after the
            // move 0 and 3 sound, and with no neighbours left the next pass stops.
            int h = -1, j = -1;
            for (int i = 1; i <= count - 2 && h < 0; ++i)
                if (!gated(i - 1) && !gated(i) && !gated(i + 1) && judge.movable(i))
                    h = i;
            for (int i = 1; i <= count - 1 && j < 0; ++i)
                if (judge.movable(i) && gated(i) &&
                    (gated(i - 1) || (i + 1 < count && gated(i + 1))))
                    j = i;
            if (h < 0 || j < 0)
                break;
            steps[h] = steps[j];
            setFlag(steps[h], stepTie, false);
            silence(j);
        }

        // Ties only after notes.
        for (int i = 0; i < count; ++i)
            if (has(steps[i], stepTie) && (i == 0 || !gated(i - 1)))
                setFlag(steps[i], stepTie, false);
    }

    // Only the semitone is set, so the note keeps its octave: with root 2, note 16 becomes 14.
    if (notesActive && settings.keepScale)
        for (int i = 0; i < count; i += 4)
            if (judge.editable(i) && gated(i) && unit(seed, saltStrongBeat, i) < 0.6)
                steps[i].semitone = static_cast<uint8_t>(pitchClass(settings.root));

    // A slide needs this step and the next to sound. The last step looks at step 0, since the
    // index wraps at the length.
    if (slideActive)
        for (int i = 0; i < count; ++i)
            if (judge.editable(i) && has(steps[i], stepSlide) &&
                (!gated(i) || !gated((i + 1) % count)))
                setFlag(steps[i], stepSlide, false);

    if (doseActive)
    {
        bool any = false;
        for (int i = 0; i < count && !any; ++i)
            any = gated(i) && has(steps[i], stepDose);
        // Reached with any still false only if no sounding step has DOSE; the first editable
        // sounding step then gets it.
        for (int i = 0; i < count && !any; ++i)
            if (judge.editable(i) && gated(i))
            {
                setFlag(steps[i], stepDose, true);
                any = true;
            }
    }

    if (notesActive || octaveActive)
        for (int i = 1; i < count; ++i)
        {
            // Counted again before each step, so the changes stop as soon as three different
            // pitches sound.
            if (distinctPitches(result, count) >= 3)
                break;
            // The altered seed gives a new draw, as generate has already used the same salt and
            // index with the plain one.
            if (gated(i) && judge.movable(i))
                setStepNote(steps[i], chooseNote(steps[i], settings, notesActive, octaveActive,
                                                 stepNote(steps[i]), seed ^ 0x5A17, i, true));
        }
}

void mergeMutation(const Pattern& source, const MutateSettings& settings, Pattern& result)
{
    const Judge judge{source, settings};
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        const Step& s = source.steps[i];
        Step& t = result.steps[i];
        // Steps past the pattern's length are not editable either, so they come back whole from
        // the source.
        if (!judge.editable(i))
        {
            t = s;
            continue;
        }
        if (!judge.rowActive(rowNotes))
            t.semitone = s.semitone;
        if (!judge.rowActive(rowOctave))
            t.octave = s.octave;
        // Collects the bits to take from the source. With only the slide row inactive these are
        // stepLocked and stepSlide, and the other flags stay as generated.
        uint8_t keep = stepLocked;
        for (int row = rowRhythm; row < patternRows; ++row)
            if (!judge.rowActive(row))
                keep |= rowBits[row];
        t.flags = static_cast<uint8_t>((t.flags & ~keep) | (s.flags & keep));
        t.mutateChance = s.mutateChance;
    }
    result.length = source.length;
    std::copy(std::begin(source.rowLength), std::end(source.rowLength),
              std::begin(result.rowLength));
    result.lockedRows = source.lockedRows;
    result.polymetric = source.polymetric;
    result.cycle = source.cycle;
    result.seed = source.seed;
}

Pattern runMutate(const Pattern& source, const MutateSettings& settings, uint64_t seed)
{
    Pattern result = source;
    const Judge judge{source, settings};
    // Every mode other than modeGenerate, modeEvolve included, takes the mutate path.
    if (settings.mode == modeGenerate)
        generate(judge, seed, result);
    else
        mutate(judge, seed, result);
    // Has to come last: the acid rules can clear a tie on a locked step, and this restores it.
    mergeMutation(source, settings, result);
    return result;
}

} // namespace voskar
