// How one CLAP process call reaches the processor: cut at parameter and transport events,
// cut to the prepared length, notes at their samples, MIDI out at the host's times.

#include "ClapTestHost.h"
#include "RecordingProcessor.h"

#include "platform/clap/BlockRenderer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace voskar::test
{
namespace
{

using clap::BlockRenderer;
using clap::parameterClapId;

// Drives a BlockRenderer with hand-built CLAP process calls, while the processor records each
// block it gets; the tests read the results from processor.blocks, chokes and out. The processor
// is declared first because parameters and renderer are built from it and must be destroyed before
// it.
class BlockRendering : public ::testing::Test
{
protected:
    void SetUp() override { processor.setPlayHead(&renderer.playHead()); }

    // A layout the processor refuses ends only this helper, not the test, and leaves the renderer
    // unprepared. The layout has an output bus alone, and is set before the renderer is told the
    // channel count.
    void prepare(uint32_t maxFrames, int channels = 2)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add(channels == 1 ? juce::AudioChannelSet::mono()
                                             : juce::AudioChannelSet::stereo());
        ASSERT_TRUE(processor.setBusesLayout(layout));
        renderer.prepare(48000.0, maxFrames, channels);
    }

    // Renders one host block into a buffer of the given channel count.
    std::vector<std::vector<float>> render(uint32_t frames, const EventList& events,
                                           uint32_t channels = 2,
                                           const clap_event_transport_t* transport = nullptr)
    {
        // 99 is no value the tests expect, so a sample the renderer leaves unwritten shows up.
        std::vector<std::vector<float>> audio(channels, std::vector<float>(frames, 99.0f));
        std::vector<float*> pointers;
        for (auto& c : audio)
            pointers.push_back(c.data());
        clap_audio_buffer_t output{};
        output.data32 = pointers.data();
        output.channel_count = channels;
        clap_process_t process{};
        process.frames_count = frames;
        process.transport = transport;
        process.audio_outputs = &output;
        process.audio_outputs_count = 1;
        process.in_events = events.list();
        process.out_events = out.list();
        renderer.render(process);
        return audio;
    }

    std::vector<int> lengths() const
    {
        std::vector<int> result;
        for (const auto& b : processor.blocks)
            result.push_back(b.length);
        return result;
    }

    RecordingProcessor processor;
    clap::ParameterExchange parameters{processor};
    // Each choke is recorded as the number of blocks the processor had rendered before it, and
    // silences the processor.
    std::vector<size_t> chokes;
    BlockRenderer renderer{processor, parameters, processor.midiOut,
                           [this](juce::AudioProcessor&)
                           {
                               chokes.push_back(processor.blocks.size());
                               processor.silent = true;
                           }};
    EventSink out;
    const clap_id gain = parameterClapId("gain");
    const clap_id steps = parameterClapId("steps");
};

TEST_F(BlockRendering, EachParameterEventTakesEffectAtItsOwnSample)
{
    prepare(512);
    EventList events;
    events.add(parameterEvent(0, gain, 0.25));
    events.add(parameterEvent(100, gain, 0.5));
    events.add(parameterEvent(100, gain, 0.75)); // the later of two at one sample wins
    events.add(parameterEvent(300, steps, 3.0));
    events.add(parameterEvent(511, parameterClapId("unknown"), 1.0));
    render(512, events);

    // Cuts fall at 100, 300 and 511: 100, 300 - 100 = 200, 511 - 300 = 211 and one last sample.
    // The event at 0 makes no empty block, the two at 100 make one cut, and an unknown parameter
    // cuts as well.
    EXPECT_EQ(lengths(), (std::vector<int>{100, 200, 211, 1}));
    ASSERT_EQ(processor.blocks.size(), 4u);
    EXPECT_FLOAT_EQ(processor.blocks[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(processor.blocks[1].gain, 0.75f);
    EXPECT_EQ(processor.blocks[1].steps, 2);
    EXPECT_EQ(processor.blocks[2].steps, 3);
}

TEST_F(BlockRendering, LongHostBlocksAreCutToThePreparedLength)
{
    prepare(20000);
    // The host asks for 20000, more than the renderer takes at once; 2 * 8192 + 3616 covers the
    // whole block.
    EXPECT_EQ(renderer.preparedBlockLength(), BlockRenderer::maxBlockLength);
    const auto audio = render(20000, {});
    EXPECT_EQ(lengths(), (std::vector<int>{8192, 8192, 3616}));
    for (int c = 0; c < 2; ++c)
        for (const float s : audio[static_cast<size_t>(c)])
            ASSERT_EQ(s, RecordingProcessor::channelValue(c));
}

TEST_F(BlockRendering, NotesArriveAtTheirSampleInsideTheCutBlocks)
{
    prepare(512);
    EventList events;
    events.add(noteEvent(CLAP_EVENT_NOTE_ON, 50, 40, 1.0));
    events.add(noteEvent(CLAP_EVENT_NOTE_ON, 100, 41, 1.0)); // before the cut at the same sample
    events.add(parameterEvent(100, gain, 0.1));
    events.add(noteEvent(CLAP_EVENT_NOTE_OFF, 150, 40, 0.0));
    events.add(noteEvent(CLAP_EVENT_NOTE_OFF, 900, 41, 0.0)); // past the end: the last sample
    render(512, events);

    // The parameter event at 100 cuts the block in two and later times count from there: key 41
    // arrives at 0, the note-off at 150 arrives at 50, and the one at 900 is moved to 511 and
    // arrives at 511 - 100 = 411.
    ASSERT_EQ(processor.blocks.size(), 2u);
    const auto& first = processor.blocks[0].midi;
    const auto& second = processor.blocks[1].midi;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, 50);
    EXPECT_EQ(first[0].second[1], 40);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].first, 0);
    EXPECT_EQ(second[0].second[1], 41);
    EXPECT_EQ(second[1].first, 50);
    EXPECT_EQ(second[2].first, 411);
}

// The MIDI each rendered block received, as (sample, status, key).
std::vector<std::tuple<int, int, int>> midiOf(const RecordingProcessor::Block& block)
{
    // The status keeps its channel in the low four bits, so 0x89 is a note-off on channel 9. A
    // message of one byte gives -1 as its key.
    std::vector<std::tuple<int, int, int>> found;
    for (const auto& [sample, bytes] : block.midi)
        found.emplace_back(sample, bytes[0], bytes.size() > 1 ? bytes[1] : -1);
    return found;
}

// Renders while another thread holds the processor's callback lock.
template<typename Render>
void whileLockedElsewhere(juce::AudioProcessor& processor, Render&& render)
{
    // The lock needs a thread of its own: the framework's lock is re-entrant, so the rendering
    // thread could take it again if it held it itself.
    std::mutex m;
    std::condition_variable changed;
    bool locked = false, done = false;
    std::thread holder(
        [&]
        {
            // Taken before locked is set, and kept during the wait, which releases only m.
            const juce::ScopedLock lock(processor.getCallbackLock());
            std::unique_lock<std::mutex> l(m);
            locked = true;
            changed.notify_all();
            changed.wait(l, [&] { return done; });
        });
    {
        std::unique_lock<std::mutex> l(m);
        // Rendering starts only once the holder has the callback lock. The predicate covers a
        // notification that came before the wait.
        changed.wait(l, [&] { return locked; });
    }
    // The render must return without waiting for the lock, since the holder lets go only after
    // done is set below.
    render();
    {
        const std::lock_guard<std::mutex> l(m);
        done = true;
    }
    changed.notify_all();
    // Joined before returning, as the thread uses the locals above by reference, and so that the
    // callback lock is free again.
    holder.join();
}

TEST_F(BlockRendering, NoteOffsAProcessorCouldNotHearReachItAtTheNextBlockInOrder)
{
    using Midi = std::vector<std::tuple<int, int, int>>;
    for (const bool suspended : {true, false})
    {
        SCOPED_TRACE(suspended ? "suspended" : "its lock busy");
        processor.blocks.clear();
        prepare(512);
        EventList first;
        first.add(noteEvent(CLAP_EVENT_NOTE_ON, 0, 40, 1.0));
        first.add(noteEvent(CLAP_EVENT_NOTE_ON, 10, 41, 1.0));
        first.add(noteEvent(CLAP_EVENT_NOTE_OFF, 20, 40, 0.0));
        first.add(noteEvent(CLAP_EVENT_NOTE_ON, 30, 42, 1.0));
        first.add(noteEvent(CLAP_EVENT_NOTE_CHOKE, 40, 41, 0.0));
        if (suspended)
        {
            processor.suspendProcessing(true);
            render(64, first);
            processor.suspendProcessing(false);
        }
        else
        {
            whileLockedElsewhere(processor, [&] { render(64, first); });
        }
        EXPECT_TRUE(processor.blocks.empty());

        EventList second;
        second.add(noteEvent(CLAP_EVENT_NOTE_OFF, 5, 42, 0.0));
        render(64, second);
        ASSERT_EQ(processor.blocks.size(), 1u);
        // Key 40's note-off and key 41's choke were missed and now come as note-offs at sample 0,
        // ahead of the new one for 42 at 5. The note-on for 42 is not sent late, though its
        // note-off still goes through.
        EXPECT_EQ(midiOf(processor.blocks[0]),
                  (Midi{{0, 0x80, 40}, {0, 0x80, 41}, {5, 0x80, 42}}))
            << "the endings, in order; the note-ons gave way";
        // Key 42 had started at sample 30, ten samples before the choke, so the choke does not
        // silence the processor.
        EXPECT_TRUE(chokes.empty()) << "a note still sounded when the choke came";
    }
}

TEST_F(BlockRendering, ASpanWithMoreMessagesThanItsBufferKeepsItsNoteOffsForTheNext)
{
    prepare(512);
    const int extra = 100;
    EventList events;
    for (int i = 0; i < BlockRenderer::maxMidiEventsPerBlock + extra; ++i)
    {
        clap_event_midi_t controller{};
        controller.header = {sizeof(controller), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
        controller.data[0] = 0xb0;
        controller.data[1] = 7;
        controller.data[2] = static_cast<uint8_t>(i % 128);
        events.add(controller);
    }
    for (int key = 60; key < 63; ++key)
        events.add(noteEvent(CLAP_EVENT_NOTE_OFF, 3, key, 0.0));
    events.add(noteEvent(CLAP_EVENT_NOTE_ON, 4, 70, 1.0));
    render(256, events);
    ASSERT_EQ(processor.blocks.size(), 1u);
    EXPECT_EQ(processor.blocks[0].midi.size(),
              static_cast<size_t>(BlockRenderer::maxMidiEventsPerBlock));
    for (const auto& [sample, bytes] : processor.blocks[0].midi)
        ASSERT_EQ(bytes[0], 0xb0) << "only controllers fitted";

    // An empty call brings out what was kept: three note-offs, now at sample 0, and no note-on for
    // key 70.
    render(256, {});
    ASSERT_EQ(processor.blocks.size(), 2u);
    EXPECT_EQ(midiOf(processor.blocks[1]), (std::vector<std::tuple<int, int, int>>{
                                               {0, 0x80, 60}, {0, 0x80, 61}, {0, 0x80, 62}}));

    // More endings than can be kept: those beyond become an all notes off on their channel.
    EventList flood;
    // The first maxMidiEventsPerBlock fill the buffer, the next maxKeptEndings are stored, and
    // five are left over.
    for (int i = 0; i < BlockRenderer::maxMidiEventsPerBlock + BlockRenderer::maxKeptEndings + 5;
         ++i)
    {
        auto off = noteEvent(CLAP_EVENT_NOTE_OFF, 0, i % 128, 0.0);
        off.channel = 9;
        flood.add(off);
    }
    processor.blocks.clear();
    render(256, flood);
    render(256, {});
    ASSERT_EQ(processor.blocks.size(), 2u);
    const auto kept = midiOf(processor.blocks[1]);
    // The five left over share one message, placed last: controller 123 on channel 9, which is all
    // notes off in MIDI.
    ASSERT_EQ(kept.size(), static_cast<size_t>(BlockRenderer::maxKeptEndings + 1));
    for (size_t i = 0; i + 1 < kept.size(); ++i)
        ASSERT_EQ(std::get<1>(kept[i]), 0x89);
    EXPECT_EQ(kept.back(), std::make_tuple(0, 0xb9, 123));
}

TEST_F(BlockRendering, AChokeThatLeavesNoNoteStopsTheSoundAtItsOwnSample)
{
    prepare(512);
    EventList events;
    events.add(noteEvent(CLAP_EVENT_NOTE_ON, 0, 40, 1.0));
    events.add(noteEvent(CLAP_EVENT_NOTE_ON, 0, 41, 1.0));
    events.add(noteEvent(CLAP_EVENT_NOTE_CHOKE, 100, 40, 0.0)); // 41 still sounds
    events.add(noteEvent(CLAP_EVENT_NOTE_CHOKE, 200, 41, 0.0));
    const auto audio = render(512, events);
    // Both chokes cut, though only the second one stops the sound: 100, 100 and 512 - 200 = 312.
    EXPECT_EQ(lengths(), (std::vector<int>{100, 100, 312}));
    EXPECT_EQ(chokes, (std::vector<size_t>{2})) << "before the block that starts at the choke";
    EXPECT_EQ(midiOf(processor.blocks[2]), (std::vector<std::tuple<int, int, int>>{{0, 0x80, 41}}));

    // The cut sound falls to silence within half a millisecond, in small steps.
    const auto fade = static_cast<size_t>(48000.0 * BlockRenderer::declickSeconds);
    for (size_t c = 0; c < 2; ++c)
    {
        const auto& channel = audio[c];
        EXPECT_EQ(channel[199], RecordingProcessor::channelValue(static_cast<int>(c)));
        // A straight fall from 0.5 to 0 over fade samples takes steps of 0.5 / fade, and 1e-6
        // allows for rounding; an abrupt stop would be one step of 0.5. The loop goes 8 samples
        // past the fade to catch a late jump.
        for (size_t i = 200; i < 200 + fade + 8; ++i)
            EXPECT_LE(std::abs(channel[i] - channel[i - 1]), 0.5f / static_cast<float>(fade) + 1e-6f)
                << i;
        EXPECT_EQ(channel[200 + fade], 0.0f);
    }

    // A choke the suspended processor missed stops the sound before its next block.
    processor.silent = false;
    chokes.clear();
    EventList more;
    more.add(noteEvent(CLAP_EVENT_NOTE_ON, 0, 50, 1.0));
    more.add(noteEvent(CLAP_EVENT_NOTE_CHOKE, 0, 50, 0.0));
    processor.suspendProcessing(true);
    render(64, more);
    processor.suspendProcessing(false);
    EXPECT_TRUE(chokes.empty());
    render(64, {});
    // The last render added one block, so one less than the present count means the choke came
    // before it.
    EXPECT_EQ(chokes, (std::vector<size_t>{processor.blocks.size() - 1}));
}

TEST_F(BlockRendering, SendsTheProcessorsMidiOutputOnlyWhileItsSwitchIsOn)
{
    prepare(512);
    // The processor emits a note at sample 10 of each block, and the cut at 100 makes two blocks,
    // so the host should see times 10 and 100 + 10 = 110.
    processor.emitAt = 10;
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        out.clear();
        *processor.midiOut = on;
        EventList events;
        events.add(parameterEvent(100, gain, 0.3));
        render(512, events);
        const auto notes = out.ofType<clap_event_note_t>(CLAP_EVENT_NOTE_ON);
        if (!on)
        {
            EXPECT_TRUE(notes.empty());
            continue;
        }
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0].header.time, 10u);
        EXPECT_EQ(notes[1].header.time, 110u);
        EXPECT_EQ(notes[0].key, 60);
        EXPECT_NEAR(notes[0].velocity, 100.0 / 127.0, 1e-9);
    }
}

TEST_F(BlockRendering, ThePlayHeadMovesOnWithEachCutBlockWhilePlaying)
{
    prepare(512);
    struct Case
    {
        bool playing;
        double secondBlockPpq;
    };
    // 240 samples at 48000 are 0.005 seconds, and 120 beats a minute are 2 a second, so the second
    // block starts 0.01 beats later, at 4.01. While stopped, both blocks stay at 4.
    for (const auto c : {Case{true, 4.0 + 240.0 / 48000.0 * 2.0}, Case{false, 4.0}})
    {
        SCOPED_TRACE(c.playing);
        processor.blocks.clear();
        clap_event_transport_t transport{};
        transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE |
                          (c.playing ? uint32_t{CLAP_TRANSPORT_IS_PLAYING} : 0u);
        transport.tempo = 120.0;
        // CLAP gives beats in fixed point, so 4 beats are 4 times the factor.
        transport.song_pos_beats = 4 * CLAP_BEATTIME_FACTOR;
        EventList events;
        events.add(parameterEvent(240, gain, 0.2));
        render(480, events, 2, &transport);
        ASSERT_EQ(processor.blocks.size(), 2u);
        EXPECT_EQ(processor.blocks[0].playing, c.playing);
        // A missing position becomes -1, which fails the comparison instead of reading an empty
        // optional.
        EXPECT_DOUBLE_EQ(processor.blocks[0].ppq.value_or(-1.0), 4.0);
        EXPECT_DOUBLE_EQ(processor.blocks[1].ppq.value_or(-1.0), c.secondBlockPpq);
        EXPECT_DOUBLE_EQ(processor.blocks[1].bpm.value_or(-1.0), 120.0);
    }

    processor.blocks.clear();
    // No transport this time: the position of the earlier calls must not linger.
    render(64, {});
    ASSERT_EQ(processor.blocks.size(), 1u);
    EXPECT_FALSE(processor.blocks[0].ppq) << "a free-running host gives no position";
}

TEST_F(BlockRendering, AHostBufferOfAnotherWidthStillGetsEverySample)
{
    struct Case
    {
        int prepared;
        uint32_t hostChannels;
        std::vector<float> expected; // per host channel
    };
    // A single host channel gets the first prepared one; a third channel beyond stereo gets
    // silence; a mono result goes to both host channels.
    const Case cases[] = {
        {2, 1, {0.5f}},
        {2, 3, {0.5f, -0.5f, 0.0f}},
        {1, 2, {0.5f, 0.5f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.prepared) + " into " + std::to_string(c.hostChannels));
        prepare(256, c.prepared);
        const auto audio = render(200, {}, c.hostChannels);
        for (uint32_t ch = 0; ch < c.hostChannels; ++ch)
            for (const float s : audio[ch])
                ASSERT_EQ(s, c.expected[ch]) << "channel " << ch;
    }
}

} // namespace
} // namespace voskar::test
