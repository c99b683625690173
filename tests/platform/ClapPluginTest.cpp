// The adapter around a processor of the test's own, in this process: what it tells the host
// about changes the processor makes itself.

#include "ClapTestHost.h"
#include "RecordingProcessor.h"

#include "platform/clap/ClapPlugin.h"
#include "platform/clap/PluginFactory.h"
#include "support/MessageThread.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

// The host side: only what these tests look at. Its audio thread is whichever thread the test
// names; its main thread is the framework's message thread.
struct MinimalHost
{
    // The adapter keeps a pointer to this struct, so the object has to stay at one address for as
    // long as the plug-in exists.
    clap_host_t host{};
    // Atomic because the adapter can call the host from the test's audio thread as well as from
    // the message thread.
    std::atomic<int> flushRequests{0}, valueRescans{0};
    // A default thread id matches no running thread, so the host answers "not the audio thread"
    // until a test stores an id here.
    std::atomic<std::thread::id> audioThread{};

    // The callbacks are plain C function pointers and cannot capture anything. They find their
    // object again through host_data, which is why it is set to this.
    MinimalHost()
    {
        host.clap_version = CLAP_VERSION;
        host.host_data = this;
        host.name = "minimal";
        host.version = "1";
        host.get_extension = [](const clap_host_t*, const char* id) -> const void*
        {
            // Static, because the plug-in may keep the returned pointer after the call. One table
            // serves all hosts, since the state is reached through the host argument.
            static const clap_host_params_t params = {
                [](const clap_host_t* h, clap_param_rescan_flags flags)
                {
                    // The flags are a bit mask, so a rescan that asks for values together with
                    // other things still counts, and one without the values bit does not.
                    if ((flags & CLAP_PARAM_RESCAN_VALUES) != 0)
                        ++static_cast<MinimalHost*>(h->host_data)->valueRescans;
                },
                [](const clap_host_t*, clap_id, clap_param_clear_flags) {},
                [](const clap_host_t* h)
                { ++static_cast<MinimalHost*>(h->host_data)->flushRequests; }};
            static const clap_host_thread_check_t threads = {
                [](const clap_host_t*) { return juce::MessageManager::existsAndIsCurrentThread(); },
                [](const clap_host_t* h)
                {
                    return static_cast<MinimalHost*>(h->host_data)->audioThread.load() ==
                           std::this_thread::get_id();
                }};
            if (std::strcmp(id, CLAP_EXT_THREAD_CHECK) == 0)
                return &threads;
            // Only the thread check and parameter extensions exist here. For any other id the
            // plug-in gets null and has to do without.
            return std::strcmp(id, CLAP_EXT_PARAMS) == 0 ? &params : nullptr;
        };
        // Requests are accepted and dropped. Nothing happens later because of them, so a test must
        // make the calls it needs itself.
        host.request_restart = [](const clap_host_t*) {};
        host.request_process = [](const clap_host_t*) {};
        host.request_callback = [](const clap_host_t*) {};
    }
};

// Each test gets a fresh adapter that is already initialised and active at 48 kHz with blocks of
// up to 256 frames. Tests change parameters through processor, run a block with process() and
// compare what came out or what the host counted.
class ClapAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // There is no delete for this object in the fixture: its life ends with plugin->destroy in
        // TearDown.
        auto* adapter = new clap::ClapPlugin(&host.host, &clap::pluginDescriptor(),
                                             [this]
                                             {
                                                 auto p = std::make_unique<RecordingProcessor>();
                                                 // The raw pointer is taken before ownership leaves
                                                 // with the returned unique_ptr. It lets tests reach
                                                 // the processor, and must not be used after the
                                                 // plug-in is destroyed.
                                                 processor = p.get();
                                                 return p;
                                             });
        plugin = adapter->clapPlugin();
        // CLAP wants init and activate on the main thread, which for this host is the message
        // thread and not the thread the test body runs on.
        ASSERT_TRUE(onMessageThread([&] { return plugin->init(plugin); }));
        ASSERT_TRUE(onMessageThread([&] { return plugin->activate(plugin, 48000.0, 1, 256); }));
    }
    // Deactivation has to come before destruction, and both belong on the main thread. A test that
    // deactivates the plug-in itself therefore activates it again before it ends.
    void TearDown() override
    {
        onMessageThread(
            [&]
            {
                plugin->deactivate(plugin);
                plugin->destroy(plugin);
            });
    }

    // Runs one block of 64 frames on the calling thread and returns the events the plug-in pushed.
    // Processing is started and stopped around every block, so each call stands alone and calls
    // can follow one another. The audio itself is thrown away.
    EventSink process(const EventList& in = {})
    {
        std::vector<float> left(64), right(64);
        float* channels[] = {left.data(), right.data()};
        clap_audio_buffer_t output{};
        output.data32 = channels;
        output.channel_count = 2;
        EventSink out;
        clap_process_t p{};
        p.frames_count = 64;
        p.audio_outputs = &output;
        p.audio_outputs_count = 1;
        p.in_events = in.list();
        p.out_events = out.list();
        plugin->start_processing(plugin);
        // A status other than "continue" fails the test but does not end it, so stop_processing
        // still runs.
        EXPECT_EQ(plugin->process(plugin, &p), CLAP_PROCESS_CONTINUE);
        plugin->stop_processing(plugin);
        return out;
    }

    // Reduces the output to pairs of event type and parameter id, in the order they were pushed,
    // so a test can compare a whole sequence at once. Events of other types are skipped, and
    // values are not included; ofType gives those.
    static std::vector<std::pair<uint16_t, clap_id>> parameterEvents(const EventSink& sink)
    {
        std::vector<std::pair<uint16_t, clap_id>> found;
        for (const auto& e : sink.all())
        {
            // Every CLAP event struct starts with its header, so the type can be read first and
            // the full struct chosen from it.
            const auto* h = reinterpret_cast<const clap_event_header_t*>(e.data());
            if (h->type == CLAP_EVENT_PARAM_VALUE)
                found.emplace_back(h->type,
                                   reinterpret_cast<const clap_event_param_value_t*>(h)->param_id);
            else if (h->type == CLAP_EVENT_PARAM_GESTURE_BEGIN ||
                     h->type == CLAP_EVENT_PARAM_GESTURE_END)
                found.emplace_back(
                    h->type, reinterpret_cast<const clap_event_param_gesture_t*>(h)->param_id);
        }
        return found;
    }

    // Declared before the pointers and owned by the fixture, so it is still there when TearDown
    // makes its last calls into the plug-in.
    MinimalHost host;
    const clap_plugin_t* plugin = nullptr;
    RecordingProcessor* processor = nullptr;
};

TEST_F(ClapAdapter, TellsTheHostAboutAKnobTurnedInTheEditorOnceAndInOrder)
{
    const auto gain = clap::parameterClapId("gain");
    onMessageThread(
        [&]
        {
            // Two values inside one gesture, with no block in between: the host should see begin,
            // a single value of 0.6 and end, with 0.3 overwritten before it was sent.
            processor->gain->beginChangeGesture();
            *processor->gain = 0.3f;
            *processor->gain = 0.6f;
            processor->gain->endChangeGesture();
        });
    EXPECT_GT(host.flushRequests, 0) << "the host learns that there is something to send";

    const auto first = process();
    EXPECT_EQ(parameterEvents(first),
              (std::vector<std::pair<uint16_t, clap_id>>{{CLAP_EVENT_PARAM_GESTURE_BEGIN, gain},
                                                         {CLAP_EVENT_PARAM_VALUE, gain},
                                                         {CLAP_EVENT_PARAM_GESTURE_END, gain}}));
    const auto values = first.ofType<clap_event_param_value_t>(CLAP_EVENT_PARAM_VALUE);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].value, 0.6, 1e-6) << "the latest value, as a real value";

    // A second block without new changes must carry nothing, which shows that the first one
    // emptied what was waiting.
    EXPECT_TRUE(parameterEvents(process()).empty()) << "sent once";
}

TEST_F(ClapAdapter, GesturesReachTheHostInTheOrderTheyHappened)
{
    using Events = std::vector<std::pair<uint16_t, clap_id>>;
    const auto gain = clap::parameterClapId("gain");
    const auto steps = clap::parameterClapId("steps");
    onMessageThread([&] {
        // The gain gesture lies entirely inside the steps gesture, so sorting by parameter or by
        // event type would give a different sequence from the one expected below.
        processor->steps->beginChangeGesture();
        *processor->steps = 4;
        processor->gain->beginChangeGesture();
        *processor->gain = 0.3f;
        processor->gain->endChangeGesture();
        processor->steps->endChangeGesture();
        processor->gain->beginChangeGesture(); // a second gesture, still going on
        *processor->gain = 0.4f;
    });
    // Gain appears with two values here, unlike in the test above: the end and the new begin
    // between 0.3 and 0.4 keep them from being merged into one.
    EXPECT_EQ(parameterEvents(process()), (Events{{CLAP_EVENT_PARAM_GESTURE_BEGIN, steps},
                                                  {CLAP_EVENT_PARAM_VALUE, steps},
                                                  {CLAP_EVENT_PARAM_GESTURE_BEGIN, gain},
                                                  {CLAP_EVENT_PARAM_VALUE, gain},
                                                  {CLAP_EVENT_PARAM_GESTURE_END, gain},
                                                  {CLAP_EVENT_PARAM_GESTURE_END, steps},
                                                  {CLAP_EVENT_PARAM_GESTURE_BEGIN, gain},
                                                  {CLAP_EVENT_PARAM_VALUE, gain}}));

    // The gesture left open by the first block is closed now. Only its end is sent, without
    // repeating the begin or the value.
    onMessageThread([&] { processor->gain->endChangeGesture(); });
    EXPECT_EQ(parameterEvents(process()), (Events{{CLAP_EVENT_PARAM_GESTURE_END, gain}}));
}

TEST_F(ClapAdapter, ManyChangesBetweenTwoProcessCallsAreAllDeliveredEndingEveryGesture)
{
    // More than the ordered queue holds: what does not fit still arrives, after the rest.
    constexpr int gestures = 2000;
    onMessageThread([&] {
        for (int i = 0; i < gestures; ++i)
        {
            // Each round makes a begin, a value and an end, about 6000 events in all. The values
            // run from 0.00 to 0.99 and repeat, so neighbouring rounds always differ.
            processor->gain->beginChangeGesture();
            *processor->gain = static_cast<float>(i % 100) / 100.0f;
            processor->gain->endChangeGesture();
        }
        *processor->steps = 7;
    });
    // Gestures may be merged on the way, so the test does not expect 2000 of them. It checks that
    // begins and ends balance and that at least one end arrived.
    int open = 0, ends = 0;
    bool neverNegative = true;
    std::optional<double> lastSteps;
    const auto out = process();
    for (const auto& e : out.all())
    {
        const auto* h = reinterpret_cast<const clap_event_header_t*>(e.data());
        open += h->type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? 1 : 0;
        if (h->type == CLAP_EVENT_PARAM_GESTURE_END)
        {
            --open;
            ++ends;
        }
        // Stays false once the count has dropped below zero. The final count alone would miss an
        // end that came before its begin, since the two still add up to 0.
        neverNegative = neverNegative && open >= 0;
        if (h->type == CLAP_EVENT_PARAM_VALUE &&
            reinterpret_cast<const clap_event_param_value_t*>(h)->param_id ==
                clap::parameterClapId("steps"))
            lastSteps = reinterpret_cast<const clap_event_param_value_t*>(h)->value;
    }
    EXPECT_EQ(open, 0) << "every gesture that began has ended";
    EXPECT_TRUE(neverNegative) << "no gesture ends before it begins";
    EXPECT_GT(ends, 0);
    // Steps was changed last, after the flood of gain events. An empty optional also fails here,
    // so a lost change is noticed as well as a wrong value.
    EXPECT_EQ(lastSteps, std::optional<double>(7.0));
}

TEST_F(ClapAdapter, AsksTheHostWhichThreadItIsOnBeforeAskingForAFlush)
{
    // A change on the host's audio thread goes out with the next process call; asking for a
    // flush there is not allowed.
    std::thread audio([&] {
        // Must be set before the change, because the adapter can ask the host about the current
        // thread while the parameter is being assigned.
        host.audioThread = std::this_thread::get_id();
        *processor->gain = 0.2f;
        // Thread ids may be reused once a thread has ended, so the id is cleared while this one is
        // still running.
        host.audioThread = std::thread::id{};
    });
    audio.join();
    EXPECT_EQ(host.flushRequests, 0);
    const auto values = process().ofType<clap_event_param_value_t>(CLAP_EVENT_PARAM_VALUE);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].value, 0.2, 1e-6);

    onMessageThread([&] { *processor->gain = 0.9f; });
    // Exactly 1, because the counter was 0 after the change on the audio thread and the block in
    // between adds no request.
    EXPECT_EQ(host.flushRequests, 1) << "from the main thread it asks";
}

TEST_F(ClapAdapter, ARestoredStateIsRereadByTheHostNotSentAsChanges)
{
    const std::string saved = "0.75";
    size_t position = 0;
    struct Source
    {
        const std::string& text;
        size_t& position;
    } source{saved, position};
    const clap_istream_t stream{
        &source, [](const clap_istream_t* s, void* data, uint64_t size)
        {
            auto& src = *static_cast<Source*>(s->ctx);
            // Hands out at most two bytes per call, so "0.75" arrives as "0." and "75", and the
            // next call returns 0 for the end. Loading works only if the reader keeps asking until
            // then.
            const auto n = std::min<uint64_t>({size, 2, src.text.size() - src.position});
            std::memcpy(data, src.text.data() + src.position, n);
            src.position += n;
            return static_cast<int64_t>(n);
        }};
    plugin->deactivate(plugin);
    const auto* state =
        static_cast<const clap_plugin_state_t*>(plugin->get_extension(plugin, CLAP_EXT_STATE));
    // The state is loaded while the plug-in is inactive. It is activated again below, which both
    // process() and TearDown rely on.
    ASSERT_TRUE(onMessageThread([&] { return state->load(plugin, &stream); }));
    EXPECT_FLOAT_EQ(processor->gain->get(), 0.75f);
    EXPECT_GT(host.valueRescans, 0);

    ASSERT_TRUE(onMessageThread([&] { return plugin->activate(plugin, 48000.0, 1, 256); }));
    // Gain did change, but the host was told to reread the values. Sending them as events too
    // would look like the user moving the knob.
    EXPECT_TRUE(parameterEvents(process()).empty());
}

} // namespace
} // namespace voskar::test
