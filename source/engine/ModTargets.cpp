/*
 * Keeps one table, indexed by target number, that pairs a display name with the parameter it
 * stands for. One function reads a name by number, the other searches the ids for the number.
 */
#include "engine/ModTargets.h"

#include "engine/SafeClamp.h"

namespace voskar
{
namespace
{

struct TargetEntry
{
    const char* name;
    std::string_view parameterId;
};

// The order is the target numbering, the same numbers that index an offsets buffer, so a moved
// entry changes what a stored route drives.
constexpr TargetEntry targets[modOffsetCount] = {
    {"None", {}},
    {"ACIDITY", "snd.flt.cutoff"},
    {"TOXICITY", "snd.flt.reso"},
    {"REACTION RATE", "snd.env.mod"},
    {"HALF-LIFE", "snd.env.decay"},
    {"DOSE", "snd.acc.amount"},
    {"DRIVE", "snd.drv.drive"},
    {"MIX", "snd.drv.mix"},
    {"TONE", "snd.drv.tone"},
    {"Pitch", "snd.osc.tune"},
    {"Pulse Width", "snd.osc.pw"},
    {"SUB REACTOR", "snd.sub.level"},
    {"Noise", "snd.noise.level"},
    {"Volume", "snd.out.volume"},
    {"Slide", "snd.slide.time"},
    {"EXPOSURE", "chr.age"},
    {"FALLOUT 1 Mix", "snd.fx1.mix"},
    {"FALLOUT 2 Mix", "snd.fx2.mix"},
    {"FALLOUT 3 Mix", "snd.fx3.mix"},
    {"FALLOUT 4 Mix", "snd.fx4.mix"},
    {"Vibrato Depth", "snd.vib.depth"},
};

} // namespace

const char* modTargetName(int target) noexcept
{
    return targets[safeClamp(target, 0, macroTargetCount)].name;
}

int modTargetForParameter(std::string_view parameterId) noexcept
{
    if (parameterId.empty())
        return 0;
    // Starts at 1 because entry 0 is the answer for no match.
    for (int target = 1; target < modOffsetCount; ++target)
        if (targets[target].parameterId == parameterId)
            return target;
    return 0;
}

} // namespace voskar
