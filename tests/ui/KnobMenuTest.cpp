// The editor's part of the knob menu on a real processor: the entries as a model, MIDI learn
// armed, cancelled and forgotten through the learn table with the badges following, a learnt
// controller moving its knob, quick modulation as named undo steps, and snapshots of the open
// menu in both skins and languages (tests/snapshots/ui).

#include "engine/ModTargets.h"
#include "ui/editor/KnobMenuModel.h"
#include "ui/editor/KnobModulation.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace voskar
{
namespace
{

using test::onMessageThread;
using test::useLanguageAndSkin;
using Editor = VoskarAudioProcessorEditor;
using Entry = KnobMenuEntry;

// One line per entry: "-" a separator, "text" an item ("[x]" ticked), "text>" a sub-menu
// followed by its items indented.
juce::StringArray describe(const std::vector<Entry>& entries, const juce::String& indent = {})
{
    juce::StringArray lines;
    for (const auto& e : entries)
    {
        // A separator's other fields are ignored, and a tick on an entry with a sub-menu isn't
        // shown. A depth menu ticked at 25 becomes "MOD 1 depth>" followed by lines such as "  25
        // % [x]".
        if (e.separator)
            lines.add(indent + "-");
        else if (!e.subMenu.empty())
        {
            lines.add(indent + e.text + ">");
            lines.addArray(describe(e.subMenu, indent + "  "));
        }
        else
            lines.add(indent + e.text + (e.ticked ? " [x]" : ""));
    }
    return lines;
}

void collectIds(const std::vector<Entry>& entries, std::vector<int>& ids)
{
    for (const auto& e : entries)
    {
        // Separators and sub-menu headings can't be chosen, so their ids are left out. The
        // recursion below runs for every entry, and ends at once where the sub-menu is empty.
        if (!e.separator && e.subMenu.empty())
            ids.push_back(e.id);
        collectIds(e.subMenu, ids);
    }
}

TEST(KnobMenuModel, EntriesFollowTheLearnAndModulationState)
{
    // Builds the lines describe() should give for one modulator's depth sub-menu. A ticked value
    // that is not among the eight choices, such as 0, ticks none.
    const auto depthMenu = [](int n, int ticked) {
        juce::StringArray lines{"MOD " + juce::String(n) + " depth>"};
        for (const int d : {100, 50, 25, 10, -10, -25, -50, -100})
            lines.add("  " + juce::String(d) + " %" + (d == ticked ? " [x]" : ""));
        return lines;
    };
    // Flattens the parts into one string, so a case is a single comparison and a failure prints
    // the whole menu.
    const auto join = [](std::initializer_list<juce::StringArray> parts) {
        juce::StringArray all;
        for (const auto& part : parts)
            all.addArray(part);
        return all.joinIntoString("|");
    };
    struct Case
    {
        const char* name;
        KnobMenuFacts facts;
        juce::String expected;
    };
    // The facts are, in order: the knob's parameter index, whether it can be learnt, the armed
    // parameter, the learnt controller, the modulation target and the three modulators' depths.
    // For the indices and the controller -1 means none, so controller 0 is a real one; for the
    // target 0 means none. In "modulated by 1 and 3" the armed index equals the knob's own 5,
    // which turns Learn into Cancel, and a depth of 25.3 ticks 25.
    const Case cases[] = {
        {"no parameter", {-1, true, -1, -1, 13, {}}, ""},
        {"not learnable", {5, false, -1, -1, 13, {}}, ""},
        {"plain, no target", {5, true, -1, -1, 0, {}}, "-|MIDI Learn: move a controller"},
        {"another knob armed", {5, true, 9, -1, 0, {}}, "-|MIDI Learn: move a controller"},
        {"armed", {5, true, 5, -1, 0, {}}, "-|Cancel MIDI Learn"},
        {"learnt", {5, true, -1, 7, 0, {}}, "-|MIDI Learn: move a controller|Forget MIDI CC 7"},
        {"target, unmodulated",
         {5, true, -1, -1, 13, {}},
         "-|MIDI Learn: move a controller|-|Modulate with MOD 1|Modulate with MOD 2|"
         "Modulate with MOD 3"},
        {"modulated by 1 and 3",
         {5, true, 5, 0, 13, {25.3f, 0.0f, -50.0f}},
         join({{"-", "Cancel MIDI Learn", "Forget MIDI CC 0", "-"},
               depthMenu(1, 25),
               {"Modulate with MOD 2"},
               depthMenu(3, -50),
               {"Remove modulation"}})},
        {"a depth between the choices ticks none",
         {5, true, -1, -1, 1, {0.0f, 33.0f, 0.0f}},
         join({{"-", "MIDI Learn: move a controller", "-", "Modulate with MOD 1"},
               depthMenu(2, 0),
               {"Modulate with MOD 3", "Remove modulation"}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(knobMenuEntries(c.facts)).joinIntoString("|"), c.expected) << c.name;

    // Every item has its own result id, apart from the knob's own 1 and 2.
    std::vector<int> ids;
    // With a controller learnt and all three modulators in use, three depth sub-menus of eight
    // items stand beside Learn, Forget and Remove, which makes 27 ids to tell apart.
    collectIds(knobMenuEntries({5, true, -1, 3, 13, {50.0f, 25.0f, 10.0f}}), ids);
    const std::set<int> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size());
    // 0 is excluded as well, because a popup menu reports it when it is dismissed without a
    // choice.
    EXPECT_EQ(unique.count(0) + unique.count(Knob::resetItem) + unique.count(Knob::enterValueItem),
              0u);
}

// Every route parameter's normalised value, to compare whole modulation states.
std::vector<float> routeValues(juce::AudioProcessorValueTreeState& tree)
{
    // Goes by modulator, then route, with the target before the amount. The order is fixed, so two
    // results can be compared with == and a difference in a single route shows.
    std::vector<float> values;
    for (int s = 0; s < numModulators; ++s)
        for (int r = 0; r < numModRoutes; ++r)
            for (const bool amount : {false, true})
                values.push_back(tree.getParameter(modRouteParamId(s, r, amount))->getValue());
    return values;
}

// Puts a real editor on a prepared processor and works the knob menus through their item actions,
// with no mouse involved. Tests call the editor's and the processor's timer callbacks by hand
// instead of waiting for the timers.
class KnobMenu : public test::ProcessorTest
{
protected:
    void SetUp() override
    {
        test::ProcessorTest::SetUp();
        // The block size of 256 matches the buffer that controller() hands to the processor.
        test::prepare(*processor, 48000.0, 256);
        onMessageThread([this] {
            // The language comes before the editor, since the tests look entries up by their
            // English texts.
            useLanguageAndSkin("en", 0);
            processor->parameters.copyState(); // the constructor's announcements
            processor->undoManager.clearUndoHistory();
            editor = std::make_unique<Editor>(*processor);
        });
    }
    void TearDown() override
    {
        onMessageThread([this] {
            // The editor refers to the processor, so it goes before the base class tears the
            // fixture down. Tests that have already closed it leave a null pointer here, which
            // reset() accepts.
            editor.reset();
            useLanguageAndSkin("en", 0);
        });
        test::ProcessorTest::TearDown();
    }

    // The id must belong to a knob in the editor, as the pointer is dereferenced unchecked. Look
    // the control up again after a tick that rebuilds the editor instead of keeping the reference.
    RotaryControl& control(const char* id) { return *editor->findKnob(id); }
    int index(const char* id) const { return processor->parameterIndexForId(id); }
    juce::UndoManager& undo() { return processor->undoManager; }
    // Newest step first, which is why the tests read the latest name at index 0.
    juce::StringArray undoNames() { return undo().getUndoDescriptions(); }

    // The item of this knob's menu with this text, searched in sub-menus too.
    static juce::PopupMenu::Item find(const juce::PopupMenu& menu, const juce::String& text)
    {
        // The first match wins: with several modulators on one knob, "50 %" stands in more than
        // one depth sub-menu, and the one nearest the top is returned.
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == text)
                return it.getItem();
        // With no match the caller gets a default item, whose action is null; choose() reports
        // that as false.
        return juce::PopupMenu::Item();
    }
    juce::StringArray texts(const char* id)
    {
        juce::StringArray all;
        // The menu is built anew on each call, so the texts reflect the learn and modulation state
        // of that moment. Sub-menu items are listed too, separators are not.
        const auto menu = control(id).getKnob().buildContextMenu();
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (!it.getItem().isSeparator)
                all.add(it.getItem().text);
        return all;
    }
    // Chooses the item as the menu does once it has closed: its action.
    bool choose(const char* id, const juce::String& text)
    {
        // Built afresh as well, so an entry that the current state doesn't offer can't be chosen
        // by mistake.
        const auto item = find(control(id).getKnob().buildContextMenu(), text);
        if (item.action == nullptr)
            return false;
        item.action();
        return true;
    }

    // One block with this controller in it, on this thread as a host's audio thread runs it.
    void controller(int number, int value)
    {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        // The event sits at sample 3, inside the block of 256. The table and the value change
        // during processBlock, while the knob hears of it only from the processor's timer
        // callback.
        midi.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 3);
        processor->processBlock(buffer, midi);
    }

    void setRoute(int slot, int route, float target, float amount)
    {
        // Target and amount are in the parameters' own units: 13 and 50 mean target 13 at 50 %.
        test::setParameter(*processor, modRouteParamId(slot, route, false), target);
        test::setParameter(*processor, modRouteParamId(slot, route, true), amount);
    }
    float real(const juce::String& id)
    {
        auto* p = processor->parameters.getParameter(id);
        // getValue() is normalised, so it is converted back to compare with the numbers given to
        // setRoute().
        return p->convertFrom0to1(p->getValue());
    }

    // Created and destroyed on the message thread only; null once a test has closed the editor.
    std::unique_ptr<Editor> editor;
};

TEST_F(KnobMenu, LearnIsArmedCancelledAndForgottenThroughTheTableWithItsBadge)
{
    const int cutoff = index("snd.flt.cutoff");
    onMessageThread([&] {
        // Badges are brought up to date by this tick, so one follows each change to the learn
        // table before a badge is read.
        editor->timerCallback();
        EXPECT_EQ(control("snd.flt.cutoff").learnBadge, "");

        ASSERT_TRUE(choose("snd.flt.cutoff", "MIDI Learn: move a controller"));
        // The table keeps the index of the armed parameter, and -1 when none is waiting.
        EXPECT_EQ(processor->midiLearn.armedParameter.load(), cutoff);
        editor->timerCallback();
        EXPECT_EQ(control("snd.flt.cutoff").learnBadge, "LEARN");
        EXPECT_EQ(control("snd.flt.reso").learnBadge, "");

        ASSERT_TRUE(choose("snd.flt.cutoff", "Cancel MIDI Learn"));
        EXPECT_EQ(processor->midiLearn.armedParameter.load(), -1);
        editor->timerCallback();
        EXPECT_EQ(control("snd.flt.cutoff").learnBadge, "");
        EXPECT_TRUE(texts("snd.flt.cutoff").contains("MIDI Learn: move a controller"));

        // Armed again and left so, for the controller blocks after this lambda to complete.
        ASSERT_TRUE(choose("snd.flt.cutoff", "MIDI Learn: move a controller"));
    });

    // The host plays the controller: the learn completes on the audio thread.
    controller(20, 0);
    controller(20, 100);
    // The last value sent is 100 out of 127, about 0.787 of the knob's travel.
    const float expected = 100.0f / 127.0f;
    onMessageThread([&] {
        editor->timerCallback();
        EXPECT_EQ(control("snd.flt.cutoff").learnBadge, "CC 20") << "within one tick";
        EXPECT_EQ(processor->midiLearn.parameterIndex[20].load(), cutoff);
        processor->timerCallback(); // tells the parameter's listeners, the knob among them
        auto& knob = control("snd.flt.cutoff").getKnob();
        // Compared as a proportion of the travel, so the check doesn't depend on the range or
        // curve of the cutoff's values.
        EXPECT_NEAR(knob.valueToProportionOfLength(knob.getValue()), expected, 1.0e-3);
        EXPECT_TRUE(texts("snd.flt.cutoff").contains("Forget MIDI CC 20"));

        ASSERT_TRUE(choose("snd.flt.cutoff", "Forget MIDI CC 20"));
        EXPECT_EQ(processor->midiLearn.parameterIndex[20].load(), -1);
        editor->timerCallback();
        EXPECT_EQ(control("snd.flt.cutoff").learnBadge, "");
        // Joined first, because StringArray::contains matches whole entries only and would miss
        // "Forget MIDI CC 20".
        EXPECT_FALSE(texts("snd.flt.cutoff").joinIntoString("|").contains("Forget"));
    });
    // 10 / 127 is about 0.079, far enough from 0.787 that a controller still at work would show.
    controller(20, 10);
    onMessageThread([&] { processor->timerCallback(); });
    EXPECT_NEAR(processor->parameters.getParameter("snd.flt.cutoff")->getValue(), expected, 1.0e-3f)
        << "a forgotten controller moves nothing";

    // A controller learnt for another knob leaves the first one's badge.
    onMessageThread([&] { processor->midiLearn.assign(21, cutoff); });
    // A controller has one entry in the table, so learning 21 for the resonance overwrites the
    // cutoff's assignment and takes its badge away.
    onMessageThread([&] { ASSERT_TRUE(choose("snd.flt.reso", "MIDI Learn: move a controller")); });
    controller(21, 5);
    onMessageThread([&] {
        editor->timerCallback();
        EXPECT_EQ(control("snd.flt.cutoff").learnBadge, "");
        EXPECT_EQ(control("snd.flt.reso").learnBadge, "CC 21");
    });
    // The controllers' own value changes reach the undo history as unnamed steps whenever the
    // parameter tree's timer happens to run; learning itself must add no step of its own.
    auto named = undoNames();
    // Dropping the empty names leaves steps such as "Modulate", and learning must not have
    // produced one.
    named.removeEmptyStrings();
    EXPECT_TRUE(named.isEmpty()) << "learning is no undo step: " << named.joinIntoString("|");
}

TEST_F(KnobMenu, TwoControllersOfOneParameterAreForgottenTogether)
{
    const int reso = index("snd.flt.reso");
    onMessageThread([&] {
        // A restored state can leave two; learning itself never does.
        processor->midiLearn.parameterIndex[40] = reso;
        processor->midiLearn.parameterIndex[12] = reso;
        // The entries above were written straight into the table, so the change has to be counted
        // by hand before the tick.
        ++processor->midiLearn.changeCounter;
        editor->timerCallback();
        // With 12 and 40 both assigned, the badge and the menu name the lower one.
        EXPECT_EQ(control("snd.flt.reso").learnBadge, "CC 12");
        const int counter = processor->midiLearn.changeCounter.load();
        ASSERT_TRUE(choose("snd.flt.reso", "Forget MIDI CC 12"));
        EXPECT_EQ(processor->midiLearn.parameterIndex[12].load(), -1);
        EXPECT_EQ(processor->midiLearn.parameterIndex[40].load(), -1);
        // Both entries go in one change: the counter rises by 1, not once for each controller.
        EXPECT_EQ(processor->midiLearn.changeCounter.load(), counter + 1);
    });
}

TEST_F(KnobMenu, BadgesComeBackAfterALanguageChange)
{
    onMessageThread([&] {
        // One knob is learnt and another armed, so both kinds of badge have to survive the
        // rebuild.
        processor->midiLearn.assign(33, index("snd.env.mod"));
        processor->midiLearn.arm(index("snd.env.decay"));
        useLanguageAndSkin("ru", 1);
        editor->timerCallback(); // rebuilds
        editor->timerCallback();
        EXPECT_EQ(control("snd.env.mod").learnBadge, "CC 33");
        EXPECT_EQ(control("snd.env.decay").learnBadge, tr("LEARN"));
        // Guards the check above: with no Russian entry, tr() would return the key and an
        // untranslated badge would pass.
        EXPECT_NE(tr("LEARN"), "LEARN");
    });
}

TEST_F(KnobMenu, OnlyModulationTargetsOfferModulation)
{
    onMessageThread([&] {
        const auto volume = texts("snd.out.volume");
        for (const auto* text :
             {"Modulate with MOD 1", "Modulate with MOD 2", "Modulate with MOD 3"})
            EXPECT_TRUE(volume.contains(text)) << text;

        // A main-view knob that no modulator can reach.
        RotaryControl* plain = nullptr;
        // The map also holds controls that aren't knobs, which the cast filters out. A target of 0
        // means no modulator reaches the parameter; the last such knob found is used.
        for (const auto& [id, c] : editor->getControlsById())
            if (auto* rotary = dynamic_cast<RotaryControl*>(c);
                rotary != nullptr && modTargetForParameter(id.toStdString()) == 0)
                plain = rotary;
        ASSERT_NE(plain, nullptr);
        const auto id = plain->getKnob().parameter.getParameterID();
        // Cuts away the knob's own entries, up to the one ending in "...", and leaves what the
        // editor added. If that entry were missing the result would be empty and the check would
        // fail.
        EXPECT_EQ(
            texts(id.toRawUTF8()).joinIntoString("|").fromFirstOccurrenceOf("...|", false, false),
            "MIDI Learn: move a controller")
            << id;
    });
}

TEST_F(KnobMenu, ModulateDeepenAndRemoveAreOneNamedStepEachThatUndoRestores)
{
    onMessageThread([&] {
        auto& tree = processor->parameters;
        // MOD 2 already reaches VOLUME (13) on its route 3; route 0 of MOD 1 holds another target.
        setRoute(1, 3, 13.0f, -10.0f);
        // Slots count from 0, so slot 0 is MOD 1. Its route 0 is taken, which forces the new
        // modulation onto route 1.
        setRoute(0, 0, 1.0f, 40.0f);
        // Flush, then clear: the two setup routes must not count among the steps checked below.
        tree.copyState();
        undo().clearUndoHistory();

        struct Step
        {
            const char* item;
            const char* undoName;
        };
        const Step steps[] = {
            {"Modulate with MOD 1", "Modulate"},
            {"50 %", "Modulation depth"},
            {"Modulate with MOD 3", "Modulate"},
            {"Remove modulation", "Remove modulation"},
        };
        // states[0] is the start and states[i] the result of step i. After the first choice one
        // state is stored and one undo step is expected, and so on up to four.
        std::vector<std::vector<float>> states{routeValues(tree)};
        for (const auto& step : steps)
        {
            ASSERT_TRUE(choose("snd.out.volume", step.item)) << step.item;
            tree.copyState(); // the tree's late records must not add steps
            EXPECT_EQ(undoNames().size(), static_cast<int>(states.size())) << step.item;
            EXPECT_EQ(undoNames()[0], juce::String(step.undoName)) << "the newest step";
            states.push_back(routeValues(tree));
        }

        // After "Modulate with MOD 1": the first free route of MOD 1 is route 1, at 25 %.
        // After "50 %": only MOD 1's first route to VOLUME changed (MOD 2's route sits apart).
        undo().undo();
        // Two of the four steps are taken back, the removal and MOD 3's modulation, which leads to
        // states[2].
        undo().undo();
        EXPECT_EQ(routeValues(tree), states[2]);
        EXPECT_NEAR(real(modRouteParamId(0, 1, false)), 13.0f, 1.0e-3f);
        EXPECT_NEAR(real(modRouteParamId(0, 1, true)), 50.0f, 1.0e-3f);
        EXPECT_NEAR(real(modRouteParamId(1, 3, true)), -10.0f, 1.0e-3f);
        undo().undo();
        EXPECT_EQ(routeValues(tree), states[1]);
        EXPECT_NEAR(real(modRouteParamId(0, 1, true)), 25.0f, 1.0e-3f);
        undo().undo();
        EXPECT_EQ(routeValues(tree), states[0]);
        for (size_t i = 1; i < states.size(); ++i)
        {
            undo().redo();
            // A late write recorded as a new action would discard the redo steps still to come,
            // and the next pass would fail.
            tree.copyState();
            EXPECT_EQ(routeValues(tree), states[i]) << "redo " << i;
        }
        // The removal cleared VOLUME in MOD 1, MOD 2 and MOD 3, and left route 0's target alone.
        for (int s = 0; s < numModulators; ++s)
            EXPECT_EQ(getModulationDepth(tree, s, 13), 0.0f) << s;
        EXPECT_NEAR(real(modRouteParamId(0, 0, true)), 40.0f, 1.0e-3f);
        // With no depth left on the knob the menu stops offering the removal.
        EXPECT_FALSE(texts("snd.out.volume").contains("Remove modulation"));
    });
}

TEST_F(KnobMenu, DepthEdgeCases)
{
    onMessageThread([&] {
        auto& tree = processor->parameters;
        // 25.3 ticks 25 %; choosing it sets 25, and undo returns to 25.3 exactly.
        setRoute(0, 2, 1.0f, 25.3f);
        // Without this flush the setup would be recorded later and the single undo below would not
        // lead back to 25.3.
        tree.copyState();
        undo().clearUndoHistory();
        const auto before = routeValues(tree);
        const auto item = find(control("snd.flt.cutoff").getKnob().buildContextMenu(), "25 %");
        EXPECT_TRUE(item.isTicked);
        EXPECT_FALSE(find(control("snd.flt.cutoff").getKnob().buildContextMenu(), "50 %").isTicked);
        ASSERT_TRUE(choose("snd.flt.cutoff", "25 %"));
        EXPECT_NEAR(getModulationDepth(tree, 0, 1), 25.0f, 1.0e-3f);
        undo().undo();
        // Compared exactly: choosing the ticked entry is a real change from 25.3 to 25, so it must
        // have made a step to undo.
        EXPECT_EQ(routeValues(tree), before);
        EXPECT_NEAR(getModulationDepth(tree, 0, 1), 25.3f, 1.0e-3f);

        // A route with the target but no amount does not modulate: a second route is added, and
        // the depth shown and changed is that route's.
        setRoute(1, 0, 2.0f, 0.0f);
        ASSERT_TRUE(choose("snd.flt.reso", "Modulate with MOD 2"));
        EXPECT_NEAR(real(modRouteParamId(1, 1, false)), 2.0f, 1.0e-3f);
        EXPECT_NEAR(getModulationDepth(tree, 1, 2), 25.0f, 1.0e-3f);
        // The depth goes to route 1, the one that modulates, while route 0 keeps its amount of 0.
        ASSERT_TRUE(choose("snd.flt.reso", "-100 %"));
        EXPECT_NEAR(real(modRouteParamId(1, 1, true)), -100.0f, 1.0e-3f);
        EXPECT_NEAR(real(modRouteParamId(1, 0, true)), 0.0f, 1.0e-3f);

        // Eight taken routes: nothing changes and no step is made.
        for (int r = 0; r < numModRoutes; ++r)
            setRoute(2, r, 5.0f, 10.0f);
        tree.copyState();
        // Counted after the flush, so a later increase can only come from the calls under test.
        const int depth = undoNames().size();
        const auto full = routeValues(tree);
        EXPECT_EQ(addModulation(tree, undo(), 2, 13, 25.0f), -1);
        // The routes of MOD 3 all point at target 5, so VOLUME still offers the entry. Choosing it
        // succeeds, but its action finds no free route and changes nothing.
        ASSERT_TRUE(choose("snd.out.volume", "Modulate with MOD 3"));
        EXPECT_EQ(routeValues(tree), full);
        EXPECT_EQ(undoNames().size(), depth);
        // Nothing to remove: no step either.
        removeModulation(tree, undo(), 20);
        EXPECT_EQ(undoNames().size(), depth);
    });
}

TEST_F(KnobMenu, AnEntryChosenAfterTheEditorClosedDoesNothing)
{
    onMessageThread([&] {
        // Built while the editor is alive; the items found in it are copies and keep their actions
        // after the editor is gone.
        const auto menu = control("snd.out.volume").getKnob().buildContextMenu();
        const auto learn = find(menu, "MIDI Learn: move a controller");
        const auto modulate = find(menu, "Modulate with MOD 1");
        ASSERT_TRUE(learn.action != nullptr && modulate.action != nullptr);
        // The actions now outlive the editor, so they must notice that it is gone before using it.
        editor.reset();
        learn.action();
        modulate.action();
        EXPECT_EQ(processor->midiLearn.armedParameter.load(), -1);
        EXPECT_EQ(getModulationDepth(processor->parameters, 0, 13), 0.0f);
        EXPECT_TRUE(undoNames().isEmpty());
    });
}

TEST_F(KnobMenu, SnapshotsOfTheOpenMenuWithEveryTextInside)
{
    for (const auto* language : {"en", "ru"})
        for (int skin = 0; skin < numSkins; ++skin)
        {
            const juce::String where = juce::String(language) + " skin " + juce::String(skin);
            // Set by the menu's callback on the message thread and polled from the test's own
            // thread, hence atomic.
            std::atomic<bool> closed{false};
            // -1 tells a callback that never came from a dismissal, which reports 0.
            std::atomic<int> result{-1};
            std::vector<float> routes;
            onMessageThread([&] {
                useLanguageAndSkin(language, skin);
                editor = std::make_unique<Editor>(*processor);
                editor->setScale(1.0f);
                setRoute(0, 0, 13.0f, 50.0f);
                processor->midiLearn.assign(7, index("snd.out.volume"));
                // The knob is both learnt and armed, so the menu is at its fullest and the badge
                // has to prefer the armed state.
                processor->midiLearn.arm(index("snd.out.volume"));
                editor->timerCallback();

                auto& volume = control("snd.out.volume");
                auto& knob = volume.getKnob();
                auto menu = knob.buildContextMenu();
                // Shown inside the editor rather than in a window of its own, so it can be drawn.
                menu.showMenuAsync(
                    juce::PopupMenu::Options().withTargetComponent(&knob).withParentComponent(
                        editor.get()),
                    [&](int r) {
                        // Stored before closed is set, because the waiting loop takes closed as
                        // the sign that the result is there.
                        result = r;
                        closed = true;
                    });
                juce::Component* window = nullptr;
                // The popup becomes a child of the editor and is recognised by its component name.
                for (auto* child : editor->getChildren())
                    if (child->getName() == "menu")
                        window = child;
                ASSERT_NE(window, nullptr) << where;
                EXPECT_TRUE(editor->getLocalBounds().contains(window->getBounds())) << where;

                // Its depth sub-menu beside it, as hovering "MOD 1 depth" opens it.
                const auto depthItem = find(menu, tr("MOD {n} depth", {{"n", "1"}}));
                ASSERT_NE(depthItem.subMenu, nullptr) << where;
                // A sub-menu takes the look of the menu it opens from.
                auto depthMenu = *depthItem.subMenu;
                depthMenu.setLookAndFeel(&editor->getLookAndFeel());
                depthMenu.showMenuAsync(
                    juce::PopupMenu::Options()
                        .withTargetScreenArea({window->getX() - 220, window->getY() + 130, 1, 1})
                        .withParentComponent(editor.get()));
                juce::Component* depthWindow = nullptr;
                for (auto* child : editor->getChildren())
                    if (child->getName() == "menu" && child != window)
                        depthWindow = child;
                ASSERT_NE(depthWindow, nullptr) << where;

                const auto image = test::renderComponent(*editor);
                // Written before the checks that follow, so a picture exists even when one of them
                // fails.
                test::writeSnapshot(image, "knob-menu-" + juce::String(language) + "-skin" +
                                               juce::String(skin));

                // Every entry's text fits the width the menu took, and the badge its control.
                auto& look = editor->getLookAndFeel();
                const auto font = look.getPopupMenuFont();
                // Without the recursive flag only the top level is visited; sub-menu texts are
                // drawn in another window and say nothing about this one's width.
                for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                {
                    const auto& item = it.getItem();
                    if (item.isSeparator)
                        continue;
                    EXPECT_LE(textWidth(font, item.text), static_cast<float>(window->getWidth()))
                        << where << " " << item.text;
                }
                EXPECT_EQ(volume.learnBadge, tr("LEARN"));
                for (const auto& [id, c] : editor->getControlsById())
                {
                    // Learning can be armed on other knobs too, so the badge text is measured
                    // against each rotary control, not just VOLUME.
                    if (dynamic_cast<RotaryControl*>(c) != nullptr)
                    {
                        EXPECT_LE(textWidth(uiFont(9.5f, true), tr("LEARN")),
                                  static_cast<float>(c->getWidth()))
                            << where << " " << id;
                    }
                }

                // The menus' texts are drawn: ink against their background, apart from each
                // other and inside the editor.
                const auto background = look.findColour(juce::PopupMenu::backgroundColourId);
                for (auto* shown : {window, depthWindow})
                {
                    EXPECT_TRUE(editor->getLocalBounds().contains(shown->getBounds())) << where;
                    // Six pixels are cut from each side, so a frame isn't counted as text.
                    const auto inside = image.getClippedImage(shown->getBounds().reduced(6));
                    int ink = 0;
                    for (int y = 0; y < inside.getHeight(); ++y)
                        for (int x = 0; x < inside.getWidth(); ++x)
                            ink += test::colourDistance(inside.getPixelAt(x, y), background) > 150;
                    EXPECT_GT(ink, 200) << where;
                }
                EXPECT_FALSE(window->getBounds().intersects(depthWindow->getBounds())) << where;

                // Taken while the menu is open, to show afterwards that dismissing it changed no
                // route.
                routes = routeValues(processor->parameters);
                juce::PopupMenu::dismissAllActiveMenus();
            });
            // Dismissed without a choice: result 0, and nothing of ours runs.
            for (int i = 0; i < 200 && !closed; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The loop before this gives up after 200 waits of 5 ms, about a second, so closed is
            // checked here instead of being assumed.
            onMessageThread([&] {
                EXPECT_TRUE(closed) << where;
                EXPECT_EQ(result, 0) << where;
                EXPECT_EQ(routeValues(processor->parameters), routes) << where;
                // Dismissing the menu is not a cancel: the knob armed before it opened still waits
                // for its controller.
                EXPECT_EQ(processor->midiLearn.armedParameter.load(), index("snd.out.volume"));
                // Closed within the pass; otherwise the next make_unique would build its editor
                // while this one still existed.
                editor.reset();
            });
        }
}

} // namespace
} // namespace voskar
