/*
 * Pins down the stored forms of patterns: the binary blob of a single pattern, and the PATTERNS
 * XML element that packs a bank's 16 blobs with a custom scale and a song. Some tests encode
 * varied data and compare bytes or round trips; others damage a good encoding in one place and
 * check what the reader does. The reader's rules differ by part: a bad base blob or bank body is
 * refused and leaves the target as it was, a missing or unreadable extension falls back to
 * defaults, out-of-range values are brought into range, and a damaged song is dropped while the
 * rest still loads.
 */
#include "engine/PatternSerialisation.h"

#include "engine/Scales.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace voskar
{
namespace
{

using Bytes = std::vector<uint8_t>;

// A pattern whose every field differs from the default and from step to step.
Pattern variedPattern()
{
    // All values here are already inside the ranges the decoder enforces, so a round trip must
    // return them unchanged.
    Pattern p;
    p.length = 23;
    for (int r = 0; r < patternRows; ++r)
        p.rowLength[r] = static_cast<uint8_t>(5 + 9 * r);
    p.lockedRows = lockNotes | lockVibrato;
    p.polymetric = true;
    // Must stay below 256, because the blob keeps one byte of the cycle.
    p.cycle = 200;
    // Eight different bytes, so a wrong byte order cannot go unnoticed.
    p.seed = 0x0123456789ABCDEFull;
    for (int k = 0; k < knobLockSlots; ++k)
        p.knobLockSlot[k] = static_cast<uint8_t>(k + 2);
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        Step& s = p.steps[i];
        s.semitone = static_cast<uint8_t>(i % 12);
        s.octave = static_cast<int8_t>(i % 4 - 1);
        s.flags = static_cast<uint8_t>(i * 37); // high bits included
        s.mutateChance = static_cast<uint8_t>(i % 101);
        // 255 means "not set" for this chance and is mixed with real values up to 100, so both
        // kinds go through the round trip.
        s.doseChance = static_cast<uint8_t>(i % 3 == 0 ? 255 : i);
        s.slideChance = static_cast<uint8_t>(100 - i);
        s.octaveUpChance = static_cast<uint8_t>(i % 5 == 0 ? 255 : i % 100);
        s.ratchet = static_cast<uint8_t>(1 + i % 4);
        for (int k = 0; k < knobLockSlots; ++k)
            s.knobValue[k] = static_cast<uint8_t>(i * 4 + k);
    }
    return p;
}

Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* d = static_cast<const uint8_t*>(block.getData());
    return Bytes(d, d + block.getSize());
}

// Takes the bytes by value, so the caller's good blob stays intact for the next case.
Bytes withByte(Bytes bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

juce::MemoryBlock blockOf(const Bytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

TEST(EncodePattern, WritesTheBlobLayoutByteForByte)
{
    const Pattern p = variedPattern();
    const Bytes b = bytesOf(encodePattern(p));
    // The size is 20 header bytes, 64 * 4 step bytes, 6 bytes of extension header and 64 * 8
    // extension bytes: 20 + 256 + 6 + 512 = 794. It is asserted first because the checks below
    // index up to the last byte.
    ASSERT_EQ(b.size(), 794u);

    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 23);
    for (size_t r = 0; r < patternRows; ++r)
        EXPECT_EQ(b[2 + r], p.rowLength[r]);
    EXPECT_EQ(b[8], p.lockedRows);
    EXPECT_EQ(b[9], 1);
    EXPECT_EQ(b[10], 200);
    EXPECT_EQ(b[11], 0);
    // The seed is stored with its lowest byte first.
    const uint8_t seed[8] = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(b[12 + i], seed[i]) << "seed byte " << i;
    for (size_t i = 0; i < stepsPerPattern; ++i)
    {
        const Step& s = p.steps[i];
        // Base records take 4 bytes a step from offset 20, so the last one starts at 272 and ends
        // just before the extension marker at 276.
        const uint8_t* base = &b[20 + 4 * i];
        EXPECT_EQ(base[0], s.semitone) << i;
        // The octave is signed: -1 is stored as 0xFF and has to be cast back before comparing.
        EXPECT_EQ(static_cast<int8_t>(base[1]), s.octave) << i;
        EXPECT_EQ(base[2], s.flags) << i;
        EXPECT_EQ(base[3], s.mutateChance) << i;
        // Extension records take 8 bytes a step from offset 282: three chances, the ratchet, then
        // four knob values.
        const uint8_t* ext = &b[282 + 8 * i];
        EXPECT_EQ(ext[0], s.doseChance) << i;
        EXPECT_EQ(ext[1], s.slideChance) << i;
        EXPECT_EQ(ext[2], s.octaveUpChance) << i;
        EXPECT_EQ(ext[3], s.ratchet) << i;
        EXPECT_EQ(0, std::memcmp(ext + 4, s.knobValue, 4)) << i;
    }
    EXPECT_EQ(b[276], 'X');
    EXPECT_EQ(b[277], 1);
    for (size_t k = 0; k < knobLockSlots; ++k)
        EXPECT_EQ(b[278 + k], p.knobLockSlot[k]);
}

TEST(DecodePattern, RestoresEveryFieldOfAnEncodedPattern)
{
    const Pattern p = variedPattern();
    Pattern back;
    ASSERT_TRUE(decodePattern(back, encodePattern(p)));
    EXPECT_TRUE(samePattern(p, back));

    // The default pattern is tried too, since its chances hold the "not set" value 255.
    Pattern fromDefault;
    ASSERT_TRUE(decodePattern(fromDefault, encodePattern(Pattern{})));
    EXPECT_TRUE(samePattern(Pattern{}, fromDefault));
}

TEST(DecodePattern, RefusesShortOrUnknownBlobsAndKeepsTheTarget)
{
    const Bytes full = bytesOf(encodePattern(Pattern{}));
    // The base part needs 20 + 64 * 4 = 276 bytes, so 275 is the longest blob that is refused for
    // its size. An unknown base version is refused even when the length is right.
    const std::pair<const char*, Bytes> cases[] = {
        {"19 bytes", Bytes(full.begin(), full.begin() + 19)},
        {"empty", Bytes{}},
        {"version 2", withByte(full, 0, 2)},
        {"version 0", withByte(full, 0, 0)},
        {"63 steps", Bytes(full.begin(), full.begin() + 20 + 63 * 4)},
        {"last step cut", Bytes(full.begin(), full.begin() + 275)},
    };
    // The blobs come from a default pattern and the target is a varied one, so even a partly
    // written target would differ from this copy.
    const Pattern before = variedPattern();
    for (const auto& [name, bytes] : cases)
    {
        Pattern target = before;
        EXPECT_FALSE(decodePattern(target, blockOf(bytes))) << name;
        EXPECT_TRUE(samePattern(target, before)) << name;
    }
}

TEST(DecodePattern, LoadsBlobsWithoutARecognisedExtensionWithDefaults)
{
    const Bytes full = bytesOf(encodePattern(variedPattern()));
    // The extension counts only with its marker, a version of at least 1 and all its bytes. Byte
    // 0x80 is -128 when read as signed, so it fails the version check. A blob of 793 bytes loses
    // the whole extension, not just its last step.
    const std::pair<const char*, Bytes> cases[] = {
        {"base part only", Bytes(full.begin(), full.begin() + 276)},
        {"extension version 0", withByte(full, 277, 0)},
        {"extension version negative", withByte(full, 277, 0x80)},
        {"no marker", withByte(full, 276, 'Y')},
        {"extension cut by one byte", Bytes(full.begin(), full.end() - 1)},
    };
    const Pattern varied = variedPattern();
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        Pattern p = varied; // decoding must not keep anything of the old target
        ASSERT_TRUE(decodePattern(p, blockOf(bytes)));
        for (int i = 0; i < stepsPerPattern; ++i)
        {
            // These are the values of a pattern without an extension: chances not set, ratchet 1
            // and knobs at 0.
            EXPECT_EQ(p.steps[i].doseChance, 255);
            EXPECT_EQ(p.steps[i].slideChance, 255);
            EXPECT_EQ(p.steps[i].octaveUpChance, 255);
            EXPECT_EQ(p.steps[i].ratchet, 1);
            EXPECT_EQ(p.steps[i].knobValue[0], 0);
            // The base part must still be read in full although the extension was ignored.
            EXPECT_EQ(p.steps[i].semitone, varied.steps[i].semitone);
            EXPECT_EQ(p.steps[i].flags, varied.steps[i].flags);
        }
        EXPECT_EQ(p.knobLockSlot[0], 0);
        EXPECT_EQ(p.seed, varied.seed);
        EXPECT_EQ(p.length, varied.length);
    }
}

TEST(DecodePattern, ClampsEveryFieldIntoItsRange)
{
    // Each line below overwrites one byte of a valid default blob, so the blob is still accepted
    // and only the value is brought into range.
    Bytes b = bytesOf(encodePattern(Pattern{}));
    b[1] = 0;     // length
    b[2] = 200;   // row length 0
    b[3] = 0;     // row length 1
    b[9] = 7;     // polymetric: any non-zero byte
    b[11] = 0xEE; // reserved, ignored
    // 0xFD is -3 as a signed byte and must end as semitone 0; read as unsigned 253 it would end as
    // 11.
    b[20] = 0xFD; // step 1 semitone -3
    b[21] = 0xFB; // octave -5
    b[23] = 150;  // mutate chance
    b[24] = 15;   // step 2 semitone
    b[25] = 9;    // octave
    b[278] = 9;   // knob-lock slot 0
    // For chances 255 is a value of its own, while 101 is out of range and becomes 100.
    b[282] = 101; // step 1 DOSE chance
    b[283] = 255; // slide chance stays "not set"
    b[284] = 100;
    b[285] = 0;         // ratchet
    b[282 + 8 + 3] = 7; // step 2 ratchet
    b[282 + 4] = 0xFE;  // knob values pass through

    Pattern p;
    ASSERT_TRUE(decodePattern(p, blockOf(b)));
    EXPECT_EQ(p.length, 1);
    EXPECT_EQ(p.rowLength[0], 64);
    EXPECT_EQ(p.rowLength[1], 1);
    EXPECT_TRUE(p.polymetric);
    EXPECT_EQ(p.steps[0].semitone, 0);
    EXPECT_EQ(p.steps[0].octave, -1);
    EXPECT_EQ(p.steps[0].mutateChance, 100);
    // High values stop at the top of their range: semitone 15 becomes 11 and octave 9 becomes 2.
    EXPECT_EQ(p.steps[1].semitone, 11);
    EXPECT_EQ(p.steps[1].octave, 2);
    EXPECT_EQ(p.knobLockSlot[0], 5);
    EXPECT_EQ(p.steps[0].doseChance, 100);
    EXPECT_EQ(p.steps[0].slideChance, 255);
    EXPECT_EQ(p.steps[0].octaveUpChance, 100);
    EXPECT_EQ(p.steps[0].ratchet, 1);
    EXPECT_EQ(p.steps[1].ratchet, 4);
    EXPECT_EQ(p.steps[0].knobValue[0], 0xFE);
}

TEST(DecodePattern, KeepsOnlyTheLowByteOfTheCycle)
{
    Pattern p;
    // 300 is 256 + 44, so 44 comes back.
    p.cycle = 300;
    Pattern back;
    ASSERT_TRUE(decodePattern(back, encodePattern(p)));
    EXPECT_EQ(back.cycle, 44);
}

// ---- PATTERNS element ----

PatternBankData variedBank()
{
    PatternBankData bank = defaultPatternBank();
    // Patterns 1, 4, 7, 10 and 13 are varied and the others stay at the default, so records read
    // in the wrong order show up.
    for (int i = 1; i < patternsPerBank; i += 3)
    {
        bank.patterns[i] = variedPattern();
        // Adding the index to the seed tells the varied patterns apart, which are otherwise equal.
        bank.patterns[i].seed += static_cast<uint64_t>(i);
    }
    bank.customScale = 0x4A9;
    bank.songLength = 3;
    // The links sit at the ends of the allowed ranges (pattern 0 and 15, repeats 1 and 16,
    // transpose -12 and 12), so reading must not change them.
    bank.song[0] = {2, 4, -12};
    bank.song[1] = {15, 16, 12};
    bank.song[2] = {0, 1, 3};
    return bank;
}

void expectSameBank(const PatternBankData& a, const PatternBankData& b)
{
    for (int i = 0; i < patternsPerBank; ++i)
        EXPECT_TRUE(samePattern(a.patterns[i], b.patterns[i])) << "pattern " << i;
    EXPECT_EQ(a.customScale, b.customScale);
    EXPECT_EQ(a.songLength, b.songLength);
    // Goes through all link slots, also those past songLength, so a link left over from an earlier
    // song fails the comparison.
    for (int i = 0; i < maxSongLinks; ++i)
    {
        EXPECT_EQ(a.song[i].pattern, b.song[i].pattern) << "link " << i;
        EXPECT_EQ(a.song[i].repeats, b.song[i].repeats) << "link " << i;
        EXPECT_EQ(a.song[i].transpose, b.song[i].transpose) << "link " << i;
    }
}

// The body of a PATTERNS element as its 16 records, so tests can damage one of them.
std::vector<Bytes> recordsOf(const PatternBankData& bank)
{
    std::vector<Bytes> records;
    for (const auto& p : bank.patterns)
        records.push_back(bytesOf(encodePattern(p)));
    return records;
}

// Builds the body as a run of records, each a 4-byte count with the lowest byte first and then the
// blob. An entry in counts replaces only the count that is written, not the bytes, so a test can
// make a record claim a wrong size; records without an entry get their real size.
juce::String bodyText(const std::vector<Bytes>& records, std::vector<int32_t> counts = {})
{
    juce::MemoryBlock body;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const int32_t count =
            i < counts.size() ? counts[i] : static_cast<int32_t>(records[i].size());
        const uint8_t le[4] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                               static_cast<uint8_t>(count >> 16),
                               static_cast<uint8_t>(count >> 24)};
        body.append(le, 4);
        body.append(records[i].data(), records[i].size());
    }
    // JUCE's own text form is used here: the byte count in decimal, a dot, then the encoded
    // characters. Standard base64 text would not be read.
    return body.toBase64Encoding();
}

// Sets only the format and the body. The healthy body in the bad-record test reads from such an
// element, so the scale and song attributes are optional.
std::unique_ptr<juce::XmlElement> patternsElement(const juce::String& body)
{
    auto e = std::make_unique<juce::XmlElement>("PATTERNS");
    e->setAttribute("format", 1);
    e->addTextElement(body);
    return e;
}

TEST(PatternsXml, WriteReadWriteGivesTheSameBankAndText)
{
    const PatternBankData bank = variedBank();
    const auto first = writePatternsXml(bank);
    EXPECT_EQ(first->getTagName(), "PATTERNS");
    EXPECT_EQ(first->getStringAttribute("format"), "1");
    EXPECT_EQ(first->getStringAttribute("customScale"), juce::String(0x4A9));

    PatternBankData read;
    ASSERT_TRUE(readPatternsXml(read, *first));
    expectSameBank(bank, read);

    // Writing the bank again must give the same text, which also catches differences that the
    // field comparison does not look at.
    const auto second = writePatternsXml(read);
    EXPECT_EQ(first->toString(), second->toString());

    // Parsed back from text, as presets and state arrive.
    const auto parsed = juce::parseXML(first->toString());
    ASSERT_NE(parsed, nullptr);
    PatternBankData fromText;
    ASSERT_TRUE(readPatternsXml(fromText, *parsed));
    expectSameBank(bank, fromText);
}

TEST(PatternsXml, WritesNoSongAttributeWithoutASong)
{
    const auto e = writePatternsXml(defaultPatternBank());
    EXPECT_FALSE(e->hasAttribute("song"));
    // Starts from a bank with a song, so the read has to clear the old links and the length.
    PatternBankData read = variedBank();
    ASSERT_TRUE(readPatternsXml(read, *e));
    expectSameBank(defaultPatternBank(), read);
}

TEST(PatternsXml, ABadRecordAnywhereLeavesTheBankUnchanged)
{
    const auto good = recordsOf(variedBank());
    // The count is worked out after the change, so a record cut to 100 bytes has a matching count
    // and is refused for its content, not its framing.
    auto damaged = [&](int index, const std::function<void(Bytes&)>& change) {
        auto records = good;
        change(records[static_cast<size_t>(index)]);
        return bodyText(records);
    };
    // 794 is the true size of every record here, so only the chosen count is wrong.
    auto counted = [&](int index, int32_t count) {
        std::vector<int32_t> counts(16, 794);
        counts[static_cast<size_t>(index)] = count;
        return bodyText(good, counts);
    };
    auto firstRecords = [&](size_t n) {
        return bodyText(std::vector<Bytes>(good.begin(), good.begin() + static_cast<long>(n)));
    };

    // Most damage sits in the ninth record, after eight good ones, so a reader that stored
    // patterns as it went would leave some of them in the bank. A last count of 795 asks for one
    // byte more than the body holds.
    const std::pair<const char*, juce::String> cases[] = {
        {"ninth of version 2", damaged(8, [](Bytes& b) { b[0] = 2; })},
        {"ninth cut inside its steps", damaged(8, [](Bytes& b) { b.resize(100); })},
        {"ninth counted 0", counted(8, 0)},
        {"ninth counted -1", counted(8, -1)},
        {"ninth counted 4097", counted(8, 4097)},
        {"last counted past the end", counted(15, 795)},
        {"fifteen records", firstRecords(15)},
        {"no records", firstRecords(0)},
        {"body not base64", "garbage"},
        {"empty body", ""},
    };

    for (const auto& [name, body] : cases)
    {
        // The target is a default bank while the bodies hold varied patterns at 1, 4 and 7, so an
        // early write would show.
        PatternBankData bank = defaultPatternBank();
        const PatternBankData before = bank;
        EXPECT_FALSE(readPatternsXml(bank, *patternsElement(body))) << name;
        EXPECT_EQ(std::memcmp(&bank, &before, sizeof bank), 0) << name;
    }

    // The same body with a healthy ninth record does read.
    PatternBankData bank;
    EXPECT_TRUE(readPatternsXml(bank, *patternsElement(bodyText(good))));
}

TEST(PatternsXml, RefusesAWrongTagOrFormat)
{
    const auto good = writePatternsXml(variedBank());
    const std::pair<const char*, std::function<void(juce::XmlElement&)>> cases[] = {
        {"tag", [](juce::XmlElement& e) { e.setTagName("PATTERN"); }},
        {"no format", [](juce::XmlElement& e) { e.removeAttribute("format"); }},
        {"format 0", [](juce::XmlElement& e) { e.setAttribute("format", 0); }},
        {"format text", [](juce::XmlElement& e) { e.setAttribute("format", "one"); }},
    };
    for (const auto& [name, change] : cases)
    {
        // Each case works on its own copy, so one change does not carry over to the next.
        juce::XmlElement e(*good);
        change(e);
        PatternBankData bank;
        EXPECT_FALSE(readPatternsXml(bank, e)) << name;
        expectSameBank(PatternBankData{}, bank);
    }

    juce::XmlElement later(*good);
    // A later format number is accepted here, unlike the version byte of a blob, where 2 is
    // refused.
    later.setAttribute("format", 2);
    PatternBankData bank;
    EXPECT_TRUE(readPatternsXml(bank, later));
}

// A link takes three bytes: pattern, repeats and a signed transpose.
juce::String songText(const Bytes& links)
{
    return juce::MemoryBlock(links.data(), links.size()).toBase64Encoding();
}

TEST(PatternsXml, ClampsSongLinksAndReadsAtMost64)
{
    auto e = writePatternsXml(defaultPatternBank());
    // The first three bytes, 20, 0 and -30, become pattern 15, repeats 1 and transpose -12. The
    // next three, 3, 17 and 30, become 3, 16 and 12. The third link is in range and stays, and the
    // final 9 is left over.
    e->setAttribute("song", songText({20, 0, static_cast<uint8_t>(-30), 3, 17, 30, 1, 16, 5, 9}));
    PatternBankData bank;
    ASSERT_TRUE(readPatternsXml(bank, *e));
    ASSERT_EQ(bank.songLength, 3); // the trailing byte is no link
    const SongLink expected[] = {{15, 1, -12}, {3, 16, 12}, {1, 16, 5}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(bank.song[i].pattern, expected[i].pattern) << i;
        EXPECT_EQ(bank.song[i].repeats, expected[i].repeats) << i;
        EXPECT_EQ(bank.song[i].transpose, expected[i].transpose) << i;
    }

    // 70 links make 210 bytes. Reading stops after 64, so the last link kept is number 63, with
    // pattern 63 % 16 = 15.
    Bytes seventy;
    for (int i = 0; i < 70; ++i)
        seventy.insert(seventy.end(), {static_cast<uint8_t>(i % 16), 2, 0});
    e->setAttribute("song", songText(seventy));
    ASSERT_TRUE(readPatternsXml(bank, *e));
    EXPECT_EQ(bank.songLength, 64);
    EXPECT_EQ(bank.song[63].pattern, 63 % 16);
}

TEST(PatternsXml, CustomScaleKeepsTwelveBits)
{
    // The value is masked, not clamped: 4096 has only bit 12 set, so nothing is left, whereas
    // clamping would give 4095.
    const std::pair<const char*, int> cases[] = {{"65535", 0x0FFF}, {"145", 145}, {"4096", 0}};
    for (const auto& [text, mask] : cases)
    {
        auto e = writePatternsXml(defaultPatternBank());
        e->setAttribute("customScale", text);
        PatternBankData bank;
        ASSERT_TRUE(readPatternsXml(bank, *e)) << text;
        EXPECT_EQ(bank.customScale, mask) << text;
    }

    auto e = writePatternsXml(defaultPatternBank());
    e->setAttribute("customScale", "65535");
    PatternBankData bank;
    ASSERT_TRUE(readPatternsXml(bank, *e));
    EXPECT_EQ(scaleMask(13, bank.customScale), 0xFFF);

    e->removeAttribute("customScale");
    // Set to something other than the default first, so the check shows that a missing attribute
    // writes 0x0FFF and does not keep the old scale.
    bank.customScale = 1;
    ASSERT_TRUE(readPatternsXml(bank, *e));
    EXPECT_EQ(bank.customScale, 0x0FFF);
}

// The framework's reader would allocate whatever count a text claims; these must be
// refused before that happens.
TEST(PatternsXml, HostileBase64CountsAreRefused)
{
    // The counts are negative, too big for 32 bits, or far larger than the characters that follow.
    // In the last one the text is long enough: 99999 bytes need 99999 * 8 / 6 = 133332 characters
    // and 133400 are there, so it must be refused for its size alone.
    const juce::String hostile[] = {"-1.AAAA",     "99999999999.", "4096000.",
                                    "2000000000.x", "65601.AAAA",  "3000000000.AAAA",
                                    "99999." + juce::String::repeatedString("A", 133400)};
    for (const auto& text : hostile)
    {
        PatternBankData bank = variedBank();
        const PatternBankData before = bank;
        EXPECT_FALSE(readPatternsXml(bank, *patternsElement(text))) << text;
        EXPECT_EQ(std::memcmp(&bank, &before, sizeof bank), 0) << text;

        // A damaged song alone only drops the song.
        auto e = writePatternsXml(variedBank());
        e->setAttribute("song", text);
        ASSERT_TRUE(readPatternsXml(bank, *e)) << text;
        // The varied bank has three links, so a length of 0 shows that the song was dropped and
        // the old one not kept.
        EXPECT_EQ(bank.songLength, 0) << text;
    }
}

} // namespace
} // namespace voskar
