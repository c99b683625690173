/*
 * Converts patterns to and from a fixed byte layout, and whole banks to and from an XML element. A
 * pattern blob is a header, a base part for the 64 steps and a marked extension with the later
 * step fields. The bank element holds the 16 blobs as Base64 text, each behind a four-byte size,
 * with scale and song as attributes. Encoding writes the fields as they stand, while decoding
 * limits most of them to their ranges. Both decoders work on a local object and assign the output
 * last, so a failed read leaves the caller's data unchanged.
 */
#include "engine/PatternSerialisation.h"

#include "engine/Base64.h"

#include <algorithm>
#include <iterator>

namespace voskar
{

namespace
{

constexpr uint8_t blobVersion = 1;
constexpr uint8_t extensionMarker = 'X';
constexpr uint8_t extensionVersion = 1;
constexpr size_t headerBytes = 20;
constexpr size_t baseStepBytes = 4;
constexpr size_t basePartBytes = headerBytes + stepsPerPattern * baseStepBytes; // 276
constexpr size_t extensionStepBytes = 8;
// 2 + 4 + 64 * 8 = 518 bytes, which makes 794 with the base part.
constexpr size_t extensionBytes = 2 + knobLockSlots + stepsPerPattern * extensionStepBytes;
static_assert(basePartBytes + extensionBytes == patternBlobBytes, "pattern blob layout");

constexpr size_t recordCountBytes = 4;
constexpr size_t songLinkBytes = 3;

// A stored 0 becomes 1 and 200 becomes 64, so a decoded length is usable as a step count.
uint8_t clampLength(uint8_t stored) noexcept
{
    return std::clamp<uint8_t>(stored, 1, stepsPerPattern);
}

// Lowest byte first, whatever the byte order of the machine: 794 is written as 1A 03 00 00 in hex.
void writeUint32(uint8_t* out, uint32_t value) noexcept
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

int32_t readInt32(const uint8_t* in) noexcept
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

// Fails on a size below the header, a different version byte or a base part that ends early.
// Out-of-range field values are limited instead, and an absent or unknown extension is no failure.
bool decodePatternBytes(Pattern& out, const uint8_t* data, size_t size) noexcept
{
    if (size < headerBytes || data[0] != blobVersion)
        return false;

    Pattern pattern;
    pattern.length = clampLength(data[1]);
    for (int row = 0; row < patternRows; ++row)
        pattern.rowLength[row] = clampLength(data[2 + row]);
    pattern.lockedRows = data[8];
    pattern.polymetric = data[9] != 0;
    pattern.cycle = data[10];
    // data[11] is reserved.
    pattern.seed = 0;
    for (int i = 0; i < 8; ++i)
        pattern.seed |= static_cast<uint64_t>(data[12 + i]) << (8 * i);

    size_t pos = headerBytes;
    for (auto& step : pattern.steps)
    {
        // pos never exceeds size here, so the unsigned subtraction cannot wrap.
        if (size - pos < baseStepBytes)
            return false;
        // Read as signed before clamping, so the byte 0xFF counts as -1 and becomes 0, not 11. The
        // octave below needs the same cast to get its -1 back.
        step.semitone =
            static_cast<uint8_t>(std::clamp<int>(static_cast<int8_t>(data[pos]), 0, 11));
        step.octave =
            static_cast<int8_t>(std::clamp<int>(static_cast<int8_t>(data[pos + 1]), -1, 2));
        step.flags = data[pos + 2];
        step.mutateChance = std::min<uint8_t>(data[pos + 3], 100);
        pos += baseStepBytes;
    }

    // Older blobs end after the base part; their extension fields keep the defaults.
    const bool hasExtension = size - pos >= extensionBytes && data[pos] == extensionMarker &&
                              static_cast<int8_t>(data[pos + 1]) >= 1;
    // The version byte is compared as signed, so values from 128 up count as negative and the
    // extension is skipped. Versions above 1 are read with this same layout.
    if (hasExtension)
    {
        pos += 2;
        for (auto& slot : pattern.knobLockSlot)
            slot = std::min<uint8_t>(data[pos++], 5);
        for (auto& step : pattern.steps)
        {
            // clampChance lets 255 through, so "not set" survives a round trip.
            step.doseChance = clampChance(data[pos]);
            step.slideChance = clampChance(data[pos + 1]);
            step.octaveUpChance = clampChance(data[pos + 2]);
            step.ratchet = std::clamp<uint8_t>(data[pos + 3], 1, 4);
            std::copy(data + pos + 4, data + pos + 8, step.knobValue);
            pos += extensionStepBytes;
        }
    }

    out = pattern;
    return true;
}

// Limiting the pattern number keeps it a valid index into the bank. A repeat count of 0 becomes 1,
// and the transpose byte 0xF4 reads as -12.
SongLink readSongLink(const uint8_t* in) noexcept
{
    SongLink link;
    link.pattern = std::min<uint8_t>(in[0], patternsPerBank - 1);
    link.repeats = std::clamp<uint8_t>(in[1], 1, 16);
    link.transpose = static_cast<int8_t>(std::clamp<int>(static_cast<int8_t>(in[2]), -12, 12));
    return link;
}

} // namespace

juce::MemoryBlock encodePattern(const Pattern& pattern)
{
    juce::MemoryBlock blob(patternBlobBytes, true);
    auto* out = static_cast<uint8_t*>(blob.getData());

    out[0] = blobVersion;
    out[1] = static_cast<uint8_t>(pattern.length);
    std::copy(std::begin(pattern.rowLength), std::end(pattern.rowLength), out + 2);
    out[8] = pattern.lockedRows;
    out[9] = pattern.polymetric ? 1 : 0;
    // Cycle has one byte in the blob, which suffices for its range of 0..255.
    out[10] = static_cast<uint8_t>(pattern.cycle & 0xFF);
    out[11] = 0;
    for (int i = 0; i < 8; ++i)
        out[12 + i] = static_cast<uint8_t>(pattern.seed >> (8 * i));

    size_t pos = headerBytes;
    for (const auto& step : pattern.steps)
    {
        out[pos] = step.semitone;
        out[pos + 1] = static_cast<uint8_t>(step.octave);
        out[pos + 2] = step.flags;
        out[pos + 3] = step.mutateChance;
        pos += baseStepBytes;
    }

    out[pos++] = extensionMarker;
    out[pos++] = extensionVersion;
    for (const auto slot : pattern.knobLockSlot)
        out[pos++] = slot;
    for (const auto& step : pattern.steps)
    {
        out[pos] = step.doseChance;
        out[pos + 1] = step.slideChance;
        out[pos + 2] = step.octaveUpChance;
        out[pos + 3] = step.ratchet;
        std::copy(std::begin(step.knobValue), std::end(step.knobValue), out + pos + 4);
        pos += extensionStepBytes;
    }
    return blob;
}

bool decodePattern(Pattern& out, const juce::MemoryBlock& blob)
{
    return decodePatternBytes(out, static_cast<const uint8_t*>(blob.getData()), blob.getSize());
}

std::unique_ptr<juce::XmlElement> writePatternsXml(const PatternBankData& bank)
{
    auto element = std::make_unique<juce::XmlElement>("PATTERNS");
    element->setAttribute("format", 1);
    element->setAttribute("customScale", bank.customScale & chromaticMask);

    // An empty song writes no attribute, and the reader then keeps the length of 0 that a new bank
    // starts with.
    const int links = std::clamp(bank.songLength, 0, maxSongLinks);
    if (links > 0)
    {
        juce::MemoryBlock song(static_cast<size_t>(links) * songLinkBytes, true);
        auto* out = static_cast<uint8_t*>(song.getData());
        for (int i = 0; i < links; ++i, out += songLinkBytes)
        {
            out[0] = bank.song[i].pattern;
            out[1] = bank.song[i].repeats;
            out[2] = static_cast<uint8_t>(bank.song[i].transpose);
        }
        element->setAttribute("song", song.toBase64Encoding());
    }

    juce::MemoryBlock body;
    for (const auto& pattern : bank.patterns)
    {
        const auto blob = encodePattern(pattern);
        // The size in front of each blob lets the reader step over records of different lengths,
        // such as 276-byte ones without an extension beside full ones of 794.
        uint8_t count[recordCountBytes];
        writeUint32(count, static_cast<uint32_t>(blob.getSize()));
        body.append(count, sizeof count);
        body.append(blob.getData(), blob.getSize());
    }
    element->addTextElement(body.toBase64Encoding());
    return element;
}

// A bad tag, format, body or pattern record rejects the whole element. A song that cannot be
// decoded does not: the bank loads with an empty song.
bool readPatternsXml(PatternBankData& out, const juce::XmlElement& element)
{
    if (!element.hasTagName("PATTERNS") || !element.hasAttribute("format") ||
        element.getIntAttribute("format") < 1)
        return false;

    juce::MemoryBlock body;
    if (!decodeBase64Block(element.getAllSubText().trim(), maxPatternsBodyBytes, body))
        return false;

    PatternBankData bank;
    bank.customScale = static_cast<uint16_t>(element.getIntAttribute("customScale", chromaticMask) &
                                             chromaticMask);

    juce::MemoryBlock song;
    if (element.hasAttribute("song") &&
        decodeBase64Block(element.getStringAttribute("song"), maxSongBytes, song))
    {
        const auto* in = static_cast<const uint8_t*>(song.getData());
        // Division drops an incomplete last link, so 7 bytes give 2 links, and the cap keeps the
        // loop inside the song array.
        bank.songLength =
            static_cast<int32_t>(std::min<size_t>(song.getSize() / songLinkBytes, maxSongLinks));
        for (int i = 0; i < bank.songLength; ++i)
            bank.song[i] = readSongLink(in + static_cast<size_t>(i) * songLinkBytes);
    }

    const auto* data = static_cast<const uint8_t*>(body.getData());
    const size_t size = body.getSize();
    size_t pos = 0;
    for (auto& pattern : bank.patterns)
    {
        if (size - pos < recordCountBytes)
            return false;
        const int32_t count = readInt32(data + pos);
        pos += recordCountBytes;
        // The test for values below 1 comes first because a negative count would turn into a huge
        // size_t in the casts that follow. The last test keeps the record inside the body.
        if (count < 1 || static_cast<size_t>(count) > maxPatternBlobBytes ||
            static_cast<size_t>(count) > size - pos)
            return false;
        if (!decodePatternBytes(pattern, data + pos, static_cast<size_t>(count)))
            return false;
        pos += static_cast<size_t>(count);
    }

    // Reached only after 16 good records; bytes left over behind them are ignored.
    out = bank;
    return true;
}

} // namespace voskar
