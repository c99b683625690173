#pragma once

// What both REACTOR views read of the audio side each tick: the newest voice samples and the
// steps of the page being played. Neither takes a lock: a torn read only mixes two consecutive
// updates, which a picture shows for one frame at most.

#include <array>
#include <cstdint>

namespace voskar
{

struct VoiceScopeRing;
struct PatternBankData;

// The 512 samples before the ring's write position, oldest first.
void copyVoiceScope(const VoiceScopeRing& ring, std::array<float, 512>& scope);

// The page of pattern (taken to 0..15) that starts at pageStart: each step's flags and
// octave x 12 + semitone (steps past 63 read step 63); gives the pattern's length.
int readPageSteps(const PatternBankData& bank, int pattern, int pageStart,
                  std::array<uint8_t, 16>& flags, std::array<int8_t, 16>* notes);

} // namespace voskar
