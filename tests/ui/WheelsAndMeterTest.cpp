// Wheels and keyboard into the processor through the interface MIDI queue; the output meter's
// hold, fall and clip rules; the loop scope's hand-over from the audio thread.

#include "ui/toolkit/LevelMeter.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Wheels.h"

#include "core/LoopScopeFifo.h"
#include "support/ProcessorFixture.h"
#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace voskar
{
namespace
{

using test::left;
using test::mouseAt;
using test::onMessageThread;

// Fixture with two ways to see what a wheel sent. drained() takes the raw messages out of the
// queue, so the processor doesn't get them; render() lets processBlock take them, and the tests
// then look at their effect. A test that wants the processor to react must not drain first.
class Wheels : public test::ProcessorTest
{
protected:
    // What waits in the interface MIDI queue, as byte lists, emptied.
    std::vector<std::vector<int>> drained()
    {
        juce::MidiBuffer midi;
        processor->drainUiMidiQueue(midi);
        std::vector<std::vector<int>> messages;
        for (const auto meta : midi)
        {
            const auto m = meta.getMessage();
            messages.emplace_back(m.getRawData(), m.getRawData() + m.getRawDataSize());
        }
        return messages;
    }

    // Returns the highest level of channel 0 over the given number of 512-sample blocks. The MIDI
    // passed in is empty, so a note has to come from the interface queue, the keyboard state or
    // the processor itself.
    float render(int blocks)
    {
        juce::AudioBuffer<float> buffer(2, 512);
        float peak = 0.0f;
        for (int i = 0; i < blocks; ++i)
        {
            juce::MidiBuffer midi;
            buffer.clear();
            processor->processBlock(buffer, midi);
            peak = juce::jmax(peak, buffer.getMagnitude(0, 0, 512));
        }
        return peak;
    }
};

using Bytes = std::vector<std::vector<int>>;

TEST_F(Wheels, SendTheirExactBytesOnChannelOne)
{
    onMessageThread([&] {
        Wheel pitch(*processor, false), mod(*processor, true);
        pitch.setBounds(0, 0, 52, 148);
        mod.setBounds(0, 0, 52, 148);
        EXPECT_EQ(pitch.getName(), "PITCH");
        EXPECT_EQ(mod.getName(), "MOD");

        mod.setValue(0.5f);
        EXPECT_EQ(drained(), (Bytes{{0xb0, 1, 64}})) << "63.5 rounds to the even 64";
        mod.setValue(0.50005f);
        EXPECT_TRUE(drained().empty()) << "a move below 0.0001 sends nothing";
        mod.setValue(1.0f);
        EXPECT_TRUE(mod.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
        EXPECT_EQ(drained(), (Bytes{{0xb0, 1, 127}})) << "cursor up at the top sends nothing more";

        // Pitch bend has 14 bits, the low seven sent first: 1.0 gives 16383 (7f 7f) and 0.5 gives
        // 8192 (00 40).
        pitch.setValue(1.0f);
        pitch.setValue(0.0f);
        pitch.setValue(0.5f);
        EXPECT_EQ(drained(), (Bytes{{0xe0, 0x7f, 0x7f}, {0xe0, 0, 0}, {0xe0, 0, 0x40}}));

        // A drag before the first paint scales by 20 pixels; releasing PITCH re-centres it,
        // releasing MOD keeps it.
        pitch.mouseDown(mouseAt(pitch, {20, 100}));
        // Five pixels up out of 20 add 0.25 to the centre's 0.5. 0.75 x 16383 is about 12287, sent
        // as 7f 5f; the release then adds the centre message.
        pitch.mouseDrag(mouseAt(pitch, {20, 95}, left, {20, 100}, true));
        EXPECT_NEAR(pitch.getValue(), 0.75f, 1e-6);
        pitch.mouseUp(mouseAt(pitch, {20, 95}));
        EXPECT_EQ(drained(), (Bytes{{0xe0, 0x7f, 0x5f}, {0xe0, 0, 0x40}}));
        mod.setValue(0.0f);
        drained();
        mod.mouseDown(mouseAt(mod, {20, 100}));
        mod.mouseUp(mouseAt(mod, {20, 100}));
        EXPECT_TRUE(drained().empty());

        // Painted, the track is 148 - 18 - 8 = 122 high: 92 pixels up make the whole range.
        test::renderComponent(mod);
        // Worked out by the paint above, so the render has to come first. Below, 46 of the 92
        // pixels give 0.5.
        EXPECT_EQ(mod.getTrackArea(), juce::Rectangle<float>(13, 22, 26, 122));
        mod.mouseDown(mouseAt(mod, {20, 120}));
        mod.mouseDrag(mouseAt(mod, {20, 120 - 46}, left, {20, 120}, true));
        EXPECT_NEAR(mod.getValue(), 0.5f, 1e-6);
    });
}

// The wheels are held outside the lambdas so that they can be made and destroyed on the message
// thread, with blocks rendered here in between.
TEST_F(Wheels, TheProcessorPlaysWhatTheyAndTheKeyboardSend)
{
    test::prepare(*processor, 48000.0, 512);
    test::setParameter(*processor, "seq.on", 0.0f);
    std::unique_ptr<Wheel> pitch, mod;
    onMessageThread([&] {
        pitch = std::make_unique<Wheel>(*processor, false);
        mod = std::make_unique<Wheel>(*processor, true);
        pitch->setValue(1.0f);
        mod->setValue(1.0f);
    });
    render(1);
    // The full bend of 16383 lies 8191 above the centre 8192, hence just under 1.
    EXPECT_NEAR(processor->bend, 8191.0f / 8192.0f, 1e-4);
    EXPECT_NEAR(processor->modWheel, 1.0f, 1e-6);
    // Taken away (the interface rebuilt), a bent PITCH lets go as a released one does; MOD stays.
    onMessageThread([&] {
        pitch.reset();
        mod.reset();
    });
    render(1);
    EXPECT_NEAR(processor->bend, 0.0f, 1e-4);
    EXPECT_NEAR(processor->modWheel, 1.0f, 1e-6);
    EXPECT_LT(render(4), 1e-4f) << "silent before a key is pressed";

    // The keyboard shows and plays the processor's keyboard state: a key pressed there is
    // drawn down on it and sounds.
    onMessageThread([&] {
        Keys keys(processor->keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard);
        keys.setBounds(0, 0, 700, 100);
        keys.setScrollButtonsVisible(false);
        keys.setAvailableRange(36, 96);
        keys.setLowestVisibleKey(36);
        // The key press is found by comparing pictures, one drawn before it and one after. The
        // difference must cover more than a quarter of the key's area and stay within 2 pixels of
        // its edges.
        const auto up = test::renderComponent(keys);
        processor->keyboardState.noteOn(1, 36, 0.8f);
        const auto down = test::renderComponent(keys);
        const auto key = keys.getRectangleForKey(36).toNearestInt();
        const auto ink = test::inkBetween(up, down, 40);
        EXPECT_GT(ink.pixels, key.getWidth() * key.getHeight() / 4);
        EXPECT_TRUE(key.expanded(2).contains(ink.bounds)) << ink.bounds.toString();
        test::writeSnapshot(down, "keys-c1-down");
    });
    // The component is gone by now, but the note is still held in the processor's keyboard state,
    // so it sounds.
    EXPECT_GT(render(8), 0.01f) << "the key plays a note";
}

// At width 58, 33 are left for two bars of 16.5 each, so 25 go elsewhere. At 25 nothing is left,
// and the widths tried lie on both sides of that point, where a plain subtraction would turn
// negative.
TEST(MeterLayout, ANarrowMeterHasNoNegativeSizes)
{
    for (const float width : {0.0f, 10.0f, 22.0f, 24.0f, 25.0f, 58.0f})
    {
        const auto m = meterLayout(width, 236.0f);
        EXPECT_GE(m.barWidth, 0.0f) << width;
        EXPECT_GE(m.meterWidth, 0.0f) << width;
    }
    EXPECT_EQ(meterLayout(58, 236).barWidth, 16.5f);
    EXPECT_EQ(meterLayout(20, 236).scaleWidth, 20.0f);
    const auto m = meterLayout(58, 236);
    EXPECT_EQ(m.barTop, 13.0f + 7.0f + 3.0f);
    EXPECT_EQ(m.barHeight, 236.0f - 13.0f - 14.0f - 2.0f - 7.0f - 3.0f);
    // 0 dB sits at 20/21 of the bar's height, which leaves room above it for levels over full
    // scale.
    EXPECT_NEAR(meterPosition(0.0f), 0.952381f, 1e-6);
}

TEST(LevelMeterRules, HoldFallClipAndReset)
{
    onMessageThread([] {
        std::array<std::atomic<float>, 2> peaks{};
        std::atomic<bool> clip{false};
        LevelMeter meter(peaks, clip);
        meter.setBounds(0, 0, 58, 236);

        for (int i = 0; i < 5; ++i)
            meter.tick();
        EXPECT_EQ(meter.repaintsAsked, 0) << "silence paints nothing";

        peaks[0] = 1.0f;
        peaks[1] = 0.5f;
        meter.tick();
        peaks[0] = 0.0f;
        peaks[1] = 0.0f;
        meter.tick();
        EXPECT_FLOAT_EQ(meter.level[0], 0.86f);
        // With the quiet tick above these make 45; the tick after them is the first to lower the
        // hold, by a factor of 0.93.
        for (int i = 0; i < 44; ++i)
            meter.tick();
        EXPECT_FLOAT_EQ(meter.peakHold[0], 1.0f) << "held for 45 ticks";
        meter.tick();
        EXPECT_FLOAT_EQ(meter.peakHold[0], 0.93f);
        meter.tick();
        EXPECT_FLOAT_EQ(meter.peakHold[0], 0.93f * 0.93f);
        EXPECT_FLOAT_EQ(meter.maxPeak, 1.0f);

        clip = true;
        peaks[0] = 1.5f;
        meter.tick();
        EXPECT_TRUE(meter.clip);
        // peaks[0] is still 1.5 here, so the zeros checked below come from the click and not from
        // a quiet input.
        meter.mouseDown(mouseAt(meter, {5, 5}));
        EXPECT_FALSE(clip.load()) << "a click clears the latch even over 0 dBFS";
        EXPECT_FALSE(meter.clip);
        EXPECT_EQ(meter.maxPeak, 0.0f);
        EXPECT_EQ(meter.peakHold[0], 0.0f);
        meter.tick();
        EXPECT_FLOAT_EQ(meter.peakHold[0], 1.5f) << "the next tick refills from the live levels";
    });
}

TEST(LevelMeterRules, PaintsTheHoldLineRedAboveFullScale)
{
    onMessageThread([] {
        std::array<std::atomic<float>, 2> peaks{};
        std::atomic<bool> clip{false};
        LevelMeter meter(peaks, clip);
        meter.setBounds(0, 0, 58, 236);
        const auto silent = test::renderComponent(meter);
        // One channel exactly at full scale and one above it, to show that the line turns red past
        // 1.0 and not at it.
        peaks[0] = 1.0f;
        peaks[1] = 1.5f;
        meter.tick();
        const auto loud = test::renderComponent(meter);
        test::writeSnapshot(loud, "level-meter");

        const auto m = meterLayout(58, 236);
        // y grows downwards, so the height is taken off the bar's foot: 23 + 197 - 0.952 x 197 is
        // about 32.
        const int holdY =
            static_cast<int>(m.barTop + m.barHeight - meterPosition(0.0f) * m.barHeight);
        const auto full = loud.getPixelAt(static_cast<int>(m.meterX + 8), holdY);
        const auto over = loud.getPixelAt(static_cast<int>(m.meterX + m.barWidth + 3 + 8),
                                          static_cast<int>(m.barTop));
        EXPECT_LT(test::colourDistance(over, palette::alarm), 90)
            << "above 1.0 the hold line is red, at the top";
        EXPECT_GT(test::colourDistance(full, palette::alarm), 120)
            << "at 1.0 the hold line is not red";
        EXPECT_GT(test::inkBetween(silent, loud).pixels, 1000);

        // A meter narrower than 25 still paints, without bars.
        meter.setBounds(0, 0, 20, 236);
        test::renderComponent(meter);
    });
}

TEST(ScopeHistoryPull, MovesAQueueOf3000InThreePassesAsTheNewestSamples)
{
    auto fifo = std::make_unique<LoopScopeFifo>();
    auto scope = std::make_unique<ScopeHistory>();
    std::vector<float> samples(3000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i + 1);
    fifo->push(samples.data(), 3000);
    // pull() returns its number of passes. Cell i must hold i + 1, so a skipped or misplaced
    // sample would show.
    EXPECT_EQ(scope->pull(*fifo), 3);
    EXPECT_EQ(scope->writePos, 3000);
    EXPECT_EQ(scope->ring[2999], 3000.0f);
    EXPECT_EQ(scope->ring[0], 1.0f);
    EXPECT_EQ(scope->pull(*fifo), 0);
}

TEST(LoopScopeQueue, TheConsumerSeesOnlyWrittenSamplesWhileTheAudioThreadWrites)
{
    // The write index is published after the samples: a consumer never reads a cell that the
    // producer has not written yet, so a ramp arrives whole and in order.
    auto fifo = std::make_unique<LoopScopeFifo>();
    // Small enough for a float to hold each whole number exactly (the limit is 16777216), so
    // comparing with == works below.
    constexpr int total = 400000;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        float block[64];
        int next = 1;
        while (next <= total)
        {
            const int n = juce::jmin(64, total - next + 1);
            for (int i = 0; i < n; ++i)
                block[i] = static_cast<float>(next + i);
            // push() may take less than the block when the queue is full, so the count is read
            // from the index, and the rest is offered again in the next round. Adding the capacity
            // keeps the difference from going negative after a wrap: from capacity - 10 to 54
            // gives 64.
            const int before = fifo->writeIndex.load();
            fifo->push(block, n);
            const int written = (fifo->writeIndex.load() - before + LoopScopeFifo::capacity) %
                                LoopScopeFifo::capacity;
            next += written;
            if (written == 0)
                std::this_thread::yield();
        }
        done = true;
    });
    std::vector<float> out(ScopeHistory::chunk);
    float expected = 1.0f;
    bool inOrder = true;
    for (;;)
    {
        // Must be read before the pull. Read after it, the producer could write its last samples
        // and finish between an empty pull and this check, and the loop would end without them.
        const bool finished = done.load();
        const int n = fifo->pull(out.data(), ScopeHistory::chunk);
        for (int i = 0; i < n; ++i)
        {
            inOrder = inOrder && out[static_cast<size_t>(i)] == expected;
            expected += 1.0f;
        }
        if (finished && n == 0)
            break;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    // Counts the samples as well as their order: a ramp cut short would still be in order but end
    // below 400001.
    EXPECT_EQ(expected, static_cast<float>(total + 1));
}

} // namespace
} // namespace voskar
