/*
 * Gives each reader of outside data a target that takes raw bytes, feeds them in and then renders
 * a few blocks of audio. All targets share one processor, built on first use and released by
 * finish, so each input acts on the state the previous ones left. An Outcome pairs a fingerprint
 * of what was read with whether all samples were finite. Some targets also write back what they
 * read and abort if it does not read the same again. writeSeeds makes the starting corpus, with a
 * folder named after each target.
 */
#include "FuzzTargets.h"

#include "core/PatternFile.h"
#include "core/PatternMidi.h"
#include "core/SafeXml.h"
#include "core/StateTags.h"
#include "core/PatternText.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/PatternSerialisation.h"
#include "engine/SeedCodes.h"
#include "presets/PresetFiles.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <functional>

namespace voskar::fuzz
{
namespace
{

constexpr double rate = 48000.0;
constexpr int blockLength = 256;

// Mixes in one byte at a time by xor and a multiplication that wraps at 64 bits, so the order of
// bytes counts. Passing an earlier result as h continues it over several pieces; with size 0 h
// comes back unchanged.
uint64_t hashBytes(const void* data, size_t size, uint64_t h = 1469598103934665603u)
{
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ b[i]) * 1099511628211u;
    return h;
}

// One processor for the whole pass, prepared once: the state each input leaves behind is the
// next input's starting point, as it would be in a host.
std::unique_ptr<VoskarAudioProcessor>& instance()
{
    // Held apart from processor() so that finish can release it without building one first.
    static std::unique_ptr<VoskarAudioProcessor> p;
    return p;
}

// Builds and prepares the processor on the first call, so the home folder must be redirected
// before that. After finish another call would build a new one.
VoskarAudioProcessor& processor()
{
    auto& p = instance();
    if (p == nullptr)
    {
        p = std::make_unique<VoskarAudioProcessor>(true);
        p->setPlayConfigDetails(0, 2, rate, blockLength);
        p->prepareToPlay(rate, blockLength);
    }
    return *p;
}

// A few blocks with notes, the sequencer's transport running, and the message thread's timer
// step between them; false when a sample is not finite.
bool render(juce::MidiBuffer extra = {})
{
    auto& p = processor();
    // Four blocks of 256 samples are 1024 samples, about 21 ms at 48 kHz.
    juce::AudioBuffer<float> buffer(2, blockLength);
    bool finite = true;
    for (int block = 0; block < 4; ++block)
    {
        juce::MidiBuffer midi;
        if (block == 0)
        {
            // The assignment replaces the buffer's content, so the note is added after it. The
            // note starts at sample 3 of the first block and ends at the start of the fourth, 765
            // samples later. Events in extra need positions below the block length.
            midi = extra;
            midi.addEvent(juce::MidiMessage::noteOn(1, 36, static_cast<juce::uint8>(100)), 3);
        }
        if (block == 3)
            midi.addEvent(juce::MidiMessage::noteOff(1, 36), 0);
        buffer.clear();
        p.processBlock(buffer, midi);
        // A bad sample ends only the checking, not the rendering: all four blocks still run, so
        // the processor moves on by the same amount either way.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockLength; ++i)
                finite = finite && std::isfinite(buffer.getSample(c, i));
        p.timerCallback();
    }
    return finite;
}

// Hashes the processor's whole saved state, which also carries what earlier inputs left in it. The
// same input can therefore give another fingerprint later in the pass.
uint64_t stateFingerprint()
{
    juce::MemoryBlock state;
    processor().getStateInformation(state);
    return hashBytes(state.getData(), state.getSize());
}

Outcome pluginState(const uint8_t* data, size_t size)
{
    processor().setStateInformation(data, static_cast<int>(size));
    // Rendered before the fingerprint is taken, so changes made by the blocks and timer steps
    // count towards the outcome.
    const bool finite = render();
    return {stateFingerprint(), finite};
}

Outcome presetFile(const uint8_t* data, size_t size)
{
    // HOME points at the pass's own folder (FuzzMain.cpp).
    static const auto file = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                                 .getChildFile("input" + juce::String(presetExtension));
    file.replaceWithData(data, size);
    Preset preset;
    bool read = readPresetFile(file, preset);
    if (read)
    {
        // Applies the values first and then the extra state, if the preset has any and a handler
        // for it is set.
        processor().presetManager->applyValues(preset.values, true);
        if (preset.extra != nullptr && processor().presetManager->applyExtraState)
            processor().presetManager->applyExtraState(preset.extra.get());
    }
    const bool finite = render();
    // Every refused file shares the fingerprint 0, so refusals count as one outcome and do not
    // fill the corpus.
    return {read ? stateFingerprint() : 0u, finite};
}

// An outside file as the step lane's readers meet it: written where a user would pick it.
juce::File inputFile(const char* name, const uint8_t* data, size_t size)
{
    const auto file =
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(name);
    // With no bytes JUCE deletes the file instead of writing an empty one, so a zero-length input
    // reaches the reader as a missing file.
    file.replaceWithData(data, size);
    return file;
}

void playPattern(const Pattern& pattern)
{
    PatternBankData bank;
    // Only the first slot gets the pattern; the others keep the defaults of a new bank.
    bank.patterns[0] = pattern;
    processor().publishPatternBank(bank);
}

// A file a step-lane reader took saves and reads back as the same pattern, then plays.
template <typename Read, typename Write, typename Same>
Outcome readFileAndPlay(const juce::String& extension, const uint8_t* data, size_t size,
                        Read read, Write write, Same same)
{
    // The three callables supply the format: read and write return false on failure, and same
    // decides how much of the pattern must survive the trip. A file that read refuses skips the
    // trip, keeps fingerprint 0 and still renders.
    Pattern pattern;
    uint64_t fingerprint = 0;
    if (read(inputFile(("input" + extension).toRawUTF8(), data, size), pattern))
    {
        // Clears the file left by an earlier input, so a write that reports success without
        // writing cannot pass by reading old data.
        const auto again = inputFile(("again" + extension).toRawUTF8(), nullptr, 0);
        Pattern back;
        // A pattern that was accepted but does not survive the trip ends the process, which the
        // pass counts as a crash.
        if (!write(again, pattern) || !read(again, back) || !same(back, pattern))
            std::abort();
        // Hashes the pattern and not the file's bytes, so files that differ only in spelling count
        // as one outcome.
        const auto blob = encodePattern(pattern);
        fingerprint = hashBytes(blob.getData(), blob.getSize());
        playPattern(pattern);
    }
    return {fingerprint, render()};
}

Outcome patternFile(const uint8_t* data, size_t size)
{
    // This format must bring back the whole pattern, unlike the MIDI one below, where only the
    // length is compared.
    return readFileAndPlay(
        ".vskpattern", data, size,
        [](const juce::File& f, Pattern& p) { return readPatternFile(f, p); },
        [](const juce::File& f, const Pattern& p) { return writePatternFile(f, p); },
        [](const Pattern& a, const Pattern& b) { return samePattern(a, b); });
}

// A pattern read from a MIDI file exports as a file that reads again, as long.
Outcome midiFile(const uint8_t* data, size_t size)
{
    // Reader and writer get the same 0.25, as the comparison of lengths needs.
    return readFileAndPlay(
        ".mid", data, size,
        [](const juce::File& f, Pattern& p) { return readMidiFile(f, 0.25, p); },
        [](const juce::File& f, const Pattern& p) { return writeMidiFile(p, 0.25, 0.5, 120.0, f); },
        [](const Pattern& a, const Pattern& b) { return a.length == b.length; });
}

Outcome patternBlob(const uint8_t* data, size_t size)
{
    Pattern pattern;
    juce::MemoryBlock blob(data, size);
    uint64_t fingerprint = 0;
    if (decodePattern(pattern, blob))
    {
        // What was read writes back the same way and plays.
        const auto again = encodePattern(pattern);
        fingerprint = hashBytes(again.getData(), again.getSize());
        PatternBankData bank;
        // Fills every slot, so the pattern plays whichever one is selected.
        for (auto& p : bank.patterns)
            p = pattern;
        processor().publishPatternBank(bank);
    }
    return {fingerprint, render()};
}

// Texts reach the readers below as the framework's strings, which only ever hold valid UTF-8
// (the state and file readers refuse the rest before they parse).
bool validText(const uint8_t* data, size_t size)
{
    // The size limit is tested first and keeps the cast to int in range; larger inputs are refused
    // without being scanned.
    return size < (1u << 30) && juce::CharPointer_UTF8::isValidString(
                                    reinterpret_cast<const char*>(data), static_cast<int>(size));
}

Outcome patternsElement(const uint8_t* data, size_t size)
{
    // Input that is not text still renders, so the processor moves on as it does for any other
    // input.
    if (!validText(data, size))
        return {0, render()};
    // As the state and preset readers parse what holds the element.
    auto xml = parseXmlSafely(
        juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    uint64_t fingerprint = 0;
    if (xml != nullptr)
    {
        PatternBankData bank;
        if (readPatternsXml(bank, *xml))
        {
            processor().publishPatternBank(bank);
            // The fingerprint comes from the bank written out again, so elements that differ only
            // in layout but read the same count as one outcome.
            const auto written = writePatternsXml(bank)->toString();
            fingerprint = hashBytes(written.toRawUTF8(), written.getNumBytesAsUTF8());
        }
    }
    return {fingerprint, render()};
}

Outcome seedCode(const uint8_t* data, size_t size)
{
    if (!validText(data, size))
        return {0, render()};
    const auto text =
        juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    uint64_t value = 0;
    if (!parseCode(text, value))
        return {0, render()};
    // A code that reads gives the same value again from its own text.
    uint64_t again = 0;
    // formatCode need not carry bits outside codeMask, so the value read back is compared with the
    // masked one. Comparing with the full value would abort on codes that merely have higher bits
    // set.
    if (!parseCode(formatCode(value), again) || again != (value & codeMask))
        std::abort();
    processor().setIsotopeCode(value);
    // The code itself is the fingerprint, so every different readable code counts as a new
    // outcome.
    return {value & codeMask, render()};
}

// A MIDI byte stream as a host's MIDI input reads it (running status, system exclusive, cut
// off at the end), then the same bytes handed over as raw events of the lengths they give.
Outcome midiStream(const uint8_t* data, size_t size)
{
    // The first pass splits the bytes into messages and places them across one block. last carries
    // the running status from one message to the next, so data bytes without a status byte can
    // still form a message.
    juce::MidiBuffer midi;
    uint8_t last = 0;
    size_t at = 0;
    int offset = 0;
    uint64_t fingerprint = 0;
    while (at < size)
    {
        int used = 0;
        juce::MidiMessage m(data + at, static_cast<int>(size - at), used, last, 0.0, false);
        // A parser that takes nothing would keep this loop at the same byte for ever.
        if (used <= 0)
            break;
        at += static_cast<size_t>(used);
        // Only channel messages, below 0xf0, set the running status; system messages leave the
        // earlier one in place.
        if (m.getRawDataSize() > 0 && m.getRawData()[0] < 0xf0)
            last = m.getRawData()[0];
        midi.addEvent(m, offset);
        // Positions go up in steps of 7 and wrap at the block end: 252 is followed by 3. The
        // buffer sorts by position, so later messages of a long stream land between earlier ones.
        offset = (offset + 7) % blockLength;
        fingerprint =
            hashBytes(m.getRawData(), static_cast<size_t>(m.getRawDataSize()), fingerprint);
    }
    bool finite = render(midi);
    juce::MidiBuffer raw;
    for (size_t i = 0; i < size;)
    {
        // The lead byte gives the length of the event after it, 1 to 3 bytes. For 2, 0x90, 36, 100
        // the length is 3, the three bytes after the 2 become one event and i moves on by 4. With
        // only 2, 0x90 left the length is cut to 1.
        const int n = 1 + data[i] % 3;
        const int length = static_cast<int>(
            std::min<size_t>(static_cast<size_t>(n), size - i - (i + 1 < size ? 1 : 0)));
        // A lead byte with nothing after it ends the stream.
        if (i + 1 >= size || length <= 0)
            break;
        raw.addEvent(data + i + 1, length, static_cast<int>(i % blockLength));
        i += 1 + static_cast<size_t>(length);
    }
    // render stands on the left so that it runs even when the first render has already failed.
    finite = render(raw) && finite;
    return {fingerprint, finite};
}

} // namespace

// Must run while the framework is still up. It does nothing if no processor was built.
void finish()
{
    instance().reset();
}

// Takes the folder from VOSKAR_TEST_TMP, or else a folder named after the process in the system's
// temporary folder. With ownFolderPerProcess the given folder gets such a subfolder too, so
// processes running at once do not clear each other's files.
juce::File pointHomeAtTemporaryFolder(bool ownFolderPerProcess)
{
    const char* given = std::getenv("VOSKAR_TEST_TMP");
    const auto temporary = juce::File::getSpecialLocation(juce::File::tempDirectory);
    const auto process = "voskar-fuzz-" + juce::String(static_cast<int>(getpid()));
    juce::File home = given != nullptr ? juce::File(juce::String(given)) : temporary.getChildFile(process);
    if (given != nullptr && ownFolderPerProcess)
        home = home.getChildFile(process);
    // Removes the chosen folder with all it holds, so each run starts empty. A folder named by the
    // variable must therefore contain nothing worth keeping.
    home.deleteRecursively();
    home.getChildFile(".config").createDirectory();
    // Both variables are overwritten. This has to happen before the first lookup, since presetFile
    // works out its path once and keeps it.
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    return home;
}

const Target* findTarget(const std::string& name)
{
    for (const auto& t : targets())
        if (t.name == name)
            return &t;
    // The pointers above point into a static list that never changes, so callers may keep them. An
    // unknown name gives null.
    return nullptr;
}

const std::vector<Target>& targets()
{
    // The name is what the command line takes and also the seed folder in writeSeeds, so a new
    // target needs seeds under the same name. The flag tells the mutator whether to treat the
    // input as XML.
    static const std::vector<Target> all = {
        {"state", true, pluginState},    {"preset", true, presetFile},
        {"pattern", false, patternBlob}, {"patterns", true, patternsElement},
        {"seedcode", false, seedCode},   {"midi", false, midiStream},
        {"patternfile", true, patternFile}, {"midifile", false, midiFile},
    };
    return all;
}

void writeSeeds(const std::string& folderName)
{
    const juce::File folder(folderName);
    auto& p = processor();
    const auto put = [&](const char* target, const char* name, const void* data, size_t size) {
        auto dir = folder.getChildFile(target);
        dir.createDirectory();
        dir.getChildFile(name).replaceWithData(data, size);
    };
    // Saved before any parameter is moved; taken later it would no longer hold the starting sound.
    juce::MemoryBlock state;
    p.getStateInformation(state);
    put("state", "default", state.getData(), state.getSize());
    // A sound away from the defaults: every tenth parameter at the far end of its range.
    int index = 0;
    // The index counts the bypass parameter too, though it is never moved. Values are normalised:
    // a default of 0.2 goes to 1, one of 0.5 or more goes to 0.
    for (auto* parameter : p.getParameters())
        if (index++ % 10 == 0 && parameter != p.getBypassParameter())
            parameter->setValueNotifyingHost(parameter->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
    state.reset();
    p.getStateInformation(state);
    put("state", "moved", state.getData(), state.getSize());

    const auto exported = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                              .getChildFile("exported" + juce::String(presetExtension));
    juce::MemoryBlock bytes;
    if (p.presetManager->saveUserPreset("Fuzz Seed", {}))
        for (const auto& file : getUserPresetFolder().findChildFiles(juce::File::findFiles, true))
            if (file.loadFileAsData(bytes))
                put("preset", "user", bytes.getData(), bytes.getSize());
    if (p.presetManager->exportPreset(0, exported) && exported.loadFileAsData(bytes))
        put("preset", "init", bytes.getData(), bytes.getSize());

    PatternBankData bank;
    // A length of 7 sets this pattern apart from a default one. The pattern, bank and pattern file
    // seeds below all use it.
    bank.patterns[1].length = 7;
    const auto blob = encodePattern(bank.patterns[1]);
    put("pattern", "short", blob.getData(), blob.getSize());
    const auto patterns = writePatternsXml(bank)->toString();
    put("patterns", "bank", patterns.toRawUTF8(), patterns.getNumBytesAsUTF8());

    // One code as formatCode writes it and one in lower case with a space and an underscore, so
    // mutations start from two spellings.
    for (const auto& [name, text] :
         {std::pair<const char*, juce::String>{"formatted", formatCode(0x12345678ab)},
          {"typed", "vk 9zzz_0000"}})
        put("seedcode", name, text.toRawUTF8(), text.getNumBytesAsUTF8());

    // The base64 counts a hostile file would use, in every reader of that form.
    const auto withCount = [](juce::XmlElement& root, const juce::String& count) {
        // Searches depth first and changes only the first PATTERNS element. Everything up to the
        // first dot of its text is replaced, so 24.abc with the count -1. becomes -1.abc. It is a
        // std::function because a lambda cannot call itself by name.
        std::function<bool(juce::XmlElement&)> visit = [&](juce::XmlElement& e) {
            if (e.getTagName() == "PATTERNS")
            {
                const auto body = e.getAllSubText().trim().fromFirstOccurrenceOf(".", false, false);
                e.deleteAllTextElements();
                e.addTextElement(count + body);
                return true;
            }
            for (auto* child : e.getChildIterator())
                if (visit(*child))
                    return true;
            return false;
        };
        // False when there is no such element; the state and preset seeds below are then left out.
        return visit(root);
    };
    // Read after the parameters were moved, so this holds the processor's present sound and not
    // its defaults.
    juce::MemoryBlock defaultState;
    p.getStateInformation(defaultState);
    // Without an exported file the text is empty, does not parse below and gives no preset seeds.
    const juce::String presetText = exported.existsAsFile() ? exported.loadFileAsString() : "";
    // A negative count, one beyond the range of a 32-bit int, and one that fits an int but is far
    // more than the data behind it.
    const char* const hostileCounts[] = {"-1.", "3000000000.", "99999."};
    for (int i = 0; i < 3; ++i)
    {
        const juce::String count = hostileCounts[i];
        const auto name = ("hostile-count-" + juce::String(i + 1)).toStdString();

        auto patternsXml = writePatternsXml(bank);
        withCount(*patternsXml, count);
        const auto patternsSeed = patternsXml->toString();
        put("patterns", name.c_str(), patternsSeed.toRawUTF8(), patternsSeed.getNumBytesAsUTF8());

        // The state is unpacked, edited as XML and packed again, because the binary form stores
        // the length of its text and an edit in place would leave that wrong.
        if (auto xml = juce::AudioProcessor::getXmlFromBinary(
                defaultState.getData(), static_cast<int>(defaultState.getSize()));
            xml != nullptr && withCount(*xml, count))
        {
            juce::MemoryBlock block;
            juce::AudioProcessor::copyXmlToBinary(*xml, block);
            put("state", name.c_str(), block.getData(), block.getSize());
        }
        if (auto xml = juce::parseXML(presetText); xml != nullptr && withCount(*xml, count))
        {
            const auto text = xml->toString();
            put("preset", name.c_str(), text.toRawUTF8(), text.getNumBytesAsUTF8());
        }

        // The file text holds the pattern in this same form, so it can be found and swapped for a
        // copy with the changed count. If it were not found, the seed would be an unchanged file.
        const auto blob = patternToText(bank.patterns[1]);
        const auto fileSeed = patternFileText(bank.patterns[1], "seed")
                                  .replace(blob, count + blob.fromFirstOccurrenceOf(".", false, false));
        put("patternfile", name.c_str(), fileSeed.toRawUTF8(), fileSeed.getNumBytesAsUTF8());
    }
    const auto patternFileSeed = patternFileText(bank.patterns[1], "seed");
    put("patternfile", "short", patternFileSeed.toRawUTF8(), patternFileSeed.getNumBytesAsUTF8());

    const auto midiSeed = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                              .getChildFile("seed.mid");
    // Gives the exported MIDI file a tied step, a step with slide and dose, and a step with no
    // flags at all, besides the default ones.
    Pattern tied;
    tied.steps[1].flags = stepGate | stepTie;
    tied.steps[2].flags = stepGate | stepSlide | stepDose;
    tied.steps[4].flags = 0;
    if (writeMidiFile(tied, 0.25, 0.5, 120.0, midiSeed) && midiSeed.loadFileAsData(bytes))
        put("midifile", "exported", bytes.getData(), bytes.getSize());
    // Format 1 with a tempo track, running status and a note-on of velocity 0 as its end.
    const uint8_t twoTracks[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
                                 'M', 'T', 'r', 'k', 0, 0, 0, 11, 0, 0xFF, 0x51, 3, 0x0F, 0x42,
                                 0x40, 0, 0xFF, 0x2F, 0, 'M', 'T', 'r', 'k', 0, 0, 0, 17, 0, 0x90,
                                 48, 110, 24, 48, 0, 24, 50, 64, 24, 50, 0, 0, 0xFF, 0x2F, 0};
    put("midifile", "two-tracks", twoTracks, sizeof(twoTracks));

    const uint8_t runningStatus[] = {0x90, 36, 100, 38,  90,   36, 0, 0xb0,
                                     74,   10, 71,  120, 0xe0, 0,  64};
    const uint8_t sysex[] = {0xf0, 0x7e, 0x7f, 0x09, 0x01, 0xf7, 0xc0,
                             3,    0xf8, 0x90, 40,   127,  0x80, 40};
    put("midi", "running-status", runningStatus, sizeof(runningStatus));
    put("midi", "sysex-program-clock", sysex, sizeof(sysex));
}

} // namespace voskar::fuzz
