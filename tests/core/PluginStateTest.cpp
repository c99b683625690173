// The state a host keeps for an instance: everything comes back, and nothing a damaged or
// hostile state holds can crash the instance or change what it must not.

#include "core/PatternText.h"
#include "engine/SeedCodes.h"
#include "support/ProcessorFixture.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace voskar::test
{
namespace
{

// A state block as the framework wraps XML text, whatever the text holds.
juce::MemoryBlock wrapped(const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out(block, false);
    // The layout is a marker, a byte count and the UTF-8 text, both numbers in little-endian
    // order. Here the count takes in the closing zero byte. The tests with damaged blocks write
    // the same fields by hand with one of them wrong.
    out.writeInt(0x21324356);
    out.writeInt(static_cast<int>(text.getNumBytesAsUTF8()) + 1);
    out.write(text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    return block;
}

Pattern patternNumber(int n)
{
    // n is both the index of the changed step and part of the length and the seed, so patterns
    // with different n differ. The length of 1 + n keeps the changed step inside the pattern:
    // number 9 has 10 steps, and step 9 holds semitone 9. n must be a valid step index.
    Pattern p;
    p.length = 1 + n;
    p.steps[n].semitone = static_cast<uint8_t>(n % 12);
    p.seed = 1000u + static_cast<uint64_t>(n);
    return p;
}

class PluginState : public ProcessorTest
{
protected:
    // Reads a parameter in its own unit. The id must exist, as the pointer is used unchecked.
    float value(VoskarAudioProcessor& p, const juce::String& id)
    {
        auto* parameter = p.parameters.getParameter(id);
        return parameter->convertFrom0to1(parameter->getValue());
    }

    juce::String stateText(VoskarAudioProcessor& p)
    {
        // A state is built on the message thread, as most hosts would ask for it. Comparing two of
        // these texts is how the tests below detect any change to saved data.
        return onMessageThread([&] { return p.createStateXml()->toString(); });
    }

    void restoreText(VoskarAudioProcessor& p, const juce::String& text)
    {
        // Goes through the block and setStateInformation, the way a host does it, so the checks on
        // the block and on the text both run. The block is a local captured by reference and has
        // to outlive the call, which returns after the work is done.
        const auto block = wrapped(text);
        onMessageThread(
            [&] { p.setStateInformation(block.getData(), static_cast<int>(block.getSize())); });
    }

    // A state body around children of VOSKAR_STATE.
    static juce::String state(const juce::String& children)
    {
        return "<VOSKAR_STATE format=\"1\">" + children + "</VOSKAR_STATE>";
    }

    // Gives each part of the state a value to recognise. The author code and the two snapshot
    // flags are parameters because their unset forms, 0 and false, need a round trip as well.
    void fillEverything(VoskarAudioProcessor& p, uint64_t author, bool snapshotA, bool snapshotB)
    {
        onMessageThread([&] {
            setParameter(p, "snd.flt.cutoff", 2345.0f);
            setParameter(p, "seq.transpose", -3.0f);
            setParameter(p, "main.pbRange", 7.0f);
            setParameter(p, "snd.mod1.t2.amount", 25.0f);
            p.isotopeCode = 0xABCDE12345ull;
            p.isotopeLocked = true;
            p.authorIsotopeCode = author;
            p.patternCC = 33;
            p.mutateNote = 60;
            p.page = 4;
            p.full = true;
            p.presetsBringIsotope = true;
            // DamagedPatternTextsClearSnapshotsAndAreSkippedInTheHistory expects this same number
            // again after an unreadable seed; change both together.
            p.mutateSeed = 0x00FEDCBA98ull;
            p.mutateLocked = true;
            // The pattern is set even when the flag is false, so a snapshot that is not stored
            // must not come back as stored merely because its pattern differs from the default.
            p.mutateSnapshots[0] = {patternNumber(9), snapshotA};
            p.mutateSnapshots[1] = {patternNumber(10), snapshotB};
            // The entries have different indices and seeds, among them a seed of 0, so that
            // swapped or dropped entries show.
            p.mutateHistory = {{patternNumber(1), 15, 0x1111111111ull},
                               {patternNumber(2), 0, 0},
                               {patternNumber(3), 7, 0x3333333333ull}};
            p.midiLearn.assign(7, p.parameterIndexForId("snd.flt.cutoff"));
            p.midiLearn.min[7] = 0.25f;
            p.midiLearn.max[7] = 0.75f;
            p.midiLearn.assign(119, p.parameterIndexForId("seq.transpose"));

            // The bank is changed as a local copy and then published whole, so the audio thread
            // does not see it half edited.
            auto bank = defaultPatternBank();
            bank.patterns[5] = patternNumber(5);
            bank.songLength = 1;
            bank.song[0] = {5, 3, -2};
            p.publishPatternBank(bank);
            p.sharedShapes[1].shape = 6;
            p.sharedShapes[1].points[17] = 0.31416f;
            p.sharedMacroMap.slots[3][7] = {12, -0.5f, 0.25f, 1.0f};
        });
    }
};

TEST_F(PluginState, ARestoredStateReproducesEveryValue)
{
    struct Case
    {
        uint64_t author;
        bool snapshotA, snapshotB;
    };
    // Two rounds are enough for both states of each snapshot and for an author code that is unset
    // and one that is set.
    for (const auto c : {Case{0, true, false}, Case{0x0102030405ull, false, true}})
    {
        fillEverything(*processor, c.author, c.snapshotA, c.snapshotB);
        const auto saved = stateText(*processor);

        auto copy = makeProcessor();
        onMessageThread([&] { copy->restoreState(*juce::parseXML(saved)); });
        // Equal texts cover every value that is written. A value missing from the state would be
        // missing from both texts, so the checks below look at the copy itself.
        EXPECT_EQ(stateText(*copy), saved);

        EXPECT_EQ(copy->authorIsotopeCode.load(), c.author);
        EXPECT_TRUE(copy->isotopeLocked.load());
        EXPECT_EQ(copy->mutateSnapshots[0].stored, c.snapshotA);
        EXPECT_EQ(copy->mutateSnapshots[1].stored, c.snapshotB);
        ASSERT_EQ(copy->mutateHistory.size(), 3u);
        EXPECT_TRUE(samePattern(copy->mutateHistory[2].pattern, patternNumber(3)));
        EXPECT_EQ(copy->mutateHistory[0].patternIndex, 15);
        EXPECT_EQ(copy->midiLearn.parameterIndex[7].load(),
                  copy->parameterIndexForId("snd.flt.cutoff"));
        EXPECT_FLOAT_EQ(copy->midiLearn.max[7].load(), 0.75f);
        EXPECT_TRUE(samePattern(copy->patternBank.liveBank()->patterns[5], patternNumber(5)));
        EXPECT_FLOAT_EQ(value(*copy, "snd.mod1.t2.amount"), 25.0f);
        // A restore also asks for the play position to be reset; this is a request flag that has
        // been raised, not a saved value.
        EXPECT_TRUE(copy->positionResetRequest.load());
        destroyOnMessageThread(copy);
    }
}

// Hosts may restore on a thread of their own while audio runs and the timer collects the banks
// the restores retire. Under the thread sanitizer this shows any race between them.
TEST_F(PluginState, ARestoreOnAHostThreadWhileAudioAndTheTimerRunIsSafe)
{
    fillEverything(*processor, 0x1234567890ull, true, false);
    // The block is made before the threads start, so the host thread works from data that nobody
    // changes.
    const auto saved = wrapped(stateText(*processor));
    prepare(*processor, 48000.0, 256);
    setParameter(*processor, "seq.on", 1.0f);
    // Moves cutoff away from the saved 2345, so that the final check proves a restore took place.
    onMessageThread([&] { setParameter(*processor, "snd.flt.cutoff", 500.0f); });

    std::atomic<bool> stop{false};
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 256);
        while (!stop.load())
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
        }
    });
    // The timer callback is called as fast as the message thread allows, many times more often
    // than in real use, to give a race more chances.
    std::thread ticks([&] {
        while (!stop.load())
            onMessageThread([&] { processor->timerCallback(); });
    });
    // Calls setStateInformation straight from this thread and not through onMessageThread; that is
    // the situation under test.
    std::thread host([&] {
        for (int k = 0; k < 40; ++k)
            processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    });
    // The order matters: the host thread ends by itself after 40 restores, while the other two
    // loop until stop is set. Joining one of them first would wait forever.
    host.join();
    stop = true;
    audio.join();
    ticks.join();

    // The saved values must be in place once the host thread has finished, and the audio rendered
    // during the restores must not have produced a non-finite sample count.
    EXPECT_FLOAT_EQ(value(*processor, "snd.flt.cutoff"), 2345.0f);
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[5].length, patternNumber(5).length);
    EXPECT_EQ(processor->nonFiniteCount.load(), 0);
}

TEST_F(PluginState, TheHostsBlockCarriesTheParametersIntoASecondInstance)
{
    fillEverything(*processor, 0, true, true);
    // A name that the XML has to escape and that is not ASCII.
    const auto name =
        juce::String::fromUTF8("Rock & <Roll> \"'\xD0\x9A\xD0\xB8\xD1\x81\xD0\xBB\xD0\xB0");
    onMessageThread([&] { processor->presetManager->setCurrent(-1, name); });
    juce::MemoryBlock block;
    onMessageThread([&] { processor->getStateInformation(block); });
    // More than the 8 bytes that the marker and the count take up.
    ASSERT_GT(block.getSize(), 8u);

    auto second = makeProcessor();
    onMessageThread(
        [&] { second->setStateInformation(block.getData(), static_cast<int>(block.getSize())); });
    for (auto* parameter : processor->getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        // Compared one by one with the id in the message, so a failure names the parameter; the
        // comparison of the whole texts below would only show that something differs.
        EXPECT_FLOAT_EQ(second->parameters.getParameter(ranged->getParameterID())->getValue(),
                        ranged->getValue())
            << ranged->getParameterID();
    }
    EXPECT_EQ(second->presetManager->getCurrentName(), name);
    EXPECT_EQ(stateText(*second), stateText(*processor));
    destroyOnMessageThread(second);
}

TEST_F(PluginState, DamagedOrHostileBlocksChangeNothing)
{
    // The state has values away from their defaults throughout, so a block that merely resets
    // something is noticed as well.
    fillEverything(*processor, 0x0102030405ull, true, false);
    const auto before = stateText(*processor);

    // 200000 open elements would exhaust the stack of a parser that calls itself for each level,
    // so the depth has to be limited before the text reaches it.
    const auto deep = "<VOSKAR_STATE>" + juce::String::repeatedString("<A>", 200000);
    // Looks self-closing to a reader that ignores quotes; the parser nests every one.
    const auto deepQuoted = "<VOSKAR_STATE>" + juce::String::repeatedString("<A x=\"/>\">", 200000);
    // A much smaller depth, placed inside an element that the state really has, to test the limit
    // itself and not just extreme input.
    const juce::String tooDeepForTheParser =
        state("<MIDILEARN>" + juce::String::repeatedString("<Q>", 300) + "</MIDILEARN>");

    std::vector<std::pair<const char*, juce::MemoryBlock>> cases;
    {
        juce::MemoryBlock garbage(4096);
        // The fixed seed makes the garbage the same on each run, so a failure can be repeated.
        juce::Random random(42);
        random.fillBitsRandomly(garbage.getData(), garbage.getSize());
        cases.emplace_back("garbage", garbage);
    }
    cases.emplace_back("another root", wrapped("<OTHER><VOSKAR_PRESET index=\"-1\"/></OTHER>"));
    cases.emplace_back("cut short", [&] {
        auto full = wrapped(before);
        // Half the bytes are gone but the count still gives the full length, so it must not be
        // used to read beyond the end of the block.
        full.setSize(full.getSize() / 2);
        return full;
    }());
    cases.emplace_back("deeply nested", wrapped(deep));
    cases.emplace_back("deeply nested, quoted", wrapped(deepQuoted));
    cases.emplace_back("too many parents", wrapped(tooDeepForTheParser));
    // The framework's parser never returns from this one.
    cases.emplace_back("instruction before text inside an element",
                       wrapped(state("<?x?>text<SESSION page=\"2\"/>")));
    cases.emplace_back("instruction inside what looks like a tag",
                       wrapped(state("<.+<?x?>text<SESSION page=\"2\"/>")));
    cases.emplace_back("declared entities",
                       wrapped("<!DOCTYPE VOSKAR_STATE [<!ENTITY a \"&a;&a;\">]>"
                               "<VOSKAR_STATE><SESSION page=\"&a;\"/></VOSKAR_STATE>"));
    {
        // Invalid UTF-8 whose last byte promises more bytes.
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeInt(0x21324356);
        // The largest int as length, against 17 bytes of text that also lack the closing zero
        // byte. The reader has to keep to the size of the block.
        out.writeInt(0x7FFFFFFF);
        out.write("<VOSKAR_STATE>\xC3\x28\xF0", 17);
        cases.emplace_back("invalid text", block);
    }
    {
        // Well-formed XML that would change the page, but not valid UTF-8.
        const char text[] = "<VOSKAR_STATE format=\"1\"><SESSION page=\"2\" x=\"\xC3\x28\"/>"
                            "</VOSKAR_STATE>";
        // In the attribute x, 0xC3 announces a second byte that 0x28 cannot be. The page would go
        // from 4 to 2 if the text were accepted.
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeInt(0x21324356);
        out.writeInt(static_cast<int>(sizeof(text)));
        out.write(text, sizeof(text));
        cases.emplace_back("well-formed but invalid text", block);
    }
    {
        // The length field covers only the start of the text: the rest is not part of it.
        const juce::String text = state("<SESSION page=\"2\"/>");
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeInt(0x21324356);
        // 20 bytes end inside the root tag, which is 25 characters long. Reading on to the zero
        // byte would find a complete state and change the page.
        out.writeInt(20);
        out.write(text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
        cases.emplace_back("length shorter than the block", block);
    }
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeInt(0x21324356);
        // A negative count would turn into a huge size if it were converted to an unsigned type.
        out.writeInt(-5);
        out.write("<VOSKAR_STATE/>", 15);
        cases.emplace_back("negative length", block);
    }

    // All blocks go to the same processor without a refill in between, so small changes cannot
    // hide: whatever one block alters also fails the comparisons after it.
    for (const auto& [name, block] : cases)
    {
        // The capture gives block a new name because a lambda in C++17 cannot capture a structured
        // binding directly.
        onMessageThread([&, &block = block] {
            processor->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        });
        EXPECT_EQ(stateText(*processor), before) << name;
    }
    // A null pointer with a size, and valid text with a size of 0: in neither case may the data be
    // read.
    onMessageThread([&] {
        processor->setStateInformation(nullptr, 100);
        processor->setStateInformation(before.toRawUTF8(), 0);
    });
    EXPECT_EQ(stateText(*processor), before);
}

TEST_F(PluginState, NonFiniteParameterValuesRestoreAsDefaults)
{
    auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
    // The texts cover different spellings and a number that is too large: 1e999 overflows to
    // infinity when it is read.
    for (const char* text : {"nan", "inf", "-inf", "1e999", "NaN"})
    {
        // Sets a value other than the default, so that the result cannot be what was there before.
        onMessageThread([&] { setParameter(*processor, "snd.flt.cutoff", 3000.0f); });
        restoreText(*processor, state(juce::String("<VOSKAR_PRESET><PARAM id=\"snd.flt.cutoff\" "
                                                   "value=\"") +
                                      text + "\"/></VOSKAR_PRESET>"));
        EXPECT_TRUE(std::isfinite(cutoff->getValue())) << text;
        EXPECT_FLOAT_EQ(cutoff->getValue(), cutoff->getDefaultValue()) << text;
    }
}

// A host that set a non-finite value (the framework's wrappers store it as given) gets a state
// that writes the default there, so a second instance restores to the same saved state.
TEST_F(PluginState, ANonFiniteValueLeftByTheHostSavesAsItsDefault)
{
    for (const char* id : {"snd.flt.cutoff", "snd.mod1.rate", "snd.fx3.on"})
    {
        auto* parameter = processor->parameters.getParameter(id);
        ASSERT_NE(parameter, nullptr) << id;
        // setValue stores the number directly, with none of the limits that parsing or a range
        // conversion would apply.
        parameter->setValue(std::numeric_limits<float>::quiet_NaN());
    }
    const auto text = stateText(*processor);
    EXPECT_FALSE(text.containsIgnoreCase("nan"));
    auto second = makeProcessor();
    restoreText(*second, text);
    // The second instance saves the same text again, so saving and restoring settles at once and
    // does not drift from one session to the next.
    EXPECT_EQ(stateText(*second), text);
    EXPECT_FLOAT_EQ(second->parameters.getParameter("snd.flt.cutoff")->getValue(),
                    second->parameters.getParameter("snd.flt.cutoff")->getDefaultValue());
    destroyOnMessageThread(second);
}

TEST_F(PluginState, DamagedPatternTextsClearSnapshotsAndAreSkippedInTheHistory)
{
    const auto good = [](int n) { return patternToText(patternNumber(n)); };
    // Each text fails differently: a negative count, one too large for any integer type, 4
    // complete bytes that are no pattern, no text at all, 794 bytes announced with far too few
    // characters, a count beyond int, and 99999 bytes with enough characters to decode but the
    // wrong size.
    const juce::String bad[] = {"-1.AAAA",
                                "99999999999999999999.AAAA",
                                "4.AAAAAA",
                                "",
                                "794." + juce::String::repeatedString("A", 100),
                                "3000000000.AAAA",
                                "99999." + juce::String::repeatedString("A", 133400)};
    for (const auto& text : bad)
    {
        // Refilled for each text, so snapshot A is stored before the restore and has to be cleared
        // by it.
        fillEverything(*processor, 0, true, true);
        juce::String history;
        for (int n = 0; n < 8; ++n)
            history << "<ENTRY index=\"" << n << "\" seed=\""
                    << formatCode(static_cast<uint64_t>(n + 1)) << "\">"
                    << (n % 3 == 1 ? text : good(n)) << "</ENTRY>";
        // Only snapshotA gets the damaged text. B is read independently of it, and the seed is no
        // valid code.
        restoreText(*processor,
                    state("<MUTATE seed=\"bad\" snapshotA=\"" + text + "\" snapshotB=\"" + good(4) +
                          "\"/><MUTATEHISTORY>" + history + "</MUTATEHISTORY>"));
        EXPECT_FALSE(processor->mutateSnapshots[0].stored) << text;
        EXPECT_TRUE(processor->mutateSnapshots[1].stored) << text;
        EXPECT_TRUE(samePattern(processor->mutateSnapshots[1].pattern, patternNumber(4)));
        EXPECT_EQ(processor->mutateSeed, 0x00FEDCBA98ull) << "an unreadable seed is kept";

        // Entries 1, 4 and 7 are damaged; the first six good ones remain, in order.
        const int expected[] = {0, 2, 3, 5, 6};
        // Stops the test on a wrong size, since the loop below indexes the history.
        ASSERT_EQ(processor->mutateHistory.size(), std::size(expected)) << text;
        for (size_t i = 0; i < std::size(expected); ++i)
        {
            EXPECT_EQ(processor->mutateHistory[i].patternIndex, expected[i]);
            EXPECT_TRUE(
                samePattern(processor->mutateHistory[i].pattern, patternNumber(expected[i])));
        }
    }
}

TEST_F(PluginState, TheHistoryKeepsSixEntriesAndClampsTheirFields)
{
    juce::String history;
    // An empty text here means that the index attribute is left out altogether, and the entry then
    // gets index 0. Indices are limited to 0 to 15, so -3 becomes 0 and 99 becomes 15.
    const char* indices[] = {"-3", "99", "", "4", "5", "6", "7", "8"};
    for (int n = 0; n < 8; ++n)
        history << "<ENTRY" << (juce::String(indices[n]).isEmpty() ? "" : " index=\"") << indices[n]
                << (juce::String(indices[n]).isEmpty() ? "" : "\"")
                << (n == 2 ? " seed=\"VK-XX\""
                           : " seed=\"" + formatCode(static_cast<uint64_t>(n + 100)) + "\"")
                << ">  " << patternToText(patternNumber(n)) << "\n</ENTRY>";
    // The blanks and the line break that surround each pattern must not matter.
    restoreText(*processor, state("<MUTATEHISTORY>" + history + "</MUTATEHISTORY>"));

    ASSERT_EQ(processor->mutateHistory.size(), 6u);
    // Entries 6 and 7 of the eight are dropped: the history keeps the first six in the order of
    // the file.
    const int expectedIndex[] = {0, 15, 0, 4, 5, 6};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(processor->mutateHistory[i].patternIndex, expectedIndex[i]) << i;
        // The third entry has an unreadable seed and gets 0, but it stays in the history because
        // its pattern is good.
        EXPECT_EQ(processor->mutateHistory[i].seed, i == 2 ? 0u : i + 100) << i;
        EXPECT_TRUE(
            samePattern(processor->mutateHistory[i].pattern, patternNumber(static_cast<int>(i))));
    }

    // A state without a history empties it.
    restoreText(*processor, state(""));
    EXPECT_TRUE(processor->mutateHistory.empty());
}

TEST_F(PluginState, SessionValuesAreClampedAndAMissingSessionKeepsAllButThePatternController)
{
    struct Case
    {
        const char* session;
        int patternCC, mutateNote, page;
        bool full, bring;
    };
    // The order of the rows matters, as they run on one processor. The fourth has no session
    // element and must keep note 64, page 3 and full from the third, while the pattern controller
    // falls back to -1. An empty session element is different: it sets everything to its default.
    // The first two rows show the limits: controller -1 to 119, note -1 to 127, page 0 to 6.
    const Case cases[] = {
        {R"(<SESSION patternCC="200" mutateNote="-5" page="9" full="1" presetsBringIsotope="true"/>)",
         119, -1, 6, true, true},
        {R"(<SESSION patternCC="-7" mutateNote="300" page="-2" full="no"/>)", -1, 127, 0, false,
         false},
        {R"(<SESSION patternCC="12" mutateNote="64" page="3" full="yes" presetsBringIsotope="0"/>)",
         12, 64, 3, true, false},
        {"", -1, 64, 3, true, false},
        {"<SESSION/>", -1, -1, 0, false, false},
    };
    for (const auto& c : cases)
    {
        restoreText(*processor, state(c.session));
        EXPECT_EQ(processor->patternCC.load(), c.patternCC) << c.session;
        EXPECT_EQ(processor->mutateNote.load(), c.mutateNote) << c.session;
        EXPECT_EQ(processor->page.load(), c.page) << c.session;
        EXPECT_EQ(processor->full.load(), c.full) << c.session;
        EXPECT_EQ(processor->presetsBringIsotope.load(), c.bring) << c.session;
    }
}

TEST_F(PluginState, CharacterCodesThatDoNotParseKeepOrClearAsTheyShould)
{
    struct Case
    {
        const char* character;
        uint64_t code, author;
        bool locked;
    };
    const uint64_t current = 0x0A0B0C0D0Eull, author = 0x0102030405ull;
    // The values differ in what happens when they cannot be read. The isotope code keeps the
    // current one, since an instance needs some code, while the author's code is cleared to 0 and
    // the lock is released. Without a CHARACTER element all three stay untouched.
    const Case cases[] = {
        {R"(<CHARACTER isotope="VK-2222-2223" locked="1" authorIsotope="VK-2222-2224"/>)", 1, 2,
         true},
        {R"(<CHARACTER isotope="rubbish" locked="x" authorIsotope="VK-22"/>)", current, 0, false},
        {R"(<CHARACTER/>)", current, 0, false},
        {"", current, author, true},
    };
    for (const auto& c : cases)
    {
        // Set again for each row, because the row before may have changed any of the three.
        onMessageThread([&] {
            processor->isotopeCode = current;
            processor->authorIsotopeCode = author;
            processor->isotopeLocked = true;
        });
        restoreText(*processor, state(c.character));
        EXPECT_EQ(processor->isotopeCode.load(), c.code) << c.character;
        EXPECT_EQ(processor->authorIsotopeCode.load(), c.author) << c.character;
        EXPECT_EQ(processor->isotopeLocked.load(), c.locked) << c.character;
    }
}

TEST_F(PluginState, MidiLearnEntriesAreCheckedOneByOne)
{
    const int cutoff = processor->parameterIndexForId("snd.flt.cutoff");
    const int reso = processor->parameterIndexForId("snd.flt.reso");
    struct Case
    {
        const char* map;
        // A cc of -1 stands for an entry that has to be refused, leaving the table empty; the
        // other fields are then not compared.
        int cc, parameter;
        float min, max;
    };
    // A bad range does not cost the entry: limits outside 0 to 1 are pulled in, and non-finite
    // ones become the full range. The entry itself is refused if its controller is missing or too
    // high, its id is unknown, or it names bypass or quality.
    const Case cases[] = {
        {R"(<MAP cc="10" id="snd.flt.cutoff" min="0.1" max="0.9"/>)", 10, cutoff, 0.1f, 0.9f},
        {R"(<MAP cc="11" id="snd.flt.reso" min="-2" max="3"/>)", 11, reso, 0.0f, 1.0f},
        {R"(<MAP cc="12" id="snd.flt.reso" min="nan" max="-inf"/>)", 12, reso, 0.0f, 1.0f},
        {R"(<MAP cc="130" id="snd.flt.cutoff"/>)", -1, -1, 0.0f, 0.0f},
        {R"(<MAP cc="13" id="main.bypass"/>)", -1, -1, 0.0f, 0.0f},
        {R"(<MAP cc="14" id="main.quality"/>)", -1, -1, 0.0f, 0.0f},
        {R"(<MAP cc="15" id="no.such"/>)", -1, -1, 0.0f, 0.0f},
        {R"(<MAP id="snd.flt.cutoff"/>)", -1, -1, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // An assignment from before, on a controller that no row uses. If a restore added to the
        // table and did not replace it, controller 50 would turn up in the loop below.
        onMessageThread([&] { processor->midiLearn.assign(50, reso); });
        restoreText(*processor, state(juce::String("<MIDILEARN>") + c.map + "</MIDILEARN>"));
        int assigned = 0;
        for (int cc = 0; cc < MidiLearnTable::numControllers; ++cc)
        {
            const int index = processor->midiLearn.parameterIndex[static_cast<size_t>(cc)];
            if (index < 0)
                continue;
            ++assigned;
            EXPECT_EQ(cc, c.cc) << c.map;
            EXPECT_EQ(index, c.parameter) << c.map;
            EXPECT_FLOAT_EQ(processor->midiLearn.min[static_cast<size_t>(cc)], c.min) << c.map;
            EXPECT_FLOAT_EQ(processor->midiLearn.max[static_cast<size_t>(cc)], c.max) << c.map;
        }
        // The loop checks whatever it finds, so this count is needed to notice that an expected
        // entry is absent.
        EXPECT_EQ(assigned, c.cc >= 0 ? 1 : 0) << c.map;
    }
}

TEST(StandaloneState, TheFirstRestoreKeepsOnlyMidiLearnAndLaterOnesRestoreEverything)
{
    auto source = makeProcessor();
    onMessageThread([&] {
        setParameter(*source, "snd.flt.cutoff", 3333.0f);
        // Bypass is saved as on so that the second restore below can show that the standalone
        // program does not bring it back.
        setParameter(*source, "main.bypass", 1.0f);
        source->page = 5;
        source->midiLearn.assign(20, source->parameterIndexForId("snd.flt.reso"));
    });
    juce::MemoryBlock block;
    onMessageThread([&] { source->getStateInformation(block); });

    // The standalone program restores its last state right after building the processor.
    std::unique_ptr<VoskarAudioProcessor> standalone;
    onMessageThread([&] {
        // A processor picks up this type when it is constructed. It is set back right after, or
        // the next processor built in this test program would take itself for standalone too.
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
        standalone = std::make_unique<VoskarAudioProcessor>(true);
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        // A change made before the first restore. It is expected to be gone afterwards, so the
        // first restore returns to Init and does not simply ignore the data.
        setParameter(*standalone, "seq.transpose", 5.0f);
        standalone->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    });
    letMessageLoopRun(600); // past the parameter tree's recording timer and a timer tick
    const auto cutoff = standalone->parameters.getParameter("snd.flt.cutoff");
    const auto transpose = standalone->parameters.getParameter("seq.transpose");
    EXPECT_FLOAT_EQ(cutoff->getValue(), cutoff->getDefaultValue());
    EXPECT_FLOAT_EQ(transpose->getValue(), transpose->getDefaultValue());
    EXPECT_EQ(standalone->page.load(), 0);
    EXPECT_EQ(standalone->presetManager->getCurrentName(), "Init");
    // The return to Init must not be left as a step that the user could undo.
    EXPECT_FALSE(standalone->undoManager.canUndo());
    EXPECT_EQ(standalone->midiLearn.parameterIndex[20].load(),
              standalone->parameterIndexForId("snd.flt.reso"));

    // The very same block now restores everything, so the difference lies in the count of restores
    // and not in the data.
    onMessageThread([&] {
        standalone->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    });
    EXPECT_FLOAT_EQ(cutoff->convertFrom0to1(cutoff->getValue()), 3333.0f);
    EXPECT_EQ(standalone->page.load(), 5);
    // Off although the block says on: in the standalone program a saved bypass would leave the
    // user with no obvious reason for the effect of it.
    EXPECT_LT(standalone->parameters.getParameter("main.bypass")->getValue(), 0.5f);

    // Damaged data still switches bypass off there.
    onMessageThread([&] {
        setParameter(*standalone, "main.bypass", 1.0f);
        standalone->setStateInformation("rubbish", 7);
    });
    EXPECT_LT(standalone->parameters.getParameter("main.bypass")->getValue(), 0.5f);

    destroyOnMessageThread(standalone);
    destroyOnMessageThread(source);
}

TEST(StandaloneState, AFirstRestoreOfDamagedDataStillStartsFromInit)
{
    auto standalone = onMessageThread([] {
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
        auto p = std::make_unique<VoskarAudioProcessor>(true);
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        // Both are set before the restore: the parameter has to go back to its default, while the
        // MIDI learn entry has to survive.
        setParameter(*p, "snd.flt.cutoff", 3333.0f);
        p->midiLearn.assign(3, p->parameterIndexForId("snd.flt.reso"));
        // Seven bytes are shorter than the header of a state block, so nothing in them can be
        // read.
        p->setStateInformation("rubbish", 7);
        return p;
    });
    auto* cutoff = standalone->parameters.getParameter("snd.flt.cutoff");
    EXPECT_FLOAT_EQ(cutoff->getValue(), cutoff->getDefaultValue());
    // Damaged data uses up the first restore as well, so the next one counts as a later one and
    // restores in full.
    EXPECT_TRUE(standalone->firstRestoreDone.load());
    EXPECT_EQ(standalone->midiLearn.parameterIndex[3].load(),
              standalone->parameterIndexForId("snd.flt.reso"))
        << "the first restore does not clear MIDI learn";
    destroyOnMessageThread(standalone);
}

} // namespace
} // namespace voskar::test
