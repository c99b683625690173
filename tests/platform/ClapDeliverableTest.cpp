// The built VOSKAR.clap as a host sees it: loaded with dlopen, driven only through the CLAP
// interface, compared with the processor built directly.

#include "ClapTestHost.h"

#include "core/ParameterLayout.h"
#include "platform/clap/ClapParameters.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dirent.h>
#include <map>
#include <set>

namespace voskar::test
{
namespace
{

// Turns a text identifier such as main.quality into the number that CLAP events and calls use.
clap_id idOf(const char* parameterId)
{
    return clap::parameterClapId(parameterId);
}

// Runs the host's main loop in 10 ms slices until done holds or the limit has passed. done is
// called before the first slice and again after each one, on the calling thread, so it may drive
// the host itself, as the tail test does.
template<typename Predicate>
bool serveUntil(TestHost& host, Predicate done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        // The clock is looked at only after done has said no, so a condition that comes true in
        // the last slice still counts.
        if (std::chrono::steady_clock::now() > end)
            return false;
        host.runMainLoop(std::chrono::milliseconds(10));
    }
    return true;
}

// The helpers call the extensions' function pointers directly and without a null check, so they
// rely on the plug-in offering latency and params.
class ClapDeliverable : public LoadedClapModule
{
protected:
    static uint32_t latency(TestHost& host)
    {
        return host.extension<clap_plugin_latency_t>(CLAP_EXT_LATENCY)->get(host.plugin());
    }

    static double value(TestHost& host, clap_id id)
    {
        // Starts as NaN, so if the call fails without writing a value, the comparisons in the
        // tests fail too.
        double v = std::nan("");
        host.extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)->get_value(host.plugin(), id, &v);
        return v;
    }

    static std::string text(TestHost& host, clap_id id, double v)
    {
        // Zeroed first, so the text is terminated even if nothing is written. A refusal becomes
        // "(none)", which then shows up in the failed comparison.
        char buffer[CLAP_NAME_SIZE] = {};
        if (!host.extension<clap_plugin_params_t>(CLAP_EXT_PARAMS)
                 ->value_to_text(host.plugin(), id, v, buffer, sizeof(buffer)))
            return "(none)";
        return buffer;
    }
};

// --- identity ---------------------------------------------------------------------------------

TEST_F(ClapDeliverable, DescribesOneMonoSynthesizerInstrument)
{
    // The CLAP version that the entry point reports, compared exactly; building against another
    // CLAP release means changing these numbers.
    const auto version = module->entry->clap_version;
    EXPECT_EQ(version.major, 1u);
    EXPECT_EQ(version.minor, 2u);
    EXPECT_EQ(version.revision, 7u);

    const auto& factory = *module->factory;
    ASSERT_EQ(factory.get_plugin_count(&factory), 1u);
    const auto* d = factory.get_plugin_descriptor(&factory, 0);
    ASSERT_NE(d, nullptr);
    // Index 1 is one past the end, where the factory must answer with null.
    EXPECT_EQ(factory.get_plugin_descriptor(&factory, 1), nullptr);

    EXPECT_STREQ(d->id, pluginId);
    EXPECT_STREQ(d->name, "VOSKAR");
    EXPECT_STREQ(d->vendor, "KELDORANVISTRUM");
    EXPECT_STREQ(d->version, "1.2.0");
    for (const char* url : {d->url, d->manual_url, d->support_url})
        EXPECT_EQ(std::string(url).rfind("https://keldoranvistrum.com", 0), 0u) << url;
    // The length is checked and not the wording, so the description may be rewritten freely.
    EXPECT_GT(std::strlen(d->description), 0u);

    std::vector<std::string> features;
    // The feature list is an array of strings closed by a null pointer. The comparison below also
    // fixes its order.
    for (auto** f = d->features; *f != nullptr; ++f)
        features.push_back(*f);
    EXPECT_EQ(features, (std::vector<std::string>{"instrument", "synthesizer", "mono"}));

    // Built by hand and not by newInstance, because an unknown id has to be refused first. The
    // same host must then still be able to create the real plug-in.
    TestHost host(factory);
    EXPECT_FALSE(host.create("com.keldoranvistrum.other"));
    ASSERT_TRUE(host.create(pluginId));
    // Compares the pointers and not the contents, so a copy of the descriptor would fail.
    EXPECT_EQ(host.plugin()->desc, d) << "the instance carries the factory's descriptor";
}

TEST_F(ClapDeliverable, OffersOneStereoOrMonoOutputAndNotePortsBothWays)
{
    auto host = newInstance();
    const auto* audio = host->extension<clap_plugin_audio_ports_t>(CLAP_EXT_AUDIO_PORTS);
    const auto* configs =
        host->extension<clap_plugin_audio_ports_config_t>(CLAP_EXT_AUDIO_PORTS_CONFIG);
    const auto* notes = host->extension<clap_plugin_note_ports_t>(CLAP_EXT_NOTE_PORTS);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(configs, nullptr);
    ASSERT_NE(notes, nullptr);
    const auto* p = host->plugin();

    // The second argument means input: an instrument without audio inputs has to report none.
    EXPECT_EQ(audio->count(p, true), 0u);
    ASSERT_EQ(audio->count(p, false), 1u);

    struct Case
    {
        const char* configName;
        uint32_t channels;
        const char* portType;
    };
    // Both configurations are selected one after the other on the same instance, so the switch
    // from stereo to mono is tested as well.
    for (const auto& c : {Case{"Stereo", 2, CLAP_PORT_STEREO}, Case{"Mono", 1, CLAP_PORT_MONO}})
    {
        SCOPED_TRACE(c.configName);
        std::optional<clap_id> config;
        // The configuration is looked up by its name, since its id is the plug-in's own choice.
        for (uint32_t i = 0; i < configs->count(p); ++i)
        {
            clap_audio_ports_config_t info{};
            ASSERT_TRUE(configs->get(p, i, &info));
            if (std::string(info.name) == c.configName)
            {
                EXPECT_EQ(info.output_port_count, 1u);
                EXPECT_EQ(info.input_port_count, 0u);
                EXPECT_EQ(info.main_output_channel_count, c.channels);
                config = info.id;
            }
        }
        ASSERT_TRUE(config);
        ASSERT_TRUE(configs->select(p, *config));

        clap_audio_port_info_t port{};
        // Asked after the selection, because the port's channel count and type have to follow it.
        ASSERT_TRUE(audio->get(p, 0, false, &port));
        EXPECT_STREQ(port.name, "Output");
        EXPECT_EQ(port.channel_count, c.channels);
        EXPECT_STREQ(port.port_type, c.portType);
        EXPECT_NE(port.flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);

        ASSERT_TRUE(host->activate(48000.0));
        // Refused even though this configuration is the one already selected: being active is
        // reason enough.
        EXPECT_FALSE(configs->select(p, *config)) << "ports change only while inactive";
        // The host has to offer as many channels as the selected port has, so the count is passed
        // along.
        const auto block = host->process(256, {}, c.channels);
        EXPECT_EQ(block.status, CLAP_PROCESS_CONTINUE);
        for (const auto& channel : block.channels)
            for (const float s : channel)
                ASSERT_TRUE(std::isfinite(s) && s != 1234.0f);
        // Ports can only be changed while inactive, so the next pass depends on this.
        host->deactivate();
    }

    for (const bool input : {true, false})
    {
        ASSERT_EQ(notes->count(p, input), 1u);
        clap_note_port_info_t info{};
        ASSERT_TRUE(notes->get(p, 0, input, &info));
        // Only what is handled: no MPE, no MIDI 2.
        EXPECT_EQ(info.supported_dialects, CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI);
    }
}

// --- activation, latency, tail ----------------------------------------------------------------

TEST_F(ClapDeliverable, ActivatesAtEachCommonRateWithItsLatencyAndTail)
{
    // A new instance for each rate, so nothing is carried over from one activation to the next.
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        auto host = newInstance();
        ASSERT_TRUE(host->activate(rate, 1024));
        // The latency is 6 samples at all three rates, whereas the tail below is a fixed half
        // second: 22050, 24000 and 48000 samples.
        EXPECT_EQ(latency(*host), 6u);
        const auto* tail = host->extension<clap_plugin_tail_t>(CLAP_EXT_TAIL);
        ASSERT_NE(tail, nullptr);
        EXPECT_EQ(tail->get(host->plugin()), static_cast<uint32_t>(std::llround(0.5 * rate)));

        const auto block = host->process(1024);
        EXPECT_EQ(block.status, CLAP_PROCESS_CONTINUE);
        for (const auto& channel : block.channels)
            for (const float s : channel)
                ASSERT_TRUE(std::isfinite(s) && s != 1234.0f);
    }
}

// A reverb turned up makes the tail longer: the host is told from its audio thread, and the tail
// it then asks for covers the reverb's ring; turned off, it falls back to the voice's.
TEST_F(ClapDeliverable, TheTailFollowsTheEffectsAndTheHostIsToldOfEachChange)
{
    constexpr double rate = 48000.0;
    auto host = newInstance();
    ASSERT_TRUE(host->activate(rate, 1024));
    const auto* tail = host->extension<clap_plugin_tail_t>(CLAP_EXT_TAIL);
    ASSERT_NE(tail, nullptr);
    // The plug-in reports its tail in samples; dividing by the rate gives the seconds that the
    // limits below are written in.
    const auto seconds = [&] { return tail->get(host->plugin()) / rate; };
    ASSERT_NEAR(seconds(), 0.5, 1.0e-3);

    // The second step must come back to 0.5 s. Its two limits are equal, and the checks below
    // widen them by a millisecond to either side.
    const struct
    {
        const char* name;
        double on;
        double atLeast, atMost;
    } steps[] = {{"plate on at the longest decay", 1.0, 12.0, 17.0}, {"plate off", 0.0, 0.5, 0.5}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Read before the events are sent, so a notification from the first block on is counted.
        const int changesBefore = host->tailChanges;
        EventList events;
        events.add(parameterEvent(0, idOf("snd.fx2.type"), 11.0)); // PLATE
        events.add(parameterEvent(0, idOf("snd.fx2.p1"), 100.0));
        // Type and first setting are the same in both steps, so this switch makes the difference
        // in the second one.
        events.add(parameterEvent(0, idOf("snd.fx2.on"), step.on));
        host->process(64, events);
        // The processor's timer reads the new settings; the next block tells the host.
        ASSERT_TRUE(serveUntil(
            *host,
            [&] {
                // A block has to be processed in each round, because the host is told of a new
                // tail from process and the main loop alone would wait in vain.
                host->process(64);
                return host->tailChanges > changesBefore;
            },
            std::chrono::seconds(3)));
        // The three events make up one change and must not be reported one by one.
        EXPECT_EQ(host->tailChanges, changesBefore + 1);
        EXPECT_GE(seconds(), step.atLeast - 1.0e-3);
        EXPECT_LE(seconds(), step.atMost + 1.0e-3);
    }
    EXPECT_EQ(host->threadViolations, 0);
}

// WithParamInterface adds just the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one the fixture already has.
class ClapLatencyRestart : public ClapDeliverable, public ::testing::WithParamInterface<HostOffers>
{
};

TEST_P(ClapLatencyRestart, QualityChangeAsksForARestartAndReportsTheNewLatency)
{
    auto host = newInstance(GetParam());
    ASSERT_TRUE(host->activate(48000.0));
    ASSERT_EQ(latency(*host), 6u);

    struct Step
    {
        double quality;
        uint32_t latency;
    };
    // Up to 8 samples and back to 6, so the second pass starts from what the first one left
    // active.
    for (const auto step : {Step{1.0, 8}, Step{0.0, 6}})
    {
        SCOPED_TRACE(step.quality);
        EventList events;
        events.add(parameterEvent(0, idOf("main.quality"), step.quality));
        host->process(64, events);
        // Both counts are read after the block, so the request that is waited for has to come
        // while the main loop runs and not from within process.
        const int restartsBefore = host->restartRequests;
        const int changesBefore = host->latencyChanges;

        // The processor's own timer applies the factor; the host's loop must run it.
        ASSERT_TRUE(serveUntil(
            *host, [&] { return host->restartRequests > restartsBefore; },
            std::chrono::seconds(3)));
        // With only two settings, the latency still in force is the other one: 6 while 8 is
        // pending and 8 while 6 is.
        EXPECT_EQ(latency(*host), step.latency == 8 ? 6u : 8u)
            << "while active it stays that of the activation";
        EXPECT_EQ(host->latencyChanges, changesBefore);

        // CLAP lets the latency change only across an activation, so the restart that was asked
        // for is carried out here as a host would do it.
        host->deactivate();
        ASSERT_TRUE(host->activate(48000.0));
        EXPECT_EQ(latency(*host), step.latency);
        // Exactly one notification for the change, and it comes with the restart.
        EXPECT_EQ(host->latencyChanges, changesBefore + 1);
    }
    EXPECT_EQ(host->threadViolations, 0);
}

TEST_F(ClapDeliverable, TheLastInstanceLeftKeepsTheMessageLoopRunning)
{
    // The framework's descriptors go to one host; when its instance goes, another takes them.
    auto first = newInstance();
    auto second = newInstance();
    // From here on only the second host's loop is served, so the restart request below can arrive
    // only if the processor's timer now runs through that one.
    first->destroy();

    ASSERT_TRUE(second->activate(48000.0));
    EventList events;
    events.add(parameterEvent(0, idOf("main.quality"), 1.0));
    second->process(64, events);
    EXPECT_TRUE(serveUntil(
        *second, [&] { return second->restartRequests > 0; }, std::chrono::seconds(3)));
    // The first host outlives its plug-in instance, so its count can still be read.
    EXPECT_EQ(first->threadViolations + second->threadViolations, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfHostLoop, ClapLatencyRestart,
                         ::testing::Values(HostOffers{true, true, "descriptors and timers"},
                                           HostOffers{false, true, "timers"},
                                           HostOffers{false, false, "callbacks"}),
                         [](const auto& instantiation) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "descriptors and timers" becomes
                             // "descriptors_and_timers".
                             std::string name = instantiation.param.name;
                             for (auto& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// --- parameters -------------------------------------------------------------------------------

TEST_F(ClapDeliverable, ListsTheProcessorsParametersWithItsNamesRangesAndTexts)
{
    // This processor is built directly in the test and gives the expected names, ranges and texts.
    // The two lists are compared index by index, so their order counts as well.
    auto reference = makeProcessor();
    auto host = newInstance();
    const auto* params = host->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    ASSERT_NE(params, nullptr);
    const auto& own = reference->getParameters();
    // The count is written out, so adding or removing a parameter has to be a deliberate change
    // here too.
    ASSERT_EQ(params->count(host->plugin()), 203u);
    ASSERT_EQ(own.size(), 203);

    std::set<clap_id> ids;
    for (uint32_t i = 0; i < 203; ++i)
    {
        // The cast gives null for a parameter that has no range, and the checks below need one.
        auto* p = dynamic_cast<juce::RangedAudioParameter*>(own[static_cast<int>(i)]);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->getParameterID().toStdString());
        clap_param_info_t info{};
        ASSERT_TRUE(params->get_info(host->plugin(), i, &info));
        ids.insert(info.id);

        EXPECT_EQ(info.id, idOf(p->getParameterID().toRawUTF8()));
        EXPECT_EQ(juce::String::fromUTF8(info.name), p->getName(1024));
        const auto& range = p->getNormalisableRange();
        // Compared exactly: a float turned into a double keeps its value, so no tolerance is
        // needed.
        EXPECT_EQ(info.min_value, range.start);
        EXPECT_EQ(info.max_value, range.end);
        // JUCE keeps the default as a position from 0 to 1, while CLAP wants the real value.
        EXPECT_EQ(info.default_value, p->convertFrom0to1(p->getDefaultValue()));
        // A new instance is in "Init", as the reference processor is.
        EXPECT_FLOAT_EQ(static_cast<float>(value(*host, info.id)),
                        p->convertFrom0to1(p->getValue()));
        EXPECT_EQ(juce::String::fromUTF8(text(*host, info.id, info.default_value).c_str()),
                  p->getText(p->getDefaultValue(), 1024));

        // main.quality is the one parameter that must not be offered for automation; a change of
        // it makes the plug-in ask for a restart.
        EXPECT_EQ((info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0,
                  p->getParameterID() != "main.quality");
        // Whatever is not a decimal moves in whole steps. The table is read with the same index,
        // so it has to be in the processor's order.
        EXPECT_EQ((info.flags & CLAP_PARAM_IS_STEPPED) != 0,
                  parameterTable()[i].kind != ParameterKind::decimal);
        EXPECT_EQ((info.flags & CLAP_PARAM_IS_BYPASS) != 0, p->getParameterID() == "main.bypass");
    }
    // The set drops duplicates, so its size falls below 203 as soon as two parameters share an id.
    EXPECT_EQ(ids.size(), 203u) << "identifiers must be unique";
    // CLAP reserves this value to mean no parameter at all.
    EXPECT_EQ(ids.count(CLAP_INVALID_ID), 0u);
    destroyOnMessageThread(reference);
}

TEST_F(ClapDeliverable, SetsParametersByEventAndReadsThemBack)
{
    // The reference gets no events; it only turns positions into values and texts.
    auto reference = makeProcessor();
    auto host = newInstance();
    const auto* params = host->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);

    // The two positions differ in each case, so the second pass can't succeed on what the first
    // one left behind.
    struct Case
    {
        const char* id;
        float whileActive, whileInactive; // positions in the range
    };
    const Case cases[] = {
        {"snd.flt.cutoff", 0.3f, 0.85f}, {"snd.osc.tune", 0.8f, 0.1f},
        {"main.pbRange", 0.5f, 1.0f},    {"snd.drv.character", 0.6f, 0.2f},
        {"main.midiOut", 1.0f, 0.0f},    {"snd.mod2.t5.amount", 0.25f, 0.75f},
    };
    // Events carry real values and not positions. The conversion also snaps to the parameter's
    // steps, so a stepped parameter gets a value it can hold.
    const auto realAt = [&](const char* id, float position) {
        auto* p = reference->parameters.getParameter(id);
        return static_cast<double>(p->convertFrom0to1(position));
    };

    // The same instance is used first active, with events by process, and then inactive, with
    // events by flush.
    for (const bool activeNow : {true, false})
    {
        if (activeNow)
            ASSERT_TRUE(host->activate(48000.0));
        else
            host->deactivate();

        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.id) + (activeNow ? " by process" : " by flush"));
            const auto id = idOf(c.id);
            const double wanted = realAt(c.id, activeNow ? c.whileActive : c.whileInactive);
            EventList events;
            events.add(parameterEvent(100, id, wanted));
            const auto out = activeNow ? host->process(256, events).out : host->flush(events);

            auto* p = reference->parameters.getParameter(c.id);
            const auto& range = p->getNormalisableRange();
            // The processor keeps its values in single precision, so the tolerance grows with the
            // range: 1e-5 of a range of 20000 is 0.2.
            EXPECT_NEAR(value(*host, id), wanted, 1e-5 * (range.end - range.start));
            // A host that got its own change back could record it as new automation or answer it
            // with another change.
            for (const auto& e : out.ofType<clap_event_param_value_t>(CLAP_EVENT_PARAM_VALUE))
                EXPECT_NE(e.param_id, id) << "the host's own change came back to it";

            // The value's text reads back as the same value.
            const auto shown = text(*host, id, wanted);
            EXPECT_EQ(juce::String::fromUTF8(shown.c_str()),
                      p->getText(p->convertTo0to1(static_cast<float>(wanted)), 1024));
            double parsed = std::nan("");
            ASSERT_TRUE(params->text_to_value(host->plugin(), id, shown.c_str(), &parsed));
            // The texts are compared and not the numbers, since the text may have been rounded.
            EXPECT_EQ(text(*host, id, parsed), shown);
        }

        // The processor's listeners hear of the host's values later, on the main thread; that
        // news does not go back to the host either.
        host->runMainLoop(std::chrono::milliseconds(400));
        // Plug-in events reach the host only through process or flush, so a late echo would show
        // in the next such call.
        const auto later = activeNow ? host->process(256).out : host->flush({});
        for (const auto& e : later.ofType<clap_event_param_value_t>(CLAP_EVENT_PARAM_VALUE))
            for (const auto& c : cases)
                EXPECT_NE(e.param_id, idOf(c.id)) << c.id << " came back to the host later";
        // The values are read once more because the late news must not put an older value back
        // over the host's.
        for (const auto& c : cases)
        {
            auto* p = reference->parameters.getParameter(c.id);
            const auto& range = p->getNormalisableRange();
            EXPECT_NEAR(value(*host, idOf(c.id)),
                        realAt(c.id, activeNow ? c.whileActive : c.whileInactive),
                        1e-5 * (range.end - range.start))
                << c.id << " after the main loop";
        }
    }
    destroyOnMessageThread(reference);
}

// --- sound ------------------------------------------------------------------------------------

std::vector<float> renderNote(TestHost& host)
{
    std::vector<float> left;
    // 16 blocks of 512 make 8192 samples. The note starts at sample 32 and ends at 6144, which
    // leaves the last four blocks for its release.
    for (int block = 0; block < 16; ++block)
    {
        EventList events;
        if (block == 0)
            events.add(noteEvent(CLAP_EVENT_NOTE_ON, 32, 45, 0.9));
        if (block == 12)
            events.add(noteEvent(CLAP_EVENT_NOTE_OFF, 0, 45, 0.0));
        const auto out = host.process(512, events);
        EXPECT_EQ(out.status, CLAP_PROCESS_CONTINUE);
        // The samples of every channel are checked, though only the left one is returned.
        for (const auto& channel : out.channels)
            for (const float s : channel)
                EXPECT_TRUE(std::isfinite(s) && s != 1234.0f) << "sample " << s;
        left.insert(left.end(), out.channels[0].begin(), out.channels[0].end());
    }
    return left;
}

TEST_F(ClapDeliverable, NoteGivesFiniteAudio)
{
    auto host = newInstance();
    ASSERT_TRUE(host->activate(48000.0));
    // The result isn't needed, since renderNote does the checks itself.
    renderNote(*host);
}

TEST_F(ClapDeliverable, NoteSoundsThroughClap)
{
    auto host = newInstance();
    ASSERT_TRUE(host->activate(48000.0));
    const auto left = renderNote(*host);
    // Summed in double, so that thousands of tiny squares aren't lost to rounding. The limit of
    // 1e-3 on the root mean square is 60 dB below full scale.
    double energy = 0.0;
    for (const float s : left)
        energy += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(left.size())), 1e-3);
}

// --- state ------------------------------------------------------------------------------------

TEST_F(ClapDeliverable, CarriesItsStateIntoASecondInstance)
{
    auto first = newInstance();
    // The values have to differ from the defaults, which the last loop of this test confirms.
    const std::pair<const char*, double> changes[] = {
        {"snd.flt.cutoff", 1234.0}, {"main.pbRange", 7.0},        {"snd.drv.character", 3.0},
        {"main.quality", 1.0},      {"snd.mod1.t2.amount", 25.0},
    };
    EventList events;
    for (const auto& [id, v] : changes)
        events.add(parameterEvent(0, idOf(id), v));
    first->flush(events);

    // Streams that move only a few bytes per call, as CLAP allows.
    const auto saved = first->saveState(7);
    ASSERT_TRUE(saved);
    ASSERT_FALSE(saved->empty());

    auto second = newInstance();
    // Read five bytes at a time after being written seven at a time, so the pieces of the two
    // streams don't line up.
    ASSERT_TRUE(second->loadState(*saved, 5));
    // A host may show the values it read earlier, so a load has to tell it to read them again.
    EXPECT_GT(second->valueRescans, 0);

    const auto* params = first->extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    std::map<clap_id, double> defaults;
    for (uint32_t i = 0; i < params->count(first->plugin()); ++i)
    {
        clap_param_info_t info{};
        ASSERT_TRUE(params->get_info(first->plugin(), i, &info));
        defaults[info.id] = info.default_value;
        EXPECT_DOUBLE_EQ(value(*second, info.id), value(*first, info.id)) << info.name;
    }
    // If the changes had been lost before the save, both instances would hold the defaults and
    // still agree. This shows that they arrived.
    for (const auto& [id, v] : changes)
        EXPECT_NE(value(*second, idOf(id)), defaults[idOf(id)]) << id;
}

TEST_F(ClapDeliverable, RefusesAStreamThatFails)
{
    auto host = newInstance();
    const auto* state = host->extension<clap_plugin_state_t>(CLAP_EXT_STATE);
    // In CLAP, -1 from a stream's read means an error and 0 means its end. The lambdas capture
    // nothing, so they convert to the plain function pointers that the struct takes, and the
    // context can stay null.
    clap_istream_t failing{nullptr,
                           [](const clap_istream_t*, void*, uint64_t) -> int64_t { return -1; }};
    clap_istream_t empty{nullptr,
                         [](const clap_istream_t*, void*, uint64_t) -> int64_t { return 0; }};
    EXPECT_FALSE(state->load(host->plugin(), &failing));
    EXPECT_FALSE(state->load(host->plugin(), &empty));
}

// --- lifecycle --------------------------------------------------------------------------------

std::set<std::string> threadsOfThisProcess()
{
    std::set<std::string> threads;
    // Linux lists each thread of the process here as a directory named after its id. Comparing ids
    // and not just their number also notices a thread that ended while another took its place.
    if (DIR* dir = opendir("/proc/self/task"))
    {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                threads.insert(entry->d_name);
        closedir(dir);
    }
    return threads;
}

TEST_F(ClapDeliverable, EveryAllowedOrderOfLifecycleCallsEndsWithNothingRunning)
{
    // One value for each host call that the sequences below can contain. The two activations
    // differ in rate, and activate96 also sets the block length.
    enum class Do
    {
        create,
        activate44,
        activate96,
        process,
        resetAudio,
        deactivate,
        destroy,
    };
    // instance is the index of the host, 0 or 1, so a sequence can interleave the calls of two
    // instances.
    struct Step
    {
        int instance;
        Do what;
    };
    using Sequence = std::vector<Step>;
    // Each sequence keeps to CLAP's rules: create first, process and reset only while active, and
    // deactivate before destroy. The two-instance cases destroy them in either order, since
    // instances share the message loop and the one that stays must be able to go on.
    const std::pair<const char*, Sequence> cases[] = {
        {"created and destroyed", {{0, Do::create}, {0, Do::destroy}}},
        {"activated once",
         {{0, Do::create}, {0, Do::activate44}, {0, Do::deactivate}, {0, Do::destroy}}},
        {"reactivated at another rate",
         {{0, Do::create},
          {0, Do::activate44},
          {0, Do::process},
          {0, Do::deactivate},
          {0, Do::activate96},
          {0, Do::process},
          {0, Do::resetAudio},
          {0, Do::process},
          {0, Do::deactivate},
          {0, Do::destroy}}},
        {"two instances, the first gone first",
         {{0, Do::create},
          {1, Do::create},
          {0, Do::activate44},
          {1, Do::activate96},
          {0, Do::process},
          {0, Do::deactivate},
          {0, Do::destroy},
          {1, Do::process},
          {1, Do::deactivate},
          {1, Do::destroy}}},
        {"two instances, the last gone first",
         {{0, Do::create},
          {1, Do::create},
          {1, Do::destroy},
          {0, Do::activate96},
          {0, Do::process},
          {0, Do::deactivate},
          {0, Do::destroy}}},
    };

    for (const auto& [name, sequence] : cases)
    {
        SCOPED_TRACE(name);
        // Taken before the hosts exist, so threads that belong to the test program itself are part
        // of the comparison.
        const auto before = threadsOfThisProcess();
        {
            // The hosts live in this inner block, so they are gone before the threads are counted.
            std::vector<std::unique_ptr<TestHost>> hosts;
            // Two hosts are made for each case, also where the sequence uses just one; a host has
            // no plug-in instance until create.
            hosts.emplace_back(std::make_unique<TestHost>(*module->factory));
            hosts.emplace_back(std::make_unique<TestHost>(*module->factory));
            for (const auto& step : sequence)
            {
                auto& host = *hosts[static_cast<size_t>(step.instance)];
                switch (step.what)
                {
                case Do::create:
                    ASSERT_TRUE(host.create(pluginId));
                    // Gives what the plug-in started a moment to run, so the next step meets it at
                    // work and not only just created.
                    host.runMainLoop(std::chrono::milliseconds(20));
                    break;
                case Do::activate44:
                    ASSERT_TRUE(host.activate(44100.0));
                    break;
                case Do::activate96:
                    ASSERT_TRUE(host.activate(96000.0, 2048));
                    break;
                case Do::process:
                    EXPECT_EQ(host.process(300).status, CLAP_PROCESS_CONTINUE);
                    host.runMainLoop(std::chrono::milliseconds(20));
                    break;
                case Do::resetAudio:
                    host.resetAudio();
                    break;
                case Do::deactivate:
                    host.deactivate();
                    break;
                case Do::destroy:
                    host.destroy();
                    break;
                }
            }
            for (auto& host : hosts)
                EXPECT_EQ(host->threadViolations, 0);
        }
        // Every thread the plug-in started has ended once its last instance is gone.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // A thread may need a moment to end, so the list is polled every 10 ms for up to three
        // seconds.
        while (threadsOfThisProcess() != before && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Read once more after the wait, so a failure prints the thread ids of both sets.
        EXPECT_EQ(threadsOfThisProcess(), before);
    }
}

} // namespace
} // namespace voskar::test
