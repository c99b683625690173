/*
 * Checks the table that ties target numbers 1 to 20 to a display name and a parameter id. Names
 * are looked up by number and numbers by id, so each row tests both directions. Macro maps store
 * these numbers, so moving a row would send stored entries to another parameter.
 */
#include "engine/ModTargets.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

TEST(ModTargets, NamesAndParametersOfTargets)
{
    struct Case
    {
        int target;
        const char* name;
        const char* parameterId;
    };
    const Case cases[] = {
        {1, "ACIDITY", "snd.flt.cutoff"},
        {2, "TOXICITY", "snd.flt.reso"},
        {3, "REACTION RATE", "snd.env.mod"},
        {4, "HALF-LIFE", "snd.env.decay"},
        {5, "DOSE", "snd.acc.amount"},
        {6, "DRIVE", "snd.drv.drive"},
        {7, "MIX", "snd.drv.mix"},
        {8, "TONE", "snd.drv.tone"},
        {9, "Pitch", "snd.osc.tune"},
        {10, "Pulse Width", "snd.osc.pw"},
        {11, "SUB REACTOR", "snd.sub.level"},
        {12, "Noise", "snd.noise.level"},
        {13, "Volume", "snd.out.volume"},
        {14, "Slide", "snd.slide.time"},
        {15, "EXPOSURE", "chr.age"},
        {16, "FALLOUT 1 Mix", "snd.fx1.mix"},
        {17, "FALLOUT 2 Mix", "snd.fx2.mix"},
        {18, "FALLOUT 3 Mix", "snd.fx3.mix"},
        {19, "FALLOUT 4 Mix", "snd.fx4.mix"},
        {20, "Vibrato Depth", "snd.vib.depth"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(modTargetName(c.target), c.name);
        EXPECT_EQ(modTargetForParameter(c.parameterId), c.target) << c.parameterId;
    }
}

TEST(ModTargets, OtherParametersAndNumbersOutsideTheTable)
{
    // Ids must match exactly, including case and spaces; 0 means that the parameter is no target.
    for (const char* id : {"snd.macro1", "", "snd.flt.cutoff ", "SND.FLT.CUTOFF", "snd.fx5.mix"})
        EXPECT_EQ(modTargetForParameter(id), 0) << id;
    EXPECT_STREQ(modTargetName(0), "None");
    EXPECT_STREQ(modTargetName(-4), "None");
    // The two ends differ: numbers below 1 give "None", numbers above 20 the last name.
    EXPECT_STREQ(modTargetName(21), "Vibrato Depth");
}

} // namespace
} // namespace voskar
