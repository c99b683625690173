/*
 * Makes a new fuzzing input by applying one to three random edits to a copy of a corpus entry. An
 * edit works on the raw bytes or, when the caller says the input is XML, on its text; XML in the
 * framework's binary wrapper is unwrapped first and wrapped again afterwards. Edits that find
 * nothing to work on leave the data alone, so an output can equal its input. Every random choice
 * draws from the caller's generator, so the same generator state and inputs give the same output.
 */
#include "Mutations.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace voskar::fuzz
{
namespace
{

// Two mebibytes, applied once after the last edit, so the data may grow past it between edits.
constexpr size_t largestInput = 2u << 20;
constexpr uint32_t binaryXmlMagic = 0x21324356; // what the framework's copyXmlToBinary writes

// A number from 0 to n - 1. For n = 0 it returns 0, which avoids a division by zero but is no
// valid index, so callers that index with it check for empty data first.
size_t below(std::mt19937_64& random, size_t n)
{
    return n == 0 ? 0 : static_cast<size_t>(random() % n);
}

void flipBits(Bytes& b, std::mt19937_64& random)
{
    if (b.empty())
        return;
    for (int i = 0, n = 1 + static_cast<int>(below(random, 4)); i < n; ++i)
        b[below(random, b.size())] ^= static_cast<uint8_t>(1u << below(random, 8));
}

void setInterestingBytes(Bytes& b, std::mt19937_64& random)
{
    static const uint8_t interesting[] = {0x00, 0xff, 0x7f, 0x80, 0x01, 0xfe,
                                          '<',  '>',  '"',  '&',  '.',  '='};
    if (b.empty())
        return;
    const size_t at = below(random, b.size());
    // The run stops at the end of the data: with 10 bytes and at = 8, at most 2 are overwritten.
    const size_t n = std::min<size_t>(b.size() - at, 1 + below(random, 4));
    for (size_t i = 0; i < n; ++i)
        b[at + i] = interesting[below(random, sizeof(interesting))];
}

void truncate(Bytes& b, std::mt19937_64& random)
{
    b.resize(below(random, b.size() + 1));
}

// Up to longest bytes from a random place of source.
Bytes pieceOf(const Bytes& source, size_t longest, std::mt19937_64& random)
{
    if (source.empty())
        return {};
    const size_t from = below(random, source.size());
    const size_t n = std::min<size_t>(source.size() - from, 1 + below(random, longest));
    return Bytes(source.begin() + static_cast<long>(from),
                 source.begin() + static_cast<long>(from + n));
}

// Random bytes, a piece of the input itself or a piece of another input.
void insert(Bytes& b, const Bytes& other, std::mt19937_64& random)
{
    const size_t at = below(random, b.size() + 1);
    // The chunk is a copy of its own: inserting a range of b into b itself would read through
    // iterators the insertion invalidates.
    Bytes chunk;
    switch (below(random, 3))
    {
    case 0:
        for (size_t i = 0, n = 1 + below(random, 16); i < n; ++i)
            chunk.push_back(static_cast<uint8_t>(random()));
        break;
    case 1:
        chunk = pieceOf(b, 256, random);
        break;
    default:
        chunk = pieceOf(other, 512, random);
        break;
    }
    b.insert(b.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
}

void eraseRange(std::string& s, std::mt19937_64& random)
{
    if (s.empty())
        return;
    const size_t at = below(random, s.size());
    s.erase(at, 1 + below(random, 64));
}

// Offsets of every match of what in s.
std::vector<size_t> findAll(const std::string& s, const std::string& what)
{
    std::vector<size_t> found;
    // The search goes on one character after each match, so overlapping matches count too.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        found.push_back(at);
    return found;
}

void replaceAttributeValue(std::string& s, std::mt19937_64& random)
{
    // Numbers near or past what float, double and 32-bit integers hold (2147483648 is one above
    // the largest int32), and text that is not valid UTF-8 or names a zero character.
    static const char* values[] = {"nan", "1e39",       "-1",          "inf",   "-inf",
                                   "",    "2147483648", "-2147483649", "1e-45", "0x7fffffff",
                                   "NaN", "9.99e307",   "\xff\xfe",    "&#0;"};
    const auto quotes = findAll(s, "=\"");
    if (quotes.empty())
        return;
    const size_t start = quotes[below(random, quotes.size())] + 2;
    const size_t end = s.find('"', start);
    if (end == std::string::npos)
        return;
    std::string value = below(random, 6) == 0
                            ? std::string(1 + below(random, 100000), 'A')
                            : values[below(random, sizeof(values) / sizeof(values[0]))];
    s.replace(start, end - start, value);
}

// The element that starts at a random "<name", up to its end ("/>" or its closing tag).
bool pickElement(const std::string& s, std::mt19937_64& random, size_t& start, size_t& end)
{
    std::vector<size_t> starts;
    // Comparing i + 1 keeps s[i + 1] in range and, unlike size - 1, does not wrap around for an
    // empty string. Closing tags and declarations are passed over, as no letter follows their
    // bracket.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '<' && std::isalpha(static_cast<unsigned char>(s[i + 1])))
            starts.push_back(i);
    if (starts.empty())
        return false;
    start = starts[below(random, starts.size())];
    size_t nameEnd = start + 1;
    while (nameEnd < s.size() &&
           (std::isalnum(static_cast<unsigned char>(s[nameEnd])) || s[nameEnd] == '_'))
        ++nameEnd;
    const std::string name = s.substr(start + 1, nameEnd - start - 1);
    const size_t close = s.find('>', start);
    if (close == std::string::npos)
        return false;
    if (s[close - 1] == '/')
    {
        end = close + 1;
        return true;
    }
    const size_t closing = s.find("</" + name + ">", close);
    if (closing == std::string::npos)
        return false;
    // The 3 counts the closing tag's brackets and slash: a name of 4 characters gives a tag of 7.
    end = closing + name.size() + 3;
    return true;
}

void duplicateOrDropElement(std::string& s, std::mt19937_64& random)
{
    size_t start = 0, end = 0;
    if (!pickElement(s, random, start, end))
        return;
    if (below(random, 2) == 0)
        s.insert(end, s.substr(start, end - start));
    else
        s.erase(start, end - start);
}

void nestDeeply(std::string& s, std::mt19937_64& random)
{
    // The end of the first tag after the XML declaration, or of the very first tag without one. If
    // no tag opens, the inner find gives npos and so does the outer one.
    const size_t rootEnd =
        s.find('>', s.find('<', s.find("?>") == std::string::npos ? 0 : s.find("?>") + 2));
    if (rootEnd == std::string::npos)
        return;
    // The nest is balanced, so the reader meets depth and not a syntax error; 20,000 levels add
    // 140,000 bytes.
    const size_t depth = 1 + below(random, 20000);
    std::string nest;
    for (size_t i = 0; i < depth; ++i)
        nest += "<a>";
    for (size_t i = 0; i < depth; ++i)
        nest += "</a>";
    s.insert(rootEnd + 1, nest);
}

// The framework writes base64 bodies as "<byte count>.<text>": the count goes wrong, or the
// text is cut or lengthened.
void breakBase64(std::string& s, std::mt19937_64& random)
{
    std::vector<std::pair<size_t, size_t>> counts; // start and length of "<digits>."
    // A count starts where no letter or digit comes before it, and its dot must not be followed by
    // a digit: 12.AB is taken with length 2, while 0.5 is left alone.
    for (size_t i = 0; i < s.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i])) &&
            (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1]))))
        {
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            if (j < s.size() && s[j] == '.' && j + 1 < s.size() &&
                !std::isdigit(static_cast<unsigned char>(s[j + 1])))
                counts.emplace_back(i, j - i);
            i = j;
        }
    if (counts.empty())
        return;
    const auto [at, length] = counts[below(random, counts.size())];
    // Eighteen digits fit a 64-bit long, so a longer run neither makes stol throw nor lets count +
    // 1 overflow.
    const long count = std::stol(s.substr(at, std::min<size_t>(length, 18)));
    switch (below(random, 5))
    {
    case 0:
        s.replace(at, length, std::to_string(count + 1));
        break;
    case 1:
        s.replace(at, length, std::to_string(std::max(0L, count - 1)));
        break;
    case 2:
        s.replace(at, length, "999999999999");
        break;
    case 3:
        s.replace(at, length, "0");
        break;
    default:
    {
        const size_t body = at + length + 1;
        size_t bodyEnd = body;
        while (bodyEnd < s.size() && (std::isalnum(static_cast<unsigned char>(s[bodyEnd])) ||
                                      s[bodyEnd] == '+' || s[bodyEnd] == '/'))
            ++bodyEnd;
        if (below(random, 2) == 0)
            s.erase(body + below(random, bodyEnd - body + 1), bodyEnd);
        else
            s.insert(bodyEnd, std::string(1 + below(random, 64), 'Q'));
    }
    }
}

void mutateText(std::string& s, std::mt19937_64& random)
{
    switch (below(random, 5))
    {
    case 0:
        replaceAttributeValue(s, random);
        break;
    case 1:
        duplicateOrDropElement(s, random);
        break;
    case 2:
        nestDeeply(s, random);
        break;
    case 3:
        breakBase64(s, random);
        break;
    default:
        eraseRange(s, random);
        break;
    }
}

// The framework's binary wrapper around XML: its text is mutated and the wrapper written
// again with the right length (most of the time), so the reader gets past it.
bool mutateWrappedXml(Bytes& b, std::mt19937_64& random)
{
    uint32_t magic = 0, length = 0;
    // Eight bytes of header and at least one of text. Nothing is changed before the last false
    // return, so the caller can still treat b as plain text.
    if (b.size() < 9)
        return false;
    std::memcpy(&magic, b.data(), 4);
    std::memcpy(&length, b.data() + 4, 4);
    if (magic != binaryXmlMagic)
        return false;
    std::string text(b.begin() + 8, b.end());
    while (!text.empty() && text.back() == 0)
        text.pop_back();
    mutateText(text, random);
    // The length counts the closing zero: 100 characters give 101, and 109 bytes with the header.
    uint32_t newLength = static_cast<uint32_t>(text.size() + 1);
    if (below(random, 8) == 0)
        newLength = static_cast<uint32_t>(random());
    b.resize(8);
    std::memcpy(b.data() + 4, &newLength, 4);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return true;
}

} // namespace

Bytes mutate(const Bytes& input, const Bytes& other, bool xml, std::mt19937_64& random)
{
    // A copy, because input and other may be one and the same vector, as the libFuzzer entry
    // passes them.
    Bytes b = input;
    for (int i = 0, n = 1 + static_cast<int>(below(random, 3)); i < n; ++i)
    {
        // Numbers 5 to 7 stand for a text edit, so XML gets one in three of eight draws and other
        // input never does.
        const size_t pick = below(random, xml ? 8 : 5);
        if (pick >= 5)
        {
            // Tested anew in each round, since a byte edit of an earlier round may have broken the
            // wrapper; the bytes then count as bare text.
            if (!mutateWrappedXml(b, random))
            {
                std::string text(b.begin(), b.end());
                mutateText(text, random);
                b.assign(text.begin(), text.end());
            }
            continue;
        }
        switch (pick)
        {
        case 0:
            flipBits(b, random);
            break;
        case 1:
            setInterestingBytes(b, random);
            break;
        case 2:
            if (below(random, 4) == 0)
                truncate(b, random);
            else
                flipBits(b, random);
            break;
        case 3:
            insert(b, other, random);
            break;
        default:
            if (!b.empty())
                b.erase(b.begin() + static_cast<long>(below(random, b.size())));
            break;
        }
    }
    if (b.size() > largestInput)
        b.resize(largestInput);
    return b;
}

} // namespace voskar::fuzz
