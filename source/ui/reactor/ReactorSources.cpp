/*
 * Copies the newest voice samples and one page of steps into arrays the caller owns, bringing
 * positions that fall outside the data back into range.
 */
#include "ui/reactor/ReactorSources.h"

#include "core/VoskarAudioProcessor.h"

namespace voskar
{

void copyVoiceScope(const VoiceScopeRing& ring, std::array<float, 512>& scope)
{
    const int32_t index = ring.writeIndex.load(std::memory_order_acquire) & 0xffff;
    for (int32_t k = 0; k < 512; ++k)
    {
        // With index 0 and k 0 the sum is -512, and C++ % keeps the minus sign, so size is added
        // and % taken again to land inside the ring.
        const auto at = static_cast<size_t>(((index + k - 512) % VoiceScopeRing::size +
                                             VoiceScopeRing::size) %
                                            VoiceScopeRing::size);
        scope[static_cast<size_t>(k)] = ring.samples[at].load(std::memory_order_relaxed);
    }
}

int readPageSteps(const PatternBankData& bank, int pattern, int pageStart,
                  std::array<uint8_t, 16>& flags, std::array<int8_t, 16>* notes)
{
    const auto& p = bank.patterns[juce::jlimit(0, patternsPerBank - 1, pattern)];
    for (int k = 0; k < 16; ++k)
    {
        const auto& step = p.steps[juce::jlimit(0, stepsPerPattern - 1, pageStart + k)];
        flags[static_cast<size_t>(k)] = step.flags;
        // notes may be null for a caller that wants only the flags.
        if (notes != nullptr)
            (*notes)[static_cast<size_t>(k)] =
                static_cast<int8_t>(step.octave * 12 + static_cast<int>(step.semitone));
    }
    return p.length;
}

} // namespace voskar
