// The parts of the lane that follow the running sequencer or take what the player plays: the
// song strip's presses, the tick, step entry, live recording and knob recording.

#include "ui/steplane/StepLane.h"

#include "core/VoskarAudioProcessor.h"

#include <cstring>

namespace voskar
{

juce::RangedAudioParameter* StepLane::knobParameter(int knobId) const
{
    return processor.parameters.getParameter(lane::knobParameterId(knobId));
}

void StepLane::pressSongStrip(juce::Point<float> p)
{
    const int length = juce::jlimit(0, maxSongLinks, processor.patternBank.liveBank()->songLength);
    const int box = lane::linkBoxAt(shape.songStrip, length, p);
    if (box < 0)
        return;
    if (box < length)
    {
        showLinkMenu(box);
        return;
    }
    const int shown = currentPatternIndex();
    editBank([shown](PatternBankData& b) { b = lane::appendLink(b, shown); }, "Song link");
}

void StepLane::tick()
{
    const auto t = processor.telemetry.snapshot();
    const bool running = t.sequencerRunning;
    if (!running)
        followPlayingPage = true;
    if (followPlayingPage && running && t.currentStep >= 0 &&
        t.currentStep / lane::stepsPerPage != page)
        setStepPage(t.currentStep / lane::stepsPerPage);
    const auto& liveBank = *processor.patternBank.liveBank();
    if (t.currentStep != lastShownStep ||
        std::memcmp(&seenBank, &liveBank, sizeof(PatternBankData)) != 0)
    {
        lastShownStep = t.currentStep;
        seenBank = liveBank;
        repaint();
    }
    if (!running)
        liveTakeOpen = false; // the next live note starts a new undo step

    // This tick is the queue's only reader.
    auto& fifo = processor.playedStepFifo;
    while (fifo.getNumReady() > 0)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead(1, start1, size1, start2, size2);
        const PlayedStep played =
            processor.playedSteps[static_cast<size_t>(size1 > 0 ? start1 : start2)];
        fifo.finishedRead(1);
        if (!entry.getToggleState())
            continue;
        if (played.pattern < 0 || played.step < 0)
            enterNote(played.note, played.velocity);
        else
            recordLive(played);
    }

    if (knob.getToggleState())
        recordKnobs();
    else
        knobRecordingStep = -1;

    // The strip follows seq.song also when automation, undo or a preset changes it.
    if (songMode() == shape.songStrip.isEmpty())
    {
        resized();
        repaint();
    }
}

static int doseThreshold(const VoskarAudioProcessor& processor)
{
    const auto* value = processor.parameters.getRawParameterValue("main.accentThreshold");
    return value != nullptr ? juce::roundToInt(value->load()) : 100;
}

void StepLane::enterNote(int note, int velocity)
{
    const int length = juce::jlimit(1, stepsPerPattern, livePattern().length);
    const int target = entryFrame < 0 ? 0 : juce::jmin(entryFrame, length - 1);
    const int threshold = doseThreshold(processor);
    editPattern(
        [=](Pattern& p) { lane::writePlayedNote(p.steps[target], note, velocity, threshold); },
        "Step entry");
    entryFrame = (target + 1) % length;
    followPlayingPage = false;
    setStepPage(entryFrame / lane::stepsPerPage);
}

void StepLane::recordLive(const PlayedStep& played)
{
    const int threshold = doseThreshold(processor);
    // Every note of one run of the sequencer goes into one undo step, in the pattern that
    // played (in song mode not always the one shown).
    editBank(
        [&](PatternBankData& bank) {
            auto& pattern = bank.patterns[juce::jlimit(0, patternsPerBank - 1, played.pattern)];
            lane::writePlayedNote(pattern.steps[juce::jlimit(0, stepsPerPattern - 1, played.step)],
                                  played.note, played.velocity, threshold);
        },
        "Live recording", !liveTakeOpen);
    liveTakeOpen = true;
}

void StepLane::recordKnobs()
{
    std::array<float, knobs> values{};
    for (int id = 1; id <= knobs; ++id)
        if (auto* parameter = knobParameter(id))
            values[static_cast<size_t>(id - 1)] = parameter->getValue();

    const auto t = processor.telemetry.snapshot();
    const int step = t.currentStep;
    if (knobRecordingArmed && t.sequencerRunning && step >= 0 &&
        t.currentPattern == currentPatternIndex())
    {
        for (int id = 1; id <= knobs; ++id)
        {
            const float value = values[static_cast<size_t>(id - 1)];
            if (std::abs(value - lastKnobValues[static_cast<size_t>(id - 1)]) <= 0.0001f)
                continue;
            const auto knobId = static_cast<uint8_t>(id);
            // After the take's first write, each write joins the transaction in progress:
            // the one the knob's own turn opened.
            editPattern([=](Pattern& p) { lane::setKnobLock(p, step, knobId, value, false); },
                        "Knob recording", knobRecordingStep == -1);
            knobRecordingStep = step;
            valueKnob = knobId;
        }
    }
    else
        knobRecordingArmed = true; // the first look only takes the values
    lastKnobValues = values;
}

} // namespace voskar
