// The small translations between CLAP and the framework: parameter identifiers and texts,
// notes and MIDI, the transport, and state streams that move a few bytes at a time.

#include "ClapTestHost.h"

#include "platform/clap/ClapParameters.h"
#include "platform/clap/ClapPlayHead.h"
#include "platform/clap/ClapStateStreams.h"
#include "platform/clap/EventTranslation.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

TEST(ClapParameterIds, AreThe32BitFnv1aHashOfTheId)
{
    // Published FNV-1a test vectors: a host's saved automation depends on these never moving.
    const std::pair<const char*, clap_id> vectors[] = {
        {"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    for (const auto& [text, hash] : vectors)
        EXPECT_EQ(clap::parameterClapId(text), hash) << '"' << text << '"';
}

TEST(ClapText, IsCutAtAWholeCharacterAndAlwaysTerminated)
{
    struct Case
    {
        const char* utf8;
        size_t capacity;
        const char* expected;
    };
    const Case cases[] = {
        {"Cutoff", 16, "Cutoff"},
        {"Cutoff", 7, "Cutoff"},
        {"Cutoff", 4, "Cut"},
        {"\xd0\xa1\xd0\xb8\xd0\xbb\xd0\xb0", 4, "\xd0\xa1"}, // two-byte letters
        {"\xd0\xa1\xd0\xb8", 2, ""},
        {"x", 1, ""},
    };
    for (const auto& c : cases)
    {
        char buffer[32];
        std::memset(buffer, 'z', sizeof(buffer));
        clap::copyText(juce::String::fromUTF8(c.utf8), buffer, c.capacity);
        EXPECT_STREQ(buffer, c.expected) << c.utf8 << " in " << c.capacity;
    }
}

// --- notes and MIDI ---------------------------------------------------------------------------

TEST(ClapNotes, BecomeTheMidiTheProcessorReads)
{
    const auto note = [](uint16_t type, int channel, int key, double velocity)
    {
        auto e = noteEvent(type, 0, key, velocity);
        e.channel = static_cast<int16_t>(channel);
        return e;
    };
    const auto midi = [](uint8_t a, uint8_t b, uint8_t c)
    {
        clap_event_midi_t e{};
        e.header = {sizeof(e), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
        e.data[0] = a;
        e.data[1] = b;
        e.data[2] = c;
        return e;
    };
    using Bytes = std::vector<std::vector<uint8_t>>;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> event;
        Bytes expected;
    };
    const auto bytesOf = [](const auto& e)
    {
        const auto* b = reinterpret_cast<const uint8_t*>(&e);
        return std::vector<uint8_t>(b, b + sizeof(e));
    };
    auto otherSpace = note(CLAP_EVENT_NOTE_ON, 0, 60, 1.0);
    otherSpace.header.space_id = 7;
    const Case cases[] = {
        {"note on", bytesOf(note(CLAP_EVENT_NOTE_ON, 2, 60, 1.0)), {{0x92, 60, 127}}},
        {"note on at velocity 0 still plays",
         bytesOf(note(CLAP_EVENT_NOTE_ON, 0, 60, 0.0)),
         {{0x90, 60, 1}}},
        {"note off", bytesOf(note(CLAP_EVENT_NOTE_OFF, 0, 61, 0.5)), {{0x80, 61, 64}}},
        {"choke of one key", bytesOf(note(CLAP_EVENT_NOTE_CHOKE, 3, 62, 0.0)), {{0x83, 62, 0}}},
        {"choke of every key on a channel",
         bytesOf(note(CLAP_EVENT_NOTE_CHOKE, 4, -1, 0.0)),
         {{0xb4, 123, 0}}},
        {"highest key", bytesOf(note(CLAP_EVENT_NOTE_ON, 0, 127, 1.0)), {{0x90, 127, 127}}},
        {"key out of range", bytesOf(note(CLAP_EVENT_NOTE_ON, 0, 128, 1.0)), {}},
        {"channel out of range", bytesOf(note(CLAP_EVENT_NOTE_ON, 16, 60, 1.0)), {}},
        {"pitch bend", bytesOf(midi(0xe0, 0x00, 0x50)), {{0xe0, 0x00, 0x50}}},
        {"program change", bytesOf(midi(0xc1, 5, 0)), {{0xc1, 5}}},
        {"clock", bytesOf(midi(0xf8, 0, 0)), {{0xf8}}},
        {"data without status", bytesOf(midi(0x40, 1, 2)), {}},
        {"start of a sysex", bytesOf(midi(0xf0, 0x7e, 0x01)), {}},
        {"another event space", bytesOf(otherSpace), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::MidiBuffer buffer;
        const auto& header = *reinterpret_cast<const clap_event_header_t*>(c.event.data());
        const int added = clap::appendAsMidi(header, buffer, 17);
        Bytes got;
        for (const auto m : buffer)
        {
            EXPECT_EQ(m.samplePosition, 17);
            got.emplace_back(m.data, m.data + m.numBytes);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(added, static_cast<int>(got.size()));
    }

    juce::MidiBuffer everyChannel;
    EXPECT_EQ(clap::appendAsMidi(note(CLAP_EVENT_NOTE_CHOKE, -1, -1, 0.0).header, everyChannel, 0),
              16);
}

TEST(ClapNotes, TheProcessorsMidiOutputReachesTheHostAsNotesOrRawMidi)
{
    struct Case
    {
        juce::MidiMessage message;
        uint16_t type;
    };
    const Case cases[] = {
        {juce::MidiMessage::noteOn(3, 64, uint8_t{120}), CLAP_EVENT_NOTE_ON},
        {juce::MidiMessage::noteOn(3, 64, uint8_t{0}), CLAP_EVENT_NOTE_OFF},
        {juce::MidiMessage::noteOff(1, 64, uint8_t{0}), CLAP_EVENT_NOTE_OFF},
        {juce::MidiMessage::midiClock(), CLAP_EVENT_MIDI},
        {juce::MidiMessage::controllerEvent(1, 7, 99), CLAP_EVENT_MIDI},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message.getDescription().toStdString());
        EventSink sink;
        const juce::MidiMessageMetadata m(c.message.getRawData(), c.message.getRawDataSize(), 0);
        ASSERT_TRUE(clap::sendToHost(m, 33, *sink.list()));
        ASSERT_EQ(sink.all().size(), 1u);
        const auto& header = *reinterpret_cast<const clap_event_header_t*>(sink.all()[0].data());
        EXPECT_EQ(header.type, c.type);
        EXPECT_EQ(header.time, 33u);
        if (c.type == CLAP_EVENT_MIDI)
        {
            const auto e = sink.ofType<clap_event_midi_t>(CLAP_EVENT_MIDI)[0];
            EXPECT_EQ(0, std::memcmp(e.data, c.message.getRawData(),
                                     static_cast<size_t>(c.message.getRawDataSize())));
            continue;
        }
        const auto e = sink.ofType<clap_event_note_t>(c.type)[0];
        EXPECT_EQ(e.channel, c.message.getChannel() - 1);
        EXPECT_EQ(e.key, c.message.getNoteNumber());
        EXPECT_NEAR(e.velocity, c.message.getVelocity() / 127.0, 1e-9);
    }

    const uint8_t sysex[] = {0xf0, 0x7e, 0x01, 0xf7};
    EventSink sink;
    EXPECT_FALSE(clap::sendToHost(juce::MidiMessageMetadata(sysex, 4, 0), 0, *sink.list()));
    EXPECT_TRUE(sink.all().empty());
}

// --- transport --------------------------------------------------------------------------------

TEST(ClapTransport, GivesThePositionWithBarStartTimeSignatureAndLoop)
{
    clap_event_transport_t t{};
    t.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE |
              CLAP_TRANSPORT_HAS_SECONDS_TIMELINE | CLAP_TRANSPORT_HAS_TIME_SIGNATURE |
              CLAP_TRANSPORT_IS_PLAYING | CLAP_TRANSPORT_IS_LOOP_ACTIVE;
    t.tempo = 90.0;
    t.song_pos_beats = 9 * CLAP_BEATTIME_FACTOR + CLAP_BEATTIME_FACTOR / 2; // 9.5
    t.song_pos_seconds = 6 * CLAP_SECTIME_FACTOR;
    t.bar_start = 8 * CLAP_BEATTIME_FACTOR;
    t.bar_number = 2;
    t.tsig_num = 7;
    t.tsig_denom = 8;
    t.loop_start_beats = 4 * CLAP_BEATTIME_FACTOR;
    t.loop_end_beats = 12 * CLAP_BEATTIME_FACTOR;

    clap::ClapPlayHead head;
    head.setSampleRate(48000.0);
    head.beginBlock(&t);
    head.setBlockOffset(24000); // half a second on
    const auto position = head.getPosition();
    ASSERT_TRUE(position);
    EXPECT_TRUE(position->getIsPlaying());
    EXPECT_DOUBLE_EQ(*position->getBpm(), 90.0);
    EXPECT_DOUBLE_EQ(*position->getPpqPosition(), 9.5 + 0.5 * 90.0 / 60.0);
    EXPECT_DOUBLE_EQ(*position->getPpqPositionOfLastBarStart(), 8.0);
    EXPECT_EQ(*position->getBarCount(), 2);
    EXPECT_DOUBLE_EQ(*position->getTimeInSeconds(), 6.5);
    EXPECT_EQ(*position->getTimeInSamples(), 6.5 * 48000);
    EXPECT_EQ(position->getTimeSignature()->numerator, 7);
    EXPECT_EQ(position->getTimeSignature()->denominator, 8);
    EXPECT_TRUE(position->getIsLooping());
    EXPECT_DOUBLE_EQ(position->getLoopPoints()->ppqStart, 4.0);
    EXPECT_DOUBLE_EQ(position->getLoopPoints()->ppqEnd, 12.0);

    t.flags = CLAP_TRANSPORT_IS_PLAYING; // a host that knows nothing but that it plays
    head.beginBlock(&t);
    const auto bare = head.getPosition();
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->getIsPlaying());
    EXPECT_FALSE(bare->getBpm());
    EXPECT_FALSE(bare->getPpqPosition());
    EXPECT_FALSE(bare->getTimeSignature());
}

// --- state streams ----------------------------------------------------------------------------

// A stream that moves at most `step` bytes per call and fails once `failAt` bytes have moved.
struct Stream
{
    std::vector<uint8_t> bytes;
    size_t position = 0, step = 1, failAt = SIZE_MAX;
    int64_t stall = 1; // what a call returns when it moves nothing though asked to

    clap_ostream_t out{this, [](const clap_ostream_t* s, const void* data, uint64_t size)
                       {
                           auto& self = *static_cast<Stream*>(s->ctx);
                           if (self.bytes.size() >= self.failAt)
                               return int64_t{-1};
                           const auto n = std::min<uint64_t>({size, self.step});
                           const auto* b = static_cast<const uint8_t*>(data);
                           self.bytes.insert(self.bytes.end(), b, b + n);
                           return n > 0 ? static_cast<int64_t>(n) : self.stall;
                       }};
    clap_istream_t in{
        this, [](const clap_istream_t* s, void* data, uint64_t size)
        {
            auto& self = *static_cast<Stream*>(s->ctx);
            if (self.position >= self.failAt)
                return int64_t{-1};
            const auto n = std::min<uint64_t>({size, self.step, self.bytes.size() - self.position});
            std::memcpy(data, self.bytes.data() + self.position, n);
            self.position += n;
            return static_cast<int64_t>(n);
        }};
};

TEST(ClapStateStreams, MoveEveryByteHoweverFewEachCallTakes)
{
    std::vector<uint8_t> state(200000);
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<uint8_t>(i * 7 + i / 251);

    for (const size_t step : {size_t{1}, size_t{3}, size_t{65536}, size_t{1} << 20})
    {
        SCOPED_TRACE(step);
        Stream stream;
        stream.step = step;
        ASSERT_TRUE(clap::writeWholeStream(stream.out, state.data(), state.size()));
        EXPECT_EQ(stream.bytes, state);

        const auto read = clap::readWholeStream(stream.in, 1u << 20);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->getSize(), state.size());
        EXPECT_EQ(0, std::memcmp(read->getData(), state.data(), state.size()));
    }
}

TEST(ClapStateStreams, RefuseStreamsThatFailStallOrRunOn)
{
    const std::vector<uint8_t> state(5000, 42);

    Stream failing;
    failing.step = 100;
    failing.failAt = 1000;
    EXPECT_FALSE(clap::writeWholeStream(failing.out, state.data(), state.size()));
    failing.bytes = state;
    EXPECT_FALSE(clap::readWholeStream(failing.in, 1u << 20));

    Stream stalled;
    stalled.step = 0;
    stalled.stall = 0;
    EXPECT_FALSE(clap::writeWholeStream(stalled.out, state.data(), state.size()));

    Stream tooLong;
    tooLong.step = 512;
    tooLong.bytes = state;
    EXPECT_FALSE(clap::readWholeStream(tooLong.in, state.size() - 1));
    tooLong.position = 0;
    EXPECT_TRUE(clap::readWholeStream(tooLong.in, state.size()));
}

} // namespace
} // namespace voskar::test
