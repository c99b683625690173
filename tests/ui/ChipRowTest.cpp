// Chip rows on a real processor: geometry, selection with the extra HAZARD chip, keys,
// accessibility, undo steps and the shown texts.

#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/Localisation.h"

#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/InterfaceFonts.h"

#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::mouseAt;
using test::onMessageThread;

// Each test gets a fresh processor from ProcessorTest, so parameter values and undo history do not
// carry over; the interface language does, and a test that changes it has to put it back.
class ChipRows : public test::ProcessorTest
{
protected:
    // Gives the parameter's real value, not its 0 to 1 position, so a choice parameter reads as
    // its index. An unknown id would dereference null here.
    float value(const char* id) const
    {
        return processor->parameters.getRawParameterValue(id)->load();
    }
    // Three chips in one column: the two choices of the shape parameter at 0 and 1, then the extra
    // chip at 2, bound to a second parameter. At 78 high each cell gets 26. Call it on the message
    // thread, as the test below does.
    std::unique_ptr<ChipRow> wave()
    {
        auto row = std::make_unique<ChipRow>(processor->parameters, "snd.osc.shape",
                                             juce::Colours::red, "tip");
        row->addExtraChip(processor->parameters.getParameter("snd.osc.square"), "HAZARD");
        row->setBounds(0, 0, 84, 78);
        row->setColumns(1);
        return row;
    }
};

TEST(ChipGeometry, CellsFillRowsAndColumns)
{
    struct Case
    {
        int index, count, labelWidth, columns;
        juce::Rectangle<float> cell;
    };
    // All cells lie in a 300 by 40 area. Index 4 of 6 in 3 columns is column 4 % 3 = 1 and row 4 /
    // 3 = 1, so it starts at 100, 20. Zero columns means a single row. A label of 60 leaves 240,
    // or 120 for each of two chips, starting at 60.
    const Case cases[] = {
        {4, 6, 0, 3, {100, 20, 100, 20}},
        {2, 6, 0, 3, {200, 0, 100, 20}},
        {1, 3, 0, 0, {100, 0, 100, 40}},
        {0, 2, 60, 0, {60, 0, 120, 40}},
        {1, 3, 0, 1, {0, 13.333333f, 300, 13.333333f}},
    };
    for (const auto& c : cases)
    {
        const auto cell = chipCell(c.index, c.count, 300, 40, c.labelWidth, c.columns);
        EXPECT_NEAR(cell.getX(), c.cell.getX(), 1e-4) << c.index << "/" << c.count;
        EXPECT_NEAR(cell.getY(), c.cell.getY(), 1e-4) << c.index << "/" << c.count;
        EXPECT_NEAR(cell.getWidth(), c.cell.getWidth(), 1e-4) << c.index << "/" << c.count;
        EXPECT_NEAR(cell.getHeight(), c.cell.getHeight(), 1e-4) << c.index << "/" << c.count;
    }
}

TEST_F(ChipRows, AReleaseSelectsTheChipUnderIt)
{
    onMessageThread([&] {
        ChipRow row(processor->parameters, "snd.drv.character", juce::Colours::red, "tip");
        // The points below assume six chips: three columns and two rows make cells of 100 by 20.
        // On failure the assertion leaves only this lambda.
        ASSERT_EQ(row.numChips(), 6);
        row.setColumns(3);
        row.setBounds(0, 0, 300, 40);
        // Column 1 of row 1, so chip 1 * 3 + 1 = 4. No press comes first: the release alone
        // selects.
        row.mouseUp(mouseAt(row, {150, 25}));
        EXPECT_EQ(row.selectedIndex(), 4);
        EXPECT_EQ(juce::roundToInt(value("snd.drv.character")), 4);
        row.mouseUp(mouseAt(row, {100, 20})); // left and top edges belong to the chip
        EXPECT_EQ(row.selectedIndex(), 4);
        // Half a pixel left of the edge at 100, in the top row, is still chip 0.
        row.mouseUp(mouseAt(row, {99.5f, 0}));
        EXPECT_EQ(row.selectedIndex(), 0);
    });
}

TEST_F(ChipRows, HazardStandsForPulseWithTheSquareOn)
{
    onMessageThread([&] {
        auto row = wave();
        ASSERT_EQ(row->getChoices(), juce::StringArray({"Saw", "Pulse", "HAZARD"}));
        struct Case
        {
            float shape, square;
            int shown;
        };
        // The square parameter counts only while the shape is Pulse: with Saw the row shows chip 0
        // whether it is on or off.
        for (const auto& c : {Case{1, 1, 2}, Case{0, 1, 0}, Case{1, 0, 1}, Case{0, 0, 0}})
        {
            test::setParameter(*processor, "snd.osc.shape", c.shape);
            test::setParameter(*processor, "snd.osc.square", c.square);
            EXPECT_EQ(row->selectedIndex(), c.shown) << c.shape << " " << c.square;
        }

        // Starting from Saw with the square off, choosing the extra chip has to write both
        // parameters; choosing Pulse afterwards must switch the square off again.
        test::setParameter(*processor, "snd.osc.shape", 0);
        row->select(2);
        EXPECT_EQ(value("snd.osc.shape"), 1.0f);
        EXPECT_EQ(value("snd.osc.square"), 1.0f);
        row->select(1);
        EXPECT_EQ(value("snd.osc.shape"), 1.0f);
        EXPECT_EQ(value("snd.osc.square"), 0.0f);
    });
}

TEST_F(ChipRows, KeysClampAndTheAccessibilityPressWraps)
{
    onMessageThread([&] {
        ChipRow row(processor->parameters, "seq.mode", juce::Colours::red, "tip");
        // Chip 2 is the last one, so the right key is handled but moves nothing, while down steps
        // back to 1.
        row.select(2);
        EXPECT_TRUE(row.keyPressed(juce::KeyPress(juce::KeyPress::rightKey)));
        EXPECT_EQ(row.selectedIndex(), 2);
        EXPECT_TRUE(row.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
        EXPECT_EQ(row.selectedIndex(), 1);
        // An unused key is reported as not handled, so it can travel on to other components.
        EXPECT_FALSE(row.keyPressed(juce::KeyPress('a')));
        // Back to the last chip, so that the press has to wrap from 2 to 0.
        row.select(2);
        const auto owned = row.createAccessibilityHandler();
        auto* handler = owned.get();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::comboBox);
        EXPECT_TRUE(handler->getActions().invoke(juce::AccessibilityActionType::press));
        EXPECT_EQ(row.selectedIndex(), 0);
    });
}

TEST_F(ChipRows, EveryChangeIsOneStepNamedAfterTheParameterAndRepeatsAreNone)
{
    onMessageThread([&] {
        ChipRow row(processor->parameters, "seq.mode", juce::Colours::red, "tip");
        row.select(0);
        // copyState flushes pending parameter changes into the state tree, and that is where undo
        // actions are recorded. Without it the first selection could enter the history after it
        // was cleared.
        processor->parameters.copyState();
        processor->undoManager.clearUndoHistory();
        row.select(1);
        // Flushed again, so the change is in the history before its description is read.
        processor->parameters.copyState();
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "Play Mode");
        processor->undoManager.clearUndoHistory();
        row.select(1);
        processor->parameters.copyState();
        EXPECT_FALSE(processor->undoManager.canUndo()) << "the selected chip again changes nothing";
    });
}

TEST_F(ChipRows, ShownTextsAreTranslatedAndUpperCased)
{
    onMessageThread([&] {
        setLanguage("ru");
        ChipRow onOff(processor->parameters, "seq.on", juce::Colours::red, "tip");
        // The row keeps its choices untranslated even in Russian; translation and upper case are
        // applied only by chipDisplayText.
        EXPECT_EQ(onOff.getChoices(), juce::StringArray({"Off", "On"}));
        EXPECT_EQ(chipDisplayText("Off"), juce::String::fromUTF8("ВЫКЛ"));
        EXPECT_EQ(chipDisplayText("Saw"), "SAW") << "the product's own names stay";
        EXPECT_EQ(chipDisplayText("x2"), "X2");
        EXPECT_EQ(chipDisplayText("Square"), juce::String::fromUTF8("МЕАНДР"));
        // Also restores the language for the tests that follow.
        setLanguage("en");
        EXPECT_EQ(chipDisplayText("Off"), "OFF");
    });
}

// Every chip of the editor and its pages shows its whole word in every language: drawn text
// that is too wide loses its last letters (SQUARE in Spanish lost its final A).
TEST_F(ChipRows, EveryChipOfTheEditorShowsItsWholeTextInEveryLanguage)
{
    onMessageThread([&] {
        for (const auto* language : {"en", "ru", "es"})
        {
            test::useLanguageAndSkin(language, 0);
            // Built after the language is set, and anew for each language.
            VoskarAudioProcessorEditor editor(*processor);
            editor.setScale(1.0f);
            for (int page = 0; page < 6; ++page)
            {
                editor.showPage(page);
                std::vector<ChipRow*> rows;
                // Only what the page shows: hidden branches are not walked.
                std::function<void(juce::Component&)> collect = [&](juce::Component& c) {
                    // The editor itself is exempt because it is never made visible here; without
                    // that the walk would stop at its root.
                    if (!c.isVisible() && &c != &editor)
                        return;
                    if (auto* row = dynamic_cast<ChipRow*>(&c))
                        rows.push_back(row);
                    for (auto* child : c.getChildren())
                        collect(*child);
                };
                collect(editor);
                // Without this a page where no row was found would pass unchecked.
                EXPECT_FALSE(rows.empty()) << "page " << page;
                for (auto* row : rows)
                    for (int i = 0; i < row->getChoices().size(); ++i)
                    {
                        const auto text = chipDisplayText(row->getChoices()[i]);
                        const float room = chipTextRoom(row->chipBounds(i).getWidth());
                        juce::GlyphArrangement drawn;
                        // The final false means no ellipsis: glyphs that do not fit in the room
                        // are simply dropped, so a cut word has fewer glyphs than characters, for
                        // example 5 for a word of 6.
                        drawn.addCurtailedLineOfText(chipTextFont(text, room), text, 0.0f, 0.0f,
                                                     room, false);
                        EXPECT_EQ(drawn.getNumGlyphs(), text.length())
                            << language << " page " << page << ": " << text << " in " << room;
                    }
            }
        }
        test::useLanguageAndSkin("en", 0);
    });
}

} // namespace
} // namespace voskar
