#pragma once

#include "engine/AcidVoice.h"

#include <algorithm>
#include <vector>

namespace voskar::test
{

// Renders a voice the way the callback does (chunks that end at multiples of 16 of the running
// sample count) and keeps the three streams.
struct VoiceRecorder
{
    explicit VoiceRecorder(AcidVoice& v)
        : voice(v)
    {
    }

    void run(int samples)
    {
        const size_t start = osc.size();
        osc.resize(start + static_cast<size_t>(samples));
        cutoff.resize(osc.size());
        gain.resize(osc.size());
        int done = 0;
        while (done < samples)
        {
            const int position = static_cast<int>(start) + done;
            const int chunk = std::min(samples - done, 16 - position % 16);
            voice.render(osc.data(), cutoff.data(), gain.data(), position, chunk);
            done += chunk;
        }
    }

    AcidVoice& voice;
    std::vector<float> osc;
    std::vector<float> cutoff;
    std::vector<float> gain;
};

} // namespace voskar::test
