// The whole editor on a real processor: window rules, the design-size layout, the main view's
// controls and texts, rebuilds, the backdrop cache, closing while audio runs, and snapshots of
// both skins in English and Russian (tests/snapshots/ui).

#include "ui/editor/EditorTexts.h"
#include "ui/editor/FileDropRules.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/UiSettings.h"
#include "ui/toolkit/Wheels.h"

#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"
#include "ui/TextFit.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <thread>

namespace voskar
{
namespace
{

using test::onMessageThread;
using test::useLanguageAndSkin;
using Editor = VoskarAudioProcessorEditor;

// Holds at most one editor at a time over the base fixture's processor. Language, skin and the
// update setting sit in shared state that outlives a single test, so both SetUp and TearDown put
// them back. Editors are built, used and destroyed through onMessageThread, because JUCE
// components belong to the message thread.
class EditorTest : public test::ProcessorTest
{
protected:
    void SetUp() override
    {
        test::ProcessorTest::SetUp();
        onMessageThread([] {
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(false); // an editor here never asks the net
        });
    }
    void TearDown() override
    {
        onMessageThread([this] {
            // The editor goes first, while its processor is still there and before the language
            // and skin change back, so no open editor is left to react to the reset.
            editor.reset();
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(true); // as when the key is missing
        });
        test::ProcessorTest::TearDown();
    }
    // With an editor already open, the new one is built before the assignment deletes the old, so
    // two would overlap for a moment. Tests that open in a loop reset the pointer first. The
    // returned reference dies with that reset.
    Editor& open()
    {
        onMessageThread([this] { editor = std::make_unique<Editor>(*processor); });
        return *editor;
    }
    // An unknown id gives an empty rectangle, so a control that has gone shows up as a failed
    // comparison instead of a crash. The bounds are relative to the parent, in design units.
    juce::Rectangle<int> boundsOf(const juce::String& id) const
    {
        const auto& controls = editor->getControlsById();
        const auto found = controls.find(id);
        return found == controls.end() ? juce::Rectangle<int>() : found->second->getBounds();
    }

    std::unique_ptr<Editor> editor;
};

TEST_F(EditorTest, OpensAtDesignSizeAndKeepsItsAspectWithinTheLimits)
{
    auto& e = open();
    onMessageThread([&] {
        // The first size depends on the machine running the test: 1440x900 with at least 960 of
        // usable height, else 0.9 of that, 1296x810. A missing display counts as a small one.
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        const bool tall = display != nullptr && display->userArea.getHeight() >= 960;
        EXPECT_EQ(e.getBounds(), tall ? juce::Rectangle<int>(0, 0, 1440, 900)
                                      : juce::Rectangle<int>(0, 0, 1296, 810));
        auto* limits = e.getConstrainer();
        ASSERT_NE(limits, nullptr);
        // The limits are the 1440x900 design size times 0.7 (1008x630) and times 2 (2880x1800),
        // and 1.6 is 1440 / 900, so both ends keep the aspect exactly.
        EXPECT_EQ(limits->getMinimumWidth(), 1008);
        EXPECT_EQ(limits->getMinimumHeight(), 630);
        EXPECT_EQ(limits->getMaximumWidth(), 2880);
        EXPECT_EQ(limits->getMaximumHeight(), 1800);
        EXPECT_DOUBLE_EQ(limits->getFixedAspectRatio(), 1.6);
        EXPECT_TRUE(e.isResizable());

        // One request has the wrong shape (1600x700 is about 2.29), one lies below the minimum and
        // one above the maximum. The constrainer has to correct the ratio and the range together.
        for (const auto& wanted :
             {juce::Rectangle<int>(0, 0, 1600, 700), juce::Rectangle<int>(0, 0, 400, 300),
              juce::Rectangle<int>(0, 0, 5000, 4000)})
        {
            auto r = wanted;
            // The four flags are top, left, bottom and right, so this acts as a drag of the bottom
            // right corner. The 10000 square is large enough that the screen area does not
            // restrict the result.
            limits->checkBounds(r, e.getBounds(), {0, 0, 10000, 10000}, false, false, true, true);
            EXPECT_NEAR(static_cast<double>(r.getWidth()) / r.getHeight(), 1.6, 0.01)
                << r.toString();
            EXPECT_GE(r.getWidth(), 1008);
            EXPECT_LE(r.getWidth(), 2880);
        }

        e.setScale(0.9f);
        EXPECT_EQ(e.getBounds(), juce::Rectangle<int>(0, 0, 1296, 810));
        // Scaling lives in the canvas transform and not in the children's bounds: the design
        // corner 1440, 900 lands on 1296, 810, while the cutoff knob below still reports its
        // design rectangle.
        const auto corner =
            juce::Point<float>(1440.0f, 900.0f).transformedBy(e.getCanvas().getTransform());
        EXPECT_NEAR(corner.x, 1296.0f, 0.01f) << "the canvas scales uniformly";
        EXPECT_NEAR(corner.y, 810.0f, 0.01f);
        EXPECT_EQ(boundsOf("snd.flt.cutoff"), juce::Rectangle<int>(304, 104, 113, 194))
            << "the controls keep their design positions";
    });
}

TEST(EditorScale, FirstSizeAndBackdropScale)
{
    // The threshold is inclusive: 960 opens at full size and 959 at 0.9. The -1 stands for no
    // display and takes the small size too.
    EXPECT_EQ(Editor::initialScale(960), 1.0f);
    EXPECT_EQ(Editor::initialScale(959), 0.9f);
    EXPECT_EQ(Editor::initialScale(-1), 0.9f) << "no main display";
    EXPECT_EQ(juce::roundToInt(1440 * Editor::initialScale(959)), 1296);
    // The results follow width / 1440 times the second argument, held between 0.7 and 3. So 2880
    // at 2.0 would be 4 and is cut to 3, and 720 at 1.0 would be 0.5 and is raised to 0.7.
    EXPECT_FLOAT_EQ(Editor::renderScaleFor(1440, 2.0), 2.0f);
    EXPECT_FLOAT_EQ(Editor::renderScaleFor(1008, 1.0), 0.7f);
    EXPECT_FLOAT_EQ(Editor::renderScaleFor(2880, 2.0), 3.0f);
    EXPECT_FLOAT_EQ(Editor::renderScaleFor(720, 1.0), 0.7f);
}

TEST_F(EditorTest, APlugInTakesNoDroppedFiles)
{
    auto& e = open();
    onMessageThread([&] { EXPECT_FALSE(e.isInterestedInFileDrag({"/loops/beat.wav"})); });
}

TEST_F(EditorTest, DesignSizeRectanglesOfThePlugIn)
{
    // The stored page is read when the editor opens, so it has to be set before open().
    processor->page = 0;
    auto& e = open();
    onMessageThread([&] {
        struct Row
        {
            const char* what;
            juce::Rectangle<int> got, expected;
        };
        // The rectangles are read while this table is built, before showPage(1) below, so they
        // describe the keys view. Hold buttons are 132 wide and repeat every 138; the last one,
        // seven steps on, starts at 146 + 966 = 1112.
        const Row rows[] = {
            {"cutoff", boundsOf("snd.flt.cutoff"), {304, 104, 113, 194}},
            {"reso", boundsOf("snd.flt.reso"), {417, 104, 113, 194}},
            {"decay", boundsOf("snd.env.decay"), {1049, 104, 122, 194}},
            {"oscillator chips", boundsOf("snd.osc.shape"), {24, 349, 84, 78}},
            {"sub octave chips", boundsOf("snd.sub.octave"), {296, 355, 166, 31}},
            {"sub shape chips", boundsOf("snd.sub.shape"), {296, 390, 166, 31}},
            {"sub level", boundsOf("snd.sub.level"), {462, 350, 72, 88}},
            {"tune", boundsOf("snd.osc.tune"), {108, 350, 77, 88}},
            {"volume", boundsOf("snd.out.volume"), {1280, 490, 136, 112}},
            {"panic", e.getPanicButton()->getBounds(), {1288, 848, 120, 32}},
            {"meter", e.getOutputMeter()->getBounds(), {1319, 602, 58, 236}},
            {"seq.on", boundsOf("seq.on"), {24, 469, 92, 34}},
            {"seq.mode", boundsOf("seq.mode"), {126, 469, 220, 34}},
            {"seq.hold", boundsOf("seq.hold"), {356, 469, 84, 34}},
            {"open panel", e.getOpenPanelButton()->getBounds(), {1076, 468, 170, 36}},
            {"octave down", e.getOctaveButton(false)->getBounds(), {892, 469, 34, 34}},
            {"octave label", e.getOctaveLabel()->getBounds(), {926, 469, 102, 34}},
            {"octave up", e.getOctaveButton(true)->getBounds(), {1028, 469, 34, 34}},
            {"pitch wheel", e.getWheel(false)->getBounds(), {24, 516, 52, 362}},
            {"mod wheel", e.getWheel(true)->getBounds(), {84, 516, 52, 362}},
            {"first hold button", e.getHoldButtons().front()->getBounds(), {146, 517, 132, 30}},
            {"last hold button",
             e.getHoldButtons().back()->getBounds(),
             {146 + 7 * 138, 517, 132, 30}},
            {"keyboard", e.getKeys()->getBounds(), {146, 682, 1100, 196}},
            {"mutate", e.getMutateButton()->getBounds(), {549, 15, 210, 40}},
        };
        for (const auto& row : rows)
            EXPECT_EQ(row.got, row.expected) << row.what;

        EXPECT_FALSE(e.getPageTab(1)->isVisible()) << "the keys view has no tab row";
        EXPECT_FALSE(e.getKeysHint()->isVisible());
        // C1 to C6 is five octaves of seven white keys plus the top C, 36 in all, sharing the
        // keyboard's 1100 units at about 30.56 each.
        EXPECT_NEAR(e.getKeys()->getKeyWidth(), 1100.0f / 36.0f, 1e-3);

        e.showPage(1);
        const int tabX[] = {27, 165, 303, 441, 579, 717};
        // Page numbers in tab order from left to right. Position and number differ: the fourth
        // tab, at x 441, is page 6, and page 1 comes last.
        const int order[] = {2, 3, 4, 6, 5, 1};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(e.getPageTab(order[k])->getBounds(),
                      juce::Rectangle<int>(tabX[k], 466, 132, 34))
                << order[k];
        // The tab for page 0 stands apart from the row, its right edge at 1136 + 110 = 1246, the
        // same as the keyboard's 146 + 1100.
        EXPECT_EQ(e.getPageTab(0)->getBounds(), juce::Rectangle<int>(1136, 466, 110, 34));
        EXPECT_FALSE(e.getKeys()->isVisible());
        EXPECT_FALSE(e.getControlsById().at("seq.on")->isVisible());
    });
}

TEST_F(EditorTest, TheStandaloneLayoutLeavesTheBottomStripToTheSourceBar)
{
    // This must come before open(): the editor lays itself out differently for a processor that
    // has the loop player and recorder.
    onMessageThread([&] { processor->createLoopPlayerAndRecorder(); });
    auto& e = open();
    onMessageThread([&] {
        // Against the plug-in layout, the bottom strip takes 54 units: the keyboard moves up from
        // 682 to 628 and the panic button from 848 to 794, while the meter shrinks from 236 to
        // 182.
        EXPECT_EQ(e.getKeys()->getBounds(), juce::Rectangle<int>(146, 628, 1100, 196));
        EXPECT_EQ(e.getPanicButton()->getBounds(), juce::Rectangle<int>(1288, 794, 120, 32));
        EXPECT_EQ(e.getOutputMeter()->getHeight(), 182);

        // Dropped audio files: only the standalone program takes them, by the file's extension.
        EXPECT_TRUE(e.isInterestedInFileDrag({"/loops/x.v1/beat.txt", "/loops/Beat.WAV"}));
        // The only dot here is in the folder name, so the file itself has no extension. In the
        // list before it, one matching file among two was enough, and its upper case extension
        // counted.
        EXPECT_FALSE(e.isInterestedInFileDrag({"/loops/x.wav/beat"}));
        EXPECT_FALSE(e.isInterestedInFileDrag({}));

        // While a file hovers the accent frame shows, over the bypass frame.
        test::setParameter(*processor, "main.bypass", 1.0f);
        // The tick is called by hand because this lambda occupies the message thread, so the
        // editor's own timer cannot fire until it returns. The tick is what makes the editor
        // notice the bypass parameter.
        e.timerCallback();
        e.fileDragEnter({"/loops/beat.wav"}, 10, 10);
        // The pixel lies at the left edge about halfway down, inside the frame at either opening
        // size. The distance of 40 leaves room for blending and rounding.
        EXPECT_LT(
            test::colourDistance(test::renderComponent(e).getPixelAt(4, 450), palette::accent), 40);
        // Leaving must uncover the bypass frame again: the hover frame is drawn over it and does
        // not switch it off.
        e.fileDragExit({});
        EXPECT_LT(test::colourDistance(test::renderComponent(e).getPixelAt(4, 450), palette::alarm),
                  40);
    });
}

TEST_F(EditorTest, ControlsByIdCoverTheMainViewWithTheirCaptionsSizesAndTooltips)
{
    auto& e = open();
    onMessageThread([&] {
        const auto& controls = e.getControlsById();
        for (const auto& row : editorKnobTable())
        {
            // An assertion rather than an expectation, since at() on the next line would throw for
            // a missing id.
            ASSERT_EQ(controls.count(row.id), 1u) << row.id;
            auto* c = controls.at(row.id);
            // An empty caption in the table marks a chip row; rows with a caption are rotary
            // knobs. The two kinds are checked differently, hence the continue.
            if (row.caption.isEmpty())
            {
                auto* chips = dynamic_cast<ChipRow*>(c);
                ASSERT_NE(chips, nullptr) << row.id;
                EXPECT_EQ(chips->getTooltip(), row.tooltip);
                continue;
            }
            auto* knob = dynamic_cast<RotaryControl*>(c);
            ASSERT_NE(knob, nullptr) << row.id;
            EXPECT_EQ(knob->caption, row.caption);
            EXPECT_EQ(knob->getKnob().getTooltip(), row.tooltip);
            EXPECT_EQ(knob->getMaxKnobSize(), row.group == EditorKnob::mainKnobs ? 108 : 58)
                << row.id;
            // The flag is stored as a component property. A property that was not set converts to
            // false, so ordinary knobs need not carry it.
            EXPECT_EQ(static_cast<bool>(knob->getKnob().getProperties()["bipolar"]), row.bipolar)
                << row.id;
        }
        // The volume knob is checked on its own: its limit of 72 is neither of the two sizes the
        // table loop accepts.
        auto* volume = e.findKnob("snd.out.volume");
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->getMaxKnobSize(), 72);
        EXPECT_EQ(volume->getKnob().getTooltip(), "Output volume.");

        auto* wave = dynamic_cast<ChipRow*>(controls.at("snd.osc.shape"));
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->getChoices(), juce::StringArray({"Saw", "Pulse", "HAZARD"}));
        EXPECT_EQ(wave->getTooltip(), juce::String(waveChipsTooltip));
        EXPECT_NE(dynamic_cast<ChipRow*>(controls.at("seq.mode")), nullptr);
        for (const auto& row : sequencerToggleTable())
        {
            auto* toggle = dynamic_cast<ToggleControl*>(controls.at(row.id));
            ASSERT_NE(toggle, nullptr) << row.id;
            EXPECT_EQ(toggle->getButtonText(), row.caption);
            EXPECT_EQ(toggle->getTooltip(), row.tooltip);
        }
        ASSERT_EQ(e.getHoldButtons().size(), holdButtonTable().size());
        // Button order has to follow the table order, because index i is used for both. The
        // pointer comparison proves that the id map and the list refer to the same button objects.
        for (size_t i = 0; i < holdButtonTable().size(); ++i)
        {
            const auto& row = holdButtonTable()[i];
            EXPECT_EQ(controls.at(row.id), e.getHoldButtons()[i].get()) << row.id;
            EXPECT_EQ(e.getHoldButtons()[i]->getButtonText(), row.caption);
            EXPECT_EQ(e.getHoldButtons()[i]->getTooltip(), row.tooltip);
        }
        // The total catches a control added without a check here: the table rows, then volume, the
        // oscillator chips and the mode chips, the two sequencer toggles, and the hold buttons.
        EXPECT_EQ(controls.size(),
                  editorKnobTable().size() + 1 + 1 + 1 + 2 + holdButtonTable().size());
    });
}

TEST_F(EditorTest, TabTextsAndTooltips)
{
    auto& e = open();
    onMessageThread([&] {
        // Text with bytes above 127 goes through fromUTF8, because juce::String expects plain
        // ASCII from a bare char pointer.
        EXPECT_EQ(e.getPageTab(0)->getButtonText(), juce::String::fromUTF8("KEYS \xe2\x8c\x84"));
        EXPECT_EQ(e.getPageTab(0)->getTooltip(), "Close the panel and show the keyboard (Esc)");
        // Indexed by page number; entry 0 is a placeholder because the loop starts at 1. The key
        // numbers follow the tabs' order from left to right, not the page numbers: page 2 is the
        // leftmost tab and has key 1, page 1 the last and has key 6.
        const char* tips[] = {"",
                              "Tab SOUND (key 6)",
                              "Tab SEQUENCER (key 1)",
                              "Tab MOTION (key 2)",
                              "Tab FALLOUT (key 3)",
                              "Tab EXPOSURE (key 5)",
                              "Tab MUTATE (key 4)"};
        for (int page = 1; page < Editor::numPages; ++page)
        {
            EXPECT_EQ(e.getPageTab(page)->getButtonText(), Editor::pageName(page));
            EXPECT_EQ(e.getPageTab(page)->getTooltip(), tips[page]);
            EXPECT_EQ(e.getPageTab(page)->getName(), Editor::pageName(page));
        }
        EXPECT_EQ(e.getOpenPanelButton()->getButtonText(),
                  juce::String::fromUTF8("\xe2\x8c\x83  OPEN PANEL"));
        EXPECT_EQ(e.getOctaveLabel()->getText(), juce::String::fromUTF8("C1 \xe2\x80\x93 C6"));
        // 9 is no page, and such a number falls back to the name of page 0.
        EXPECT_EQ(Editor::pageName(9), "KEYS");
    });
}

TEST_F(EditorTest, PagesTabsAndOpenPanel)
{
    processor->page = 0;
    auto& e = open();
    onMessageThread([&] {
        EXPECT_EQ(e.getCurrentPage(), 0);
        // triggerClick only posts a message, so the click takes effect after this lambda has
        // returned and the loop has run. That is why the test is cut into steps with
        // letMessageLoopRun between them.
        e.getOpenPanelButton()->triggerClick();
    });
    test::letMessageLoopRun(50);
    onMessageThread([&] {
        EXPECT_EQ(e.getCurrentPage(), 2) << "a stored page of 0 leaves the last page at SEQUENCER";
        // The page is also written to the processor, which outlives the editor; the next editor to
        // open starts from that value.
        EXPECT_EQ(processor->page.load(), 2);
        e.getPageTab(1)->triggerClick();
    });
    test::letMessageLoopRun(50);
    onMessageThread([&] {
        EXPECT_EQ(e.getCurrentPage(), 1);
        // A second click on the current tab must not act as a toggle that closes the panel or
        // clears the page.
        e.getPageTab(1)->triggerClick();
    });
    test::letMessageLoopRun(50);
    onMessageThread([&] {
        EXPECT_EQ(e.getCurrentPage(), 1) << "clicking SOUND twice keeps SOUND";
        e.getPageTab(0)->triggerClick();
    });
    test::letMessageLoopRun(50);
    onMessageThread([&] {
        EXPECT_EQ(e.getCurrentPage(), 0);
        EXPECT_FALSE(e.getPageTab(0)->getToggleState()) << "the KEYS tab never stays pressed";
        // pageTabAt both answers and acts: on the title strip it returns true and switches to page
        // 3, and 100 units lower it returns false and leaves the page alone.
        EXPECT_TRUE(e.pageTabAt({1100, 320})) << "the MACROS title strip";
        EXPECT_EQ(e.getCurrentPage(), 3);
        EXPECT_FALSE(e.pageTabAt({1100, 420})) << "elsewhere in the section";
        e.getMutateButton()->triggerClick();
    });
    test::letMessageLoopRun(50);
    onMessageThread([&] { EXPECT_EQ(e.getCurrentPage(), 6); });
}

TEST_F(EditorTest, StoredPageAndOctaveAreWhereItOpens)
{
    // The first two fields are what is stored before opening, the last three what the editor must
    // then report.
    struct Case
    {
        int page;
        int storedOctave;
        int currentPage, lastPage, octave;
    };
    // Page 0 opens the keys view but leaves 2 as the last page, the one the open button returns
    // to. A stored octave of 2 opens as 1, 9 is cut to 4, and 0 stays 0.
    const Case cases[] = {{4, 0, 4, 4, 0}, {0, 9, 0, 2, 4}, {6, 2, 6, 6, 1}};
    for (const auto& c : cases)
    {
        processor->page = c.page;
        onMessageThread([&] { UiSettings::shared()->setKeysOctave(c.storedOctave); });
        auto& e = open();
        onMessageThread([&] {
            EXPECT_EQ(e.getCurrentPage(), c.currentPage);
            EXPECT_EQ(e.getLastPage(), c.lastPage);
            EXPECT_EQ(e.getKeysOctave(), c.octave) << c.storedOctave;
            // Closed inside the loop, so no editor is open while the next case changes the stored
            // page and octave.
            editor.reset();
        });
    }
}

TEST_F(EditorTest, ALanguageChangeRebuildsWithinOneTickKeepingPageSizeAndOctave)
{
    processor->page = 3;
    auto& e = open();
    onMessageThread([&] {
        // Scale, octave and page are set away from the values checked at a plain opening, so a
        // rebuild that lost them would show. The scale of 0.8 gives the 1152x720 expected below.
        e.setScale(0.8f);
        e.setKeysOctave(3);
        EXPECT_EQ(e.findKnob("snd.flt.cutoff")->getKnob().getTooltip(),
                  "ACIDITY - filter cutoff: how bright the bass is.");
    });
    const int builds = onMessageThread([&] { return e.getBuildCount(); });
    onMessageThread([] { setLanguage("ru"); });
    // Two tick lengths and a margin make sure a timer tick falls after the change, wherever in its
    // period the timer was. The count must still rise by exactly one.
    test::letMessageLoopRun(2 * Editor::tickMilliseconds + 10);
    onMessageThread([&] {
        EXPECT_EQ(e.getBuildCount(), builds + 1);
        EXPECT_EQ(e.getCurrentPage(), 3);
        EXPECT_EQ(e.getKeysOctave(), 3);
        EXPECT_EQ(e.getBounds(), juce::Rectangle<int>(0, 0, 1152, 720));
        EXPECT_TRUE(e.getPageTab(3)->getToggleState());
        // This alone would also pass if tr() handed back its English key, so the next check looks
        // for the long dash, which the English text does not have.
        EXPECT_EQ(e.findKnob("snd.flt.cutoff")->getKnob().getTooltip(),
                  tr("ACIDITY - filter cutoff: how bright the bass is."));
        EXPECT_TRUE(e.findKnob("snd.flt.cutoff")
                        ->getKnob()
                        .getTooltip()
                        .startsWith(juce::String::fromUTF8("ACIDITY — ")));
        EXPECT_EQ(e.getPageTab(1)->getTooltip(),
                  juce::String::fromUTF8("Вкладка SOUND (клавиша 6)"))
            << "the tab tooltip names the untranslated page";
        EXPECT_EQ(e.getPanicButton()->getButtonText(), juce::String::fromUTF8("ПАНИКА"));
    });
}

// Begins and ends of one parameter's change gestures, as a host hears them; registered for
// as long as it lives.
struct GestureLog final : juce::AudioProcessorListener
{
    // Listeners are told a parameter's index and not its id, so the id is looked up once here. It
    // must exist, because the result is dereferenced at once.
    GestureLog(VoskarAudioProcessor& p, const juce::String& id)
        : processor(p)
        , index(p.parameters.getParameter(id)->getParameterIndex())
    {
        processor.addListener(this);
    }
    // The processor keeps a bare pointer to its listeners, so this one has to leave before it is
    // destroyed, and the processor has to outlive it.
    ~GestureLog() override { processor.removeListener(this); }
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int i) override
    {
        // Gestures of other parameters arrive here too and add 0.
        begun += i == index ? 1 : 0;
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int i) override
    {
        ended += i == index ? 1 : 0;
    }
    juce::AudioProcessor& processor;
    const int index;
    int begun = 0, ended = 0;
};

// A knob dragged, a performance button and the pitch wheel held down, all in one editor.
struct HeldControls
{
    // Presses the three controls and leaves them pressed: there is no destructor that lets go, so
    // they stay held after this object has gone. The references are valid only until the editor
    // rebuilds its controls.
    explicit HeldControls(Editor& e)
        : knob(e.findKnob("snd.flt.cutoff")->getKnob())
        , hold(*e.getHoldButtons().front())
        , wheel(*e.getWheel(false))
    {
        const auto centre = [](juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); };
        knob.mouseDown(test::mouseAt(knob, centre(knob)));
        // Events go straight to the component, without hit testing. The drag moves 40 up from the
        // centre, which is also passed as the press point.
        knob.mouseDrag(test::mouseAt(knob, centre(knob).translated(0, -40), test::left,
                                     centre(knob), true));
        hold.mouseDown(test::mouseAt(hold, centre(hold)));
        wheel.mouseDown(test::mouseAt(wheel, centre(wheel)));
        // Moving 30 up takes the wheel off its rest value, so there is a bend to undo later.
        wheel.mouseDrag(test::mouseAt(wheel, centre(wheel).translated(0, -30), test::left,
                                      centre(wheel), true));
    }
    Knob& knob;
    HoldButton& hold;
    Wheel& wheel;
};

TEST_F(EditorTest, AnotherEditorOpeningLeavesTheControlsInUseAlone)
{
    auto& e = open();
    onMessageThread([&] {
        GestureLog gestures(*processor, "snd.flt.cutoff");
        HeldControls held(e);
        ASSERT_EQ(gestures.begun, 1);
        // A value above one half is how a held button shows in the parameter; release brings it
        // below again.
        ASSERT_GT(processor->parameters.getRawParameterValue("main.perf.dose")->load(), 0.5f);
        const int builds = e.getBuildCount();

        auto second = std::make_unique<Editor>(*processor); // as a host opens a second view
        // The tick gives the first editor its chance to react to the second one. Without it the
        // unchanged build count would prove nothing.
        e.timerCallback();
        EXPECT_EQ(e.getBuildCount(), builds) << "nothing changed that a rebuild would show";
        // Asserted, because the lines below use held.knob: after a rebuild that reference would
        // point to a destroyed knob.
        ASSERT_EQ(&e.findKnob("snd.flt.cutoff")->getKnob(), &held.knob);
        EXPECT_EQ(gestures.ended, 0) << "the drag goes on";

        const auto at = held.knob.getLocalBounds().getCentre().toFloat();
        held.knob.mouseUp(test::mouseAt(held.knob, at, {}));
        EXPECT_EQ(gestures.ended, 1);
        // The same point serves the button, as the release counts wherever it happens.
        held.hold.mouseUp(test::mouseAt(held.hold, at, {}));
        EXPECT_LT(processor->parameters.getRawParameterValue("main.perf.dose")->load(), 0.5f);
        second.reset();
    });
}

TEST_F(EditorTest, ARebuildUnderTheHandsLetsGoOfWhatTheyHeld)
{
    auto& e = open();
    onMessageThread([&] {
        // The HeldControls that follows lives only within its braces, but the controls stay
        // pressed, and none of its references is left to dangle after the rebuild.
        GestureLog gestures(*processor, "snd.flt.cutoff");
        { HeldControls held(e); }
        ASSERT_EQ(gestures.begun, 1);
        juce::MidiBuffer before;
        // Empties the queue of the bend messages, so the second drain sees only what the rebuild
        // itself sends.
        processor->drainUiMidiQueue(before);
        ASSERT_FALSE(before.isEmpty()) << "the wheel is bent";
        const int builds = e.getBuildCount();

        // Only the skin differs from the current settings. The next tick notices it and rebuilds,
        // which destroys controls that are still held.
        useLanguageAndSkin("en", 1);
        e.timerCallback();
        ASSERT_EQ(e.getBuildCount(), builds + 1);
        EXPECT_EQ(gestures.ended, 1) << "the knob's drag ends with the knob";
        EXPECT_LT(processor->parameters.getRawParameterValue("main.perf.dose")->load(), 0.5f)
            << "the held button lets go";
        juce::MidiBuffer after;
        processor->drainUiMidiQueue(after);
        std::vector<juce::MidiMessage> messages;
        for (const auto meta : after)
            messages.push_back(meta.getMessage());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].isPitchWheel());
        // 8192 is the middle of the 14-bit pitch wheel range of 0 to 16383, meaning no bend. One
        // message is enough, since the wheel was the only MIDI source held.
        EXPECT_EQ(messages[0].getPitchWheelValue(), 8192) << "the pitch wheel back at rest";
        EXPECT_EQ(e.getWheel(false)->getValue(), 0.5f);
    });
}

TEST_F(EditorTest, TheBackdropIsCachedByLayoutAndScaleAndRebuiltAfterASkinChange)
{
    processor->page = 0;
    auto& e = open();
    onMessageThread([&] {
        auto& canvas = e.getCanvas();
        // The key is the scale to three decimals followed by the panel rectangles as x, y, width
        // and height, split by bars. A change of scale or panel layout therefore leads to another
        // image.
        const auto key = canvas.backdropKey(1.0f);
        EXPECT_TRUE(key.startsWith("1.000|292 70 250 236|552 70 474 236")) << key;
        EXPECT_TRUE(key.endsWith("|12 70 270 236")) << key;

        const int rendered = canvas.backdropsRendered;
        // The counter rises only when an image is really rendered, so equal counts before and
        // after prove that the cached one was reused.
        e.showPage(1);
        e.showPage(0);
        e.showPage(4);
        EXPECT_EQ(canvas.backdropsRendered, rendered) << "page switches keep the same panels";
        EXPECT_EQ(canvas.backdrop.getWidth(), juce::roundToInt(1440 * canvas.backdropScale));
        EXPECT_FALSE(canvas.backdrop.hasAlphaChannel());

        canvas.clearBackdropCache();
        // Six scales from 1.5 to 2.0 fill the cache to its limit of six images. Asking for 1.5
        // again finds its entry and adds nothing.
        for (int k = 0; k < 6; ++k)
            canvas.updateBackdrop(1.5f + 0.1f * static_cast<float>(k));
        EXPECT_EQ(canvas.backdropCache.size(), 6u);
        canvas.updateBackdrop(1.5f);
        EXPECT_EQ(canvas.backdropCache.size(), 6u) << "a cached scale renders nothing";
        // A seventh scale does not push out just one image: the whole cache is dropped first, then
        // the new image is stored, which leaves one.
        canvas.updateBackdrop(2.5f);
        EXPECT_EQ(canvas.backdropCache.size(), 1u) << "emptied before the seventh";
    });
    // The count is read before the skin changes, and the lambda ends there so that the timer can
    // run during the wait below.
    const int before = onMessageThread([&] { return e.getCanvas().backdropsRendered; });
    onMessageThread([] { setSkin(1); });
    test::letMessageLoopRun(2 * Editor::tickMilliseconds + 10);
    onMessageThread([&] {
        EXPECT_EQ(e.getCanvas().backdropsRendered, before + 1)
            << "a skin change renders the backdrop again";
        // Only the new image remains, so a lookup cannot return one painted in the old skin.
        EXPECT_EQ(e.getCanvas().backdropCache.size(), 1u);
    });
}

TEST_F(EditorTest, TheBackdropIsRenderedAgainOnceTheWindowSizeSettles)
{
    auto& e = open();
    onMessageThread([&] {
        auto& canvas = e.getCanvas();
        canvas.clearBackdropCache();
        // Twelve ticks are more than the ten a resize waits for, so a render still due from
        // opening is finished before counting starts. The timer cannot add ticks of its own while
        // this lambda runs.
        for (int tick = 0; tick < 12; ++tick)
            e.timerCallback();
        const int before = canvas.backdropsRendered;
        e.setScale(1.5f);
        // A resize starts a wait of ten ticks; nine must pass without a render, so dragging a
        // window edge does not repaint the costly backdrop at each step.
        for (int tick = 0; tick < 9; ++tick)
            e.timerCallback();
        EXPECT_EQ(canvas.backdropsRendered, before) << "nothing while the size may still move";
        e.timerCallback();
        EXPECT_EQ(canvas.backdropsRendered, before + 1) << "the tenth tick after the resize";
        EXPECT_NEAR(canvas.backdropScale, e.renderScale(), 0.01f);
        for (int tick = 0; tick < 12; ++tick)
            e.timerCallback();
        EXPECT_EQ(canvas.backdropsRendered, before + 1) << "once per resize";
        e.setScale(1.0f);
    });
}

TEST_F(EditorTest, PanicAndBypassFrame)
{
    auto& e = open();
    onMessageThread([&] {
        // Channel 1, note 40, set directly in the keyboard state. Panic has to release it there
        // and also raise the processor's request flag.
        processor->keyboardState.noteOn(1, 40, 1.0f);
        e.getPanicButton()->triggerClick();
    });
    test::letMessageLoopRun(20);
    onMessageThread([&] {
        EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 40));
        EXPECT_TRUE(processor->panicRequest.load());
        // Taken before bypass as a control picture: it proves that the pixel is not in the alarm
        // colour without the frame.
        const auto plain = test::renderComponent(e);
        test::setParameter(*processor, "main.bypass", 1.0f);
        e.timerCallback();
        const auto framed = test::renderComponent(e);
        EXPECT_LT(test::colourDistance(framed.getPixelAt(4, 450), palette::alarm), 40);
        EXPECT_GT(test::colourDistance(plain.getPixelAt(4, 450), palette::alarm), 40);
    });
}

TEST_F(EditorTest, ComputerKeyNotesStillHeldAreReleasedWhenTheEditorCloses)
{
    auto& e = open();
    onMessageThread([&] {
        // Two notes are held, so closing has to release both and not just the latest.
        e.holdComputerNote(0, 36);
        e.holdComputerNote(5, 41);
        EXPECT_TRUE(processor->keyboardState.isNoteOn(1, 36));
        editor.reset();
        // Checked in the same lambda as the reset, so the release has to happen while the editor
        // is being destroyed and not in a message handled later.
        EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 36));
        EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 41));
    });
}

// A host that offers its own menu for every parameter.
struct HostWithMenus : juce::AudioProcessorEditorHostContext
{
    struct Menu : juce::HostProvidedContextMenu
    {
        juce::PopupMenu getEquivalentPopupMenu() const override
        {
            juce::PopupMenu menu;
            menu.addItem(1, "Automate");
            return menu;
        }
        void showNativeMenu(juce::Point<int>) const override {}
    };
    // The caller owns the returned menu. A null result tells the editor that the host has nothing
    // for this parameter, and offers lets a test switch between the two.
    std::unique_ptr<juce::HostProvidedContextMenu>
    getContextMenuForParameter(const juce::AudioProcessorParameter*) const override
    {
        return offers ? std::make_unique<Menu>() : nullptr;
    }
    bool offers = true;
};

TEST_F(EditorTest, AKnobMenuEndsWithTheHostsOwnEntries)
{
    auto& e = open();
    onMessageThread([&] {
        auto& knob = e.findKnob("snd.flt.cutoff")->getKnob();
        // Walks to the last item, or gives null for an empty menu. The pointer leads into the menu
        // passed in, so that menu must live as long as the item is used.
        const auto last = [](const juce::PopupMenu& menu) {
            const juce::PopupMenu::Item* item = nullptr;
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                item = &it.getItem();
            return item;
        };
        EXPECT_NE(last(knob.buildContextMenu())->text, "Host") << "no host context: no host entry";
        HostWithMenus host;
        e.setHostContext(&host);
        // Kept in a variable and not passed as a temporary, because item and its submenu are read
        // several statements later.
        const auto menu = knob.buildContextMenu();
        const auto* item = last(menu);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, "Host");
        ASSERT_NE(item->subMenu, nullptr);
        juce::PopupMenu::MenuItemIterator sub(*item->subMenu);
        ASSERT_TRUE(sub.next());
        EXPECT_EQ(sub.getItem().text, "Automate");
        // The menu is built anew for each call and asks the host again, so the switch takes effect
        // at once.
        host.offers = false;
        EXPECT_NE(last(knob.buildContextMenu())->text, "Host")
            << "a host without a menu adds nothing";
        // The host is a local of this lambda, while the editor lives until TearDown; the pointer
        // must be cleared before the host goes.
        e.setHostContext(nullptr);
    });
}

TEST(FileDropRules, TheExtensionComesFromTheFileNameNotAFolder)
{
    const auto wildcards = juce::String("*.wav;*.aiff;*.flac");
    struct Case
    {
        const char* path;
        bool accepted;
    };
    // Only what follows the last dot of the file name counts, whatever its case: beat.WAV passes,
    // beat.wav.txt ends in txt and fails, and the dot in loops.v2 belongs to a folder. An empty
    // path matches nothing.
    const Case cases[] = {{"/music/beat.WAV", true},     {"/music/loops.v2/beat", false},
                          {"/music/beat.mp3", false},    {"/music/beat", false},
                          {"relative/x.flac", true},     {"", false},
                          {"/music/beat.wav.txt", false}};
    for (const auto& c : cases)
        EXPECT_EQ(fileMatchesWildcards(c.path, wildcards), c.accepted) << c.path;
}

// Threads of this process, from the kernel's list.
int threadCount()
{
    // Linux lists one directory per thread here. Where the path does not exist the count is 0.
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

TEST_F(EditorTest, OpenedAndClosedFiftyTimesWhileAudioRunsLeavesNothingBehind)
{
    // Prepared before the audio thread starts, with the same block size of 256 that its buffer
    // has.
    test::prepare(*processor, 48000.0, 256);
    std::atomic<bool> running{true};
    // Runs blocks with no lock against the message thread, so editors open and close in the middle
    // of processing. A block of 256 at 48000 lasts about 5.3 ms, and the 1 ms pause makes calls
    // come more often than a real device would.
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 256);
        while (running)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // One round before the count, so threads that start with the first editor and then stay are
    // part of the baseline and are not taken for leaks.
    onMessageThread([&] {
        editor = std::make_unique<Editor>(*processor);
        editor.reset();
    });
    test::letMessageLoopRun(50);
    const int threads = threadCount();
    for (int i = 0; i < 50; ++i)
    {
        onMessageThread([&] {
            editor = std::make_unique<Editor>(*processor);
            // The wheel takes 0, 0.5 and 1 in turn and the note runs from 40 to 51. Both are left
            // as they are, so closing has to clean up while audio runs.
            editor->getWheel(false)->setValue(static_cast<float>(i % 3) / 2.0f);
            editor->holdComputerNote(1, 40 + i % 12);
        });
        // Rounds 0, 10, 20, 30 and 40 leave time for ticks; the others close right after opening.
        if (i % 10 == 0)
            test::letMessageLoopRun(40); // a few ticks while it is open
        onMessageThread([&] { editor.reset(); });
    }
    test::letMessageLoopRun(100);
    // The flag has to fall before join, which would otherwise wait for ever, and the thread has to
    // end before TearDown touches the processor.
    running = false;
    audio.join();
    // Not an equality, since a thread counted in the baseline may have ended by now.
    EXPECT_LE(threadCount(), threads);
    EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 40));
}

// Every caption and button text fits its box, measured with the product's fonts.
void expectTextsFit(Editor& e, const juce::String& where)
{
    // Hidden controls are skipped, so the result holds for the page the editor is showing. A
    // control that is none of the three types below passes unmeasured.
    for (const auto& [id, control] : e.getControlsById())
    {
        if (!control->isVisible())
            continue;
        if (auto* knob = dynamic_cast<RotaryControl*>(control))
        {
            // Half a unit of slack absorbs rounding in the measured text width.
            for (const auto& box : {knob->captionBox(), knob->valueBox()})
                EXPECT_LE(textWidth(box.font, box.text), box.box.getWidth() + 0.5f)
                    << where << " " << id << " " << box.text;
        }
        else if (auto* toggle = dynamic_cast<juce::ToggleButton*>(control))
            test::expectToggleTextFits(*toggle, where + " " + id);
        else if (auto* chips = dynamic_cast<ChipRow*>(control))
            test::expectChipTextsFit(*chips, where);
    }
    auto& look = e.getLookAndFeel();
    // These buttons are gathered by hand because they are not in the id map walked above.
    std::vector<juce::TextButton*> buttons{e.getPanicButton(), e.getMutateButton(),
                                           e.getOpenPanelButton()};
    for (int page = 0; page < Editor::numPages; ++page)
        buttons.push_back(e.getPageTab(page));
    for (auto* button : buttons)
    {
        if (!button->isVisible())
            continue;
        // Hero buttons use a bold font of 0.55 of their height, at most 24: a height of 40 gives
        // 22, and from about 44 up the limit holds. The calculation is repeated here, so it has to
        // stay in step with the code that paints them.
        const bool hero = button->getProperties()["hero"];
        const auto font =
            hero ? uiFont(juce::jmin(0.55f * static_cast<float>(button->getHeight()), 24.0f), true)
                       .withExtraKerningFactor(0.08f)
                 : look.getTextButtonFont(*button, button->getHeight());
        EXPECT_LE(textWidth(font, button->getButtonText()),
                  static_cast<float>(button->getWidth() - 8))
            << where << " " << button->getButtonText();
    }
    for (const auto& caption : e.getCanvas().captions)
    {
        const auto box = SectionHost::captionBox(caption.area);
        const auto text = tr(caption.title);
        // The extra spacing is added after fitFont has chosen a size, so a text that fitted
        // without it could still be too wide. The width is therefore measured with the spacing on.
        EXPECT_LE(
            textWidth(
                fitFont(text, box.getWidth(), 14.0f, true, 11.0f).withExtraKerningFactor(0.1f),
                text),
            box.getWidth() + 0.5f)
            << where << " " << text;
    }
}

TEST_F(EditorTest, SnapshotsInBothSkinsAndLanguagesWithEveryTextInItsBox)
{
    for (const auto* language : {"en", "ru"})
        for (int skin = 0; skin < numSkins; ++skin)
            for (const int page : {0, 2})
            {
                // Page, language and skin are set before open(), so the editor is built with them
                // and needs no tick to catch up.
                processor->page = page;
                onMessageThread([&] { useLanguageAndSkin(language, skin); });
                auto& e = open();
                onMessageThread([&] {
                    const juce::String where = juce::String(language) + " skin " +
                                               juce::String(skin) + " page " + juce::String(page);
                    expectTextsFit(e, where);
                    // The opening size depends on the display, so a fixed scale gives the
                    // snapshots the same size on different machines and makes image pixels equal
                    // to design units.
                    e.setScale(1.0f);
                    const auto image = test::renderComponent(e);
                    test::writeSnapshot(image, "editor-" + juce::String(language) + "-skin" +
                                                   juce::String(skin) + "-page" +
                                                   juce::String(page));
                    // The panel captions are painted: text ink in the FILTER caption strip.
                    const auto caption = image.getClippedImage({292 + 24, 70 + 9, 250 - 48, 20});
                    // The strip begins at 316, 79 and is 202 by 20, inside the panel at 292, 70
                    // with 24 free at both sides. More than 20 of its 4040 pixels must be bright,
                    // which an empty caption strip would not reach.
                    int bright = 0;
                    for (int y = 0; y < caption.getHeight(); ++y)
                        for (int x = 0; x < caption.getWidth(); ++x)
                            bright += caption.getPixelAt(x, y).getBrightness() > 0.7f ? 1 : 0;
                    EXPECT_GT(bright, 20) << where;
                    // Closed before the next round switches language or skin, so the old editor
                    // does not see the change.
                    editor.reset();
                });
            }
}

} // namespace
} // namespace voskar
