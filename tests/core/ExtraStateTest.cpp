// What a preset carries beside its parameter values: the pattern bank, the modulator shapes,
// the macro map and the ISOTOPE code, and how they reach the audio thread.

#include "core/ExtraStateXml.h"
#include "engine/PatternSerialisation.h"
#include "engine/SeedCodes.h"
#include "support/ProcessorFixture.h"

#include <cmath>

namespace voskar::test
{
namespace
{

// Song entries from songLength on are not compared, so two banks that differ only in unused
// entries count as the same.
bool sameBank(const PatternBankData& a, const PatternBankData& b)
{
    for (int i = 0; i < patternsPerBank; ++i)
        if (!samePattern(a.patterns[i], b.patterns[i]))
            return false;
    if (a.customScale != b.customScale || a.songLength != b.songLength)
        return false;
    for (int i = 0; i < a.songLength; ++i)
        if (a.song[i].pattern != b.song[i].pattern || a.song[i].repeats != b.song[i].repeats ||
            a.song[i].transpose != b.song[i].transpose)
            return false;
    return true;
}

// Departs from the default bank in step data, a length, a seed, the custom scale and the song, so
// a round trip that drops one of these fails sameBank.
PatternBankData editedBank()
{
    PatternBankData bank = defaultPatternBank();
    bank.patterns[3].length = 12;
    bank.patterns[3].steps[5] = {7, 2, stepGate | stepSlide, 40, 30, 20, 10, 3, {9, 0, 0, 1}};
    bank.patterns[15].seed = 0xABCDEF;
    bank.customScale = 0x0A5;
    bank.songLength = 2;
    bank.song[0] = {3, 4, -5};
    bank.song[1] = {15, 1, 12};
    return bank;
}

class ExtraState : public ProcessorTest
{
protected:
    // Reads an extra element the way a preset load does: inside loadPreset, so that the
    // ISOTOPE code of the preset counts.
    void readWhileLoading(const juce::XmlElement& extra)
    {
        // The manager's hook is swapped for one that ignores the preset's own element and reads
        // the given one. The original is put back as soon as loadPreset returns, because the
        // replacement refers to locals of this call.
        onMessageThread([&] {
            auto& manager = *processor->presetManager;
            const auto original = manager.applyExtraState;
            manager.applyExtraState = [&](const juce::XmlElement*) {
                processor->readExtraState(extra);
            };
            manager.loadPreset(0);
            manager.applyExtraState = original;
        });
    }

    void read(const juce::XmlElement& extra)
    {
        onMessageThread([&] { processor->readExtraState(extra); });
    }

    std::unique_ptr<juce::XmlElement> extraWith(const juce::String& children)
    {
        // Malformed children make parseXML return null, and the callers dereference the result, so
        // they must pass well-formed text.
        return juce::parseXML("<EXTRA>" + children + "</EXTRA>");
    }
};

TEST_F(ExtraState, WrittenAndReadBackWhileLoadingRestoresEverything)
{
    ModShape shapes[modulatorSlots];
    for (int s = 0; s < modulatorSlots; ++s)
    {
        shapes[s].shape = 2 + 2 * s;
        // Gives values below 1 with more decimals than the text keeps, different in each slot:
        // point 9 of slot 0 is 1.1111 and wraps to 0.1111. The comparison below therefore allows
        // 0.5e-5, half a unit in the fifth decimal.
        for (int p = 0; p < modShapePoints; ++p)
            shapes[s].points[p] = std::fmod(0.123456789f * static_cast<float>(p + 7 * s), 1.0f);
    }
    MacroMap macros;
    clearMacroMap(macros);
    macros.slots[2][6] = {15, -0.3f, 0.9f, 0.2f};
    const uint64_t code = 0x12345ABCDEull;

    onMessageThread([&] {
        processor->publishPatternBank(editedBank());
        std::copy(std::begin(shapes), std::end(shapes), std::begin(processor->sharedShapes));
        processor->sharedMacroMap = macros;
        processor->isotopeCode = code;
    });
    const auto extra = onMessageThread([&] { return processor->writeExtraState(); });

    // Another sound in between, then back.
    onMessageThread([&] {
        processor->publishPatternBank(defaultPatternBank());
        resetModShapes(processor->sharedShapes);
        setDefaultMacroMap(processor->sharedMacroMap);
        processor->isotopeCode = 77;
        // Without this the load would keep the 77 set above and only the author's code would
        // change.
        processor->presetsBringIsotope = true;
    });
    readWhileLoading(*extra);

    EXPECT_TRUE(sameBank(*processor->patternBank.liveBank(), editedBank()));
    for (int s = 0; s < modulatorSlots; ++s)
    {
        EXPECT_EQ(processor->sharedShapes[s].shape, shapes[s].shape);
        for (int p = 0; p < modShapePoints; ++p)
            EXPECT_NEAR(processor->sharedShapes[s].points[p], shapes[s].points[p], 0.5e-5)
                << "shape " << s << " point " << p;
    }
    EXPECT_TRUE(macroMapsEqual(processor->sharedMacroMap, macros));
    EXPECT_EQ(processor->isotopeCode.load(), code);
    // The author's code is set by the load itself; nothing above assigned it.
    EXPECT_EQ(processor->authorIsotopeCode.load(), code);
}

TEST_F(ExtraState, ShapeTextsAreReadDefensively)
{
    // The expected value for points a case doesn't list: reading starts from the sine curve, not
    // from what the previous case left.
    ModShape sine;
    resetModShape(sine);
    const auto values = [](int count, const char* value) {
        juce::StringArray list;
        for (int i = 0; i < count; ++i)
            list.add(value);
        return list.joinIntoString(",");
    };

    struct Case
    {
        juce::String shape;
        // The slot and kind expected after reading, not those in the text; slot -1 means that no
        // slot takes the element. An index of 3 or a missing index is ignored, kind 12 clamps to
        // 7, -4 clamps to 0, and a missing kind gives 0.
        int slot, kind;
        std::vector<std::pair<int, float>> points; // the points that leave the sine curve
    };
    // The last case names slot 1 twice. The second element sets kind 4 and overwrites only the
    // points it lists: the empty first value reads as 0, the next is 0.8, and point 2 keeps 0.9
    // from the first element.
    const Case cases[] = {
        {"<SHAPE index=\"1\" kind=\"6\">" + values(45, "0.25") + "</SHAPE>", 1, 6,
         [] {
             std::vector<std::pair<int, float>> p;
             for (int i = 0; i < modShapePoints; ++i)
                 p.emplace_back(i, 0.25f);
             return p;
         }()},
        {"<SHAPE index=\"0\" kind=\"6\">0.1,0.2,0.3</SHAPE>",
         0,
         6,
         {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}}},
        // Text that is no number reads as 0; one that reads as no finite number keeps the
        // sine value.
        {"<SHAPE index=\"2\" kind=\"3\">1.7,-0.2,nan,,x,inf,-inf,1e999</SHAPE>",
         2,
         3,
         {{0, 1.0f}, {1, 0.0f}, {3, 0.0f}, {4, 0.0f}}},
        {"<SHAPE index=\"2\" kind=\"12\"></SHAPE>", 2, 7, {}},
        {"<SHAPE index=\"0\" kind=\"-4\">  </SHAPE>", 0, 0, {}},
        {"<SHAPE index=\"1\">0.5</SHAPE>", 1, 0, {{0, 0.5f}}},
        {"<SHAPE index=\"3\" kind=\"5\">0.5</SHAPE>", -1, 0, {}},
        {"<SHAPE kind=\"5\">0.5</SHAPE>", -1, 0, {}},
        {"<SHAPE index=\"1\" kind=\"2\">0.9,0.9,0.9</SHAPE>"
         "<SHAPE index=\"1\" kind=\"4\">,0.8</SHAPE>",
         1,
         4,
         {{0, 0.0f}, {1, 0.8f}, {2, 0.9f}}},
    };
    for (const auto& c : cases)
    {
        onMessageThread([&] {
            // Sets a kind that must not survive: slots the text doesn't name are expected back at
            // 0, so reading has to reset them all and not just the named one.
            for (auto& shape : processor->sharedShapes)
                shape.shape = 5;
        });
        read(*extraWith("<MODSHAPES format=\"1\">" + c.shape + "</MODSHAPES>"));
        for (int s = 0; s < modulatorSlots; ++s)
        {
            const auto& shape = processor->sharedShapes[s];
            EXPECT_EQ(shape.shape, s == c.slot ? c.kind : 0) << c.shape << " slot " << s;
            for (int p = 0; p < modShapePoints; ++p)
            {
                float expected = sine.points[p];
                if (s == c.slot)
                    for (const auto& [index, value] : c.points)
                        if (index == p)
                            expected = value;
                EXPECT_FLOAT_EQ(shape.points[p], expected) << c.shape << " slot " << s << " " << p;
            }
        }
    }
}

// An absent element and an empty one mean different things: without MACROMAP the defaults return,
// while an empty MACROMAP is a map with no assignments. Treating the two alike would bring the
// defaults back into a sound saved with none.
TEST_F(ExtraState, AMissingMacroMapGivesTheDefaultsAnEmptyOneGivesNone)
{
    MacroMap defaults, empty;
    setDefaultMacroMap(defaults);
    clearMacroMap(empty);
    const std::pair<const char*, const MacroMap*> cases[] = {
        {"", &defaults},
        {"<MACROMAP format=\"1\"/>", &empty},
    };
    for (const auto& [children, expected] : cases)
    {
        onMessageThread([&] {
            clearMacroMap(processor->sharedMacroMap);
            // One assignment on a cleared map matches neither expected result, so both cases must
            // really replace the map.
            processor->sharedMacroMap.slots[1][1] = {5, 0.5f, 0.5f, 0.5f};
        });
        read(*extraWith(children));
        EXPECT_TRUE(macroMapsEqual(processor->sharedMacroMap, *expected)) << children;
    }
}

TEST_F(ExtraState, APatternsElementThatDoesNotDecodeLeavesTheBankAlone)
{
    const auto good = writePatternsXml(defaultPatternBank());
    // The first case has no element at all, which also keeps the bank, unlike a missing macro map.
    // The format 0 case carries otherwise good text, so only its format can reject it. The leading
    // numbers include a negative one and 3000000000, above the signed 32-bit maximum of
    // 2147483647.
    const juce::String cases[] = {
        "",
        "<PATTERNS format=\"1\">12.AAAA</PATTERNS>",
        "<PATTERNS format=\"0\">" + good->getAllSubText() + "</PATTERNS>",
        "<PATTERNS format=\"1\">" + good->getAllSubText().dropLastCharacters(40) + "</PATTERNS>",
        "<PATTERNS format=\"1\">99999999999999.AAAA</PATTERNS>",
        "<PATTERNS format=\"1\">-1.AAAA</PATTERNS>",
        "<PATTERNS format=\"1\">3000000000.AAAA</PATTERNS>",
        "<PATTERNS format=\"1\">99999." + juce::String::repeatedString("A", 133400) +
            "</PATTERNS>",
    };
    // Published once for all the cases, since none may change it. The edited bank is used because
    // falling back to the default bank would then be noticed.
    onMessageThread([&] { processor->publishPatternBank(editedBank()); });
    for (const auto& children : cases)
    {
        read(*extraWith(children));
        EXPECT_TRUE(sameBank(*processor->patternBank.liveBank(), editedBank())) << children;
    }
}

TEST_F(ExtraState, TheIsotopeCodeCountsOnlyWhileAPresetLoads)
{
    // Three different codes, so the results show whether a value was kept, came from the preset or
    // belonged to the old author.
    const uint64_t current = 0x1111111111ull, preset = 0x2222222222ull, author = 0x3333333333ull;
    struct Case
    {
        const char* name;
        bool loading, withCode, bring, locked;
        uint64_t code, authorCode;
    };
    // The current code changes only when a load carries a code, presetsBringIsotope is set and the
    // lock is off. The author's code ignores both switches: a load sets it to the preset's code,
    // or to 0 when there is none.
    const Case cases[] = {
        {"load brings the code", true, true, true, false, preset, preset},
        {"load keeps the code unless asked", true, true, false, false, current, preset},
        {"a locked code stays", true, true, true, true, current, preset},
        {"no CHARACTER clears the author", true, false, true, false, current, 0},
        {"a state restore changes neither", false, true, true, false, current, author},
    };
    for (const auto& c : cases)
    {
        onMessageThread([&] {
            processor->isotopeCode = current;
            processor->authorIsotopeCode = author;
            processor->presetsBringIsotope = c.bring;
            processor->isotopeLocked = c.locked;
        });
        const auto extra =
            extraWith(c.withCode ? "<CHARACTER isotope=\"" + formatCode(preset) + "\"/>" : "");
        if (c.loading)
            readWhileLoading(*extra);
        else
            read(*extra);
        EXPECT_EQ(processor->isotopeCode.load(), c.code) << c.name;
        EXPECT_EQ(processor->authorIsotopeCode.load(), c.authorCode) << c.name;
    }
}

TEST_F(ExtraState, TheAudioThreadTakesChangedCopiesOverOnlyWhenTheLockIsFree)
{
    // The first block takes over what the constructor installed.
    EXPECT_TRUE(processor->takeOverShapesAndMacroMap());
    MacroMap defaults;
    EXPECT_TRUE(macroMapsEqual(processor->audioMacroMap, setDefaultMacroMap(defaults)));
    // The first call used up the pending change, so a second call with nothing new reports false.
    EXPECT_FALSE(processor->takeOverShapesAndMacroMap());

    // This one read changes both the shapes and the macro map. Neither element has a format
    // attribute here, and both are still accepted.
    read(*extraWith("<MODSHAPES><SHAPE index=\"2\" kind=\"4\">0.75</SHAPE></MODSHAPES>"
                    "<MACROMAP/>"));
    {
        const juce::SpinLock::ScopedLockType held(processor->shapeMacroLock);
        // The spin lock is not re-entrant, so the attempt fails even on the thread that holds it.
        // A call that waited for the lock would hang here; instead it returns false and leaves the
        // audio copy as it was.
        EXPECT_FALSE(processor->takeOverShapesAndMacroMap());
        EXPECT_EQ(processor->audioShapes[2].shape, 0);
    }
    // The change stayed pending through the failed attempt and is taken over now, without another
    // read.
    EXPECT_TRUE(processor->takeOverShapesAndMacroMap());
    EXPECT_EQ(processor->audioShapes[2].shape, 4);
    EXPECT_FLOAT_EQ(processor->audioShapes[2].points[0], 0.75f);
    MacroMap empty;
    clearMacroMap(empty);
    EXPECT_TRUE(macroMapsEqual(processor->audioMacroMap, empty));
}

} // namespace
} // namespace voskar::test
