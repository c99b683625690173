// From the mouse to the sound: a line of four notes drawn on the lane with real mouse input is
// what the processor's live pattern holds, and an offline render of that pattern has its notes
// at exactly those steps.

#include "ui/steplane/LaneHost.h"

#include "engine/StepNote.h"
#include "support/AudioFiles.h"

namespace voskar
{
namespace
{

using test::onMessageThread;

// Draws four notes on the lane with mouse input, checks the live pattern step by step, then
// renders that pattern to a WAV and measures loudness where each step should sound. The stages
// depend on each other: clearing first leaves every step a rest, so the gates found later come
// from the drags, and the render reads the bank those drags wrote. Widget calls and the render run
// on the message thread through onMessageThread.
class StepLaneLineToAudio : public test::LaneHost
{
};

TEST_F(StepLaneLineToAudio, AFourStepLineDrawnOnTheSequencerPageIsInTheLivePatternAndItsRender)
{
    openSequencerPage();
    ASSERT_NE(lane, nullptr);
    ASSERT_TRUE(onMessageThread([this] { return lane->isShowing(); }));
    onMessageThread([this] { lane->applyToolsChoice(lane::clearItem); }); // sixteen rests
    ASSERT_EQ(live().length, 16);

    const struct
    {
        int step, note;
    } line[] = {{0, 2}, {4, 5}, {8, 9}, {12, 12}};
    // Notes run from -12 to 35, which is 47 semitones over the height of the pitch area.
    const float perSemitone = lane::pitchAreaHeight(grid(), false) / 47.0f;
    for (const auto& n : line)
    {
        const auto at = cell(n.step, lane::pitch, 0.9f);
        press(at);
        // The drag counts from the step's own note, 0 after the clear, so the distance moved and
        // not the height pressed gives the note.
        dragTo(at.translated(0.0f, -0.5f * perSemitone * static_cast<float>(n.note)));
        dragTo(at.translated(0.0f, -1.0f * perSemitone * static_cast<float>(n.note)));
        release(at.translated(0.0f, -1.0f * perSemitone * static_cast<float>(n.note)));
    }

    for (int s = 0; s < 16; ++s)
    {
        const auto* drawn = std::find_if(std::begin(line), std::end(line),
                                         [s](const auto& n) { return n.step == s; });
        const bool note = drawn != std::end(line);
        EXPECT_EQ(live().steps[s].flags, note ? stepGate : 0) << s;
        if (note)
        {
            EXPECT_EQ(stepNote(live().steps[s]), drawn->note) << s;
        }
    }

    const auto file = test::freshFolder("step-lane-line").getChildFile("line.wav");
    ASSERT_TRUE(onMessageThread([&] { return processor->renderPatternToWav(0, file); }));
    const auto back = test::readAudioFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.sampleRate, 48000.0);
    // A beat at 120 BPM is 24000 samples at 48000 Hz, and a quarter of it is 6000.
    const int step = 6000; // a sixteenth at 120 BPM
    const auto level = [&](int from, int count) { return back.audio.getRMSLevel(0, from, count); };
    for (int s = 0; s < 16; ++s)
    {
        const bool note = s % 4 == 0;
        const float start = level(s * step, step / 4);
        if (note)
        {
            EXPECT_GT(start, 0.02f) << "a note starts at step " << s + 1;
        }
        if (s > 0 && note)
        {
            // For step index 4 this compares samples 24000 to 25499 with the 1500 just before
            // them; a note starting early would raise the second level.
            EXPECT_GT(start, 4.0f * level(s * step - step / 4, step / 4))
                << "the note of step " << s + 1 << " starts there, not before";
        }
        if (s % 4 == 3)
        {
            // At s = 3 the window is samples 21000 to 23999, held against the attack of the note
            // at step 0.
            EXPECT_LT(level(s * step + step / 2, step / 2), 0.25f * level((s - 3) * step, step / 4))
                << "the rests before step " << s + 2 << " are quiet";
        }
    }
}

} // namespace
} // namespace voskar
