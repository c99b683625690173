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
    // The text is printed in quotes so that a failure on the empty one still shows which row it
    // was.
    for (const auto& [text, hash] : vectors)
        EXPECT_EQ(clap::parameterClapId(text), hash) << '"' << text << '"';
}

// The capacity counts bytes and includes the terminator. "Cutoff" has six letters, so it fits in 7
// bytes but keeps only three letters in 4. The Cyrillic row has room for three bytes at capacity
// 4: one two-byte letter fits, and the third byte stays unused because half a letter would be
// invalid UTF-8.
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
        // Filling the buffer with a non-zero letter makes a missing terminator show: the
        // comparison would run on into the 'z's instead of meeting a zero that happened to be
        // there.
        std::memset(buffer, 'z', sizeof(buffer));
        clap::copyText(juce::String::fromUTF8(c.utf8), buffer, c.capacity);
        EXPECT_STREQ(buffer, c.expected) << c.utf8 << " in " << c.capacity;
    }
}

// --- notes and MIDI ---------------------------------------------------------------------------

// What a sequence of note and MIDI events becomes; a choke that stops the sound shows as {0xff}.
struct RecordedMidi final : clap::MidiSink
{
    // One entry per message, in order of arrival, so the comparisons cover order and length as
    // well as content.
    std::vector<std::vector<uint8_t>> got;
    void add(const clap::ShortMidi& m) noexcept override
    {
        // Only the bytes in use are kept, which is how a program change compares as two bytes and
        // a clock as one.
        got.emplace_back(m.bytes.begin(), m.bytes.begin() + m.size);
    }
    void choke() noexcept override { got.push_back({0xff}); }
};

// Each case feeds its events through translateEvent with a SoundingNotes that remembers what was
// started. That memory lets one wildcard become a separate note-off for each match. A -1 in
// channel, key, note id or port matches anything, and the zero-based channel goes into the low
// half of the status byte: channel 2 gives 0x92.
TEST(ClapNotes, BecomeTheMidiTheProcessorReadsEndingEveryNoteAWildcardMatches)
{
    struct Note
    {
        uint16_t type;
        int channel, key;
        // CLAP velocities run from 0 to 1 and come out as 0 to 127: 1.0 gives 127, and 0.5 gives
        // 63.5, rounded to 64.
        double velocity = 1.0;
        int32_t id = -1;
        int16_t port = 0;
    };
    // Channel, note id and port are set after noteEvent has built the event, since the call is
    // given only type, key and velocity to vary.
    const auto note = [](const Note& n) {
        auto e = noteEvent(n.type, 0, n.key, n.velocity);
        e.channel = static_cast<int16_t>(n.channel);
        e.note_id = n.id;
        e.port_index = n.port;
        return e;
    };
    // All three data bytes are filled whatever the message. The translation has to work out the
    // real length from the status byte: 0xc1 uses two of them, 0xf8 one.
    const auto midi = [](uint8_t a, uint8_t b, uint8_t c) {
        clap_event_midi_t e{};
        e.header = {sizeof(e), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
        e.data[0] = a;
        e.data[1] = b;
        e.data[2] = c;
        return e;
    };
    using Event = std::vector<uint8_t>;
    // Note and MIDI events are different structs, so each is stored as its raw bytes and one case
    // can mix them. This works because a CLAP event begins with its header, from which the type
    // can be read back.
    const auto bytesOf = [](const auto& e) {
        const auto* b = reinterpret_cast<const uint8_t*>(&e);
        return Event(b, b + sizeof(e));
    };
    const auto on = [&](int channel, int key, int32_t id = -1) {
        return bytesOf(note({CLAP_EVENT_NOTE_ON, channel, key, 1.0, id}));
    };
    // The velocity of 0.0 is why the expected note-offs that answer these events end in a 0 byte.
    const auto off = [&](int channel, int key, int32_t id = -1, int16_t port = 0) {
        return bytesOf(note({CLAP_EVENT_NOTE_OFF, channel, key, 0.0, id, port}));
    };
    const auto choke = [&](int channel, int key) {
        return bytesOf(note({CLAP_EVENT_NOTE_CHOKE, channel, key, 0.0}));
    };
    // The type number is still that of a note-on, but types only have meaning within their event
    // space, so this event must be ignored and not played.
    auto otherSpace = note({CLAP_EVENT_NOTE_ON, 0, 60});
    otherSpace.header.space_id = 7;

    using Bytes = std::vector<std::vector<uint8_t>>;
    struct Case
    {
        const char* what;
        std::vector<Event> events;
        Bytes expected; // after the note-ons' own messages
    };
    // Two rules are easy to break here. A MIDI note-on with velocity 0 means note-off, so a CLAP
    // note-on at velocity 0 is raised to 1. A choke reaches the sink's choke() only when no other
    // note is left sounding: with keys 60 and 64 down, choking 60 yields a plain note-off, since
    // stopping the sound would cut 64 as well.
    const Case cases[] = {
        {"note on", {bytesOf(note({CLAP_EVENT_NOTE_ON, 2, 60}))}, {{0x92, 60, 127}}},
        {"note on at velocity 0 still plays",
         {bytesOf(note({CLAP_EVENT_NOTE_ON, 0, 60, 0.0}))},
         {{0x90, 60, 1}}},
        {"note off", {bytesOf(note({CLAP_EVENT_NOTE_OFF, 0, 61, 0.5}))}, {{0x80, 61, 64}}},
        {"note off with key -1 ends every note of its channel",
         {on(0, 60), on(1, 62), on(0, 64), off(0, -1)},
         {{0x80, 60, 0}, {0x80, 64, 0}}},
        {"note off with channel -1 ends the key on every channel",
         {on(0, 60), on(3, 60), on(3, 61), off(-1, 60)},
         {{0x80, 60, 0}, {0x83, 60, 0}}},
        {"note off by note id alone",
         {on(2, 50, 7), on(2, 52, 8), off(-1, -1, 7)},
         {{0x82, 50, 0}}},
        {"note off on every port", {on(0, 40), off(0, 40, -1, -1)}, {{0x80, 40, 0}}},
        {"note off of another note id ends nothing", {on(0, 40, 1), off(-1, -1, 2)}, {}},
        {"note off for every note",
         {on(0, 40), on(5, 41), off(-1, -1)},
         {{0x80, 40, 0}, {0x85, 41, 0}}},
        {"a MIDI note ends by a CLAP wildcard",
         {bytesOf(midi(0x91, 70, 100)), off(1, -1)},
         {{0x81, 70, 0}}},
        {"a note ended by MIDI is not ended again",
         {on(0, 45), bytesOf(midi(0x80, 45, 0)), off(0, -1)},
         {{0x80, 45, 0}}},
        {"choke of the one sounding key stops the sound",
         {on(3, 62), choke(3, 62)},
         {{0x83, 62, 0}, {0xff}}},
        {"choke of one key while another sounds",
         {on(0, 60), on(0, 64), choke(0, 60)},
         {{0x80, 60, 0}}},
        {"choke of every note",
         {on(0, 60), on(4, 61), choke(-1, -1)},
         {{0x80, 60, 0}, {0x84, 61, 0}, {0xff}}},
        {"key out of range", {bytesOf(note({CLAP_EVENT_NOTE_ON, 0, 128}))}, {}},
        {"channel out of range", {bytesOf(note({CLAP_EVENT_NOTE_ON, 16, 60}))}, {}},
        {"pitch bend", {bytesOf(midi(0xe0, 0x00, 0x50))}, {{0xe0, 0x00, 0x50}}},
        {"program change", {bytesOf(midi(0xc1, 5, 0))}, {{0xc1, 5}}},
        {"clock", {bytesOf(midi(0xf8, 0, 0))}, {{0xf8}}},
        {"data without status", {bytesOf(midi(0x40, 1, 2))}, {}},
        {"another event space", {bytesOf(otherSpace)}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both are made anew for each case, so no note left sounding by one case can be matched by
        // a wildcard in the next.
        clap::SoundingNotes notes;
        RecordedMidi sink;
        for (const auto& e : c.events)
            clap::translateEvent(*reinterpret_cast<const clap_event_header_t*>(e.data()), notes,
                                 sink);
        // The note-ons' own messages come first; what follows is what the case is about.
        Bytes after;
        // Note-ons are dropped so the expected lists hold only what follows them. A case with a
        // single event keeps its note-on, because there the note-on is the result under test.
        for (const auto& m : sink.got)
            if (m.size() != 3 || (m[0] & 0xf0) != 0x90 || c.events.size() == 1)
                after.push_back(m);
        EXPECT_EQ(after, c.expected);
    }
}

// When more notes sound than the list can hold, separate note-offs could miss one, so the wildcard
// has to be answered for the whole channel.
TEST(ClapNotes, AWildcardEndsEveryChannelOnceTheListOfNotesOverflowed)
{
    clap::SoundingNotes notes;
    RecordedMidi sink;
    // The <= sends one note more than fits. Key and channel are derived from i so that no pair
    // repeats: i = 130 is key 2 on channel 1. The channel stays within 0 to 15 only while the
    // capacity is below 2048.
    for (int i = 0; i <= clap::SoundingNotes::capacity; ++i)
    {
        auto e = noteEvent(CLAP_EVENT_NOTE_ON, 0, i % 128, 1.0);
        e.channel = static_cast<int16_t>(i / 128);
        clap::translateEvent(e.header, notes, sink);
    }
    ASSERT_TRUE(notes.lostTrack());
    // The recorded note-ons are discarded so that only the answer to the wildcard is compared.
    sink.got.clear();
    auto wildcard = noteEvent(CLAP_EVENT_NOTE_OFF, 0, -1, 0.0);
    wildcard.channel = 2;
    clap::translateEvent(wildcard.header, notes, sink);
    // Controller 123 is MIDI's "all notes off", here on channel 2. It needs no key numbers, so it
    // also reaches a note that was never listed.
    EXPECT_EQ(sink.got, (std::vector<std::vector<uint8_t>>{{0xb2, 123, 0}}))
        << "the note that did not fit still ends";
}

// A note-on with velocity 0 is expected as a CLAP note-off, following the MIDI convention.
// Messages that are not notes travel as raw bytes.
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
        // The event time comes from the argument 33, not from the metadata's own sample position,
        // which is 0.
        ASSERT_TRUE(clap::sendToHost(m, 33, *sink.list()));
        ASSERT_EQ(sink.all().size(), 1u);
        const auto& header = *reinterpret_cast<const clap_event_header_t*>(sink.all()[0].data());
        EXPECT_EQ(header.type, c.type);
        EXPECT_EQ(header.time, 33u);
        if (c.type == CLAP_EVENT_MIDI)
        {
            const auto e = sink.ofType<clap_event_midi_t>(CLAP_EVENT_MIDI)[0];
            // Only the message's own length is compared, since a clock fills one of the three data
            // bytes.
            EXPECT_EQ(0, std::memcmp(e.data, c.message.getRawData(),
                                     static_cast<size_t>(c.message.getRawDataSize())));
            continue;
        }
        const auto e = sink.ofType<clap_event_note_t>(c.type)[0];
        // The framework counts channels from 1 and CLAP from 0.
        EXPECT_EQ(e.channel, c.message.getChannel() - 1);
        EXPECT_EQ(e.key, c.message.getNoteNumber());
        EXPECT_NEAR(e.velocity, c.message.getVelocity() / 127.0, 1e-9);
    }

    // A four-byte message does not fit the three data bytes of a CLAP MIDI event. It must be
    // refused with nothing sent, not cut short.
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
    // Beat and second positions are fixed-point integers, so a position is its value times the
    // factor, and half a beat is half the factor.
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
    // At 48000 Hz, 24000 samples are 0.5 s, which at 90 beats per minute is 0.75 beats. The
    // expected position is therefore 9.5 + 0.75 = 10.25 beats and 6.5 s, while the bar start stays
    // where the host put it.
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

    // Tempo, positions and time signature still hold their old numbers in t. Only the flags say
    // they no longer count, so the play head must neither read them nor keep those of the previous
    // block.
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
    // Only reading moves position; writing appends to bytes and is measured by their number. One
    // Stream can therefore be written and then read from its start.
    size_t position = 0, step = 1, failAt = SIZE_MAX;
    int64_t stall = 1; // what a call returns when it moves nothing though asked to

    // CLAP takes plain function pointers, so the lambda captures nothing and finds its Stream
    // through ctx. A copied Stream would still point to the original, so these objects must stay
    // where they were made.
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
            // At the end of the bytes this becomes 0, which is how a CLAP stream reports its end.
            const auto n = std::min<uint64_t>({size, self.step, self.bytes.size() - self.position});
            std::memcpy(data, self.bytes.data() + self.position, n);
            self.position += n;
            return static_cast<int64_t>(n);
        }};
};

TEST(ClapStateStreams, MoveEveryByteHoweverFewEachCallTakes)
{
    std::vector<uint8_t> state(200000);
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so a lost or doubled
    // piece changes the result.
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<uint8_t>(i * 7 + i / 251);

    for (const size_t step : {size_t{1}, size_t{3}, size_t{65536}, size_t{1} << 20})
    {
        SCOPED_TRACE(step);
        Stream stream;
        stream.step = step;
        ASSERT_TRUE(clap::writeWholeStream(stream.out, state.data(), state.size()));
        EXPECT_EQ(stream.bytes, state);

        // The second argument is the largest size accepted, here well above the 200000 bytes
        // stored.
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
    // At 100 bytes a call, ten calls succeed and the eleventh returns -1. Reading fails at the
    // same point, and the 1000 bytes already received must not be handed out as a state.
    failing.failAt = 1000;
    EXPECT_FALSE(clap::writeWholeStream(failing.out, state.data(), state.size()));
    failing.bytes = state;
    EXPECT_FALSE(clap::readWholeStream(failing.in, 1u << 20));

    Stream stalled;
    stalled.step = 0;
    // A call that keeps answering 0 makes no progress, so a writer that merely tried again would
    // never return.
    stalled.stall = 0;
    EXPECT_FALSE(clap::writeWholeStream(stalled.out, state.data(), state.size()));

    Stream tooLong;
    tooLong.step = 512;
    tooLong.bytes = state;
    EXPECT_FALSE(clap::readWholeStream(tooLong.in, state.size() - 1));
    // The refused read has moved the position, so it is rewound before showing that a stream of
    // exactly the permitted size is accepted.
    tooLong.position = 0;
    EXPECT_TRUE(clap::readWholeStream(tooLong.in, state.size()));
}

} // namespace
} // namespace voskar::test
