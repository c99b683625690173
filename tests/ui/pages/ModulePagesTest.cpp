// The module pages on their own, on a real processor: the page switch, the module boxes with
// their Reset and "?", the layouts of the six pages, the route and effect menus with their
// undo steps and the texts that follow the parameters.

#include "ui/pages/ModulePages.h"
#include "ui/pages/ModuleIds.h"
#include "ui/pages/ValueTexts.h"

#include "core/ParameterLayout.h"
#include "engine/ParameterIds.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;
using R = juce::Rectangle<int>;

// Gives each test its own ModulePages on a real processor, 1222 x 370 px, in English and the first
// skin, with an empty undo history. The tests set parameters or click buttons, then compare
// bounds, texts, parameter values and undo steps. The pages are used inside onMessageThread, since
// JUCE components belong to that thread. Clicks and the parameter tree's undo records arrive
// later, so the tests leave the thread and let the message loop run in between.
class ModulePagesTest : public test::ProcessorTest
{
protected:
    void SetUp() override
    {
        test::ProcessorTest::SetUp();
        onMessageThread([this] {
            // Chosen before the pages are built, so the captions, tooltips and colours the tests
            // compare are those of English and the first skin.
            test::useLanguageAndSkin("en", 0);
            // Both callbacks hold a pointer to the fixture, which works because TearDown lets the
            // pages go while the fixture still exists.
            pages = std::make_unique<ModulePages>(
                *processor, [this](const juce::String& key) { helpKeys.add(key); });
            pages->onLayoutChanged = [this] { ++layoutChanges; };
            pages->setBounds(0, 0, 1222, 370);
        });
        // The fresh parameter tree reports its first values late; start from an empty history.
        test::letMessageLoopRun(100);
        onMessageThread([this] { processor->undoManager.clearUndoHistory(); });
    }
    void TearDown() override
    {
        // The pages go first and on the message thread: they refer to the processor, which belongs
        // to the base class.
        onMessageThread([this] { pages.reset(); });
        test::ProcessorTest::TearDown();
    }

    // JUCE returns null for an id it does not know, and this dereferences the result, so callers
    // have to pass an id that exists.
    juce::RangedAudioParameter& parameter(const juce::String& id)
    {
        return *processor->parameters.getParameter(id);
    }
    // Sets a parameter as automation does, and has the parameter tree record it at once: its
    // own timer would otherwise record it whenever it runs, maybe after a test cleared the
    // undo history.
    void set(const juce::String& id, float value)
    {
        test::setParameter(*processor, id, value);
        processor->parameters.copyState();
    }
    // In the parameter's own units: getValue gives a number from 0 to 1, and the range turns it
    // back, so a cutoff set to 3000 reads as about 3000.
    float value(const juce::String& id)
    {
        return parameter(id).convertFrom0to1(parameter(id).getValue());
    }
    // Joined into one text, so a comparison with "ARP|ARP" checks the number of steps and their
    // names at once.
    juce::String undoSteps()
    {
        return processor->undoManager.getUndoDescriptions().joinIntoString("|");
    }
    // The undo history once every late record of the parameter tree had its chance to land.
    juce::String settledUndoSteps()
    {
        // JUCE's parameter tree looks for changes at intervals of up to half a second when idle,
        // so 600 ms gives it at least one turn. Call this outside onMessageThread, as the message
        // loop has to run meanwhile.
        test::letMessageLoopRun(600);
        return onMessageThread([this] { return undoSteps(); });
    }
    R bounds(int page, const juce::String& key)
    {
        // A key without a control gives an empty rectangle, so the comparison fails with readable
        // numbers instead of ending the run.
        auto* c = pages->find(page, key);
        return c != nullptr ? c->getBounds() : R();
    }
    const ModulePages::PagePanel* panel(const juce::String& title)
    {
        // The first panel of that title, or null when the current layout has none. The list is
        // made anew with the layout, so use the pointer before the next page change or resize.
        for (const auto& p : pages->getPanels())
            if (p.title == title)
                return &p;
        return nullptr;
    }

    std::unique_ptr<ModulePages> pages;
    // The keys the "?" buttons passed to the help callback, in the order of the clicks.
    juce::StringArray helpKeys;
    // Goes up once each time the tweaks or the macros view are switched. Changing the page or the
    // size is expected to leave it alone.
    int layoutChanges = 0;
};

TEST_F(ModulePagesTest, EachPageShowsOnlyItsOwnPartsAndEndsLaidOut)
{
    struct Case
    {
        // asked goes into setPage and shown is what getPage gives back.
        int asked, shown;
        std::vector<const char*> titles;
    };
    // Numbers outside the range are brought to its ends: -3 becomes 0 and 9 becomes 6. Page 0
    // shows nothing, so the whole component is hidden and has no panels.
    const Case cases[] = {
        {-3, 0, {}},
        {0, 0, {}},
        {1, 1, {"CORE", "OSCILLATOR", "SUB REACTOR", "CONTAMINATION"}},
        {2, 2, {"SEQUENCER", "ARPEGGIATOR"}},
        {3, 3, {"MOD 1", "MOD 2", "MOD 3", "TARGETS"}},
        {4, 4, {"FALLOUT", "OUTPUT STAGE"}},
        {5, 5, {"EXPOSURE", "INSTANCE", "SOUND", "MIDI"}},
        {6, 6, {"MUTATE"}},
        {9, 6, {"MUTATE"}},
    };
    for (const auto& c : cases)
        onMessageThread([&] {
            pages->setPage(c.asked);
            EXPECT_EQ(pages->getPage(), c.shown) << c.asked;
            EXPECT_EQ(pages->isVisible(), c.shown != 0) << c.asked;
            // Collected into a set because only presence counts: a page may have panels beyond the
            // ones listed.
            std::set<juce::String> titles;
            for (const auto& p : pages->getPanels())
                titles.insert(p.title);
            for (const auto* title : c.titles)
                EXPECT_EQ(titles.count(title), 1u) << c.asked << " " << title;
            if (c.titles.empty())
            {
                EXPECT_TRUE(pages->getPanels().empty());
            }

            // Every module button and every registered control belongs to the shown page.
            for (const auto& m : pages->getModules())
            {
                EXPECT_EQ(m->resetButton->isVisible(), m->page == c.shown) << m->name;
                EXPECT_EQ(m->helpButton->isVisible(), m->page == c.shown) << m->name;
                for (const auto& id : m->parameterIds)
                {
                    // Not every parameter of a module has a control, hence the check for null.
                    // Visibility is only required to be off on other pages; on the shown page a
                    // control may rightly be hidden, as the tweaks are until they are opened.
                    auto* control = pages->find(m->page, id);
                    if (control != nullptr && m->page != c.shown)
                    {
                        EXPECT_FALSE(control->isVisible()) << c.asked << " " << id;
                    }
                }
            }
            EXPECT_EQ(pages->getTweaksButton()->isVisible(), c.shown == 1);
            EXPECT_EQ(pages->getArpButton()->isVisible(), c.shown == 2);
            EXPECT_EQ(pages->getArpHint()->isVisible(), c.shown == 2);
            EXPECT_EQ(pages->getShapeBox(0)->isVisible(), c.shown == 3);
            EXPECT_EQ(pages->getTargetButton(2, 7)->isVisible(), c.shown == 3);
            EXPECT_EQ(pages->getModTab()->isVisible(), c.shown == 3);
            EXPECT_EQ(pages->getTypeButton(3)->isVisible(), c.shown == 4);
            EXPECT_EQ(pages->getExposureText()->isVisible(), c.shown == 5);
            // These buttons belong to the macros view of page 3, which is closed at the start, so
            // they are hidden even there.
            EXPECT_FALSE(pages->getMacrosReset()->isVisible());
        });
}

TEST_F(ModulePagesTest, ModuleBoxesPutHelpAndResetInTheirHeaderAndGroupsTheirContent)
{
    struct Case
    {
        R area, help, reset, content;
    };
    // For the 400 x 300 box the content loses 10 px at the sides and the bottom and starts at 36,
    // which leaves 380 x 254. The "?" is 26 px wide and ends at 390, and Reset is 56 px wide and
    // ends 6 px before it, at 358. The 15 x 10 box shows that sizes stop at 0 instead of turning
    // negative.
    const Case cases[] = {
        {{0, 0, 400, 300}, {364, 8, 26, 24}, {302, 8, 56, 24}, {10, 36, 380, 254}},
        // Too narrow for the title beside a full Reset: the Reset gives way down to 44 px.
        {{20, 10, 100, 30}, {84, 18, 26, 14}, {34, 18, 44, 14}, {30, 46, 80, 0}},
        {{0, 0, 70, 100}, {34, 8, 26, 24}, {10, 8, 18, 24}, {10, 36, 50, 54}},
        // The "?" keeps its 26 px before Reset gets any width.
        {{0, 0, 50, 100}, {14, 8, 26, 24}, {10, 8, 0, 24}, {10, 36, 30, 54}},
        {{0, 0, 40, 100}, {10, 8, 20, 24}, {10, 8, 0, 24}, {10, 36, 20, 54}},
        {{0, 0, 15, 10}, {10, 8, 0, 0}, {10, 8, 0, 0}, {10, 36, 0, 0}},
    };
    onMessageThread([&] {
        pages->setPage(1);
        auto* core = pages->findModule(1, "CORE");
        ASSERT_NE(core, nullptr);
        for (const auto& c : cases)
        {
            // The call returns the room for the content, and on the way it moves the module's two
            // buttons and appends a panel, which is why all three are checked right after it.
            EXPECT_EQ(pages->modulePanel("CORE", c.area), c.content) << c.area.toString();
            EXPECT_EQ(core->helpButton->getBounds(), c.help) << c.area.toString();
            EXPECT_EQ(core->resetButton->getBounds(), c.reset) << c.area.toString();
            const auto& added = pages->getPanels().back();
            EXPECT_EQ(added.area, c.area);
            EXPECT_FALSE(added.inner);
            EXPECT_EQ(added.colour, palette::accent);
        }
        // A name without a module has no buttons to place but still gets its content room: 100 -
        // 20 = 80 wide and 100 - 36 - 10 = 54 high.
        EXPECT_EQ(pages->modulePanel("NOT A MODULE", {0, 0, 100, 100}), R(10, 36, 80, 54));
        // An inner panel loses 6 px on each side and 4 at the bottom. A title takes 22 px at the
        // top (50 + 22 = 72, height 100 - 26 = 74); without one it is 4 (54, height 92).
        EXPECT_EQ(pages->subPanel("TITLE", {100, 50, 200, 100}, palette::accentFallout),
                  R(106, 72, 188, 74));
        EXPECT_TRUE(pages->getPanels().back().inner);
        EXPECT_EQ(pages->subPanel({}, {100, 50, 200, 100}, palette::accentFallout),
                  R(106, 54, 188, 92));
        EXPECT_EQ(pages->subPanel({}, {0, 0, 5, 5}, palette::accentFallout), R(6, 4, 0, 0));

        // A row of slots, centred; a missing key keeps its slot empty.
        pages->placeRow({"snd.osc.pw", "no.such.control", "snd.noise.level"}, {0, 200, 300, 80},
                        96);
        // Three slots of 96 take 288 of the 300 px, so the row starts at 6 and the slots are at 6,
        // 102 and 198. The middle one belongs to the missing key.
        EXPECT_EQ(bounds(1, "snd.osc.pw"), R(6, 200, 96, 80));
        EXPECT_EQ(bounds(1, "snd.noise.level"), R(198, 200, 96, 80));
        // Two slots of 96 do not fit into 101 px, so each gets 101 / 2 = 50. The odd pixel left
        // over does not move the row, which starts at 10.
        pages->placeRow({"snd.osc.pw", "snd.noise.level"}, {10, 0, 101, 80}, 96);
        EXPECT_EQ(bounds(1, "snd.osc.pw"), R(10, 0, 50, 80));
        EXPECT_EQ(bounds(1, "snd.noise.level"), R(60, 0, 50, 80));

        // A knob in an 80 x 120 cell shows a 60 px knob.
        auto* knob = dynamic_cast<RotaryControl*>(pages->find(1, "snd.osc.pw"));
        ASSERT_NE(knob, nullptr);
        knob->setBounds(0, 0, 80, 120);
        EXPECT_EQ(knob->getKnob().getWidth(), 60);
    });
}

TEST_F(ModulePagesTest, ModulesResetTheirOwnParametersListedInOrder)
{
    // The lists are compared as a whole, order included, so a parameter added to a module has to
    // be added here at the same place.
    const juce::StringArray mutate{
        "seq.mut.mode",         "seq.mut.amount",      "seq.mut.density",    "seq.mut.range",
        "seq.mut.doseChance",   "seq.mut.slideChance", "seq.mut.keepScale",  "seq.mut.keepFirst",
        "seq.mut.pageOnly",     "seq.mut.acidRules",   "seq.mut.evolveOn",   "seq.mut.evolveBars",
        "seq.mut.evolveAmount", "seq.mut.tgt.notes",   "seq.mut.tgt.rhythm", "seq.mut.tgt.octave",
        "seq.mut.tgt.slide",    "seq.mut.tgt.dose",    "seq.mut.tgt.vibrato"};
    juce::StringArray mod2{"snd.mod2.mode",     "snd.mod2.rate",   "snd.mod2.sync",
                           "snd.mod2.polarity", "snd.mod2.retrig", "snd.mod2.phase",
                           "snd.mod2.morph"};
    // Eight routes with a target and an amount each: together with the seven ids above that makes
    // 23.
    for (int r = 1; r <= 8; ++r)
        mod2.addArray(juce::StringArray{"snd.mod2.t" + juce::String(r) + ".target",
                                        "snd.mod2.t" + juce::String(r) + ".amount"});
    juce::StringArray fallout;
    // Nine ids for each of the four slots: on, type, mix and six values, 36 in all.
    for (int k = 1; k <= 4; ++k)
    {
        const auto slot = "snd.fx" + juce::String(k);
        fallout.addArray(juce::StringArray{slot + ".on", slot + ".type", slot + ".mix"});
        for (int i = 1; i <= 6; ++i)
            fallout.add(slot + ".p" + juce::String(i));
    }
    struct Case
    {
        int page;
        const char* name;
        juce::StringArray ids;
    };
    const Case cases[] = {
        {1,
         "CORE",
         {"snd.flt.cutoff",     "snd.flt.reso",     "snd.env.mod",      "snd.env.decay",
          "snd.acc.amount",     "snd.osc.tune",     "snd.osc.shape",    "snd.osc.pw",
          "snd.osc.fine",       "snd.noise.level",  "snd.flt.keytrack", "snd.acc.attack",
          "snd.tw.cutoffRange", "snd.tw.bassBoost", "snd.tw.clip",      "snd.tw.vcaRelease",
          "snd.osc.phaseMode",  "snd.acc.snap",     "snd.acc.level",    "snd.acc.build",
          "snd.flt.peak",       "snd.osc.square"}},
        {1,
         "SUB REACTOR",
         {"snd.sub.level", "snd.sub.octave", "snd.sub.shape", "snd.vib.depth", "snd.vib.rate"}},
        {1,
         "CONTAMINATION",
         {"snd.drv.character", "snd.drv.drive", "snd.drv.mix", "snd.drv.tone", "snd.drv.lowKeep"}},
        {2,
         "SEQUENCER",
         {"seq.on", "seq.mode", "seq.sync", "seq.rate", "seq.hold", "seq.direction", "seq.scale",
          "seq.root", "seq.pattern", "seq.gate", "seq.swing", "snd.slide.time",
          "seq.switch.boundary", "seq.groove", "seq.transpose", "seq.lock", "seq.vibrato",
          "seq.song", "seq.swingGate"}},
        {2, "ARPEGGIATOR", {"arp.order", "arp.octaves", "arp.holdMode"}},
        {6, "MUTATE", mutate},
        {3, "MOD 2", mod2},
        {4, "FALLOUT", fallout},
        {4, "OUTPUT STAGE", {"snd.out.trim", "snd.out.density", "snd.out.volume"}},
        {5, "EXPOSURE", {"chr.age"}},
        {5,
         "INSTANCE",
         {"main.quality", "main.midiChannel", "main.pbRange", "main.accentThreshold",
          "main.soundChange", "main.masterTune", "main.midiOut"}},
    };
    onMessageThread([&] {
        for (const auto& c : cases)
        {
            auto* m = pages->findModule(c.page, c.name);
            ASSERT_NE(m, nullptr) << c.name;
            EXPECT_EQ(m->parameterIds, c.ids) << c.name;
            // Equal lists could still share a misspelt id, so each one is also looked up in the
            // real parameter tree.
            for (const auto& id : c.ids)
                EXPECT_NE(processor->parameters.getParameter(id), nullptr) << id;
        }
        // The eleven modules listed above, plus MOD 1 and MOD 3.
        EXPECT_EQ(pages->getModules().size(), 13u);
        EXPECT_EQ(pages->findModule(2, "CORE"), nullptr) << "a module is found on its own page";
    });
}

TEST_F(ModulePagesTest, ResetIsOneNamedUndoStepThatUndoGivesBack)
{
    const std::pair<const char*, float> moved[] = {
        {"snd.flt.cutoff", 3000.0f}, {"snd.osc.pw", 20.0f},  {"snd.tw.clip", 70.0f},
        {"snd.osc.square", 1.0f},    {"snd.flt.peak", 2.0f}, {"snd.acc.build", 40.0f}};
    onMessageThread([&] {
        for (const auto& [id, v] : moved)
            set(id, v);
        // Forgets the steps that moving the parameters made, so the reset is the only one left to
        // count.
        processor->undoManager.clearUndoHistory();
        pages->setPage(1);
        auto* core = pages->findModule(1, "CORE");
        core->resetButton->triggerClick();
    });
    // triggerClick only posts the click, so it is handled after the block above has returned.
    // Waiting here covers both the click and the late records of the parameter tree, which must
    // not add a second step.
    EXPECT_EQ(settledUndoSteps(), "Reset CORE");
    onMessageThread([&] {
        for (const auto& [id, v] : moved)
            EXPECT_NEAR(parameter(id).getValue(), parameter(id).getDefaultValue(), 1.0e-6f) << id;
        processor->undoManager.undo();
        // A single undo has to bring all six back. The tolerance allows for the way from the value
        // to 0 to 1 and back again.
        for (const auto& [id, v] : moved)
            EXPECT_NEAR(value(id), v, 0.01f) << id;
        // After the redo all six are at their defaults again, so the first reset below has nothing
        // to change. The other two name a module that does not exist and one that is on another
        // page, and must not record a step either.
        processor->undoManager.redo();
        processor->undoManager.clearUndoHistory();
        pages->resetModule(1, "CORE");
        pages->resetModule(1, "NO SUCH MODULE");
        pages->resetModule(2, "CORE");
    });
    EXPECT_TRUE(settledUndoSteps().isEmpty()) << "everything at its default: no step";
}

TEST_F(ModulePagesTest, HelpButtonsOpenTheGuideAtTheirModule)
{
    // The name of the module and the key the guide is opened with. They are not always the same:
    // MOD 3 leads to MOTION and OUTPUT STAGE to OUTPUT.
    const std::pair<const char*, const char*> cases[] = {
        {"CORE", "CORE"},           {"SUB REACTOR", "SUB REACTOR"}, {"MOD 3", "MOTION"},
        {"OUTPUT STAGE", "OUTPUT"}, {"INSTANCE", "INSTANCE"},       {"MUTATE", "MUTATE"}};
    for (const auto& [name, key] : cases)
    {
        // No page is chosen first: the modules of all pages are searched, and triggerClick does
        // not need the button to be showing.
        onMessageThread([&] {
            for (const auto& m : pages->getModules())
                if (m->name == name)
                    m->helpButton->triggerClick();
        });
        test::letMessageLoopRun(10);
        // Compares the latest key. If no click came through, the empty text makes this fail
        // instead of reading before the start of the list.
        EXPECT_EQ(helpKeys.isEmpty() ? juce::String() : helpKeys[helpKeys.size() - 1],
                  juce::String(key))
            << name;
    }
    onMessageThread([&] { pages->getMacrosHelp()->triggerClick(); });
    test::letMessageLoopRun(10);
    EXPECT_EQ(helpKeys[helpKeys.size() - 1], "MOTION");
    // Six modules and the macros button: seven clicks have to give seven keys, so none may report
    // twice.
    EXPECT_EQ(helpKeys.size(), 7);
}

TEST_F(ModulePagesTest, ControlsCarryTheirCaptionsTooltipsAndColours)
{
    struct Case
    {
        int page;
        const char* id;
        // nullptr here or in tooltip leaves that text unchecked for the case.
        const char* caption;
        const char* tooltip;
        juce::Colour accent;
    };
    const Case cases[] = {
        {1, "snd.osc.fine", "FINE", "STABILITY Fine - fine tuning in cents",
         palette::accentExposure},
        {1, "snd.tw.bassBoost", "BASS BOOST", "Tweak: keeps the lows full when TOXICITY is high",
         palette::accent},
        {1, "snd.vib.rate", "RATE", "VIBRATO - speed of the vibrato", palette::accentSequence},
        {1, "snd.drv.lowKeep", "LOW KEEP",
         "CONTAMINATION - the lows below this frequency pass around the distortion. 0 Hz is off.",
         palette::accent},
        {2, "seq.rate", "RATE", "Length of a step: 1/32 ... 1/4, triplets (T) and dotted (D)",
         palette::accentSequence},
        {2, "snd.slide.time", "SLIDE",
         "Slide time: how long the pitch takes to glide to the next note", palette::accentExposure},
        {2, "seq.swingGate", "SWING GATE", nullptr, palette::accentSequence},
        {2, "arp.holdMode", "WITH HOLD",
         "With Hold: Add puts new keys into the chord; Replace starts a new chord with the next "
         "key",
         palette::accentSequence},
        {3, "snd.mod1.morph", "BEND", nullptr, palette::accentMotion},
        {3, "snd.mod3.retrig", "RESTART",
         "What starts the shape again: a note, every step, a DOSE step or the pattern start",
         palette::accentMotion},
        {3, "snd.mod2.sync", "SYNC", "SYNC: the rate follows the tempo", palette::accentMotion},
        {4, "snd.fx3.mix", "MIX", "Dry / wet of this slot", palette::accentFallout},
        {4, "snd.fx2.on", "2", "Effect slot 2 on or off", palette::accentFallout},
        {4, "snd.out.volume", "VOLUME", "Output volume.", palette::accentFallout},
        {5, "main.masterTune", "MASTER TUNE", "Tuning of A4 in Hz", palette::accentExposure},
        {5, "main.midiChannel", "MIDI CHANNEL",
         "The MIDI channel this copy listens to (All: every channel)", palette::accentExposure},
        {5, "main.quality", nullptr,
         "Oversampling: x2 or x4. x4 is cleaner and uses more processor time",
         palette::accentExposure},
    };
    onMessageThread([&] {
        for (const auto& c : cases)
        {
            auto* control = pages->find(c.page, c.id);
            ASSERT_NE(control, nullptr) << c.id;
            juce::String caption, tooltip;
            // Each kind of control keeps its texts in another place, so the kind is found first. A
            // chip row yields no caption here, so a case for one has to leave the caption at
            // nullptr.
            if (auto* knob = dynamic_cast<RotaryControl*>(control))
            {
                caption = knob->caption;
                tooltip = knob->getKnob().getTooltip();
            }
            else if (auto* choice = dynamic_cast<ChoiceControl*>(control))
            {
                caption = choice->caption;
                tooltip = choice->box.getTooltip();
            }
            else if (auto* toggle = dynamic_cast<ToggleControl*>(control))
            {
                caption = toggle->getButtonText();
                tooltip = toggle->getTooltip();
            }
            else if (auto* chips = dynamic_cast<ChipRow*>(control))
                tooltip = chips->getTooltip();
            if (c.caption != nullptr)
            {
                EXPECT_EQ(caption, juce::String(c.caption)) << c.id;
            }
            if (c.tooltip != nullptr)
            {
                EXPECT_EQ(tooltip, juce::String(c.tooltip)) << c.id;
            }
            if (dynamic_cast<ChipRow*>(control) == nullptr) // a chip row keeps its own accent
            {
                EXPECT_EQ(findAccent(control, juce::Colours::transparentBlack), c.accent) << c.id;
            }
        }
        auto* character = dynamic_cast<ChipRow*>(pages->find(1, "snd.drv.character"));
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->numChips(), 6);
        auto* wave = dynamic_cast<ChipRow*>(pages->find(1, "snd.osc.shape"));
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->numChips(), 3) << "saw, pulse and the HAZARD chip";
        auto* core = pages->findModule(1, "CORE");
        EXPECT_EQ(core->resetButton->getTooltip(),
                  "Reset: every control of CORE back to its default (one Undo step)");
        EXPECT_EQ(core->resetButton->getTitle(), "CORE Reset");
        EXPECT_EQ(core->helpButton->getTooltip(), "Help for CORE");
        EXPECT_EQ(core->helpButton->getButtonText(), "?");
    });
}

TEST_F(ModulePagesTest, ContaminationChipsWearTheCharacterColours)
{
    onMessageThread([&] {
        pages->setPage(1);
        auto* character = dynamic_cast<ChipRow*>(pages->find(1, "snd.drv.character"));
        ASSERT_NE(character, nullptr);
        // One opaque colour per chip, in the order of the chips.
        const juce::uint32 colours[] = {0xffc8ff1a, 0xff8fb31c, 0xffeaff9a,
                                        0xff7cff4f, 0xfff0e43a, 0xffff7a2a};
        // With three chips to a row, chip 3 is the first of the second row and sits straight below
        // chip 0.
        const auto chip0 = character->chipBounds(0), chip3 = character->chipBounds(3);
        EXPECT_GT(chip3.getY(), chip0.getY()) << "two rows of three";
        EXPECT_NEAR(chip3.getX(), chip0.getX(), 0.5f);
        for (int i = 0; i < 6; ++i)
        {
            character->select(i);
            // A new transparent image for each chip, so nothing drawn for the one before can be
            // counted.
            juce::Image image(juce::Image::ARGB, character->getWidth(), character->getHeight(),
                              true);
            juce::Graphics g(image);
            character->paintEntireComponent(g, false);
            // The selected chip's outline is drawn in its own colour.
            const auto chip = character->chipBounds(i).toNearestInt();
            int near = 0;
            for (int y = chip.getY(); y < chip.getBottom(); ++y)
                for (int x = chip.getX(); x < chip.getRight(); ++x)
                {
                    const auto p = image.getPixelAt(x, y);
                    const auto c = juce::Colour(colours[i]);
                    // Adds up how far red, green and blue are off and counts the pixel when the
                    // sum is below 40. Differences of 10, 15 and 10 make 35 and count, which
                    // leaves room for the blended edge of the outline; 20, 10 and 10 do not.
                    near += std::abs(p.getRed() - c.getRed()) +
                                        std::abs(p.getGreen() - c.getGreen()) +
                                        std::abs(p.getBlue() - c.getBlue()) <
                                    40
                                ? 1
                                : 0;
                }
            EXPECT_GT(near, 10) << i;
        }
    });
}

TEST_F(ModulePagesTest, TweaksSwapTheOscillatorGroup)
{
    const juce::StringArray oscillator{"snd.osc.shape",   "snd.osc.pw",       "snd.osc.fine",
                                       "snd.noise.level", "snd.flt.keytrack", "snd.acc.attack"};
    const juce::StringArray tweaks{"snd.tw.cutoffRange", "snd.tw.bassBoost",  "snd.tw.clip",
                                   "snd.tw.vcaRelease",  "snd.osc.phaseMode", "snd.flt.peak",
                                   "snd.acc.snap",       "snd.acc.level",     "snd.acc.build"};
    // Checks both halves of the swap, so a control that stays behind is noticed as well as one
    // that is missing. The TWEAKS button is 74 px wide and ends 6 px before Reset, hence the 80.
    const auto check = [&](bool shown) {
        for (const auto& id : oscillator)
            EXPECT_EQ(pages->find(1, id)->isVisible(), !shown) << id;
        for (const auto& id : tweaks)
            EXPECT_EQ(pages->find(1, id)->isVisible(), shown) << id;
        EXPECT_NE(panel(shown ? "TWEAKS" : "OSCILLATOR"), nullptr);
        EXPECT_EQ(panel(shown ? "OSCILLATOR" : "TWEAKS"), nullptr);
        const auto reset = pages->findModule(1, "CORE")->resetButton->getBounds();
        EXPECT_EQ(pages->getTweaksButton()->getBounds(),
                  R(reset.getX() - 80, reset.getY(), 74, reset.getHeight()));
    };
    onMessageThread([&] {
        pages->setPage(1);
        check(false);
        pages->getTweaksButton()->triggerClick();
    });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        EXPECT_TRUE(pages->areTweaksShown());
        // One report for the click and none for setPage, although both lay the page out.
        EXPECT_EQ(layoutChanges, 1);
        check(true);
        // Each tweak chip row has a band of the group's width.
        const auto phase = bounds(1, "snd.osc.phaseMode"), peak = bounds(1, "snd.flt.peak");
        // The group starts at 192 and is 326 px wide, so inside its 6 px edges the band starts at
        // 198 and is 314 wide. The first row is at 36 + 22 + 4 = 62 and the next one 28 + 4 px
        // lower, at 94.
        EXPECT_EQ(phase, R(198, 62, 314, 28));
        EXPECT_EQ(peak, R(198, 94, 314, 28));
        EXPECT_EQ(bounds(1, "snd.tw.clip").getY(), 94 + 28 + 8);
        // Goes to another page and back: the tweaks have to stay open, as the check after it
        // shows.
        pages->setPage(2);
        pages->setPage(1);
        check(true);
        pages->getTweaksButton()->triggerClick();
    });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        check(false);
        EXPECT_EQ(layoutChanges, 2);
    });
}

TEST_F(ModulePagesTest, SoundPageColumnsAndPictureRoom)
{
    onMessageThread([&] {
        pages->setPage(1);
        // 1222 wide: CORE 528, SUB REACTOR 288, CONTAMINATION the rest.
        EXPECT_EQ(panel("CORE")->area, R(0, 0, 528, 370));
        // Each column starts 10 px after the one before it: 528 + 10 = 538, then 538 + 288 + 10 =
        // 836, which leaves 386 of the 1222 px.
        EXPECT_EQ(panel("SUB REACTOR")->area, R(538, 0, 288, 370));
        EXPECT_EQ(panel("CONTAMINATION")->area, R(836, 0, 386, 370));
        // OSCILLATOR group: right of the 34 % picture column (172 of 508) and a 10 px gap.
        EXPECT_EQ(panel("OSCILLATOR")->area, R(10 + 172 + 10, 36, 508 - 182, 324));
        EXPECT_EQ(bounds(1, "snd.osc.shape"), R(192 + 6 + 4, 36 + 22 + 4, 326 - 12 - 8, 28));
        // The knob rows below the chips.
        EXPECT_EQ(bounds(1, "snd.osc.pw").getY(), 36 + 22 + 4 + 28 + 8);
        // The first row of knobs starts at 98, as worked out on the line before last, and the
        // second one 86 px lower.
        EXPECT_EQ(bounds(1, "snd.flt.keytrack").getY(), 98 + 86);
        EXPECT_EQ(bounds(1, "snd.osc.pw").getWidth(), 96);

        // Low enough for the smallest pictures to matter: 200 px leave 200 - 46 = 154 px of
        // content.
        pages->setBounds(0, 0, 1222, 200);
        // SUB REACTOR keeps at least 60 px of picture, CONTAMINATION at least 56.
        EXPECT_EQ(bounds(1, "snd.sub.level").getY(), 36 + 60 + 6);
        EXPECT_EQ(bounds(1, "snd.drv.character").getY(), 36 + 56 + 6);
        // What remains for the knobs of the 154 px: 56 go to the picture, 60 to the two rows of
        // chips and 6 to each of the two gaps, which leaves 26.
        EXPECT_EQ(bounds(1, "snd.drv.drive").getHeight(), 154 - 56 - 6 - 60 - 6);
    });
}

TEST_F(ModulePagesTest, SequencerColumnsAndTheArpSwitch)
{
    onMessageThread([&] {
        pages->setPage(2);
        // The arpeggiator has a fixed 220 px at the right edge, so it starts at 1222 - 220 = 1002.
        // The sequencer gets the rest less a 10 px gap.
        EXPECT_EQ(panel("ARPEGGIATOR")->area, R(1002, 0, 220, 370));
        EXPECT_EQ(panel("SEQUENCER")->area, R(0, 0, 992, 370));
        // Control block 410 wide: an 84 px cell, then three of 108 (the last 110).
        EXPECT_EQ(bounds(2, "seq.on"), R(12, 42, 80, 28));
        // The cells start at 10 + 84 = 94 and a control keeps 2 px free on each side: 96 and 108 -
        // 4 = 104 wide. The last cell starts at 94 + 216 = 310 and has the two spare pixels, so
        // its control is at 312 and 106 wide.
        EXPECT_EQ(bounds(2, "seq.mode"), R(96, 36, 104, 40));
        EXPECT_EQ(bounds(2, "seq.rate"), R(312, 36, 106, 40));
        EXPECT_EQ(bounds(2, "seq.root").getY(), 80);
        EXPECT_EQ(bounds(2, "seq.pattern"), R(10, 124, 82, 86));
        // SWITCH AT and GROOVE halve row 4; the three switches share row 5.
        EXPECT_EQ(bounds(2, "seq.switch.boundary"), R(12, 214, 201, 40));
        EXPECT_EQ(bounds(2, "seq.groove"), R(217, 214, 201, 40));
        // 410 / 3 gives cells of 136 px, so the switch is 132 wide. The third cell starts at 10 +
        // 272 = 282 and takes the rest of 138 px, so its switch is 134 wide.
        EXPECT_EQ(bounds(2, "seq.lock"), R(12, 258, 132, 28));
        EXPECT_EQ(bounds(2, "seq.swingGate"), R(284, 258, 134, 28));
        const auto arp = pages->getArpButton()->getBounds();
        EXPECT_EQ(arp, R(1014, 36, 196, 28));
        // The long title takes a few pixels of its Reset; "?" keeps its place.
        const auto* module = pages->findModule(2, "ARPEGGIATOR");
        EXPECT_EQ(module->helpButton->getBounds(), R(1186, 8, 26, 24));
        EXPECT_LT(module->resetButton->getWidth(), 56);
        EXPECT_GE(module->resetButton->getWidth(), 44);
        EXPECT_EQ(module->resetButton->getRight(), 1186 - 6);
        EXPECT_EQ(pages->findModule(2, "SEQUENCER")->resetButton->getWidth(), 56);
        EXPECT_EQ(bounds(2, "arp.order"), R(1014, 70, 196, 40));
        // Below three rows of 44 px the hint takes what is left of the content: 324 - 34 - 132 =
        // 158 px, so it ends at 360, where the content does.
        EXPECT_EQ(pages->getArpHint()->getBounds(), R(1014, 70 + 3 * 44, 196, 324 - 34 - 132));
        EXPECT_EQ(pages->getArpHint()->getText(),
                  "ARP on: hold keys, the arpeggiator plays them in turn on the step grid.");
    });

    struct Case
    {
        float mode;
        bool arp;
    };
    // Only mode 1 is the arpeggiator. The loop ends on mode 2, and the clicks further down start
    // from there.
    for (const auto& c : {Case{0.0f, false}, Case{1.0f, true}, Case{2.0f, false}})
        onMessageThread([&] {
            set("seq.mode", c.mode);
            // The page follows its parameters when tick runs, so the button and the faded controls
            // are looked at only after it.
            pages->tick();
            EXPECT_EQ(pages->getArpButton()->getToggleState(), c.arp) << c.mode;
            // The controls fade to 0.55 while the arpeggiator is off. JUCE keeps the alpha in 256
            // steps, so 0.55 reads back as about 0.549, hence the tolerance.
            for (const auto* id : {"arp.order", "arp.octaves", "arp.holdMode"})
                EXPECT_NEAR(pages->find(2, id)->getAlpha(), c.arp ? 1.0f : 0.55f, 0.005f) << id;
        });

    onMessageThread([&] {
        processor->undoManager.clearUndoHistory();
        pages->getArpButton()->triggerClick();
    });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        EXPECT_EQ(value("seq.mode"), 1.0f) << "Ext, then ARP on: Arp";
        pages->tick();
        pages->getArpButton()->triggerClick();
    });
    test::letMessageLoopRun(10);
    // Switching ARP off goes to mode 0 and not back to the mode 2 that was set before it was
    // switched on.
    EXPECT_EQ(onMessageThread([&] { return value("seq.mode"); }), 0.0f);
    EXPECT_EQ(settledUndoSteps(), "ARP|ARP");
}

TEST_F(ModulePagesTest, MotionRoutesShowTheirTargetsAndChooseThemAsOneStep)
{
    onMessageThread([&] {
        set("snd.mod1.t1.target", 1.0f);
        set("snd.mod2.t3.target", 20.0f);
        set("snd.mod3.t8.target", 60.0f); // beyond the engine's targets
        pages->setPage(3);
        auto* first = pages->getTargetButton(0, 0);
        EXPECT_EQ(first->getButtonText(), "1  ACIDITY");
        EXPECT_EQ(first->getTitle(), "MOD 1 Target 1");
        EXPECT_EQ(first->findColour(juce::TextButton::textColourOffId), palette::text);
        EXPECT_TRUE(pages->getAmountSlider(0, 0)->isEnabled());
        EXPECT_EQ(pages->getTargetButton(1, 2)->getButtonText(), "3  Vibrato Depth");
        // Two ways to have no target: route 2 of MOD 1 was not given one, and route 8 of MOD 3
        // holds a number with no target behind it. Both have to read the same and have their
        // amount switched off.
        for (const auto& [slot, route] : {std::pair{0, 1}, std::pair{2, 7}})
        {
            auto* button = pages->getTargetButton(slot, route);
            EXPECT_EQ(button->getButtonText(), juce::String(route + 1) + "  No target");
            EXPECT_EQ(button->findColour(juce::TextButton::textColourOffId), palette::textFaint);
            EXPECT_FALSE(pages->getAmountSlider(slot, route)->isEnabled());
        }

        // The menu: "No target" and the 20 targets, the current one ticked.
        const auto menu = pages->targetMenu(1, 2);
        juce::StringArray items;
        int ticked = -1;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            items.add(it.getItem().text);
            if (it.getItem().isTicked)
                ticked = it.getItem().itemID;
        }
        EXPECT_EQ(items.size(), 21);
        EXPECT_EQ(items[0], "No target");
        EXPECT_EQ(items[1], "ACIDITY");
        EXPECT_EQ(items[16], "FALLOUT 1 Mix");
        // Item ids are one above the parameter's value, because JUCE reports 0 for a menu that was
        // dismissed. "No target" is id 1 for value 0, and this route's target 20 is id 21.
        EXPECT_EQ(ticked, 21);

        processor->undoManager.clearUndoHistory();
        pages->setModTarget(0, 1, 3); // TOXICITY
        EXPECT_EQ(pages->getTargetButton(0, 1)->getButtonText(), "2  TOXICITY");
        EXPECT_TRUE(pages->getAmountSlider(0, 1)->isEnabled());
        pages->setModTarget(0, 1, 0); // dismissed
        pages->setModTarget(0, 1, 3); // the same again
    });
    // Three calls and one step: the dismissed menu and the target that was already set leave no
    // record.
    EXPECT_EQ(settledUndoSteps(), "Modulation target");
    onMessageThread([&] {
        EXPECT_EQ(value("snd.mod1.t2.target"), 2.0f);
        set("snd.mod1.t2.amount", 50.0f);
        pages->setModTarget(0, 1, 1); // No target: the amount stays
        EXPECT_EQ(value("snd.mod1.t2.target"), 0.0f);
        EXPECT_FALSE(pages->getAmountSlider(0, 1)->isEnabled());
        EXPECT_NEAR(value("snd.mod1.t2.amount"), 50.0f, 0.01f);
        processor->undoManager.undo();
        // undo changes the parameter, and the button's text catches up with the next tick.
        pages->tick();
        EXPECT_EQ(pages->getTargetButton(0, 1)->getButtonText(), "2  TOXICITY");
    });

    // A click on the button opens the menu on the desktop; dismissing it changes nothing.
    test::letMessageLoopRun(600);
    onMessageThread([&] {
        test::showOnDesktop(*pages);
        pages->menuParent = pages.get();
        processor->undoManager.clearUndoHistory();
        pages->getTargetButton(2, 4)->triggerClick();
    });
    // Looked at as soon as the click is handled: without a window manager nothing holds the
    // focus, and an open menu closes itself a few milliseconds later.
    EXPECT_TRUE(onMessageThread([] { return juce::PopupMenu::dismissAllActiveMenus(); }));
    EXPECT_TRUE(settledUndoSteps().isEmpty());
}

TEST_F(ModulePagesTest, EachDragOfAnAmountSliderIsOneUndoStep)
{
    // Plays one drag along the middle of the slider: a press at from, four equal moves and a
    // release at to. From 5 to 30 the moves end at 11.25, 17.5, 23.75 and 30. The events go
    // straight to the slider, each with the press position, as JUCE measures a drag from there.
    const auto drag = [&](float from, float to) {
        onMessageThread([&] {
            auto* slider = pages->getAmountSlider(0, 3);
            const auto y = static_cast<float>(slider->getHeight()) / 2.0f;
            const juce::Point<float> start(from, y);
            slider->mouseDown(test::mouseAt(*slider, start, test::left, start));
            for (int i = 1; i <= 4; ++i)
                slider->mouseDrag(test::mouseAt(*slider, {from + (to - from) * i / 4.0f, y},
                                                test::left, start, true));
            slider->mouseUp(test::mouseAt(*slider, {to, y}, {}, start, true));
        });
        test::letMessageLoopRun(600); // the parameter tree records the drag on its own timer
    };
    // The route gets a target first: without one its amount slider is disabled, and a disabled
    // slider does not answer the mouse.
    onMessageThread([&] {
        set("snd.mod1.t4.target", 2.0f);
        pages->setPage(3);
    });
    test::letMessageLoopRun(600);
    // By now the target has been recorded, so clearing here leaves the two drags as the only
    // steps.
    onMessageThread([&] { processor->undoManager.clearUndoHistory(); });
    drag(5.0f, 30.0f);
    const float moved = onMessageThread([&] { return value("snd.mod1.t4.amount"); });
    EXPECT_GT(moved, 10.0f) << "the drag moved the amount";
    drag(30.0f, 5.0f);
    const auto steps =
        onMessageThread([&] { return processor->undoManager.getUndoDescriptions(); });
    // Both drags change the same parameter, so this fails if they run together into one step or if
    // a drag is split into several.
    EXPECT_EQ(steps.size(), 2) << steps.joinIntoString("|");
    onMessageThread([&] {
        processor->undoManager.undo();
        EXPECT_NEAR(value("snd.mod1.t4.amount"), moved, 0.01f)
            << "undo takes back the second drag only";
    });
}

TEST_F(ModulePagesTest, ShapeBoxesFollowTheModulatorAndChangeItAsOneStep)
{
    onMessageThread([&] {
        pages->setPage(3);
        auto* box = pages->getShapeBox(1);
        EXPECT_EQ(box->getNumItems(), 8);
        EXPECT_EQ(box->getSelectedId(), 1);
        EXPECT_EQ(box->getTitle(), "MOD 2 Shape");
        processor->undoManager.clearUndoHistory();
        box->setSelectedId(3); // Saw Up, as a pick in the box
        // The same pick again is no change, so it must not add a second step.
        box->setSelectedId(3);
    });
    // A juce::ComboBox reports a new selection through the message loop, so the shape and its undo
    // step are there only after the loop has run.
    test::letMessageLoopRun(20);
    onMessageThread([&] {
        // Ids in the box start at 1 and shapes at 0, so the pick with id 3 is shape 2. Index 1 is
        // MOD 2.
        EXPECT_EQ(processor->sharedShapes[1].shape, 2);
        EXPECT_EQ(undoSteps(), "Modulator shape");
        processor->undoManager.undo();
        pages->tick();
        EXPECT_EQ(pages->getShapeBox(1)->getSelectedId(), 1) << "the box follows the undo";
    });
}

TEST_F(ModulePagesTest, MotionColumnsTabsAndTheMacrosView)
{
    onMessageThread([&] {
        pages->setPage(3);
        // g = (1222 - 20) / 3 = 400.
        EXPECT_EQ(panel("MOD 1")->area, R(0, 0, 400, 370));
        EXPECT_EQ(panel("MOD 2")->area, R(410, 0, 400, 370));
        // The division drops a remainder, and the last column takes it: it starts at 820 and ends
        // at 1222, which makes 402.
        EXPECT_EQ(panel("MOD 3")->area, R(820, 0, 402, 370));
        // The tabs end 110 px left of the third column's right edge.
        EXPECT_EQ(pages->getMacrosTab()->getRight(), 1222 - 110);
        EXPECT_EQ(pages->getModTab()->getY(), 8);
        // MOD 1: left block 167 px, the picture row empty on this branch.
        EXPECT_EQ(pages->getShapeBox(0)->getBounds(), R(12, 36 + 78 + 4, 163, 24));
        // The left block is split at 167 / 2 = 83 px. With 2 px free on each side the mode is 83 -
        // 4 = 79 wide.
        EXPECT_EQ(bounds(3, "snd.mod1.mode"), R(12, 146, 79, 38));
        EXPECT_EQ(bounds(3, "snd.mod1.sync"), R(10 + 83 + 4, 186 + 12, 167 - 83 - 8, 26));
        // The knobs share the block in thirds, 167 / 3 = 55, and start 1 px in.
        EXPECT_EQ(bounds(3, "snd.mod1.rate"), R(10 + 1, 226, 55, 80));
        // TARGETS: eight rows of 30.
        const auto targets = panel("TARGETS")->area;
        EXPECT_EQ(targets, R(10 + 167 + 8, 36, 380 - 175, 324));
        // Inside the 6 px edges a row is 205 - 12 = 193 px wide, and the button takes 11/20 of it,
        // 106 px. The amount slider follows 4 px after it, at 301.
        EXPECT_EQ(pages->getTargetButton(0, 0)->getBounds(), R(191, 59, 193 * 11 / 20, 28));
        EXPECT_EQ(pages->getTargetButton(0, 7)->getY(), 58 + 7 * 30 + 1);
        EXPECT_EQ(pages->getAmountSlider(0, 0)->getX(), 191 + 106 + 4);
        EXPECT_EQ(pages->getAmountSlider(0, 0)->getTextBoxWidth(), 46);

        pages->getMacrosTab()->triggerClick();
    });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        EXPECT_TRUE(pages->areMacrosShown());
        EXPECT_EQ(layoutChanges, 1);
        EXPECT_FALSE(pages->getModTab()->getToggleState());
        // The macros view takes over the whole page, so the Reset and "?" of the three modulators
        // have to go. The macros' own pair sits at the same right edge: 1222 - 10 - 26 = 1186.
        for (const auto& m : pages->getModules())
        {
            if (m->page == 3)
            {
                EXPECT_FALSE(m->resetButton->isVisible() || m->helpButton->isVisible());
            }
        }
        EXPECT_FALSE(pages->getTargetButton(0, 0)->isVisible());
        EXPECT_FALSE(pages->getShapeBox(2)->isVisible());
        EXPECT_FALSE(pages->find(3, "snd.mod1.rate")->isVisible());
        EXPECT_TRUE(pages->getMacrosReset()->isVisible());
        EXPECT_TRUE(pages->getMacrosHelp()->isVisible());
        // Both tabs stay, as they are the way back to the modulators.
        EXPECT_TRUE(pages->getModTab()->isVisible() && pages->getMacrosTab()->isVisible());
        ASSERT_EQ(pages->getPanels().size(), 1u);
        EXPECT_EQ(pages->getPanels()[0].title, "MACROS");
        EXPECT_EQ(pages->getMacrosHelp()->getBounds(), R(1186, 8, 26, 24));
        EXPECT_EQ(pages->getMacrosReset()->getBounds(), R(1124, 8, 56, 24));
        pages->getModTab()->triggerClick();
    });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        EXPECT_FALSE(pages->areMacrosShown());
        EXPECT_TRUE(pages->getTargetButton(0, 0)->isVisible());
        EXPECT_EQ(layoutChanges, 2);

        // Too narrow for the tabs: they shrink to nothing, Reset and "?" keep their places.
        pages->setBounds(0, 0, 330, 370);
        EXPECT_EQ(pages->getModTab()->getWidth(), 0);
        EXPECT_EQ(pages->getMacrosTab()->getWidth(), 0);
        // Where room runs out the tabs give way first; the "?" keeps its full 26 px.
        EXPECT_EQ(pages->findModule(3, "MOD 3")->helpButton->getWidth(), 26);
        // A short column: no picture row, the shape box 4 px below the content's top.
        pages->setBounds(0, 0, 1222, 196);
        EXPECT_EQ(pages->getShapeBox(0)->getY(), 36 + 4);
    });
}

TEST_F(ModulePagesTest, FalloutSlotsFollowTheirEffectType)
{
    onMessageThread([&] {
        pages->setPage(4);
        // The output stage has a fixed 250 px at the right edge: 1222 - 250 = 972. With the 10 px
        // gap FALLOUT is 962 wide, and its content 942.
        EXPECT_EQ(panel("OUTPUT STAGE")->area, R(972, 0, 250, 370));
        EXPECT_EQ(pages->getTypeButton(0)->getButtonText(), "Empty");
        // An empty slot has no values to turn, so its six knobs are hidden, while the mix and the
        // switch stay.
        for (int v = 0; v < 6; ++v)
            EXPECT_FALSE(pages->find(4, fxValueParamId(0, v))->isVisible());
        EXPECT_TRUE(pages->find(4, fxParamId(0, "mix"))->isVisible());
        EXPECT_TRUE(pages->find(4, fxParamId(0, "on"))->isVisible());

        processor->undoManager.clearUndoHistory();
        // As with the targets, the number is the menu's id and one above the parameter's value: 5
        // stores 4.
        pages->setFxType(1, 5); // RELAY
    });
    // The call changes both the type and the switch of the slot, and both have to end up in one
    // step.
    EXPECT_EQ(settledUndoSteps(), "FALLOUT type");
    onMessageThread([&] {
        EXPECT_EQ(value(fxParamId(1, "type")), 4.0f);
        EXPECT_EQ(value(fxParamId(1, "on")), 1.0f) << "a chosen effect switches its slot on";
        pages->tick();
        EXPECT_EQ(pages->getTypeButton(1)->getButtonText(), "RELAY");
        const char* relay[] = {"TIME", "FEEDBACK", "TONE", "PING-PONG", "FREE TIME", "FREE MS"};
        for (int v = 0; v < 6; ++v)
        {
            auto* knob = dynamic_cast<RotaryControl*>(pages->find(4, fxValueParamId(1, v)));
            EXPECT_TRUE(knob->isVisible()) << v;
            EXPECT_EQ(knob->caption, relay[v]);
            EXPECT_EQ(knob->getKnob().getTitle(), "FALLOUT 2 RELAY " + juce::String(relay[v]));
        }
        // The parameter's own value text stays as the processor gives it.
        EXPECT_EQ(parameter(fxParamId(1, "type")).getCurrentValueAsText(),
                  parameter(fxParamId(1, "type")).getText(4.0f / 31.0f, 64));

        processor->undoManager.clearUndoHistory();
        pages->setFxType(1, 7); // CRUSH
        pages->tick();
        int shown = 0;
        for (int v = 0; v < 6; ++v)
            shown += pages->find(4, fxValueParamId(1, v))->isVisible() ? 1 : 0;
        // CRUSH uses two of the six knobs, so the other four RELAY had in the same slot have to
        // disappear.
        EXPECT_EQ(shown, 2);
        auto* bits = dynamic_cast<RotaryControl*>(pages->find(4, fxValueParamId(1, 0)));
        EXPECT_EQ(bits->caption, "BITS");
        // A value of 0 reads as 16.0 bit: the text follows the effect in the slot, so the same
        // knob that stood for TIME under RELAY now speaks in bits.
        EXPECT_EQ(bits->valueText(0.0f), "16.0 bit");
        EXPECT_EQ(dynamic_cast<RotaryControl*>(pages->find(4, fxValueParamId(1, 3)))->caption, "-");
        // A knob the effect does not use is captioned "-" and has no name to add, so its title
        // ends with the blank after CRUSH.
        EXPECT_EQ(dynamic_cast<RotaryControl*>(pages->find(4, fxValueParamId(1, 3)))
                      ->getKnob()
                      .getTitle(),
                  "FALLOUT 2 CRUSH ");

        pages->setFxType(1, 1); // Empty switches the slot off in the same step
        EXPECT_EQ(value(fxParamId(1, "on")), 0.0f);
        // The history was cleared before CRUSH was chosen, so the two steps are CRUSH and Empty.
        EXPECT_EQ(undoSteps(), "FALLOUT type|FALLOUT type");
        // One undo has to bring back both the switch and the type, here value 6 for CRUSH, since
        // Empty changed them together.
        processor->undoManager.undo();
        EXPECT_EQ(value(fxParamId(1, "on")), 1.0f);
        EXPECT_EQ(value(fxParamId(1, "type")), 6.0f);

        const auto menu = pages->fxTypeMenu(1);
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            items.add(it.getItem().text + (it.getItem().isTicked ? "*" : ""));
        // Empty and eleven effects. The star marks the ticked item, which after the undo has to be
        // CRUSH again.
        EXPECT_EQ(items.size(), 12);
        EXPECT_EQ(items[0], "Empty");
        EXPECT_EQ(items[6], "CRUSH*");
        EXPECT_EQ(items[11], "PLATE");

        // Slot geometry: four slots under the chain picture room.
        const auto s = pages->getTypeButton(0)->getBounds();
        // Slot 1 of (942 - 24) / 4 = 229 below the 70 px chain room: content (16, 116, 217).
        EXPECT_EQ(s, R(16 + 40 + 2, 117, 217 - 40 - 4, 26));
        EXPECT_EQ(bounds(4, "snd.out.trim"), R(982 + 1, 36, 76, 86));
    });
}

TEST_F(ModulePagesTest, AClickOnATypeButtonOpensTheEffectMenu)
{
    onMessageThread([&] {
        pages->setPage(4);
        test::showOnDesktop(*pages);
        pages->menuParent = pages.get();
        pages->getTypeButton(2)->triggerClick();
    });
    // Looked at as soon as the click is handled (see the route menus).
    EXPECT_TRUE(onMessageThread([] { return juce::PopupMenu::dismissAllActiveMenus(); }));
    // Gives the answer of the dismissed menu time to arrive before the type is looked at.
    test::letMessageLoopRun(50);
    EXPECT_EQ(onMessageThread([&] { return value(fxParamId(2, "type")); }), 0.0f)
        << "a dismissed menu changes nothing";
}

TEST_F(ModulePagesTest, ExposureAndInstancePlaceTheirControls)
{
    onMessageThread([&] {
        pages->setPage(5);
        // EXPOSURE takes (45 * 1222 - 450) / 100 = 545 px.
        EXPECT_EQ(panel("EXPOSURE")->area, R(0, 0, 545, 370));
        // Starts 10 px after EXPOSURE ends, at 555, and takes the remaining 1222 - 555 = 667 px.
        EXPECT_EQ(panel("INSTANCE")->area, R(555, 0, 667, 370));
        // u = 262, t = 263: the explanation right of the ISOTOPE panel's room.
        EXPECT_EQ(pages->getExposureText()->getBounds(), R(10 + 262 + 10, 40, 253, 316));
        const auto instance = R(565, 36, 647, 324);
        // 55 percent of 647, rounded down, is 355. SOUND gets that much, and the chips in it 20 px
        // less: 335.
        const int a = instance.getWidth() * 55 / 100;
        EXPECT_EQ(panel("SOUND")->area, R(565, 36, a, 324));
        EXPECT_EQ(bounds(5, "main.quality"), R(575, 58, a - 20, 28));
        EXPECT_EQ(bounds(5, "main.soundChange"), R(575, 94, a - 20, 28));
        // MIDI starts 10 px after SOUND, at 565 + 355 + 10 = 930, and has the remaining 282 px.
        const auto midi = R(565 + a + 10, 36, 647 - a - 10, 324);
        EXPECT_EQ(panel("MIDI")->area, midi);
        // The room inside the panel's 6 px edges and below its 22 px title: it starts at 936 and
        // is 270 px wide.
        const auto m = R(midi.getX() + 6, 58, midi.getWidth() - 12, 298);
        EXPECT_EQ(bounds(5, "main.midiChannel"), R(m.getX() + 2, 58, m.getWidth() / 2 - 4, 40));
        const auto out = bounds(5, "main.midiOut");
        EXPECT_EQ(out.getWidth(), 120);
        EXPECT_EQ(out.getHeight(), 26);
        // The switch keeps its 120 px and is centred in the right half of the row: 936 + 135 + 67
        // = 1138.
        EXPECT_EQ(out.getCentreX(),
                  m.getX() + m.getWidth() / 2 + (m.getWidth() - m.getWidth() / 2) / 2);
        // The row is 40 px high, of which 12 are kept for the caption the neighbouring control
        // has. The 26 px switch is centred in the other 28, at 58 + 12 + 1 = 71.
        EXPECT_EQ(out.getY(), 58 + 12 + (28 - 26) / 2);
        EXPECT_EQ(bounds(5, "main.pbRange").getY(), 58 + 40 + 6);
        // The next row is split into thirds instead of halves: 270 / 3 = 90 px.
        EXPECT_EQ(bounds(5, "main.pbRange").getWidth(), m.getWidth() / 3);
    });
}

} // namespace
} // namespace voskar
