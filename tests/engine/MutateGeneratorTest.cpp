/*
 * Checks the pattern mutator in its three modes, MUTATE, GENERATE and EVOLVE, and the helpers
 * chooseNote and applyAcidRules. Each test builds a source pattern and settings, runs them with
 * fixed seeds and compares the result with the source, step by step or as a share over many seeds.
 * Results depend on source, settings and seed alone, so the statistical tests repeat exactly and
 * their tolerances cover the spread of one fixed set of draws. Tests of a single rule switch off
 * keepFirst, keepScale or other targets so that nothing else explains the outcome.
 */
#include "engine/MutateGenerator.h"
#include "engine/Scales.h"
#include "engine/StepNote.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace voskar
{
namespace
{

// Shared by the tests whose result must hold for any seed; the tests that measure shares count
// their own seeds up from 1.
constexpr uint64_t seeds[] = {1, 0x5EEDull, 0x9A3F0C2B17ull, 0xFFFFFFFFFFull};

// Sixteen steps of a varied line: notes over two octaves, rests, a tie, DOSE and slides.
Pattern varied()
{
    Pattern p;
    p.length = 16;
    for (int i = 0; i < 16; ++i)
    {
        Step& s = p.steps[i];
        s.semitone = static_cast<uint8_t>((i * 5) % 12);
        s.octave = static_cast<int8_t>(i % 3 - 1);
        s.flags = i % 4 == 3 ? 0 : stepGate;
        if (i == 6)
            s.flags |= stepTie;
        if (i % 5 == 0)
            s.flags |= stepDose;
        if (i % 7 == 2)
            s.flags |= stepSlide;
    }
    return p;
}

// Amount 1 leaves the choice of steps to their own chances, so a test that wants fewer changes
// lowers one or the other.
MutateSettings withMode(int mode)
{
    MutateSettings s;
    s.mode = mode;
    s.amount = 1.0f;
    return s;
}

// Counts over the half-open range from..to, so (p, j, j + 1) asks about the single step j.
int gatedSteps(const Pattern& p, int from, int to)
{
    int gated = 0;
    for (int i = from; i < to; ++i)
        gated += (p.steps[i].flags & stepGate) != 0 ? 1 : 0;
    return gated;
}

TEST(MutateGenerator, TheSameSeedGivesTheSamePatternAndAnotherSeedAnother)
{
    for (int mode : {modeMutate, modeGenerate, modeEvolve})
    {
        SCOPED_TRACE(mode);
        auto settings = withMode(mode);
        // The acid rules are left to GENERATE here; the tests of protected steps switch them on
        // for all three modes.
        settings.acidRules = mode == modeGenerate;
        const Pattern source = varied();
        const Pattern a = runMutate(source, settings, seeds[1]);
        EXPECT_TRUE(samePattern(a, runMutate(source, settings, seeds[1])));
        EXPECT_FALSE(samePattern(a, runMutate(source, settings, seeds[2])));
        EXPECT_FALSE(samePattern(a, source));
    }
}

// Settings and sources that leave nothing to change: the result is the source.
TEST(MutateGenerator, ProtectedPatternsComeBackUnchanged)
{
    // Each change may touch the pattern, the settings or both, and runs on a fresh copy of them
    // for every mode and seed.
    struct Case
    {
        const char* name;
        std::vector<int> modes;
        std::function<void(Pattern&, MutateSettings&)> change;
    };
    // Amount 0 and mutateChance 0 leave GENERATE out, since it redraws steps whatever their
    // chance. The row lock 0x3F sets the six low bits, one for each row. Pages count from 0, so
    // page 1 is the second, which a pattern of 16 steps does not reach.
    const Case cases[] = {
        {"amount 0", {modeMutate, modeEvolve}, [](Pattern&, MutateSettings& s) { s.amount = 0; }},
        {"every target off",
         {modeMutate, modeGenerate, modeEvolve},
         [](Pattern&, MutateSettings& s) {
             for (bool& t : s.targets)
                 t = false;
         }},
        {"every row locked",
         {modeMutate, modeGenerate, modeEvolve},
         [](Pattern& p, MutateSettings&) { p.lockedRows = 0x3F; }},
        {"every step locked",
         {modeMutate, modeGenerate, modeEvolve},
         [](Pattern& p, MutateSettings&) {
             for (Step& st : p.steps)
                 st.flags |= stepLocked;
         }},
        {"mutateChance 0",
         {modeMutate, modeEvolve},
         [](Pattern& p, MutateSettings&) {
             for (Step& st : p.steps)
                 st.mutateChance = 0;
         }},
        {"only page 2 while the pattern has one",
         {modeMutate, modeGenerate, modeEvolve},
         [](Pattern&, MutateSettings& s) {
             s.pageOnly = true;
             s.page = 1;
         }},
    };
    for (const auto& c : cases)
        for (int mode : c.modes)
            for (uint64_t seed : seeds)
            {
                SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
                Pattern source = varied();
                auto settings = withMode(mode);
                // With keepFirst on, step 0 would be protected anyway and could hide a failure.
                // The acid rules are on because they too must leave protected steps alone.
                settings.keepFirst = false;
                settings.acidRules = true;
                c.change(source, settings);
                EXPECT_TRUE(samePattern(runMutate(source, settings, seed), source));
            }
}

TEST(MutateGenerator, KeepFirstAndALockedRowHoldInEveryMode)
{
    for (int mode : {modeMutate, modeGenerate, modeEvolve})
        for (uint64_t seed = 1; seed < 40; ++seed)
        {
            SCOPED_TRACE(mode);
            Pattern source = varied();
            source.steps[0].flags = 0; // a rest the acid rules would otherwise fill
            // Locks the semitones only; octaves, gates and the other rows may still change in the
            // steps that are not protected.
            source.lockedRows = lockNotes;
            source.steps[9].mutateChance = 0;
            auto settings = withMode(mode);
            settings.acidRules = true;
            const Pattern result = runMutate(source, settings, seed);
            // Compares the whole step byte by byte, so a change in any field is caught, including
            // ones this test does not name.
            EXPECT_EQ(std::memcmp(&result.steps[0], &source.steps[0], sizeof(Step)), 0);
            // Runs over the full storage, not just the 16 steps in use, so a write past the
            // pattern's length fails as well.
            for (int i = 0; i < stepsPerPattern; ++i)
                ASSERT_EQ(result.steps[i].semitone, source.steps[i].semitone) << i;
            if (mode != modeGenerate) // GENERATE ignores the chances
            {
                EXPECT_EQ(std::memcmp(&result.steps[9], &source.steps[9], sizeof(Step)), 0);
            }
        }
}

TEST(MutateGenerator, PitchChangesFollowRangeAndTheActiveRows)
{
    Pattern source = varied();
    auto settings = withMode(modeMutate);
    // With the scale rule off, range 0 is the one thing left that can keep the notes where they
    // are.
    settings.keepScale = false;
    settings.range = 0;
    for (bool& t : settings.targets)
        t = false;
    settings.targets[rowNotes] = true;
    for (uint64_t seed : seeds)
        EXPECT_TRUE(samePattern(runMutate(source, settings, seed), source)) << "range 0";

    // Now the range is wide but only the octave row is active: a new pitch may show up in the
    // octave, and the semitone has to stay.
    settings.range = 24;
    settings.targets[rowNotes] = false;
    settings.targets[rowOctave] = true;
    int changed = 0;
    for (uint64_t seed : seeds)
    {
        const Pattern result = runMutate(source, settings, seed);
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(result.steps[i].semitone, source.steps[i].semitone);
            changed += result.steps[i].octave != source.steps[i].octave ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0) << "only octaves move";
}

TEST(MutateGenerator, GenerateGatesTheDensityOfTheEditableSteps)
{
    // The number of gated steps is density * 16 rounded to nearest: 0.53 gives 8.48 and so 8, 0.56
    // gives 8.96 and so 9. It is an exact count for each seed, not an average.
    const std::pair<float, int> cases[] = {
        {0.5f, 8}, {0.53f, 8}, {0.56f, 9}, {0.0f, 0}, {1.0f, 16}};
    for (const auto& [density, gated] : cases)
        for (uint64_t seed : seeds)
        {
            auto settings = withMode(modeGenerate);
            settings.keepFirst = false;
            settings.density = density;
            const Pattern result = runMutate(varied(), settings, seed);
            EXPECT_EQ(gatedSteps(result, 0, 16), gated) << density;
            // 64 steps less the 16 in use leave 48, all gated by default.
            EXPECT_EQ(gatedSteps(result, 16, 64), 48) << "steps beyond the length stay";
        }
}

TEST(MutateGenerator, GenerateDrawsDoseAndSlideWithTheirChances)
{
    // 16 editable steps over 64 seeds: 1,024 draws per chance.
    for (const auto& [dose, slide] : {std::pair{0.1f, 0.7f}, {0.8f, 0.2f}})
    {
        auto settings = withMode(modeGenerate);
        settings.keepFirst = false;
        settings.doseChance = dose;
        settings.slideChance = slide;
        int doses = 0, slides = 0, draws = 0;
        for (uint64_t seed = 1; seed <= 64; ++seed)
        {
            const Pattern result = runMutate(varied(), settings, seed);
            for (int i = 0; i < 16; ++i, ++draws)
            {
                // The flags are counted on rests too, because each of the 16 steps gets its draw
                // whether or not it is gated.
                doses += (result.steps[i].flags & stepDose) != 0 ? 1 : 0;
                slides += (result.steps[i].flags & stepSlide) != 0 ? 1 : 0;
            }
        }
        // The spread of 1,024 draws is at most about 0.016, so 0.05 is some three times that.
        EXPECT_NEAR(static_cast<double>(doses) / draws, dose, 0.05);
        EXPECT_NEAR(static_cast<double>(slides) / draws, slide, 0.05);
    }
}

TEST(MutateGenerator, MutateChangesItsShareOfStepsAndEveryChosenStepChanges)
{
    // The share of steps chosen is the step's chance times AMOUNT; each chosen step must come
    // out different whichever single row is the target.
    struct Case
    {
        int row;
        uint8_t chance;
        float amount;
        double share;
    };
    // The chance is in percent: 50 with amount 1.0 gives a share of 0.5, and 100 with amount 0.25
    // gives 0.25.
    const Case cases[] = {
        {rowNotes, 100, 0.25f, 0.25}, {rowNotes, 50, 1.0f, 0.5}, {rowOctave, 100, 1.0f, 1.0},
        {rowRhythm, 100, 0.6f, 0.6},  {rowSlide, 100, 1.0f, 1.0}, {rowDose, 100, 1.0f, 1.0},
        {rowVibrato, 100, 1.0f, 1.0},
    };
    for (const auto& c : cases)
    {
        auto settings = withMode(modeMutate);
        settings.keepFirst = false;
        settings.keepScale = false;
        settings.amount = c.amount;
        for (bool& t : settings.targets)
            t = false;
        settings.targets[c.row] = true;
        Pattern source = varied();
        for (Step& st : source.steps)
            st.mutateChance = c.chance;
        int changed = 0;
        for (uint64_t seed = 1; seed <= 64; ++seed)
        {
            const Pattern result = runMutate(source, settings, seed);
            for (int i = 0; i < 16; ++i)
                changed += std::memcmp(&result.steps[i], &source.steps[i], sizeof(Step)) != 0;
        }
        // A share of 1.0 gets no tolerance: all 1,024 steps must differ from the source, so a
        // chosen step that draws its old value again fails the test.
        EXPECT_NEAR(changed / 1024.0, c.share, c.share == 1.0 ? 0.0 : 0.05)
            << "row " << c.row << " chance " << int{c.chance} << " amount " << c.amount;
    }
}

TEST(MutateGenerator, ARhythmChangeTurnsNotesToRestsAndRestsOrTiesToNotes)
{
    auto settings = withMode(modeMutate);
    settings.keepFirst = false;
    for (bool& t : settings.targets)
        t = false;
    settings.targets[rowRhythm] = true;
    // Flags before and after. A tied note loses just its tie and becomes a note of its own; it
    // does not turn into a rest.
    const std::pair<uint8_t, uint8_t> cases[] = {
        {stepGate, 0}, {stepGate | stepTie, stepGate}, {0, stepGate}};
    for (const auto& [before, after] : cases)
    {
        Pattern source = varied();
        for (Step& st : source.steps)
            st.flags = before;
        const Pattern result = runMutate(source, settings, seeds[1]);
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(result.steps[i].flags, after) << int{before} << " step " << i;
    }
}

TEST(MutateGenerator, ANoteAtTheEdgeOfTheRangeCanBeChosen)
{
    MutateSettings settings;
    settings.keepScale = false;
    settings.range = 1;
    Step step;
    setStepNote(step, 7);
    std::set<int> picked;
    for (uint64_t seed = 1; seed <= 32; ++seed)
        picked.insert(chooseNote(step, settings, true, true, 7, seed, 3, true));
    // The step is at 7 and the range is 1, so 6 to 8 are within reach, and the step's own note is
    // left out. Both neighbours must turn up over the 32 seeds, which fails if an end of the range
    // is cut off.
    EXPECT_EQ(picked, (std::set<int>{6, 8}));
}

TEST(MutateGenerator, KeepScaleMajorKeepsEveryNoteInTheScale)
{
    const uint16_t major = scaleMask(1, 0x0FFF);
    for (int root : {0, 3, 10})
        for (int mode : {modeMutate, modeGenerate})
            for (uint64_t seed = 1; seed < 30; ++seed)
            {
                auto settings = withMode(mode);
                settings.keepFirst = false;
                settings.scale = 1;
                settings.root = root;
                Pattern source = varied();
                for (int i = 0; i < 16; ++i) // an in-scale line to start from
                    setStepNote(source.steps[i], 2 * i - 8 + root - (i > 6 ? 1 : 0));
                const Pattern result = runMutate(source, settings, seed);
                // Only changed notes are held to the scale; a note the run left as it was is not
                // judged.
                for (int i = 0; i < 16; ++i)
                    if (stepNote(result.steps[i]) != stepNote(source.steps[i]))
                    {
                        ASSERT_TRUE(inScale(root, major, stepNote(result.steps[i])))
                            << "root " << root << " step " << i;
                    }
                // Asks chooseNote directly as well, where no comparison with the source lets a
                // note through: whatever it returns must lie in the scale.
                for (int index = 0; index < 16; ++index)
                    ASSERT_TRUE(inScale(
                        root, major,
                        chooseNote(source.steps[3], settings, true, true, 0, seed, index, false)));
            }
}

bool threeRestsInARow(const Pattern& p)
{
    // h is the middle of the three steps. The search does not wrap, so rests at the end and at the
    // start of the pattern are not joined, and a pattern under three steps gives false.
    for (int h = 1; h + 1 < p.length; ++h)
        if (gatedSteps(p, h - 1, h + 2) == 0)
            return true;
    return false;
}

bool aNoteWithANeighbour(const Pattern& p)
{
    // Starts at 1, so the first step is not looked at as the note itself but still counts as the
    // neighbour of step 1. The bound on j + 1 keeps the last step from looking past the length.
    for (int j = 1; j < p.length; ++j)
        if (gatedSteps(p, j, j + 1) == 1 &&
            (gatedSteps(p, j - 1, j) == 1 ||
             (j + 1 < p.length && gatedSteps(p, j + 1, j + 2) == 1)))
            return true;
    return false;
}

TEST(MutateGenerator, AcidRulesShapeASparseLine)
{
    struct Case
    {
        const char* name;
        std::vector<int> gated;
        bool keepFirst;
    };
    const Case cases[] = {
        {"one isolated note", {9}, false},
        {"a pair of notes", {6, 7}, false},
        {"a cluster at the end", {11, 12, 13, 14, 15}, false},
        {"keep step 1", {9}, true},
    };
    for (const auto& c : cases)
        for (uint64_t seed : seeds)
        {
            SCOPED_TRACE(c.name);
            Pattern source;
            source.length = 16;
            for (Step& s : source.steps)
                s.flags = 0;
            // Every note starts tied and sliding, so the source holds ties after rests and slides
            // into rests that the rules have to clear away.
            for (int i : c.gated)
                source.steps[i].flags = stepGate | stepTie | stepSlide;
            auto settings = withMode(modeGenerate);
            settings.keepFirst = c.keepFirst;
            // The rules read the source and edit the result, so the result has to start as a copy
            // of it.
            Pattern result = source;
            applyAcidRules(source, settings, seed, result, true, true, true, true, true);

            // In the keepFirst case step 0 is a rest and must stay one; otherwise the rules have
            // to make it play.
            EXPECT_EQ(gatedSteps(result, 0, 1), c.keepFirst ? 0 : 1) << "the first step plays";
            // The number of notes must not change: filling the first step or a gap means moving a
            // note, not adding one.
            EXPECT_EQ(gatedSteps(result, 0, 16), static_cast<int>(c.gated.size()));
            // A run of three rests may remain only when no note after the first step has a
            // neighbour. A single note in 16 steps therefore passes with its long run of rests.
            EXPECT_FALSE(threeRestsInARow(result) && aNoteWithANeighbour(result));
            int doses = 0;
            for (int i = 0; i < 16; ++i)
            {
                const Step& s = result.steps[i];
                // Step 0 has no step before it here, so a tie on it counts as an error.
                const bool after = i > 0 && (result.steps[i - 1].flags & stepGate) != 0;
                EXPECT_FALSE((s.flags & stepTie) != 0 && !after) << "a tie after a rest at " << i;
                // The slide check wraps round: the last step slides into step 0 of the next pass.
                // With keepFirst on, step 0 is left out because the rules may not edit it.
                const bool into = (result.steps[(i + 1) % 16].flags & stepGate) != 0;
                EXPECT_FALSE((s.flags & stepSlide) != 0 && (i > 0 || !c.keepFirst) &&
                             ((s.flags & stepGate) == 0 || !into))
                    << "a slide not between notes at " << i;
                // DOSE counts only on a gated step; a flag on a rest would not meet the demand for
                // at least one.
                doses += (s.flags & (stepGate | stepDose)) == (stepGate | stepDose) ? 1 : 0;
            }
            EXPECT_GE(doses, 1);
        }
}

TEST(MutateGenerator, AcidRulesPutMostStrongBeatsOnTheRoot)
{
    // Every step a note a fourth above the root over three octaves; about six strong beats
    // in ten move to the root's pitch class, the other steps keep theirs.
    const int root = 3;
    int onRoot = 0, strong = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed)
    {
        Pattern source;
        source.length = 16;
        for (int i = 0; i < 16; ++i)
        {
            source.steps[i].semitone = root + 5;
            source.steps[i].octave = static_cast<int8_t>(i % 3 - 1);
        }
        auto settings = withMode(modeGenerate);
        settings.root = root;
        Pattern result = source;
        applyAcidRules(source, settings, seed, result, true, true, true, true, true);
        // Step 0 is skipped as the kept step, which leaves 4, 8 and 12 as strong beats: three for
        // each seed and 300 in all.
        for (int i = 1; i < 16; ++i)
        {
            if (i % 4 != 0)
            {
                ASSERT_EQ(result.steps[i].semitone, root + 5) << i;
                continue;
            }
            ++strong;
            // Compares the semitone without the octave, so a root in any of the three octaves
            // counts.
            onRoot += result.steps[i].semitone == root ? 1 : 0;
        }
        EXPECT_EQ(result.steps[0].semitone, root + 5) << "the kept first step";
    }
    EXPECT_NEAR(static_cast<double>(onRoot) / strong, 0.6, 0.08);
}

TEST(MutateGenerator, AcidRulesMakeAtLeastThreeNotes)
{
    Pattern source;
    source.length = 16; // sixteen equal notes
    for (uint64_t seed : seeds)
    {
        Pattern result = source;
        applyAcidRules(source, withMode(modeGenerate), seed, result, true, true, true, true, true);
        // A set of whole notes, octave included, so the same semitone in two octaves counts as
        // two.
        std::set<int> notes;
        for (int i = 0; i < 16; ++i)
            notes.insert(stepNote(result.steps[i]));
        EXPECT_GE(notes.size(), 3u);
    }
}

} // namespace
} // namespace voskar
