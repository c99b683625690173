// Patterns exported as standard MIDI files and MIDI files imported into patterns: the bytes
// written, the notes an independent reader finds in them, and the steps read from other
// programs' files.

#include "core/PatternMidi.h"
#include "support/AudioFiles.h"

#include <gtest/gtest.h>

#include <vector>

#if JUCE_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace voskar::test
{
namespace
{

// One folder for all tests here, made on the first call. The files stay, so a name used twice is
// overwritten.
juce::File folder()
{
    static const auto f = freshFolder("midi-files");
    return f;
}

// A pattern written as one word per step: a note number with D (DOSE), S (slide) and T (tie),
// or "-" for a rest; the length is the number of words.
Pattern patternOf(const juce::String& words)
{
    Pattern p;
    // The empty last argument means that no character counts as a quote.
    const auto list = juce::StringArray::fromTokens(words, " ", "");
    // The number of words is not checked against the size of steps, so callers must keep within
    // it; the longest pattern used here has 16.
    p.length = list.size();
    for (int i = 0; i < list.size(); ++i)
    {
        auto& s = p.steps[i];
        // A rest is left with no flags and the default note, which wordsOf does not look at.
        s.flags = 0;
        if (list[i] == "-")
            continue;
        // getIntValue stops at the first letter, so "36D" reads as 36. Note 36 is octave 0,
        // semitone 0.
        const int offset = list[i].getIntValue() - 36;
        // Division of a negative int rounds towards zero, so -5 / 12 would give octave 0 and a
        // negative semitone; everything below 36 is therefore put in octave -1. 24 gives offset
        // -12, octave -1, semitone 0; 71 gives offset 35, octave 2, semitone 11. Notes below 24 do
        // not fit this form.
        s.octave = static_cast<int8_t>(offset >= 0 ? offset / 12 : -1);
        s.semitone = static_cast<uint8_t>(offset - 12 * s.octave);
        s.flags = stepGate;
        // Naming the type of the first pair lets the compiler work out the list, so the others can
        // be plain braces.
        for (const auto [letter, flag] : {std::pair{'D', stepDose}, {'S', stepSlide}, {'T', stepTie}})
            if (list[i].containsChar(letter))
                s.flags |= flag;
    }
    return p;
}

// The reverse of patternOf. The letters come out in the order D, S, T, so expected texts must use
// that order too: "43ST", not "43TS". Octave -1 with semitone 0 gives 36 + 0 - 12 = 24.
juce::String wordsOf(const Pattern& p)
{
    juce::StringArray words;
    for (int i = 0; i < p.length; ++i)
    {
        const auto& s = p.steps[i];
        if ((s.flags & stepGate) == 0)
        {
            words.add("-");
            continue;
        }
        juce::String w(36 + s.semitone + 12 * s.octave);
        if (s.flags & stepDose)
            w << "D";
        if (s.flags & stepSlide)
            w << "S";
        if (s.flags & stepTie)
            w << "T";
        words.add(w);
    }
    return words.joinIntoString(" ");
}

// The notes of a file as the framework reads them back: "number@on-off" each, in order of
// their note-ons; an unmatched note-on shows "?" as its end.
juce::String notesIn(const juce::File& file)
{
    juce::FileInputStream in(file);
    // With false the framework does not add note-offs that the file lacks, so a note left hanging
    // is still visible as "?".
    juce::MidiFile midi;
    if (!in.openedOk() || !midi.readFrom(in, false))
        return "unreadable";
    juce::StringArray notes;
    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        // The track is copied because getTrack gives a const one and matching each note-on with
        // its note-off changes the sequence. Times stay in ticks, as nothing converts them to
        // seconds.
        juce::MidiMessageSequence track(*midi.getTrack(t));
        track.updateMatchedPairs();
        for (const auto* e : track)
            if (e->message.isNoteOn())
                notes.add(juce::String(e->message.getNoteNumber()) + "@" +
                          juce::String(e->message.getTimeStamp()) + "-" +
                          (e->noteOffObject != nullptr
                               ? juce::String(e->noteOffObject->message.getTimeStamp())
                               : juce::String("?")));
    }
    return notes.joinIntoString(" ");
}

// Each call overwrites the same file, so a test has to read one export before it asks for the
// next. A failed write is reported here, but the file is returned all the same.
juce::File exported(const Pattern& p, double q, double gate, double tempo = 120.0)
{
    const auto file = folder().getChildFile("export.mid");
    EXPECT_TRUE(writeMidiFile(p, q, gate, tempo, file));
    return file;
}

TEST(MidiExport, WritesASingleTrackFileByteForByte)
{
    // Two sixteenth steps at half gate: 120 ticks per step, 60-tick notes.
    const auto file = exported(patternOf("36D 39"), 0.25, 0.5);
    juce::MemoryBlock bytes;
    ASSERT_TRUE(file.loadFileAsData(bytes));
    // The track length of 35 is 7 bytes of tempo, 8 of meter and five events of 4 bytes. Each
    // event repeats its status byte, even where the format would let it be left out. The last
    // delta of 60 leads from tick 180 to 240, the end of the second step, so the trailing silence
    // belongs to the file.
    const uint8_t expected[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, // format 0, one track, 480
        'M', 'T', 'r', 'k', 0, 0, 0, 35,                         //
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                // 500,000 us per quarter
        0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60,          // 4/4
        0x00, 0x90, 36, 120,                                     // DOSE
        60, 0x80, 36, 0,                                         //
        60, 0x90, 39, 80,                                        //
        60, 0x80, 39, 0,                                         //
        60, 0xFF, 0x2F, 0x00,                                    // after the second step
    };
    // This has to stop the test on a mismatch, because the loop indexes the file's bytes by the
    // size of the expected ones.
    ASSERT_EQ(bytes.getSize(), sizeof expected);
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(static_cast<uint8_t>(bytes[i]), expected[i]) << "byte " << i;
}

TEST(MidiExport, NotesFollowGateTiesSlidesAndRests)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        double q, gate;
        const char* notes;
        // The tick at which the track ends: steps times step length, so 3 sixteenths give 3 * 120
        // = 360 and 2 eighths give 2 * 240 = 480, wherever the last note stops.
        double end;
    };
    // At half gate a sixteenth step sounds for 60 of its 120 ticks. A tie carries the note to the
    // gate of the tied step: 120 + 60 = 180. A gate of 0.01 becomes 0.05, which is 6 ticks. A
    // slide into another key ends one tick late, at 121, so the two notes overlap; into the same
    // key it ends at 120, before the new note-on, as a later note-off would cut the new note. A
    // slide into a rest fills just its own step.
    const Case cases[] = {
        {"sixteen sixteenths", "36 36 36 36 36 36 36 36 36 36 36 36 36 36 36 36", 0.25, 0.5,
         "36@0-60 36@120-180 36@240-300 36@360-420 36@480-540 36@600-660 36@720-780 36@840-900 "
         "36@960-1020 36@1080-1140 36@1200-1260 36@1320-1380 36@1440-1500 36@1560-1620 "
         "36@1680-1740 36@1800-1860",
         1920},
        {"full gate: a whole step, the same key meeting itself", "36 36 40", 0.25, 1.0,
         "36@0-120 36@120-240 40@240-360", 360},
        {"a gate below five percent is raised to it", "36 -", 0.25, 0.01, "36@0-6", 240},
        {"a tie makes one note ending at the second step's gate", "36 36T 43", 0.25, 0.5,
         "36@0-180 43@240-300", 360},
        {"a tie without a sounding note starts one", "- 48T", 0.25, 0.5, "48@120-180", 240},
        {"a slide overlaps the next key by one tick", "36S 43 38", 0.25, 0.5,
         "36@0-121 43@120-180 38@240-300", 360},
        {"a slide into the same key ends the old note first", "36S 36 40", 0.25, 0.5,
         "36@0-120 36@120-180 40@240-300", 360},
        {"a slide on the last step lasts to the pattern's end", "36 41S", 0.25, 0.5,
         "36@0-60 41@120-240", 240},
        {"a rest ends a sliding note", "36S - 38", 0.25, 0.5, "36@0-120 38@240-300", 360},
        {"eighth steps", "24 71D", 0.5, 0.5, "24@0-120 71@240-360", 480},
    };
    for (const auto& c : cases)
    {
        const auto file = exported(patternOf(c.pattern), c.q, c.gate);
        EXPECT_EQ(notesIn(file), c.notes) << c.name;
        // The end is checked on the sequence in memory. As the end time is that of the last event,
        // and the check below requires this event to be the end-of-track mark, the mark itself has
        // to sit on the pattern's end.
        const auto midi = patternToMidiSequence(patternOf(c.pattern), c.q, c.gate, 120.0);
        EXPECT_EQ(midi.getTrack(0)->getEndTime(), c.end) << c.name;
        EXPECT_TRUE(midi.getTrack(0)->getEventPointer(midi.getTrack(0)->getNumEvents() - 1)
                        ->message.isEndOfTrackMetaEvent())
            << c.name;
    }
}

TEST(MidiExport, TempoIsWrittenAsMicrosecondsPerQuarterWithinTheTempoRange)
{
    // The value is 60,000,000 / tempo, so 140 gives 428571 after rounding. The last two lie
    // outside the range and are limited: 3,000,000 is 20 BPM and 150,000 is 400 BPM.
    const std::pair<double, double> cases[] = {{120.0, 500000}, {140.0, 428571}, {10.0, 3000000},
                                               {1000.0, 150000}};
    for (const auto& [tempo, micros] : cases)
    {
        const auto midi = patternToMidiSequence(patternOf("36"), 0.25, 0.5, tempo);
        // The tempo has to be the first event of the track, so that it holds before any note.
        const auto& first = midi.getTrack(0)->getEventPointer(0)->message;
        ASSERT_TRUE(first.isTempoMetaEvent()) << tempo;
        EXPECT_NEAR(first.getTempoSecondsPerQuarterNote() * 1e6, micros, 0.5) << tempo;
    }
}

TEST(MidiExport, AFileThatCannotBeWrittenIsNotLeftBehind)
{
    const auto blocker = folder().getChildFile("plain-file");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    // A path below a plain file cannot be created, so the write fails before any byte is written.
    const auto inside = blocker.getChildFile("out.mid");
    EXPECT_FALSE(writeMidiFile(patternOf("36"), 0.25, 0.5, 120.0, inside));
    EXPECT_FALSE(inside.exists());

#if JUCE_LINUX
    // A write that fails once the file is open (a full disk): nothing half-written stays.
    struct rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default the system ends a process that exceeds its file size limit with SIGXFSZ. With the
    // signal ignored the write call returns an error instead, and that is what the exporter has to
    // handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered; a process may raise it again up to the hard limit, which the
    // restore below needs. The whole file would be 73 bytes (22 of headers, 15 of tempo and meter,
    // 32 of notes, 4 of end mark), so 40 cuts it in the middle.
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto cut = folder().getChildFile("cut.mid");
    // The result is stored and checked later because the limit covers the whole process, and a
    // test report written to a file would run into it as well.
    const bool written = writeMidiFile(patternOf("36 38 40 41"), 0.25, 0.5, 120.0, cut);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(cut.exists());
#endif
}

// The exported file as an independent reader sees it (Python's mido, Debian's python3-mido).
TEST(MidiExport, AnIndependentReaderFindsTheNotesAndTimes)
{
#if !JUCE_LINUX
    GTEST_SKIP() << "the independent reader runs on the Linux build";
#else
    const juce::File python("/usr/bin/python3");
    // On Linux a missing Python is a failure and not a skip, so that the check cannot drop out of
    // a build unnoticed.
    ASSERT_TRUE(python.existsAsFile()) << "scripts/setup.sh installs python3-mido";
    // The script adds up the delta times to absolute ticks and prints one line, parted by " | ". A
    // note-on with velocity 0 is listed as "off", its meaning in MIDI. mido counts channels from
    // 0, so channel 1 shows as ch0.
    const char* script = R"(
import sys, mido
f = mido.MidiFile(sys.argv[1])
out = ['type=%d tracks=%d ticks=%d' % (f.type, len(f.tracks), f.ticks_per_beat)]
for track in f.tracks:
    t = 0
    for m in track:
        t += m.time
        if m.type == 'set_tempo':
            out.append('tempo=%d@%d' % (m.tempo, t))
        elif m.type == 'time_signature':
            out.append('meter=%d/%d@%d' % (m.numerator, m.denominator, t))
        elif m.type == 'note_on' and m.velocity > 0:
            out.append('on %d v%d ch%d @%d' % (m.note, m.velocity, m.channel, t))
        elif m.type in ('note_off', 'note_on'):
            out.append('off %d @%d' % (m.note, t))
        elif m.type == 'end_of_track':
            out.append('end@%d' % t)
print(' | '.join(out))
)";
    struct Case
    {
        const char* pattern;
        double q, gate;
        const char* seen;
    };
    // In the second row a gate of 0.25 makes notes of 30 ticks. The slide from 36 into 36 ends at
    // 120 and the new note runs to 150; 43 slides into 40 and ends one tick after 360; the tie
    // carries 40 from 360 to 480 + 30 = 510, and the track still ends at 5 * 120 = 600.
    const Case cases[] = {
        {"36D 39", 0.25, 0.5,
         "type=0 tracks=1 ticks=480 | tempo=500000@0 | meter=4/4@0 | on 36 v120 ch0 @0 | off 36 "
         "@60 | on 39 v80 ch0 @120 | off 39 @180 | end@240"},
        {"36S 36 43S 40 40T", 0.25, 0.25,
         "type=0 tracks=1 ticks=480 | tempo=500000@0 | meter=4/4@0 | on 36 v80 ch0 @0 | off 36 "
         "@120 | on 36 v80 ch0 @120 | off 36 @150 | on 43 v80 ch0 @240 | on 40 v80 ch0 @360 | "
         "off 43 @361 | off 40 @510 | end@600"},
    };
    for (const auto& c : cases)
    {
        const auto file = exported(patternOf(c.pattern), c.q, c.gate);
        juce::ChildProcess reader;
        // The arguments go as a list, so the script and the path need no quoting. Error output is
        // captured too, so a Python failure shows up in the compared text.
        ASSERT_TRUE(reader.start(juce::StringArray{python.getFullPathName(), "-c", script,
                                                   file.getFullPathName()},
                                 juce::ChildProcess::wantStdOut |
                                     juce::ChildProcess::wantStdErr));
        // Reading the output waits until the process closes it, so it comes before the exit code
        // is asked for.
        const auto seen = reader.readAllProcessOutput().trim();
        EXPECT_EQ(reader.getExitCode(), 0u) << seen;
        EXPECT_EQ(seen, c.seen) << c.pattern;
    }
#endif
}

// A MIDI file written by hand: the header, then each track's bytes.
juce::File handWritten(const juce::String& name, int format, int division,
                       const std::vector<std::vector<uint8_t>>& tracks)
{
    juce::MemoryOutputStream out;
    out.write("MThd", 4);
    // The header chunk has a fixed length of 6 bytes, the three 16-bit numbers below. MIDI files
    // are big-endian throughout.
    out.writeIntBigEndian(6);
    out.writeShortBigEndian(static_cast<short>(format));
    // An empty list gives a file of nothing but a header, which the case without tracks relies on.
    out.writeShortBigEndian(static_cast<short>(tracks.size()));
    out.writeShortBigEndian(static_cast<short>(division));
    for (const auto& t : tracks)
    {
        out.write("MTrk", 4);
        out.writeIntBigEndian(static_cast<int>(t.size()));
        out.write(t.data(), t.size());
    }
    const auto file = folder().getChildFile(name);
    file.replaceWithData(out.getData(), out.getDataSize());
    return file;
}

TEST(MidiImport, StepsComeFromTheNotesOfEveryKindOfFile)
{
    // Eight eighth notes in a bar at 480: each lasts its full eighth, two sixteenth steps.
    std::vector<uint8_t> eighths{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    // The velocities 100 and 99 lie on either side of the limit for DOSE: the expected steps have
    // a D on the first note and on no other.
    for (int i = 0; i < 8; ++i)
    {
        const uint8_t v = i == 0 ? 100 : 99;
        for (uint8_t b : {uint8_t{0x00}, uint8_t{0x90}, static_cast<uint8_t>(36 + i), v,
                          uint8_t{0x81}, uint8_t{0x70}, uint8_t{0x80}, static_cast<uint8_t>(36 + i),
                          uint8_t{0}})
            eighths.push_back(b);
    }
    // Deltas are two-byte quantities: 0x81 0x70 = 240 ticks.
    for (uint8_t b : {0x00, 0xFF, 0x2F, 0x00})
        eighths.push_back(b);

    // The tempo track differs from the one in eighths, yet the steps come out the same: positions
    // are counted in ticks per quarter, and tempo plays no part.
    const std::vector<uint8_t> conductor{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, // 60 BPM
                                         0x00, 0xFF, 0x2F, 0x00};
    // Running status, note-ons of velocity 0 as note-offs, at 96 ticks per quarter.
    const std::vector<uint8_t> running{0x00, 0x90, 48, 110, 0x18, 48, 0, 0x18, 50, 64,
                                       0x18, 50, 0,  0x00, 0xFF, 0x2F, 0x00};
    // Notes beyond the range a step holds, and one that never ends (half a step long).
    const std::vector<uint8_t> ranges{0x00, 0x90, 5,    90, 0x78, 0x80, 5,    0,   0x00,
                                      0x90, 120, 90,   0x78, 0x80, 120, 0,    0x00, 0x90,
                                      60,   90,  0x83, 0x60, 0xFF, 0x2F, 0x00};
    // Two notes held into the next: a slide, and a held note gliding out of a tie.
    // 40 at 0-121, 43 at 120-481, 45 at 480-840 (deltas of 359 ticks are 0x82 0x67).
    const std::vector<uint8_t> legato{0x00, 0x90, 40,   90, 0x78, 0x90, 43, 90,   0x01, 0x80, 40,
                                      0,    0x82, 0x67, 0x90, 45, 90, 0x01, 0x80, 43, 0,    0x82,
                                      0x67, 0x80, 45,   0,  0x00, 0xFF, 0x2F, 0x00};
    // One note, at the step after the longest pattern (64 steps of 120 ticks: 0xBC 0x00).
    const std::vector<uint8_t> tooLate{0xBC, 0x00, 0x90, 48, 90, 0x78, 0x80, 48, 0,
                                       0x00, 0xFF, 0x2F, 0x00};
    // A controller and a program change give the file events and a length but no note, so there is
    // nothing to import.
    const std::vector<uint8_t> controllersOnly{0x00, 0xB0, 74, 20, 0x60, 0xC0, 5,
                                               0x00, 0xFF, 0x2F, 0x00};

    struct Case
    {
        const char* name;
        juce::File file;
        double q;
        bool reads;
        // The expected steps in the notation of patternOf; left empty where the file is refused.
        const char* steps;
    };
    // The whole table is built before the loop reads any file, so each case needs a file name of
    // its own. The eighths fill 1920 ticks: 16 steps at q 0.25, each note followed by a tie, or 8
    // steps at 0.5. Notes outside the range go to its ends, 5 to 24 and 120 to 71, and the unended
    // 60 fills a single step. In the legato file 43 sounds from 120 to 481: it covers three steps,
    // and the slide is marked on the last of them, where it meets 45.
    const Case cases[] = {
        {"format 0, eighths, the bar's end decides the length", handWritten("a.mid", 0, 480, {eighths}),
         0.25, true, "36D 36T 37 37T 38 38T 39 39T 40 40T 41 41T 42 42T 43 43T"},
        {"format 1 with a tempo track first", handWritten("b.mid", 1, 480, {conductor, eighths}),
         0.5, true, "36D 37 38 39 40 41 42 43"},
        {"running status and velocity-0 note-offs at 96 ticks", handWritten("c.mid", 0, 96, {running}),
         0.25, true, "48D - 50"},
        {"notes out of range are folded into the steps' range", handWritten("d.mid", 0, 480, {ranges}),
         0.25, true, "24 71 60 - - -"},
        {"a note longer than its step before the next note slides into it",
         handWritten("e.mid", 1, 480, {legato}), 0.25, true, "40S 43 43T 43ST 45 45T 45T"},
        {"no notes", handWritten("f.mid", 1, 480, {controllersOnly}), 0.25, false, ""},
        {"notes only after the last step", handWritten("h.mid", 0, 480, {tooLate}), 0.25, false,
         ""},
        {"no tracks", handWritten("g.mid", 1, 480, {}), 0.25, false, ""},
    };
    for (const auto& c : cases)
    {
        // Three known steps, so that a refused file can be seen to leave the pattern as it was.
        Pattern out = patternOf("55 55 55");
        ASSERT_EQ(readMidiFile(c.file, c.q, out), c.reads) << c.name;
        EXPECT_EQ(wordsOf(out), c.reads ? juce::String(c.steps) : "55 55 55") << c.name;
        if (c.reads)
        {
            // An imported pattern did not come from a seed, so it carries seed 0, no locked rows
            // and no polymetric setting.
            EXPECT_EQ(out.seed, 0u);
            EXPECT_EQ(out.lockedRows, 0);
            EXPECT_FALSE(out.polymetric);
        }
    }

    // Files that are not MIDI at all, are empty or do not exist are refused, and the same pattern
    // passes through all three attempts unchanged.
    Pattern out = patternOf("55");
    const auto text = folder().getChildFile("text.mid");
    ASSERT_TRUE(text.replaceWithText("not a MIDI file at all"));
    EXPECT_FALSE(readMidiFile(text, 0.25, out));
    const auto empty = folder().getChildFile("empty.mid");
    ASSERT_TRUE(empty.replaceWithText(""));
    EXPECT_FALSE(readMidiFile(empty, 0.25, out));
    EXPECT_FALSE(readMidiFile(folder().getChildFile("missing.mid"), 0.25, out));
    EXPECT_EQ(wordsOf(out), "55");
}

TEST(MidiImport, FourBarsGiveSixtyFourSteps)
{
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::noteOn(1, 36, static_cast<juce::uint8>(90)), 0);
    track.addEvent(juce::MidiMessage::noteOff(1, 36), 60);
    // 7680 ticks are four bars of 1920, or 64 steps of 120. The single note ends at tick 60, so
    // the length of 64 can only come from the end-of-track mark.
    track.addEvent(juce::MidiMessage::endOfTrack(), 7680);
    track.updateMatchedPairs();
    juce::MidiFile file;
    file.setTicksPerQuarterNote(480);
    file.addTrack(track);
    Pattern out;
    ASSERT_TRUE(midiFileToPattern(file, 0.25, out));
    EXPECT_EQ(out.length, 64);
    // The first six characters are the first three steps: the note and the rests after it.
    EXPECT_EQ(wordsOf(out).substring(0, 6), "36 - -");
}

TEST(MidiImport, AnExportedPatternImportsAsTheSameSteps)
{
    // Each sequence relies on a detail of the export: slides come back from the one-tick overlap,
    // ties from notes longer than a step, DOSE from the velocity, and the rests at the end from
    // the position of the end-of-track mark. The letters must be in the order wordsOf writes.
    const char* patterns[] = {
        "36 38D - 40S 43 43T 43T - 24 71D 55 55 60 -",
        "36D 36D 36D 36D",
        "48S 50S 52 52T 52T 52T 40 - - - - - - - - -",
    };
    for (const char* words : patterns)
    {
        const auto file = exported(patternOf(words), 0.25, 0.5);
        Pattern back;
        ASSERT_TRUE(readMidiFile(file, 0.25, back)) << words;
        EXPECT_EQ(wordsOf(back), words);
    }
}

} // namespace
} // namespace voskar::test
