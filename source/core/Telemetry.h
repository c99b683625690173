#pragma once

// Live values the audio thread publishes for the displays. Each field is its own atomic and
// the publish counter is raised last; a reader may see a mix of two publications, which is
// harmless for meters and pictures, and skips its work when the counter has not moved.

#include <atomic>
#include <cstdint>

namespace voskar
{

struct Telemetry
{
    struct Values
    {
        float cutoffHz = 800.0f;
        float resonance = 0.0f;
        float bassBoost = 0.0f;
        float filterEnvelope = 0.0f;
        float accentEnvelope = 0.0f;
        float blockPeak = 0.0f;
        int32_t currentStep = -1;
        int32_t currentPattern = 0;
        int32_t driveCharacter = 0;
        int32_t doseCount = 0;
        bool sequencerRunning = false;
        bool voiceActive = false;
        int32_t publishCount = 0;
    };

    std::atomic<float> cutoffHz{800.0f};
    std::atomic<float> resonance{0.0f};
    std::atomic<float> bassBoost{0.0f};
    std::atomic<float> filterEnvelope{0.0f};
    std::atomic<float> accentEnvelope{0.0f};
    std::atomic<float> blockPeak{0.0f};
    std::atomic<int32_t> currentStep{-1};
    std::atomic<int32_t> currentPattern{0};
    std::atomic<int32_t> driveCharacter{0};
    std::atomic<int32_t> doseCount{0};
    std::atomic<bool> sequencerRunning{false};
    std::atomic<bool> voiceActive{false};
    std::atomic<int32_t> publishCount{0};

    // Audio thread: stores every field in order, then raises the counter.
    void publish(const Values& v) noexcept
    {
        cutoffHz.exchange(v.cutoffHz);
        resonance.exchange(v.resonance);
        bassBoost.exchange(v.bassBoost);
        filterEnvelope.exchange(v.filterEnvelope);
        accentEnvelope.exchange(v.accentEnvelope);
        blockPeak.exchange(v.blockPeak);
        currentStep.exchange(v.currentStep);
        currentPattern.exchange(v.currentPattern);
        driveCharacter.exchange(v.driveCharacter);
        doseCount.exchange(v.doseCount);
        sequencerRunning.exchange(v.sequencerRunning);
        voiceActive.exchange(v.voiceActive);
        publishCount.fetch_add(1);
    }

    Values snapshot() const noexcept
    {
        Values v;
        v.cutoffHz = cutoffHz.load();
        v.resonance = resonance.load();
        v.bassBoost = bassBoost.load();
        v.filterEnvelope = filterEnvelope.load();
        v.accentEnvelope = accentEnvelope.load();
        v.blockPeak = blockPeak.load();
        v.currentStep = currentStep.load();
        v.currentPattern = currentPattern.load();
        v.driveCharacter = driveCharacter.load();
        v.doseCount = doseCount.load();
        v.sequencerRunning = sequencerRunning.load();
        v.voiceActive = voiceActive.load();
        v.publishCount = publishCount.load();
        return v;
    }
};

} // namespace voskar
