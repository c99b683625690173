// Loading presets, the dirty flag, A/B compare and the manager's part of the saved state, on
// a real processor's parameters.

#include "presets/PresetValueXml.h"
#include "support/ProcessorFixture.h"

#include <cmath>

namespace voskar::test
{
namespace
{

// Drives the PresetManager on a real processor's parameters and checks what loads, restores and
// A/B switches do to the values, the current index and name, the dirty flag and the undo history.
// The fixture helpers read and write in the parameters' own units. Tests call setCurrent to start
// from a known name with the dirty flag cleared, then turn a knob with set(), which counts as the
// user's change. Some run the message loop for 600 ms before looking at the undo history, because
// the parameter tree records changes on a timer. State travels as XML, written by createStateXml
// and read by restoreState.
class PresetManagerTest : public ProcessorTest
{
protected:
    PresetManager& manager() { return *processor->presetManager; }

    // A parameter stores its value normalised to 0..1, so it is converted before it is compared.
    // The id must exist, since getParameter returns null for an unknown one.
    float value(const juce::String& id)
    {
        auto* parameter = processor->parameters.getParameter(id);
        return parameter->convertFrom0to1(parameter->getValue());
    }

    float defaultOf(const juce::String& id)
    {
        auto* parameter = processor->parameters.getParameter(id);
        return parameter->convertFrom0to1(parameter->getDefaultValue());
    }

    // Goes through the parameter as a knob would, so for a sound parameter the manager is expected
    // to notice it and turn dirty.
    void set(const juce::String& id, float v)
    {
        onMessageThread([&] { setParameter(*processor, id, v); });
    }

    // The text must be well-formed XML: parseXML returns null otherwise, and the result is
    // dereferenced.
    bool restore(const juce::String& text)
    {
        const auto xml = juce::parseXML(text);
        return onMessageThread([&] { return manager().restoreState(*xml); });
    }
};

TEST_F(PresetManagerTest, AFreshManagerIsCleanOnInitWithEmptyCompareSides)
{
    EXPECT_EQ(manager().getCurrentIndex(), 0);
    EXPECT_EQ(manager().getCurrentName(), "Init");
    EXPECT_FALSE(manager().isDirty());
    EXPECT_EQ(manager().getPresets().at(0).name, "Init");

    const auto state = onMessageThread([&] { return manager().createStateXml(); });
    EXPECT_EQ(state->getStringAttribute("preset"), "Init");
    EXPECT_EQ(state->getStringAttribute("index"), "0");
    EXPECT_EQ(state->getStringAttribute("dirty"), "0");
    EXPECT_EQ(state->getStringAttribute("compareSide"), "0");
    int compares = 0;
    for (const auto* compare : state->getChildWithTagNameIterator("COMPARE"))
    {
        // The fallback of -1 makes a missing side attribute fail, and the counter asks for side 0
        // first, then side 1.
        EXPECT_EQ(compare->getIntAttribute("side", -1), compares++);
        // No children means that nothing has been stored on that side yet.
        EXPECT_EQ(compare->getNumChildElements(), 0);
    }
    EXPECT_EQ(compares, 2);
}

// The expectation comes from isPresetParameterId, so the flag and that function have to agree on
// each listed id.
TEST_F(PresetManagerTest, OnlySoundParametersMakeTheSoundDirty)
{
    const std::pair<const char*, float> cases[] = {
        {"snd.flt.cutoff", 1500.0f}, {"seq.transpose", 4.0f},     {"arp.order", 2.0f},
        {"chr.age", 50.0f},          {"main.masterTune", 441.0f}, {"main.midiChannel", 3.0f},
    };
    for (const auto& [id, v] : cases)
    {
        // Clears the mark the previous row may have left; without this, one dirty row would spoil
        // the clean ones after it.
        onMessageThread([&] { manager().setCurrent(0, "Init"); });
        set(id, v);
        EXPECT_EQ(manager().isDirty(), isPresetParameterId(id)) << id;
    }
}

TEST_F(PresetManagerTest, LoadingResetsTheSoundInOneUndoStep)
{
    set("snd.flt.cutoff", 3000.0f);
    set("seq.transpose", -7.0f);
    set("main.masterTune", 445.0f);
    // A knob turned just before the load stays an undo step of its own.
    onMessageThread([&] {
        // Opens a transaction for the resonance change, so that undoing the load cannot take this
        // change back as well.
        processor->undoManager.beginNewTransaction("Knob");
        setParameter(*processor, "snd.flt.reso", 90.0f);
    });

    ASSERT_TRUE(onMessageThread([&] { return manager().loadPreset(0); }));
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), defaultOf("snd.flt.cutoff"));
    EXPECT_FLOAT_EQ(value("seq.transpose"), defaultOf("seq.transpose"));
    EXPECT_FLOAT_EQ(value("snd.flt.reso"), defaultOf("snd.flt.reso"));
    // Loading a preset leaves the main. parameters where the user put them.
    EXPECT_FLOAT_EQ(value("main.masterTune"), 445.0f);
    EXPECT_FALSE(manager().isDirty());
    EXPECT_EQ(processor->undoManager.getUndoDescription(), "Load Preset");

    // A single undo has to bring back all three values. Resonance returns to 90 and not to its
    // earlier value, which shows that the knob's own step was left alone.
    onMessageThread([&] { processor->undoManager.undo(); });
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 3000.0f);
    EXPECT_FLOAT_EQ(value("seq.transpose"), -7.0f);
    EXPECT_FLOAT_EQ(value("snd.flt.reso"), 90.0f);
}

// Each row loads one preset, may turn a knob, loads another, then undoes and redoes that second
// load. Index, name and modified mark must move along with the values.
TEST_F(PresetManagerTest, AnUndoneLoadShowsThePresetShownBeforeWithItsModifiedMark)
{
    struct Case
    {
        int from;
        bool modified; // a knob turned after the first load
        int to;
    };
    const Case cases[] = {{3, false, 0}, {3, true, 0}, {2, true, 5}, {-1, true, 1}};
    for (const auto& c : cases)
    {
        onMessageThread([&] {
            if (c.from >= 0)
                manager().loadPreset(c.from);
            else
                manager().setCurrent(-1, "Init"); // a sound of no preset
            if (c.modified)
            {
                // Keeps the knob turn out of the transaction that the next load is undone with.
                processor->undoManager.beginNewTransaction("Knob");
                setParameter(*processor, "snd.flt.cutoff", 2345.0f);
            }
            // copyState first flushes waiting parameter values into the tree, so the knob turn is
            // recorded now and not later within the load's step.
            processor->parameters.copyState();
        });
        const auto name = manager().getCurrentName();
        const float cutoff = value("snd.flt.cutoff");
        const auto where = juce::String(c.from) + (c.modified ? " modified" : "") + " to " +
                           juce::String(c.to);

        ASSERT_TRUE(onMessageThread([&] { return manager().loadPreset(c.to); }));
        onMessageThread([&] { processor->undoManager.undo(); });
        letMessageLoopRun(600); // past the parameter tree's own recording timer
        EXPECT_EQ(manager().getCurrentIndex(), c.from) << where;
        EXPECT_EQ(manager().getCurrentName(), name) << where;
        // The mark returns as it was before the load: set for a sound that had been changed, clear
        // for one that had not.
        EXPECT_EQ(manager().isDirty(), c.modified) << where;
        EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), cutoff) << where;

        onMessageThread([&] { processor->undoManager.redo(); });
        letMessageLoopRun(600);
        EXPECT_EQ(manager().getCurrentIndex(), c.to) << where;
        EXPECT_EQ(manager().getCurrentName(), manager().getPresetName(c.to)) << where;
        EXPECT_FALSE(manager().isDirty()) << where << ": the values are the preset's again";
    }
}

TEST_F(PresetManagerTest, ALoadThatChangesNothingRecordsNothing)
{
    // Brings the sound to Init, and the wait after it lets the tree finish recording. The second
    // load then finds each value already in place, on an empty history.
    onMessageThread([&] { manager().loadPreset(0); });
    letMessageLoopRun(600);
    onMessageThread([&] {
        processor->undoManager.clearUndoHistory();
        manager().loadPreset(0);
    });
    letMessageLoopRun(600); // past the parameter tree's own recording timer
    EXPECT_FALSE(processor->undoManager.canUndo());
}

// Tries the nearest index on either side of the list, -1 and the size itself.
TEST_F(PresetManagerTest, AnIndexOutsideTheListLoadsNothing)
{
    set("snd.flt.cutoff", 3000.0f);
    int hooks = 0;
    onMessageThread([&] {
        manager().beforeLoad = [&] { ++hooks; };
        processor->undoManager.beginNewTransaction("Before");
    });
    for (const int index : {-1, static_cast<int>(manager().getPresets().size())})
        EXPECT_FALSE(onMessageThread([&] { return manager().loadPreset(index); })) << index;
    // The index is checked before beforeLoad runs, so a refused load gives the hook's owner
    // nothing to react to.
    EXPECT_EQ(hooks, 0);
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 3000.0f);
    // The mark from the cutoff change above survives the refused loads.
    EXPECT_TRUE(manager().isDirty());
}

TEST_F(PresetManagerTest, AppliedValuesAreClampedSnappedAndOnlyTheFirstCounts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Mixes values out of range, a fraction for a stepped parameter, a repeated id, a NaN, main.
    // ids and an unknown id, which has to be passed over without harm to the rest.
    const ParameterValues list = {
        {"snd.flt.cutoff", 99999.0f}, {"snd.flt.reso", -50.0f},    {"seq.transpose", 3.4f},
        {"seq.transpose", 9.0f},      {"snd.env.decay", nan},      {"main.masterTune", 432.0f},
        {"main.bypass", 1.0f},        {"no.such.parameter", 1.0f},
    };
    set("snd.env.decay", 1000.0f);
    set("snd.drv.drive", 80.0f);

    struct Case
    {
        bool includeMain;
        float masterTune;
    };
    // The same list is applied twice; includeMain decides whether master tune stays at 441 or
    // takes the listed 432.
    for (const auto c : {Case{false, 441.0f}, Case{true, 432.0f}})
    {
        set("main.masterTune", 441.0f);
        onMessageThread([&] { manager().applyValues(list, c.includeMain); });
        EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 12000.0f);
        EXPECT_FLOAT_EQ(value("snd.flt.reso"), 0.0f);
        // 3.4 snaps to 3, and the later 9 for the same id is ignored.
        EXPECT_FLOAT_EQ(value("seq.transpose"), 3.0f);
        // A NaN counts as no value, so decay falls back to its default and does not stay at the
        // 1000 set above.
        EXPECT_FLOAT_EQ(value("snd.env.decay"), defaultOf("snd.env.decay"));
        // Drive is not in the list at all, and what the list leaves out goes to its default.
        EXPECT_FLOAT_EQ(value("snd.drv.drive"), defaultOf("snd.drv.drive"));
        EXPECT_FLOAT_EQ(value("main.masterTune"), c.masterTune);
        // Bypass stays off in both rounds, although the list asks for 1 and the second round
        // includes the main. parameters.
        EXPECT_FLOAT_EQ(value("main.bypass"), 0.0f);
    }
    // Values set by the manager itself are not the user's changes.
    onMessageThread([&] { manager().setCurrent(0, "Init"); });
    onMessageThread([&] { manager().applyValues({{"snd.flt.cutoff", 500.0f}}, false); });
    EXPECT_FALSE(manager().isDirty());
}

TEST_F(PresetManagerTest, CompareSwitchesBetweenTwoSounds)
{
    set("snd.flt.cutoff", 2000.0f);
    onMessageThread([&] { manager().setCurrent(0, "Init"); });

    onMessageThread([&] { manager().toggleCompare(); }); // A stored, B a copy of it
    EXPECT_EQ(manager().getCompareSide(), 1);
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 2000.0f);
    EXPECT_FALSE(manager().isDirty());

    set("snd.flt.cutoff", 5000.0f); // B changes
    EXPECT_TRUE(manager().isDirty());
    // Clears the mark that the change to B has just set, so B is clean when the next switch leaves
    // it.
    onMessageThread([&] { manager().setCurrent(0, "Init"); });

    onMessageThread([&] { manager().toggleCompare(); });
    EXPECT_EQ(manager().getCompareSide(), 0);
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 2000.0f);
    EXPECT_FALSE(manager().isDirty());
    EXPECT_EQ(processor->undoManager.getUndoDescription(), "Compare");

    onMessageThread([&] { manager().toggleCompare(); });
    // Leaving B stored its changed cutoff, so coming back gives 5000 and not the 2000 it began
    // with.
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 5000.0f);

    // The heard sound copied to the other side comes back from there.
    onMessageThread([&] { manager().copyToOtherSide(); });
    set("snd.flt.cutoff", 700.0f);
    onMessageThread([&] { manager().toggleCompare(); });
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 5000.0f);
}

TEST_F(PresetManagerTest, RestoringReadsEveryAttributeDefensively)
{
    const auto before = manager().getPresets().size();
    struct Case
    {
        const char* element;
        int side, index;
        const char* name;
        bool bypass, dirty;
    };
    // compareSide is clamped to 0 or 1, with text read as 0. An index is kept just when the preset
    // there has the saved name: index 0 with "Other" gives -1, as do 12 and -4, which do not fit
    // the name. A missing name means "Init", a nonzero dirty means true, and the first of two
    // bypass values counts.
    const Case cases[] = {
        {R"(<VOSKAR_PRESET compareSide="7" index="0" preset="Init" dirty="1"/>)", 1, 0, "Init",
         false, true},
        {R"(<VOSKAR_PRESET compareSide="-3" index="0" preset="Other"/>)", 0, -1, "Other", false,
         false},
        {R"(<VOSKAR_PRESET index="0"><PARAM id="main.bypass" value="0.7"/></VOSKAR_PRESET>)", 0, 0,
         "Init", true, false},
        {R"(<VOSKAR_PRESET compareSide="x" index="12" preset="Init"/>)", 0, -1, "Init", false,
         false},
        {R"(<VOSKAR_PRESET index="-4" dirty="5"><PARAM id="main.bypass" value="0.7"/>)"
         R"(<PARAM id="main.bypass" value="0.2"/></VOSKAR_PRESET>)",
         0, -1, "Init", false, true},
    };
    for (const auto& c : cases)
    {
        set("main.bypass", 1.0f - static_cast<float>(c.bypass));
        ASSERT_TRUE(restore(c.element)) << c.element;
        EXPECT_EQ(manager().getCompareSide(), c.side) << c.element;
        EXPECT_EQ(manager().getCurrentIndex(), c.index) << c.element;
        EXPECT_EQ(manager().getCurrentName(), c.name) << c.element;
        // Bypass was set to the opposite of the expected result before the restore, so a restore
        // that left it alone would fail here.
        EXPECT_EQ(value("main.bypass") > 0.5f, c.bypass) << c.element;
        EXPECT_EQ(manager().isDirty(), c.dirty) << c.element;
    }
    EXPECT_EQ(manager().getPresets().size(), before);

    // Another root element is refused before its name attribute can take effect.
    EXPECT_FALSE(restore(R"(<VOSKAR_STATE index="0" preset="Changed"/>)"));
    EXPECT_EQ(manager().getCurrentName(), "Init");
}

// Unlike loading a preset, restoring a state covers the main. parameters too, so master tune goes
// from 445 back to its default.
TEST_F(PresetManagerTest, ARestoredListSetsWhatItNamesAndDefaultsTheRest)
{
    set("main.masterTune", 445.0f);
    set("snd.drv.drive", 80.0f);
    ASSERT_TRUE(restore(R"(<VOSKAR_PRESET>
        <PARAM id="snd.flt.cutoff" value="1234.5"/>
        <PARAM id="snd.flt.reso" value="nan"/>
        <PARAM id="snd.env.decay" value="inf"/>
        <PARAM value="3"/>
        <PARAM id="seq.transpose"/>
        <COMPARE><PARAM id="snd.flt.cutoff" value="300"/></COMPARE>
        <COMPARE side="1"><PARAM id="snd.flt.cutoff" value="nan"/></COMPARE>
    </VOSKAR_PRESET>)"));
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 1234.5f);
    for (const char* id :
         {"snd.flt.reso", "snd.env.decay", "seq.transpose", "main.masterTune", "snd.drv.drive"})
        EXPECT_FLOAT_EQ(value(id), defaultOf(id)) << id;

    // Side A holds the one finite value; side B is empty and becomes a copy when entered.
    onMessageThread([&] { manager().toggleCompare(); });
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 1234.5f);
    onMessageThread([&] { manager().toggleCompare(); });
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 1234.5f);
    // Starting on side B, the switch goes to A without having stored over it, so this time the 300
    // is heard.
    onMessageThread([&] {
        manager().restoreState(*juce::parseXML(R"(<VOSKAR_PRESET compareSide="1">
            <COMPARE side="0"><PARAM id="snd.flt.cutoff" value="300"/></COMPARE>
        </VOSKAR_PRESET>)"));
        manager().toggleCompare();
    });
    EXPECT_FLOAT_EQ(value("snd.flt.cutoff"), 300.0f);
}

// PARAM, META and COMPARE are the manager's own elements and are not handed to the hook. EXTRA is
// the first foreign child, and SECOND after it is dropped.
TEST_F(PresetManagerTest, OnlyTheFirstExtraChildIsApplied)
{
    std::vector<juce::String> applied;
    onMessageThread([&] {
        manager().applyExtraState = [&](const juce::XmlElement* extra) {
            applied.push_back(extra->getTagName());
        };
    });
    ASSERT_TRUE(restore(R"(<VOSKAR_PRESET><PARAM id="x" value="1"/><META/><COMPARE/>)"
                        R"(<EXTRA/><SECOND/></VOSKAR_PRESET>)"));
    EXPECT_EQ(applied, std::vector<juce::String>{"EXTRA"});
}

TEST_F(PresetManagerTest, TheStateElementCarriesTheManagerIntoAnotherInstance)
{
    set("snd.flt.cutoff", 2500.0f);
    // Stores 2500 on side A and moves to B, where the cutoff then becomes 640. The state has to
    // carry both sounds.
    onMessageThread([&] { manager().toggleCompare(); });
    set("snd.flt.cutoff", 640.0f);
    set("main.pbRange", 7.0f);
    const auto state = onMessageThread([&] { return manager().createStateXml(); });

    auto other = makeProcessor();
    ASSERT_TRUE(onMessageThread([&] { return other->presetManager->restoreState(*state); }));
    for (auto* parameter : processor->getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        const auto* copy = other->parameters.getParameter(ranged->getParameterID());
        // Compares normalised values with a small tolerance, since they have passed through text.
        EXPECT_NEAR(copy->getValue(), ranged->getValue(), 1e-6) << ranged->getParameterID();
    }
    EXPECT_EQ(other->presetManager->getCompareSide(), 1);
    EXPECT_TRUE(other->presetManager->isDirty());
    EXPECT_EQ(other->presetManager->getCurrentName(), "Init");
    // Side A of the other instance can have its 2500 from the restored state alone, so this proves
    // that the stored side was carried over.
    onMessageThread([&] { other->presetManager->toggleCompare(); });
    EXPECT_FLOAT_EQ(
        other->parameters.getParameter("snd.flt.cutoff")
            ->convertFrom0to1(other->parameters.getParameter("snd.flt.cutoff")->getValue()),
        2500.0f);
    destroyOnMessageThread(other);
}

// Uses a plain TEST because formatting a number needs no processor.
TEST(PresetValueText, FourDecimalsAtMostSixDigits)
{
    // Whichever limit is reached first decides: 0.12345 is cut by the four decimals, 1234.5678 by
    // the six digits, giving 1234.57. Trailing zeros are dropped, and a negative value that rounds
    // to zero loses its sign, so -0.00004 gives "0".
    const std::pair<float, const char*> cases[] = {
        {0.12345f, "0.1235"}, {1234.5678f, "1234.57"}, {440.0f, "440"},
        {-6.88f, "-6.88"},    {0.00004f, "0"},         {0.00006f, "0.0001"},
        {-0.00004f, "0"},     {12000.0f, "12000"},     {0.5f, "0.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatPresetValue(value), text) << value;
}

} // namespace
} // namespace voskar::test
