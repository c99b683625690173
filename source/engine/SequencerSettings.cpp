/*
 * Converts raw parameter floats into the scheduler's units: percentages become fractions, choices
 * become integers and switches compare against 0.5. A non-finite choice reads as 0 through
 * nearestInt, and a NaN switch reads as off.
 */
#include "engine/SequencerSettings.h"

#include "engine/StepTiming.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

SequencerSettings sequencerSettingsFrom(const SequencerParameterValues& v) noexcept
{
    const auto on = [](float x) { return x >= 0.5f; };

    SequencerSettings s;
    s.stepBeats = stepLengthBeats(nearestInt(v.rate));
    s.gate = static_cast<double>(v.gatePercent) * 0.01;
    s.swing = static_cast<double>(v.swingPercent) * 0.01;
    // The parameter counts from 1 and the bank from 0: 16 gives 15, and out-of-range values land
    // on the nearest end.
    s.requestedPattern = std::clamp(nearestInt(v.pattern) - 1, 0, 15);
    s.switchBoundary = std::clamp(nearestInt(v.switchBoundary), 0, 2);
    s.arpeggiate = nearestInt(v.mode) == 1;
    // Held keys transpose the pattern; in arpeggiator mode they are the notes themselves.
    s.noteOffset = nearestInt(v.transpose) + (s.arpeggiate ? 0 : v.keyTranspose);
    s.vibratoAll = on(v.vibrato);
    s.barBeats = 4.0;
    s.direction = std::clamp(nearestInt(v.direction), 0, 3);
    // Scale and root need no clamp: scaleMask takes any index and pitchClass folds the root.
    s.scale = nearestInt(v.scale);
    s.root = nearestInt(v.root);
    s.arpOrder = std::clamp(nearestInt(v.arpOrder), 0, 4);
    s.arpOctaves = std::clamp(nearestInt(v.arpOctaves) + 1, 1, 4);
    s.groove = std::clamp(nearestInt(v.groove), 0, 7);
    s.songMode = on(v.song);
    s.allDose = on(v.perfDose);
    s.allSlide = on(v.perfSlide);
    s.rest = on(v.perfRest);
    s.octaveShift = 12 * ((on(v.perfOctaveUp) ? 1 : 0) - (on(v.perfOctaveDown) ? 1 : 0));
    // Stutter wins when both buttons are on, looping one step instead of four.
    s.loopSteps = on(v.perfStutter) ? 1 : (on(v.perfLoop) ? 4 : 0);
    s.halfTime = on(v.perfHalf);
    s.swingGate = on(v.swingGate);
    return s;
}

} // namespace voskar
