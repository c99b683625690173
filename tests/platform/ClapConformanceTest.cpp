// The built VOSKAR.clap against what a strict host or the community's CLAP validator checks:
// parameter texts and namespaces, state that reproduces byte for byte and refuses junk, random
// notes, automation and transport, repeated activation, wildcard note-offs, chokes, and a host
// that is asked for callbacks only while there is work.

#include "ClapTestHost.h"

#include "platform/clap/ClapParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace voskar::test
{
namespace
{

// Events and value lookups take the numeric clap_id; going through the platform's own mapping
// keeps these tests on the stable text identifiers.
clap_id idOf(const char* parameterId)
{
    return clap::parameterClapId(parameterId);
}

// Finite, and not so small that it slows a host's mixing down.
::testing::AssertionResult isCleanAudio(const TestHost::Block& block)
{
    // The scan goes channel by channel and stops at the first bad sample, so a failure names one
    // position and not thousands. A later channel may hold an earlier bad sample that isn't named.
    for (size_t c = 0; c < block.channels.size(); ++c)
        for (size_t i = 0; i < block.channels[c].size(); ++i)
        {
            const float s = block.channels[c][i];
            // std::isfinite turns away NaN and both infinities. Zero is classed FP_ZERO and not
            // FP_SUBNORMAL, so a silent block passes. A sample of exactly 1234.0f fails as well.
            if (!std::isfinite(s) || std::fpclassify(s) == FP_SUBNORMAL || s == 1234.0f)
                return ::testing::AssertionFailure()
                       << "sample " << i << " of channel " << c << " is " << s;
        }
    return ::testing::AssertionSuccess();
}

// Largest magnitude in the half-open range from..to. An empty range gives 0, so a test that
// expects silence must make sure its range holds samples. A NaN doesn't raise the peak, because
// std::max keeps p when the comparison is false; isCleanAudio has to catch those.
float peak(const std::vector<float>& samples, size_t from, size_t to)
{
    float p = 0.0f;
    // The end is clamped to the vector, so a caller may pass a bound beyond it.
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        p = std::max(p, std::abs(samples[i]));
    return p;
}

// A value the host may send for the parameter: within its range, whole when stepped.
double randomValue(const clap_param_info_t& info, std::mt19937& random)
{
    std::uniform_real_distribution<double> position(0.0, 1.0);
    // For a range of 0 to 10, a position of 0.37 gives 3.7, which a stepped parameter rounds to 4.
    // Rounding stays inside the range as long as a stepped range has whole ends.
    const double v = info.min_value + position(random) * (info.max_value - info.min_value);
    return (info.flags & CLAP_PARAM_IS_STEPPED) != 0 ? std::round(v) : v;
}

using Values = std::map<clap_id, double>;

// A snapshot keyed by id, so two instances compare with == whatever order they list their
// parameters in. That comparison is exact to the last bit; after a save and a load use
// sameAsSaved.
Values valuesOf(const TestHost& host)
{
    Values values;
    for (const auto& info : host.parameters())
        values[info.id] = host.parameterValue(info.id);
    return values;
}

// Equal as far as a saved state keeps them: real values written to at most four decimals and
// six significant digits, read back into the processor's single-precision positions.
::testing::AssertionResult sameAsSaved(const TestHost& host, const Values& loaded,
                                       const Values& saved)
{
    // Equal sizes don't yet prove equal ids. An id that is missing from loaded makes loaded.at
    // throw below, which also fails the test.
    if (loaded.size() != saved.size())
        return ::testing::AssertionFailure() << "another set of parameters";
    std::map<clap_id, double> range;
    for (const auto& info : host.parameters())
        range[info.id] = info.max_value - info.min_value;
    // The three allowances add up: for a saved 1234 in a range of, say, 20000 they are 0.0001 +
    // 0.00617 + 0.02, about 0.026. The condition is written as not (difference <= limit) so that a
    // NaN counts as a difference.
    for (const auto& [id, v] : saved)
        if (!(std::abs(loaded.at(id) - v) <= 1e-4 + 5e-6 * std::abs(v) + 1e-6 * range[id]))
            return ::testing::AssertionFailure()
                   << "parameter " << id << " is " << loaded.at(id) << ", saved " << v;
    return ::testing::AssertionSuccess();
}

// Random values for every parameter but the ones that silence the instrument.
void addRandomValues(EventList& events, const TestHost& host, std::mt19937& random)
{
    // The events all carry time 0, so they may stand in one list in the order of the parameters
    // and still be sorted by time. The values depend on the generator passed in, so a fixed seed
    // gives the same set again.
    for (const auto& info : host.parameters())
        if (info.id != idOf("main.bypass") && info.id != idOf("snd.out.volume"))
            events.add(parameterEvent(0, info.id, randomValue(info, random)));
}

// A note id of -1, the default here, is CLAP's wildcard: the event then matches by channel and key
// alone. Channel and key take -1 in the same sense.
clap_event_note_t note(uint16_t type, uint32_t time, int channel, int key, int32_t id = -1)
{
    auto e = noteEvent(type, time, key, type == CLAP_EVENT_NOTE_ON ? 0.9 : 0.0);
    // Channel and id are set after noteEvent has built the event, so these values are the ones
    // that count.
    e.channel = static_cast<int16_t>(channel);
    e.note_id = id;
    return e;
}

// Tests that need sound go through render, which checks the status and the samples of each block
// on the way, so they only have to look at the level of what comes back.
class ClapConformance : public LoadedClapModule
{
protected:
    // Renders the given blocks, each with the events the function adds; the left channel.
    std::vector<float> render(TestHost& host, int blocks, uint32_t frames,
                              const std::function<void(int, EventList&)>& eventsOf)
    {
        std::vector<float> left;
        for (int b = 0; b < blocks; ++b)
        {
            // Event times count from the start of their block, hence a new list for each. With 480
            // frames, an event at time 10 of block 3 falls on sample 1450 of the result.
            EventList events;
            eventsOf(b, events);
            const auto block = host.process(frames, events);
            // These can't be ASSERTs, since those return without a value and this function returns
            // one. A bad block is reported and rendering goes on.
            EXPECT_EQ(block.status, CLAP_PROCESS_CONTINUE);
            EXPECT_TRUE(isCleanAudio(block)) << "block " << b;
            left.insert(left.end(), block.channels[0].begin(), block.channels[0].end());
        }
        return left;
    }
};

// --- parameters -------------------------------------------------------------------------------

TEST_F(ClapConformance, EveryParameterTextReadsBackAndWhatIsNoValueIsRefused)
{
    auto host = newInstance();
    std::mt19937 random(11);
    for (const auto& info : host->parameters())
    {
        SCOPED_TRACE(info.name);
        for (const double v : {info.min_value, info.max_value, info.default_value,
                               randomValue(info, random), randomValue(info, random)})
        {
            const auto text = host->valueToText(info.id, v);
            // Fatal, because the optional is dereferenced on the next line; the same goes for the
            // value read back.
            ASSERT_TRUE(text);
            const auto back = host->textToValue(info.id, text->c_str());
            ASSERT_TRUE(back) << '"' << *text << '"';
            // A text may show fewer digits than the value has, so the number read back can differ
            // from v. What must hold is that it shows as the same text again.
            EXPECT_EQ(host->valueToText(info.id, *back), text);
        }
        // Common number parsers accept "nan" and "-inf", so those need a refusal of their own, and
        // blank text must not be taken for 0.
        for (const char* junk : {"zz-not-a-number", "", "   ", "nan", "-inf"})
            EXPECT_FALSE(host->textToValue(info.id, junk)) << '"' << junk << '"';
    }
    EXPECT_EQ(host->textToValue(idOf("snd.osc.pw"), "zz-not-a-number"), std::nullopt);
    // A leading space and the unit are accepted. 35 is exact in binary, so the comparison needs no
    // tolerance.
    EXPECT_EQ(host->textToValue(idOf("snd.osc.pw"), " 35 %"), std::optional<double>(35.0));
}

TEST_F(ClapConformance, ValueEventsOfAnotherNamespaceChangeNothing)
{
    auto host = newInstance();
    const auto before = valuesOf(*host);
    std::mt19937 random(5);
    // Adds events that would change every parameter and start a note if they were in the core
    // namespace. Only the space id differs, so that alone must make the plug-in pass them over.
    const auto addForeign = [&](EventList& events, uint32_t time) {
        for (const auto& info : host->parameters())
        {
            auto e = parameterEvent(time, info.id, randomValue(info, random));
            e.header.space_id = 0x7e57;
            events.add(e);
        }
        auto sound = note(CLAP_EVENT_NOTE_ON, time, 0, 45);
        sound.header.space_id = 0x7e57;
        events.add(sound);
    };
    // The inactive instance gets its events by flush here and, once active, by process below. The
    // generator runs on, so the second batch holds other values than the first.
    EventList flushed;
    addForeign(flushed, 0);
    host->flush(flushed);
    EXPECT_EQ(valuesOf(*host), before) << "by flush";

    ASSERT_TRUE(host->activate(44100.0));
    // The foreign events come 10 samples into the first block, which leaves 4086 samples in which
    // a note would show.
    const auto left = render(*host, 8, 512, [&](int b, EventList& events) {
        if (b == 0)
            addForeign(events, 10);
    });
    EXPECT_EQ(valuesOf(*host), before) << "by process";
    // Exactly zero and not just quiet: with no note played, the output has to be true silence.
    EXPECT_EQ(peak(left, 0, left.size()), 0.0f) << "nor plays a note";
}

TEST_F(ClapConformance, AFlushSetsTheValuesProcessingTheSameEventsSets)
{
    // One instance stays inactive and is flushed, the other is active and processes; both get the
    // very same list, so a difference can only come from the path taken.
    auto flushed = newInstance();
    auto processed = newInstance();
    std::mt19937 random(3);
    EventList events;
    addRandomValues(events, *flushed, random);
    flushed->flush(events);
    ASSERT_TRUE(processed->activate(48000.0));
    processed->process(256, events);
    EXPECT_EQ(valuesOf(*flushed), valuesOf(*processed));
    // Without this the test would pass if both paths ignored the events and left the defaults on
    // either side.
    EXPECT_NE(valuesOf(*flushed), valuesOf(*newInstance()));
}

// --- state ------------------------------------------------------------------------------------

TEST_F(ClapConformance, StateReproducesByteForByteHoweverFewBytesEachCallMoves)
{
    std::mt19937 random(7);
    // The small sizes split the stream at many places, also inside multi-byte fields, while 1 <<
    // 20 lets a state of up to a megabyte through in one call. The generator lives outside the
    // loop, so each size gets other values.
    for (const size_t perCall : {1, 2, 3, 4, 5, 6, 7, 1 << 20})
    {
        SCOPED_TRACE(perCall);
        auto first = newInstance();
        EventList events;
        addRandomValues(events, *first, random);
        // Half the runs set the values while processing, half by flush.
        if (perCall % 2 == 0)
        {
            ASSERT_TRUE(first->activate(48000.0));
            first->process(128, events);
            first->deactivate();
        }
        else
        {
            first->flush(events);
        }
        const auto saved = first->saveState(perCall);
        ASSERT_TRUE(saved);

        auto second = newInstance();
        ASSERT_TRUE(second->loadState(*saved, perCall));
        // The values may lose digits on their way through the saved text, hence the tolerance
        // here.
        EXPECT_TRUE(sameAsSaved(*second, valuesOf(*second), valuesOf(*first)));
        const auto again = second->saveState(perCall);
        ASSERT_TRUE(again);
        // The bytes, unlike the values, must match exactly: what was rounded by the first save has
        // to be written the same way by the second.
        EXPECT_TRUE(*again == *saved) << "saved again it differs";
    }
}

TEST_F(ClapConformance, AStateThatIsNotOneIsRefusedAndTheInstanceStaysAsItWas)
{
    auto host = newInstance();
    std::mt19937 random(9);
    EventList events;
    addRandomValues(events, *host, random);
    // Random values, and not the defaults, so that a refused load that resets the instance would
    // be noticed.
    host->flush(events);
    const auto good = host->saveState();
    ASSERT_TRUE(good);
    const auto values = valuesOf(*host);

    const auto randomBytes = [&](size_t n) {
        std::vector<uint8_t> bytes(n);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        return bytes;
    };
    // Takes the first n bytes of the good state, so n must not exceed its size.
    const auto cut = [&](size_t n) {
        return std::vector<uint8_t>(good->begin(), good->begin() + n);
    };
    auto otherMagic = *good;
    // The XOR flips four bits, so the first byte differs whatever it was, while all the others
    // stay those of the good state.
    otherMagic[0] ^= 0x5a;
    auto otherRoot = std::vector<uint8_t>{0x56, 0x43, 0x32, 0x21, 9, 0, 0, 0};
    for (const char c : std::string("<OTHER/>"))
        otherRoot.push_back(static_cast<uint8_t>(c));
    // The loop over the std::string leaves out the literal's closing zero, so it is added by hand.
    otherRoot.push_back(0);

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"random bytes", randomBytes(1 << 20)},
        {"more random bytes", randomBytes(1 << 20)},
        {"a few random bytes", randomBytes(13)},
        {"cut to its header", cut(8)},
        {"cut in half", cut(good->size() / 2)},
        {"cut short of its end", cut(good->size() - 20)},
        {"another framing", otherMagic},
        {"another document", otherRoot},
    };
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        // Five bytes per call, so the refusal also has to work when the data arrives in pieces.
        EXPECT_FALSE(host->loadState(bytes, 5));
        EXPECT_EQ(valuesOf(*host), values);
        // Comparing the saved bytes as well shows a change that the parameter values alone would
        // not.
        EXPECT_TRUE(host->saveState() == good) << "the instance changed";
    }
    EXPECT_TRUE(host->loadState(*good, 5)) << "the good state is still taken";
}

// --- processing -------------------------------------------------------------------------------

TEST_F(ClapConformance, RandomNotesAutomationAndTransportGiveCleanAudio)
{
    // consistent ends notes that were started, oldest first; inconsistent sends note-offs for
    // random keys; wildcards sends note-offs and chokes with key -1.
    enum class Notes
    {
        consistent,
        inconsistent,
        wildcards,
    };
    for (const auto kind : {Notes::consistent, Notes::inconsistent, Notes::wildcards})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        auto host = newInstance();
        ASSERT_TRUE(host->activate(44100.0, 512));
        const auto infos = host->parameters();
        std::mt19937 random(100 + static_cast<unsigned>(kind));
        // Both ends are included, so time covers each offset of a 512-frame block. coin gives 0 to
        // 3: the four event kinds are equally likely, and coin(random) < 2 is an even chance.
        std::uniform_int_distribution<int> time(0, 511), key(24, 96), channel(0, 1), coin(0, 3);
        std::vector<std::pair<int, int>> held; // channel, key
        double beats = 0.0;

        render(*host, 120, 512, [&](int b, EventList& events) {
            std::vector<uint32_t> times;
            for (int i = 0; i < 6; ++i)
                times.push_back(static_cast<uint32_t>(time(random)));
            // CLAP wants events in time order, so the six times are drawn and sorted before their
            // events are made. Equal times are allowed.
            std::sort(times.begin(), times.end());
            for (const auto t : times)
            {
                switch (coin(random))
                {
                case 0:
                {
                    const int c = channel(random), k = key(random);
                    // The block number serves as note id, so notes started in one block share it.
                    // The ids run from 0 to 119, and the b + 1000 of the stray note-offs below
                    // matches none of them.
                    events.add(note(CLAP_EVENT_NOTE_ON, t, c, k, b));
                    held.emplace_back(c, k);
                    break;
                }
                case 1:
                    if (kind == Notes::wildcards)
                        events.add(
                            note(coin(random) < 2 ? CLAP_EVENT_NOTE_OFF : CLAP_EVENT_NOTE_CHOKE, t,
                                 coin(random) < 2 ? -1 : channel(random), -1));
                    else if (kind == Notes::inconsistent || held.empty())
                        events.add(
                            note(CLAP_EVENT_NOTE_OFF, t, channel(random), key(random), b + 1000));
                    else
                    {
                        // The note-off carries id -1, so channel and key have to find the note.
                        // When held is empty, the branch above sends a stray note-off instead, so
                        // front() has an element here.
                        const auto [c, k] = held.front();
                        held.erase(held.begin());
                        events.add(note(CLAP_EVENT_NOTE_OFF, t, c, k));
                    }
                    break;
                case 2:
                {
                    clap_event_midi_t m{};
                    m.header = {sizeof(m), t, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
                    // Note-on, note-off, control change and pitch bend; the channel goes into the
                    // low bits. Both data bytes stay within MIDI's seven bits, and since the first
                    // is 24 to 96, no controller from 120 up, such as all notes off, is sent.
                    const uint8_t kinds[] = {0x90, 0x80, 0xb0, 0xe0};
                    m.data[0] = static_cast<uint8_t>(kinds[coin(random)] | channel(random));
                    m.data[1] = static_cast<uint8_t>(key(random));
                    m.data[2] = static_cast<uint8_t>(time(random) % 128);
                    events.add(m);
                    break;
                }
                default:
                {
                    // Automation anywhere in the range and at its ends, for one note or all,
                    // and modulation, which the instrument does not take.
                    const auto& info = infos[static_cast<size_t>(random() % infos.size())];
                    // A change of quality leads to a restart request, which this loop doesn't
                    // serve. The break leaves the switch, so this time gets no event.
                    if (info.id == idOf("main.quality"))
                        break;
                    const int shape = coin(random);
                    auto e = parameterEvent(t, info.id,
                                            shape == 0   ? info.min_value
                                            : shape == 1 ? info.max_value
                                                         : randomValue(info, random));
                    // Shape 2 aims the value at one key on channel 0, which may or may not be
                    // sounding.
                    if (shape == 2)
                    {
                        e.key = static_cast<int16_t>(key(random));
                        e.channel = 0;
                    }
                    if (shape == 3)
                    {
                        clap_event_param_mod_t mod{};
                        mod.header = {sizeof(mod), t, CLAP_CORE_EVENT_SPACE_ID,
                                      CLAP_EVENT_PARAM_MOD, 0};
                        mod.param_id = info.id;
                        mod.note_id = -1;
                        mod.port_index = mod.channel = mod.key = -1;
                        // Half the range, so taking it by mistake would be a large change. The
                        // value event for the same parameter and time follows it.
                        mod.amount = (info.max_value - info.min_value) * 0.5;
                        events.add(mod);
                    }
                    events.add(e);
                }
                }
            }
            if (coin(random) == 0)
            {
                clap_event_transport_t transport{};
                transport.header = {sizeof(transport), times[3], CLAP_CORE_EVENT_SPACE_ID,
                                    CLAP_EVENT_TRANSPORT, 0};
                transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE |
                                  CLAP_TRANSPORT_HAS_TIME_SIGNATURE |
                                  (coin(random) < 2 ? CLAP_TRANSPORT_IS_PLAYING : 0u);
                // From 40 to 295.5 beats per minute.
                transport.tempo = 40.0 + time(random) / 2.0;
                beats += 0.37;
                // The position is fixed point: 0.37 beats times 2^31 rounds to 794568950. It moves
                // on by 0.37 with each transport event, whatever the tempo and the time passed, so
                // the plug-in sees a timeline that jumps.
                transport.song_pos_beats =
                    static_cast<clap_beattime>(std::llround(beats * CLAP_BEATTIME_FACTOR));
                // Gives 1, 3, 5 or 7 beats to the bar.
                transport.tsig_num = static_cast<uint16_t>(1 + coin(random) * 2);
                transport.tsig_denom = 4;
                events.add(transport);
            }
        });
    }
}

TEST_F(ClapConformance, ActivatesAgainAndAgainAtAnyRateAndBlockLength)
{
    struct Case
    {
        double rate;
        uint32_t maxFrames;
    };
    auto host = newInstance();
    // One instance runs through all of these, from 1 kHz to 768 kHz and from blocks of one frame
    // up to 16384. The last two cases are equal, so activating again with nothing changed is
    // covered too.
    for (const auto c : {Case{1000.0, 64}, Case{22050.0, 1}, Case{44100.0, 17},
                         Case{48000.0, 4096}, Case{88200.0, 16384}, Case{192000.0, 512},
                         Case{768000.0, 2048}, Case{48000.0, 512}, Case{48000.0, 512}})
    {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(host->activate(c.rate, c.maxFrames));
        // Every call of another length up to the most, the processor reset halfway.
        std::mt19937 random(static_cast<unsigned>(c.rate));
        std::uniform_int_distribution<uint32_t> frames(1, c.maxFrames);
        for (int b = 0; b < 24; ++b)
        {
            EventList events;
            // The note gets no note-off, so the reset at block 12 comes while it is still held.
            if (b == 0)
                events.add(note(CLAP_EVENT_NOTE_ON, 0, 0, 45));
            if (b == 12)
                host->resetAudio();
            const auto block = host->process(frames(random), events);
            EXPECT_EQ(block.status, CLAP_PROCESS_CONTINUE);
            EXPECT_TRUE(isCleanAudio(block)) << "block " << b;
        }
        host->deactivate();
    }
}

// --- note endings -----------------------------------------------------------------------------

TEST_F(ClapConformance, ANoteOffWithWildcardsEndsEveryNoteItMatches)
{
    struct Case
    {
        const char* what;
        clap_event_note_t off;
    };
    // Each note-off has to match both notes started below, which share channel 3 and note id 7 but
    // not the key.
    const Case cases[] = {
        {"key -1 on the notes' channel", note(CLAP_EVENT_NOTE_OFF, 0, 3, -1)},
        {"channel -1 and key -1", note(CLAP_EVENT_NOTE_OFF, 0, -1, -1)},
        {"the note ids, with key and channel -1", note(CLAP_EVENT_NOTE_OFF, 0, -1, -1, 7)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The run without a note-off is the control: it shows that the tail is silent because of
        // the note-off and not because the notes died away by themselves.
        for (const bool ended : {false, true})
        {
            auto host = newInstance();
            ASSERT_TRUE(host->activate(48000.0));
            const auto left = render(*host, 40, 480, [&](int b, EventList& events) {
                if (b == 0)
                {
                    events.add(note(CLAP_EVENT_NOTE_ON, 0, 3, 45, 7));
                    events.add(note(CLAP_EVENT_NOTE_ON, 10, 3, 52, 7));
                }
                // Block 10 starts at sample 4800 and the tail is measured from sample 14400, so
                // 9600 samples lie between them.
                if (b == 10 && ended)
                    events.add(c.off);
            });
            // 200 ms after the note-off the release is long over.
            const float tail = peak(left, 30 * 480, left.size());
            if (ended)
                EXPECT_LT(tail, 1e-4f);
            else
                EXPECT_GT(tail, 1e-2f) << "the notes sound on without a note-off";
        }
    }
}

TEST_F(ClapConformance, AChokeSilencesANoteAtALongReleaseWithinAMillisecond)
{
    constexpr double rate = 48000.0;
    constexpr uint32_t chokeAt = 100, block = 480;
    for (const uint16_t ending : {CLAP_EVENT_NOTE_OFF, CLAP_EVENT_NOTE_CHOKE})
    {
        SCOPED_TRACE(ending == CLAP_EVENT_NOTE_CHOKE ? "choke" : "note-off");
        auto host = newInstance();
        EventList release;
        release.add(parameterEvent(0, idOf("snd.tw.vcaRelease"), 500.0));
        // Flushed before activation, so the long release is in force from the first note on.
        host->flush(release);
        ASSERT_TRUE(host->activate(rate, block));
        const auto left = render(*host, 12, block, [&](int b, EventList& events) {
            if (b == 0)
                events.add(note(CLAP_EVENT_NOTE_ON, 0, 0, 45));
            if (b == 10)
                events.add(note(ending, chokeAt, 0, 45));
        });
        // Sample 4900. The level is taken over the 48 samples before it, and again from sample
        // 4948 to the end at 5760.
        const size_t at = 10 * block + chokeAt;
        const auto millisecond = static_cast<size_t>(rate / 1000.0);
        // Fatal, since silence after the choke would prove nothing if the note had not sounded
        // before it.
        ASSERT_GT(peak(left, at - millisecond, at), 1e-2f) << "the note sounded";
        const float after = peak(left, at + millisecond, left.size());
        // The note-off run shows that the release alone would still be heard here, so the silence
        // in the other run is the choke's doing.
        if (ending == CLAP_EVENT_NOTE_CHOKE)
            EXPECT_LT(after, 1e-4f);
        else
            EXPECT_GT(after, 1e-2f) << "a note-off leaves the release";
    }
}

// --- the host's run loop ----------------------------------------------------------------------

TEST_F(ClapConformance, AHostOfferingOnlyCallbacksIsAskedForThemOnlyWhenThereIsWork)
{
    // Without an editor only the processor's own 100 ms timer needs the message loop.
    auto host = newInstance(HostOffers{false, false, "callbacks"});
    // Lets the requests that belong to starting up pass before counting begins.
    host->runMainLoop(std::chrono::milliseconds(200));
    const int before = host->callbackRequests;
    host->runMainLoop(std::chrono::milliseconds(1000));
    const int perSecond = host->callbackRequests - before;
    EXPECT_GT(perSecond, 0) << "the processor's timer still runs";
    // A 100 ms timer comes due about 10 times in a second, so 25 leaves room for some extra
    // requests but not for a plug-in that asks without pause.
    EXPECT_LE(perSecond, 25) << "asked " << perSecond << " times in a second while idle";
}

} // namespace
} // namespace voskar::test
