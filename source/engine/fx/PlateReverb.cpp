/*
 * Turns the input into a reverberated stereo signal, in place. The input is summed to mono,
 * pre-delayed, band-limited and smeared by four allpass diffusers, then fed to both halves of a
 * tank whose ends feed each other; the output is a signed sum of taps inside the tank. prepareImpl
 * sizes the lines, updateImpl derives gains, filter coefficients and ramps for one grid step, and
 * processImpl consumes them. It picks between a per-sample path and a stage-by-stage path that
 * share all state, so a change to the arithmetic of one must be made in the other.
 */
#include "engine/fx/PlateReverb.h"

#include <algorithm>
#include <cmath>

namespace kdv::fx
{

namespace
{
constexpr double referenceRate = 29761.0;
constexpr double pi = 3.14159265358979323846;
constexpr float sqrt2 = 1.41421356237309505f;

const char* const mixLawChoices[] = {"equalPower", "linear"};

const ParameterSpec plateParameters[PlateReverb::numParameters] = {
    {"plateReverb.decayTimeSec", "Decay", 0.2f, 30.0f, 2.5f, "s", scaleLog, nullptr, 0, 0.02f,
     true},
    {"plateReverb.sizeScale", "Size", 0.5f, 2.0f, 1.0f, "", scaleLinear, nullptr, 0, 0.3f, true},
    {"plateReverb.preDelayMs", "Pre-delay", 0.0f, 250.0f, 20.0f, "ms", scaleLinear, nullptr, 0,
     0.0f, true},
    {"plateReverb.lowCutHz", "Low cut", 20.0f, 1000.0f, 100.0f, "Hz", scaleLog, nullptr, 0, 0.02f,
     true},
    {"plateReverb.highCutHz", "High cut", 1000.0f, 20000.0f, 12000.0f, "Hz", scaleLog, nullptr, 0,
     0.02f, true},
    {"plateReverb.dampingHz", "Damping", 500.0f, 20000.0f, 7000.0f, "Hz", scaleLog, nullptr, 0,
     0.02f, true},
    {"plateReverb.modRateHz", "Mod rate", 0.1f, 3.0f, 0.7f, "Hz", scaleLog, nullptr, 0, 0.02f,
     true},
    {"plateReverb.modDepthMs", "Mod depth", 0.0f, 1.0f, 0.3f, "ms", scaleLinear, nullptr, 0, 0.02f,
     true},
    {"plateReverb.width", "Width", 0.0f, 2.0f, 1.0f, "", scaleLinear, nullptr, 0, 0.02f, true},
    {"plateReverb.mix", "Mix", 0.0f, 1.0f, 0.5f, "", scaleLinear, nullptr, 0, 0.02f, true},
    {"plateReverb.mixLaw", "Mix law", 0.0f, 1.0f, 0.0f, "", scaleChoice, mixLawChoices, 2, 0.0f,
     true},
};

// Line lengths of the published tank at its reference rate: four input diffusers, then the
// left half (modulated allpass, delay, allpass, delay) and the right half in the same order.
constexpr int32_t baseLengths[PlateReverb::numLines] = {142,  107,  379, 277,  672,  4453,
                                                        1800, 3720, 908, 4217, 2656, 3163};

// Base allpass coefficients; 0 marks a plain delay, -1 the decay diffusion.
constexpr float baseCoefficients[PlateReverb::numLines] = {
    0.75f, 0.75f, 0.625f, 0.625f, 0.7f, 0.0f, -1.0f, 0.0f, 0.7f, 0.0f, -1.0f, 0.0f};

struct Tap
{
    int32_t line;
    int32_t offset;
    float sign;
};

// Each output adds taps mainly from the opposite half and subtracts taps from its own. Offsets are
// at the reference rate and stay below the base length of their line, because the lines are
// allocated from those lengths.
constexpr Tap leftTaps[7] = {{9, 266, 1.0f},   {9, 2974, 1.0f}, {10, 1913, -1.0f}, {11, 1996, 1.0f},
                             {5, 1990, -1.0f}, {6, 187, -1.0f}, {7, 1066, -1.0f}};
constexpr Tap rightTaps[7] = {{5, 353, 1.0f},   {5, 3627, 1.0f},  {6, 1228, -1.0f}, {7, 2673, 1.0f},
                              {9, 2111, -1.0f}, {10, 335, -1.0f}, {11, 121, -1.0f}};

int32_t samplesFor(double seconds, double sampleRate)
{
    // The floor of one sample keeps the fade steps, which divide by this result, finite. At 48000
    // Hz, 0.02 s gives 960 samples.
    return std::max(1, static_cast<int32_t>(std::round(seconds * sampleRate)));
}

float onePoleCoefficient(float frequency, double sampleRate)
{
    // The tangent makes the cutoff land on the requested frequency despite the bilinear warping.
    // It grows without bound towards half the sample rate, so callers check cutoffUsable first.
    // 7000 Hz at 48000 Hz gives a of about 0.49 and a coefficient of about 0.33.
    const double a = std::tan(pi * frequency / sampleRate);
    return static_cast<float>(a / (1.0 + a));
}

bool cutoffUsable(float frequency, double sampleRate)
{
    // At 48000 Hz the first limit is 21600 Hz, so 19998 decides; at 44100 Hz the first limit,
    // 19845 Hz, does. A control at its 20000 Hz top therefore always means off.
    return frequency < 0.45 * sampleRate && frequency < 19998.0f;
}

float flushTiny(float v)
{
    // Filter states decaying in silence would otherwise end up as denormal numbers, which many
    // processors handle slowly.
    return std::fabs(v) < 1e-15f ? 0.0f : v;
}

// One-pole low-pass crossfaded in by its enable value, so a filter switched off at the top
// of its range fades out instead of clicking.
float fadedLowPass(float y, float& state, float coefficient, float enable)
{
    // A filter that is fully off leaves its state untouched, so it resumes from the held value
    // when it fades in again.
    if (enable <= 0.0f)
        return y;
    const float u = (y - state) * coefficient;
    const float lp = u + state;
    // Trapezoidal integration: u is added once to reach the output and once more to reach the next
    // state.
    state = lp + u;
    return enable == 1.0f ? lp : y + (lp - y) * enable;
}

} // namespace

PlateReverb::PlateReverb()
    : EffectBase("plateReverb", plateParameters, numParameters)
{
}

int32_t PlateReverb::scaledLength(int32_t baseLength) const noexcept
{
    // At 48000 Hz the ratio is about 1.613, so a base length of 142 becomes 229 samples.
    return static_cast<int32_t>(std::round(baseLength * rateRatio));
}

float PlateReverb::allpassCoefficient(int32_t line) const noexcept
{
    return (line >= 0 && line < numLines) ? coefficients[static_cast<size_t>(line)] : 0.0f;
}

double PlateReverb::tailSeconds() const
{
    return tailSecondsFor(getParameter(decayTimeSec), getParameter(preDelayMs));
}

uint64_t PlateReverb::implMemoryBytes() const
{
    uint64_t bytes = preDelayLine.memoryBytes();
    for (const auto& line : lines)
        bytes += line.memoryBytes();
    return bytes;
}

float PlateReverb::FadeSwitch::advance() noexcept
{
    // The last move is the remaining distance itself, so current lands exactly on 0 or 1, the
    // values fadedLowPass compares against.
    current += std::clamp(target - current, -step, step);
    return current;
}

bool PlateReverb::prepareImpl()
{
    rateRatio = sampleRate / referenceRate;
    for (int32_t i = 0; i < numLines; ++i)
        lineLengths[static_cast<size_t>(i)] = scaledLength(baseLengths[i]);
    // Offsets are stored for size 1; the per-sample path multiplies them by the running size.
    for (size_t t = 0; t < 7; ++t)
    {
        tapOffsets[0][t] = scaledLength(leftTaps[t].offset);
        tapOffsets[1][t] = scaledLength(rightTaps[t].offset);
    }
    const auto millisecond = static_cast<int32_t>(std::ceil(0.001 * sampleRate));
    for (int32_t i = 0; i < numLines; ++i)
    {
        int32_t maxDelay =
            static_cast<int32_t>(std::ceil(scaledLength(baseLengths[i]) * maxSizeFactor)) + 2;
        if (i == 4 || i == 8)
            maxDelay += millisecond + 2;
        lines[static_cast<size_t>(i)].setup(std::max(1, maxDelay), true);
    }
    preDelayLine.setup(
        std::max(1, static_cast<int32_t>(std::ceil(maxPreDelayMs * 0.001 * sampleRate)) + 4), true);
    crossfadeStep = 1.0 / samplesFor(0.02, sampleRate);
    highEnable.step = 1.0f / static_cast<float>(samplesFor(0.01, sampleRate));
    dampEnable.step = highEnable.step;
    modulator.sampleRate = sampleRate;
    // The seed has to be set before resetPhase, which copies it into the random state.
    modulator.seed = seed;
    modulator.resetPhase();
    return true;
}

void PlateReverb::resetImpl()
{
    // Only signal memory and the modulator are reset here. The fades, the pre-delay crossfade and
    // the size ramp are put in place by updateImpl when it is called with first set.
    for (auto& line : lines)
        line.clear();
    preDelayLine.clear();
    lowIc1 = lowIc2 = 0.0f;
    highState = 0.0f;
    dampStateLeft = dampStateRight = 0.0f;
    modulator.resetPhase();
}

// Derives the tank gain from the time a signal takes through both halves. That round trip meets
// gain four times, once after the damping and once at the cross-feed in each half, hence the
// division by 4; the factor -3 stands for a fall of 60 dB over the decay time. At size 1 and a
// decay of 2.5 s the loop counts as about 0.798 s and gain is about 0.576.
void PlateReverb::updateDecay(float decay, float size)
{
    int32_t tankLength = 0;
    for (size_t i = 4; i < numLines; ++i)
        tankLength += lineLengths[i];
    const double loopSeconds = 1.1 * size * tankLength / sampleRate;
    // The cap holds the feedback below unity, so the tank always loses energy.
    gainDouble = std::min(0.9995, std::pow(10.0, -3.0 * loopSeconds / (4.0 * decay)));
    gain = static_cast<float>(gainDouble);
    // A gain of 0.576 gives 0.726, held to 0.5; a very short decay is held to 0.25.
    diffusionDouble = std::clamp(gainDouble + 0.15, 0.25, 0.5);
    diffusion = static_cast<float>(diffusionDouble);
}

// Starts, queues or skips a pre-delay change; preDelayed carries out the crossfade. A change
// arriving during a crossfade waits, and a later one replaces it, so only the newest request
// follows.
void PlateReverb::updatePreDelay(bool first)
{
    // Whole samples let the line return single cells without interpolation; 20 ms at 48000 Hz is
    // 960.
    const double p = std::round(currentValues[preDelayMs] * 0.001 * sampleRate);
    if (first)
    {
        preDelayCurrent = preDelayNew = preDelayQueued = p;
        crossfadePosition = 1.0;
        queuedPending = false;
    }
    else if (crossfadePosition < 1.0)
    {
        preDelayQueued = p;
        // A request for the delay already being faded to needs no second crossfade.
        queuedPending = p != preDelayNew;
    }
    else if (p != preDelayCurrent)
    {
        preDelayNew = p;
        crossfadePosition = 0.0;
    }
}

void PlateReverb::updateFilters(bool first)
{
    const float lowCut = currentValues[lowCutHz];
    if (first || lowCut != lastLowCut)
    {
        // Coefficients of a second-order state-variable filter that bandLimited runs as a
        // high-pass. The damping term of sqrt2 gives a Butterworth response, flat without a
        // resonant peak. The tangent is costly, so it is worked out only when the cutoff moves.
        const auto a = static_cast<float>(std::tan(pi * lowCut / sampleRate));
        lowK = sqrt2;
        lowA1 = 1.0f / ((a + sqrt2) * a + 1.0f);
        lowA2 = a * lowA1;
        lowA3 = a * lowA2;
        lastLowCut = lowCut;
    }

    const float highCut = currentValues[highCutHz];
    const bool highOn = cutoffUsable(highCut, sampleRate);
    if (highOn && (first || highCut != lastHighCut))
        highCoefficient = onePoleCoefficient(highCut, sampleRate);
    // Stored even while the filter is off. Coming back on takes a different cutoff, so the
    // comparison above then recomputes the coefficient; while off, the old one serves the
    // fade-out.
    lastHighCut = highCut;

    const float damping = currentValues[dampingHz];
    const bool dampOn = cutoffUsable(damping, sampleRate);
    if (dampOn && (first || damping != lastDamping))
    {
        dampCoefficientLeft = onePoleCoefficient(damping, sampleRate);
        dampCoefficientRight = dampCoefficientLeft;
    }
    lastDamping = damping;

    highEnable.target = highOn ? 1.0f : 0.0f;
    dampEnable.target = dampOn ? 1.0f : 0.0f;
    // Nothing has been heard yet on the first update, so the switches jump instead of fading.
    if (first)
    {
        highEnable.current = highEnable.target;
        dampEnable.current = dampEnable.target;
    }
}

void PlateReverb::updateModulation(bool first)
{
    modulator.setRate(currentValues[modRateHz]);
    modDepthSamples = currentValues[modDepthMs] * 0.001 * sampleRate;
    const double phase = modulator.phase();
    // The modulation is evaluated only at the two ends of a grid step, and the processing draws a
    // straight line between them. Sine on the left and cosine on the right keep the halves a
    // quarter cycle apart.
    const double endPhase = phase + gridSize * modulator.effectiveRate / sampleRate;
    const auto depth = modDepthSamples;
    if (first)
    {
        modLeftStart = static_cast<float>(std::sin(2.0 * pi * phase) * depth);
        modRightStart = static_cast<float>(std::cos(2.0 * pi * phase) * depth);
    }
    else
    {
        // Starting where the last ramp ended keeps the read points continuous even when rate or
        // depth has just changed.
        modLeftStart = modLeftEnd;
        modRightStart = modRightEnd;
    }
    modLeftEnd = static_cast<float>(std::sin(2.0 * pi * endPhase) * depth);
    modRightEnd = static_cast<float>(std::cos(2.0 * pi * endPhase) * depth);
    // Advanced last, because the phase read above belongs to the start of this step.
    modulator.advance(gridSize);
}

void PlateReverb::updateImpl(bool first)
{
    const float size = currentValues[sizeScale];
    if (first)
    {
        sizeRunning = size;
        sizeStep = 0.0f;
    }
    else
    {
        // Restarting from the exact previous value drops the rounding gathered by repeated
        // additions, so a size resting at 1 is exactly 1 and passes the equality test in
        // processImpl.
        sizeRunning = sizePrevious;
        sizeStep = (size - sizePrevious) / static_cast<float>(gridSize);
    }
    sizeStart = sizeRunning;
    sizePrevious = size;
    sizeDouble = size;

    const float decay = currentValues[decayTimeSec];
    // The gain depends on nothing else, and lastDecay and lastSize hold the previous update's.
    if (first || decay != lastDecay || size != lastSize)
        updateDecay(decay, size);

    if (first || decay != lastDecay || size != lastSize || diffusionDouble != lastDiffusion)
    {
        for (int32_t i = 0; i < numLines; ++i)
        {
            const float base = baseCoefficients[i];
            if (base == 0.0f)
                continue;
            const double c = base < 0.0f ? diffusionDouble : static_cast<double>(base);
            const double t = scaledLength(baseLengths[i]) * static_cast<double>(size) / sampleRate;
            const double f = i < 4 ? 0.5 : 0.75;
            coefficients[static_cast<size_t>(i)] =
                static_cast<float>(std::min(c, std::pow(10.0, -3.0 * t / (decay * f))));
        }
        lastDecay = decay;
        lastSize = size;
        lastDiffusion = diffusionDouble;
    }

    updatePreDelay(first);
    updateFilters(first);
    updateModulation(first);

    lowIc1 = flushTiny(lowIc1);
    lowIc2 = flushTiny(lowIc2);
    highState = flushTiny(highState);
    dampStateLeft = flushTiny(dampStateLeft);
    dampStateRight = flushTiny(dampStateRight);
}

// Runs once per input sample, since it writes the line and moves the crossfade on.
float PlateReverb::preDelayed(float x) noexcept
{
    preDelayLine.write(x);
    // The sample is already written, so the one just stored lies 1 back; the added 1 makes a
    // pre-delay of 0 return x itself.
    float y = preDelayLine.read(preDelayCurrent + 1.0);
    if (crossfadePosition < 1.0)
    {
        const float y2 = preDelayLine.read(preDelayNew + 1.0);
        y = y + (y2 - y) * static_cast<float>(crossfadePosition);
        crossfadePosition += crossfadeStep;
        if (crossfadePosition >= 1.0)
        {
            preDelayCurrent = preDelayNew;
            crossfadePosition = 1.0;
            // A queued change starts its own crossfade from the delay just reached, so no more
            // than two delays are ever mixed.
            if (queuedPending && preDelayQueued != preDelayNew)
            {
                preDelayNew = preDelayQueued;
                crossfadePosition = 0.0;
            }
            queuedPending = false;
        }
    }
    return y;
}

void PlateReverb::processImpl(float* const* channels, int32_t numChannels, int32_t offset,
                              int32_t length)
{
    const int32_t* lengths = lineLengths.data();
    const int32_t* leftOffsets = tapOffsets[0].data();
    const int32_t* rightOffsets = tapOffsets[1].data();
    // At size 1 held over the sub-block every delay but the modulated ones is a whole number of
    // samples, and every one is longer than the sub-block: the sub-block can run stage by stage.
    if (sizeStep == 0.0f && sizeRunning == 1.0f)
        processStaged(channels, numChannels, offset, length, lengths, leftOffsets, rightOffsets);
    else
        processSamples(channels, numChannels, offset, length, lengths, leftOffsets, rightOffsets);
}

void PlateReverb::writeOutput(float* const* channels, int32_t numChannels, int32_t index, float l,
                              float r) const noexcept
{
    if (numChannels >= 2)
    {
        const float widthValue = currentValues[width];
        const float mid = (l + r) * 0.5f;
        // Width 0 leaves mono, 1 returns l and r unchanged, and 2 doubles the difference: l = 1
        // and r = 0 become 1.5 and -0.5.
        const float side = (l - r) * 0.5f * widthValue;
        channels[0][index] = mid + side;
        channels[1][index] = mid - side;
    }
    else
    {
        channels[0][index] = (l + r) * 0.5f;
    }
}

// Applies the low cut and then the high cut. It moves filter states and the high-cut fade, so it
// must be called exactly once per sample and in order.
float PlateReverb::bandLimited(float y) noexcept
{
    const float t = y - lowIc2;
    const float band = lowA1 * lowIc1 + lowA2 * t;
    const float low = lowIc2 + lowA2 * lowIc1 + lowA3 * t;
    lowIc1 = 2.0f * band - lowIc1;
    lowIc2 = 2.0f * low - lowIc2;
    // Subtracting the band and low parts from the input leaves the high-pass.
    y = y - lowK * band - low;
    return fadedLowPass(y, highState, highCoefficient, highEnable.advance());
}

void PlateReverb::processSamples(float* const* channels, int32_t numChannels, int32_t offset,
                                 int32_t length, const int32_t* lengths, const int32_t* leftOffsets,
                                 const int32_t* rightOffsets)
{
    const auto lineAt = [this](int32_t i) -> FxDelayLine& { return lines[static_cast<size_t>(i)]; };
    for (int32_t j = 0; j < length; ++j)
    {
        // Stepped before use, so the ramp reaches the new size on the last of gridSize samples.
        sizeRunning += sizeStep;
        const double s = sizeRunning;
        const auto delayOf = [lengths, s](int32_t line) { return s * lengths[line]; };

        const int32_t index = offset + j;
        float y = numChannels >= 2 ? (channels[0][index] + channels[1][index]) * 0.5f
                                   : channels[0][index];
        y = bandLimited(preDelayed(y));

        for (int32_t i = 0; i < 4; ++i)
        {
            const float c = coefficients[static_cast<size_t>(i)];
            // Delays count back from the next write, so each line has to be read before it is
            // written. This form passes all frequencies at equal level and only spreads them in
            // time.
            const float d = lineAt(i).read(delayOf(i));
            const float w = y - c * d;
            lineAt(i).write(w);
            y = c * w + d;
        }

        // gridPhase is the position inside the grid step, so a step split over several calls
        // continues the same ramp.
        const float phaseShare = static_cast<float>(gridPhase + j) / static_cast<float>(gridSize);
        const float modLeft = modLeftStart + (modLeftEnd - modLeftStart) * phaseShare;
        const float modRight = modRightStart + (modRightEnd - modRightStart) * phaseShare;

        const float endLeft = lineAt(7).read(delayOf(7));
        const float endRight = lineAt(11).read(delayOf(11));

        // One advance per sample serves both sides and keeps their damping fades together.
        const float dampOn = dampEnable.advance();
        const float dampedLeft =
            fadedLowPass(lineAt(5).read(delayOf(5)), dampStateLeft, dampCoefficientLeft, dampOn);
        const float dampedRight =
            fadedLowPass(lineAt(9).read(delayOf(9)), dampStateRight, dampCoefficientRight, dampOn);
        const float decayedLeft = dampedLeft * gain;
        const float decayedRight = dampedRight * gain;

        // The two halves share one shape; each is fed by the other's end.
        const auto runHalf = [&](int32_t first, double modulation, float crossFeed, float decayed) {
            const float c1 = coefficients[static_cast<size_t>(first)];
            const float q = lineAt(first).read(modulation + delayOf(first));
            // The modulated allpass has its signs reversed against the input diffusers: plus here,
            // minus where its output enters the next delay.
            const float u = y + gain * crossFeed + c1 * q;
            lineAt(first).write(u);
            lineAt(first + 1).write(q - c1 * u);
            const float c2 = coefficients[static_cast<size_t>(first + 2)];
            const float q2 = lineAt(first + 2).read(delayOf(first + 2));
            // The second allpass is fed by the damped end of the plain delay before it, read
            // earlier in this sample, not by the value just written there.
            const float w = decayed - c2 * q2;
            lineAt(first + 2).write(w);
            lineAt(first + 3).write(c2 * w + q2);
        };
        runHalf(4, modLeft, endRight, decayedLeft);
        runHalf(8, modRight, endLeft, decayedRight);

        // Runs after the writes of this sample. The offset of -1 steps back over them, so a tap
        // measures from the same point that processStaged uses before writing.
        const auto tapSum = [&](const Tap(&taps)[7], const int32_t* offsets) {
            float sum = 0.0f;
            for (int32_t t = 0; t < 7; ++t)
                sum +=
                    taps[t].sign *
                    lineAt(taps[t].line).readAt(-1, static_cast<double>(sizeRunning) * offsets[t]);
            return sum;
        };
        writeOutput(channels, numChannels, index, 0.6f * tapSum(leftTaps, leftOffsets),
                    0.6f * tapSum(rightTaps, rightOffsets));
    }
}

void PlateReverb::processStaged(float* const* channels, int32_t numChannels, int32_t offset,
                                int32_t n, const int32_t* lengths, const int32_t* leftOffsets,
                                const int32_t* rightOffsets)
{
    // The same operations as processSamples, sample for sample; only the order across the
    // samples of the sub-block differs, which no read can see since every delay is longer.
    const auto lineAt = [this](int32_t i) -> FxDelayLine& { return lines[static_cast<size_t>(i)]; };
    float y[gridSize];
    float d[gridSize];
    float w[gridSize];

    // Output taps first: measured from each sample's own write, cells from before the sub-block.
    float tapSums[2][gridSize];
    const auto sumTaps = [&](const Tap(&taps)[7], const int32_t* offsets, float* sum) {
        std::fill(sum, sum + n, 0.0f);
        for (int32_t t = 0; t < 7; ++t)
        {
            // This has to precede every tank write: cellsBack counts from the write index, which
            // moves on by n with each block.
            lineAt(taps[t].line).cellsBack(offsets[t], d, n);
            for (int32_t j = 0; j < n; ++j)
                sum[j] += taps[t].sign * d[j];
        }
    };
    sumTaps(leftTaps, leftOffsets, tapSums[0]);
    sumTaps(rightTaps, rightOffsets, tapSums[1]);

    for (int32_t j = 0; j < n; ++j)
    {
        const int32_t index = offset + j;
        const float x = numChannels >= 2 ? (channels[0][index] + channels[1][index]) * 0.5f
                                         : channels[0][index];
        // This stage stays sample by sample, because the filters and the crossfade carry state
        // from one sample to the next.
        y[j] = bandLimited(preDelayed(x));
    }

    for (int32_t i = 0; i < 4; ++i)
    {
        const float c = coefficients[static_cast<size_t>(i)];
        // The whole run of delayed cells is fetched before the block is written, which works
        // because the delay is longer than the run.
        lineAt(i).cellsBack(lengths[i], d, n);
        for (int32_t j = 0; j < n; ++j)
        {
            w[j] = y[j] - c * d[j];
            y[j] = c * w[j] + d[j];
        }
        lineAt(i).writeBlock(w, n);
    }

    float endLeft[gridSize], endRight[gridSize], decayedLeft[gridSize], decayedRight[gridSize];
    lineAt(7).cellsBack(lengths[7], endLeft, n);
    lineAt(11).cellsBack(lengths[11], endRight, n);
    lineAt(5).cellsBack(lengths[5], decayedLeft, n);
    lineAt(9).cellsBack(lengths[9], decayedRight, n);
    for (int32_t j = 0; j < n; ++j)
    {
        const float dampOn = dampEnable.advance();
        decayedLeft[j] =
            fadedLowPass(decayedLeft[j], dampStateLeft, dampCoefficientLeft, dampOn) * gain;
        decayedRight[j] =
            fadedLowPass(decayedRight[j], dampStateRight, dampCoefficientRight, dampOn) * gain;
    }

    // Both halves read the same y and leave it unchanged; d and w are scratch space that each call
    // overwrites.
    const auto runHalf = [&](int32_t first, float modStart, float modEnd, const float* crossFeed,
                             const float* decayed) {
        const float c1 = coefficients[static_cast<size_t>(first)];
        FxDelayLine& modulated = lineAt(first);
        double delays[gridSize];
        for (int32_t j = 0; j < n; ++j)
        {
            const float phaseShare =
                static_cast<float>(gridPhase + j) / static_cast<float>(gridSize);
            const float modulation = modStart + (modEnd - modStart) * phaseShare;
            delays[j] = static_cast<double>(modulation) + lengths[first];
        }
        modulated.readRun(delays, n, d);
        for (int32_t j = 0; j < n; ++j)
            w[j] = y[j] + gain * crossFeed[j] + c1 * d[j];
        // The block goes into the line before the next loop reuses w for the allpass output; d
        // still holds the delayed values that loop needs.
        modulated.writeBlock(w, n);
        for (int32_t j = 0; j < n; ++j)
            w[j] = d[j] - c1 * w[j];
        lineAt(first + 1).writeBlock(w, n);

        const float c2 = coefficients[static_cast<size_t>(first + 2)];
        float q2[gridSize];
        lineAt(first + 2).cellsBack(lengths[first + 2], q2, n);
        for (int32_t j = 0; j < n; ++j)
            w[j] = decayed[j] - c2 * q2[j];
        // Here too w is stored before it is overwritten with the output for the last delay.
        lineAt(first + 2).writeBlock(w, n);
        for (int32_t j = 0; j < n; ++j)
            w[j] = c2 * w[j] + q2[j];
        lineAt(first + 3).writeBlock(w, n);
    };
    runHalf(4, modLeftStart, modLeftEnd, endRight, decayedLeft);
    runHalf(8, modRightStart, modRightEnd, endLeft, decayedRight);

    // The input was consumed by the band-limiting loop, so the channels can now be overwritten in
    // place.
    for (int32_t j = 0; j < n; ++j)
        writeOutput(channels, numChannels, offset + j, 0.6f * tapSums[0][j], 0.6f * tapSums[1][j]);
}

} // namespace kdv::fx
