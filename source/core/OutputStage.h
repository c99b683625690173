#pragma once

namespace voskar
{

// The last processing of the instrument's signal: trim, a one-knob density compressor,
// a limiter that watches the peaks between samples, and the output volume.
struct OutputStage
{
    double sampleRate = 48000.0;
    float limiterGain = 1.0f;
    float limiterRelease = 0.999f;
    float envelope = 0.0f;
    float attack = 0.99f;
    float release = 0.999f;
    float history[2][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    float trimGain = -1.0f; // below 0: not set since prepare
    float density = -1.0f;
    float volumeGain = -1.0f;

    void prepare(double rate) noexcept;

    // In place over n samples of both channels. trimDb and volumeDb in dB (-100 or lower is
    // silence); density 0..1.
    void process(float* left, float* right, int n, float trimDb, float densityTarget,
                 float volumeDb) noexcept;

private:
    void processSettled(float* left, float* right, int n, float ceiling) noexcept;
};

} // namespace voskar
