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

MutateSettings withMode(int mode)
{
    MutateSettings s;
    s.mode = mode;
    s.amount = 1.0f;
    return s;
}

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
    struct Case
    {
        const char* name;
        std::vector<int> modes;
        std::function<void(Pattern&, MutateSettings&)> change;
    };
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
            source.lockedRows = lockNotes;
            source.steps[9].mutateChance = 0;
            auto settings = withMode(mode);
            settings.acidRules = true;
            const Pattern result = runMutate(source, settings, seed);
            EXPECT_EQ(std::memcmp(&result.steps[0], &source.steps[0], sizeof(Step)), 0);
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
    settings.keepScale = false;
    settings.range = 0;
    for (bool& t : settings.targets)
        t = false;
    settings.targets[rowNotes] = true;
    for (uint64_t seed : seeds)
        EXPECT_TRUE(samePattern(runMutate(source, settings, seed), source)) << "range 0";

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
            EXPECT_EQ(gatedSteps(result, 16, 64), 48) << "steps beyond the length stay";
        }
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
                for (int i = 0; i < 16; ++i)
                    if (stepNote(result.steps[i]) != stepNote(source.steps[i]))
                    {
                        ASSERT_TRUE(inScale(root, major, stepNote(result.steps[i])))
                            << "root " << root << " step " << i;
                    }
                for (int index = 0; index < 16; ++index)
                    ASSERT_TRUE(inScale(
                        root, major,
                        chooseNote(source.steps[3], settings, true, true, 0, seed, index, false)));
            }
}

bool threeRestsInARow(const Pattern& p)
{
    for (int h = 1; h + 1 < p.length; ++h)
        if (gatedSteps(p, h - 1, h + 2) == 0)
            return true;
    return false;
}

bool aNoteWithANeighbour(const Pattern& p)
{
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
            for (int i : c.gated)
                source.steps[i].flags = stepGate | stepTie | stepSlide;
            auto settings = withMode(modeGenerate);
            settings.keepFirst = c.keepFirst;
            Pattern result = source;
            applyAcidRules(source, settings, seed, result, true, true, true, true, true);

            EXPECT_EQ(gatedSteps(result, 0, 1), c.keepFirst ? 0 : 1) << "the first step plays";
            EXPECT_EQ(gatedSteps(result, 0, 16), static_cast<int>(c.gated.size()));
            EXPECT_FALSE(threeRestsInARow(result) && aNoteWithANeighbour(result));
            int doses = 0;
            for (int i = 0; i < 16; ++i)
            {
                const Step& s = result.steps[i];
                const bool after = i > 0 && (result.steps[i - 1].flags & stepGate) != 0;
                EXPECT_FALSE((s.flags & stepTie) != 0 && !after) << "a tie after a rest at " << i;
                const bool into = (result.steps[(i + 1) % 16].flags & stepGate) != 0;
                EXPECT_FALSE((s.flags & stepSlide) != 0 && (i > 0 || !c.keepFirst) &&
                             ((s.flags & stepGate) == 0 || !into))
                    << "a slide not between notes at " << i;
                doses += (s.flags & (stepGate | stepDose)) == (stepGate | stepDose) ? 1 : 0;
            }
            EXPECT_GE(doses, 1);
        }
}

TEST(MutateGenerator, AcidRulesMakeAtLeastThreeNotes)
{
    Pattern source;
    source.length = 16; // sixteen equal notes
    for (uint64_t seed : seeds)
    {
        Pattern result = source;
        applyAcidRules(source, withMode(modeGenerate), seed, result, true, true, true, true, true);
        std::set<int> notes;
        for (int i = 0; i < 16; ++i)
            notes.insert(stepNote(result.steps[i]));
        EXPECT_GE(notes.size(), 3u);
    }
}

} // namespace
} // namespace voskar
