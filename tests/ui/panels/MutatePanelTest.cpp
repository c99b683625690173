// The MUTATE panel over a real processor: its layout at the width where the seed row moves,
// PASTE, MUTATE stopped and playing, the history cells, the snapshots, and what the tick
// repaints.

#include "ui/panels/MutatePanel.h"

#include "engine/SeedCodes.h"
#include "support/ProcessorFixture.h"
#include "support/TestPlayHead.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/panels/PanelHost.h"

namespace voskar::test
{
namespace
{

// Runs the MUTATE panel against a real processor whose timer is stopped, so a result that has to
// wait is collected when a test calls serviceMutate() itself. While the transport is stopped, a
// press changes the live pattern, the history and the undo list at once. While it plays, the
// pattern changes during an audio block at the bar line, and the history follows when served. The
// panel notices such changes in tick(), so repaints are counted around those calls. Tests also set
// seed, lock and history directly on the processor to reach a state without clicks.
class MutatePanels : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The tests serve MUTATE themselves.
        onMessageThread([&] {
            // Otherwise the timer could collect a result between two checks and add history or
            // undo entries at a moment the test does not control.
            processor->stopTimer();
            setParameter(*processor, "seq.mut.amount", 100.0f);
            clearHistory();
        });
    }

    // A reference to the first pattern of the bank that is live at the time of the call. Tests
    // copy it into a Pattern to keep a state for comparing.
    const Pattern& livePattern() const { return processor->patternBank.liveBank()->patterns[0]; }
};

TEST_F(MutatePanels, TheSeedRowJoinsTheTopRowFrom814PixelsAndTakesTheBottomBelow)
{
    struct Case
    {
        int width;
        bool onTop;
    };
    for (const auto c : {Case{814, true}, Case{1200, true}, Case{813, false}, Case{500, false}})
    {
        const auto l = mutatePanelLayout(c.width, 300);
        const auto recallBButton = l.buttons[recallB];
        EXPECT_EQ(recallBButton.getRight(), 12 + 130 + 8 + 110 + 14 + 4 * 44 - 2) << c.width;
        if (c.onTop)
        {
            // The recall buttons end at 448, so the seed box starts at 464. At 814 px PASTE then
            // ends at 786, inside the right margin at 802.
            EXPECT_EQ(l.seedArea, juce::Rectangle<int>(recallBButton.getRight() + 2 + 14, 10, 150, 30))
                << c.width;
        }
        else
        {
            EXPECT_EQ(l.seedArea, juce::Rectangle<int>(12, 300 - 10 - 30, 150, 30)) << c.width;
        }
        // LOCK, COPY and PASTE follow the code box, 54 px each.
        for (int b = lockButton; b <= pasteButton; ++b)
        {
            const auto& button = l.buttons[static_cast<size_t>(b)];
            EXPECT_EQ(button.getY(), l.seedArea.getY()) << c.width;
            EXPECT_EQ(button.getX(), l.seedArea.getRight() + 58 * (b - lockButton) + 2);
            EXPECT_EQ(button.getWidth(), 54);
        }
        // The history takes a third of what is left at most 260 px, at the right.
        const int inner = c.width - 24;
        // At 814 px a third of 790 is 263 and is held at 260; at 500 px a third of 476 gives 158.
        EXPECT_EQ(l.historyArea.getWidth(), juce::jmin(260, inner / 3)) << c.width;
        EXPECT_EQ(l.historyArea.getRight(), 12 + inner);
        EXPECT_EQ(l.historyArea.getBottom(), c.onTop ? 290 : 256) << c.width;
        // Nothing overlaps the history or leaves the panel.
        for (const auto& r : l.controls)
        {
            EXPECT_FALSE(r.intersects(l.historyArea)) << c.width;
            EXPECT_TRUE(juce::Rectangle<int>(0, 0, c.width, 300).contains(r)) << c.width;
        }
    }

    // Cells: three rows of two under the 16 px title.
    const juce::Rectangle<int> history(500, 50, 200, 136);
    // Below the title 120 px remain, which gives rows of 40 px. Cells count left to right, then
    // down, so 5 is the second column of the third row, at y = 66 + 2 * 40.
    EXPECT_EQ(historyCell(history, 0), juce::Rectangle<int>(500, 66, 100, 40));
    EXPECT_EQ(historyCell(history, 5), juce::Rectangle<int>(600, 146, 100, 40));
    // The middle argument is the number of results held; cells from that index on give -1.
    EXPECT_EQ(historyCellAt(history, 6, {650, 150}), 5);
    EXPECT_EQ(historyCellAt(history, 5, {650, 150}), -1) << "an empty cell is not a target";
    EXPECT_EQ(historyCellAt(history, 6, {650, 60}), -1) << "the title row";
}

TEST_F(MutatePanels, PasteAcceptsWhatTheCodeReaderAcceptsAndLocksTheSeed)
{
    struct Case
    {
        const char* clipboard;
        bool accepted;
        const char* seedAfter;
    };
    const Case cases[] = {
        {"vk-abcd-efgh", true, "VK-ABCD-EFGH"},
        {"ABCD EFGH", true, "VK-ABCD-EFGH"},
        {"  VK_2345 6789 ", true, "VK-2345-6789"},
        {"VK-ABCD-EFGI", false, nullptr},
        {"VK-ABCD-EFG", false, nullptr},
        {"", false, nullptr},
    };
    onMessageThread([&] {
        HostedPanel<MutatePanel> host(900, 300, *processor);
        for (const auto& c : cases)
        {
            processor->mutateSeed = 12345;
            processor->mutateLocked = false;
            // The button is put in step with the flag by hand, without a notification, so that its
            // own handler does not run and touch the processor.
            host.panel.button(lockButton).setToggleState(false, juce::dontSendNotification);
            juce::SystemClipboard::copyTextToClipboard(c.clipboard);
            host.mouse.click(host.panel.button(pasteButton));
            if (c.accepted)
            {
                EXPECT_EQ(formatCode(processor->mutateSeed), c.seedAfter) << c.clipboard;
                EXPECT_TRUE(processor->mutateLocked) << c.clipboard;
                EXPECT_TRUE(host.panel.button(lockButton).getToggleState()) << c.clipboard;
            }
            else
            {
                EXPECT_EQ(processor->mutateSeed, 12345u) << c.clipboard;
                EXPECT_FALSE(processor->mutateLocked) << c.clipboard;
                EXPECT_FALSE(host.panel.button(lockButton).getToggleState()) << c.clipboard;
            }
        }

        // COPY hands the seed out as its code; LOCK follows its own clicks.
        processor->mutateSeed = 0x123456789aull;
        host.mouse.click(host.panel.button(copyButton));
        EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), formatCode(0x123456789aull));
        // The last clipboard case was refused and left the lock off, which is where the toggling
        // below starts from.
        ASSERT_FALSE(processor->mutateLocked);
        host.mouse.click(host.panel.button(lockButton));
        EXPECT_TRUE(processor->mutateLocked);
        host.mouse.click(host.panel.button(lockButton));
        EXPECT_FALSE(processor->mutateLocked);
    });
}

TEST_F(MutatePanels, StoppedMutateChangesThePatternAndAHistoryCellBringsAResultBack)
{
    onMessageThread([&] {
        HostedPanel<MutatePanel> host(900, 300, *processor);
        auto& panel = host.panel;
        panel.tick();
        const int repaints = panel.getTickRepaints();
        const Pattern before = livePattern();

        host.mouse.click(panel.button(mutateButton));
        const Pattern first = livePattern();
        EXPECT_FALSE(samePattern(first, before));
        // The transport is stopped, so the result is in the pattern and the history as soon as the
        // click returns, without serviceMutate().
        ASSERT_EQ(processor->mutateHistory.size(), 1u);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "MUTATE");
        EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 1);
        EXPECT_EQ(panel.currentHistoryIndex(), 0);
        panel.tick();
        EXPECT_EQ(panel.getTickRepaints(), repaints + 1);

        host.mouse.click(panel.button(mutateButton));
        // New results go in at the front, which moves the first one from cell 0 to cell 1.
        ASSERT_EQ(processor->mutateHistory.size(), 2u);
        EXPECT_EQ(panel.currentHistoryIndex(), 0);

        // The pointer over the older result, then a click on it.
        const auto cell1 = historyCell(panel.getHistoryArea(), 1).getCentre().toFloat();
        host.mouse.move(panel, cell1);
        EXPECT_EQ(panel.getHoverIndex(), 1);
        host.mouse.click(panel, cell1);
        EXPECT_TRUE(samePattern(livePattern(), first));
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "Back to a MUTATE result");
        EXPECT_EQ(panel.currentHistoryIndex(), 1);
        EXPECT_EQ(processor->mutateHistory.size(), 2u) << "bringing a result back adds none";

        // An undo elsewhere changes which result the bank holds: the next tick shows it.
        const int beforeUndo = panel.getTickRepaints();
        // The count was read before this tick, which shows the restored result and makes the first
        // of the two repaints; the tick after the undo makes the second.
        panel.tick();
        processor->undoManager.undo();
        EXPECT_EQ(panel.currentHistoryIndex(), 0);
        panel.tick();
        EXPECT_EQ(panel.getTickRepaints(), beforeUndo + 2);
        panel.tick();
        EXPECT_EQ(panel.getTickRepaints(), beforeUndo + 2) << "nothing new, no repaint";

        // Outside the cells: no target, normal cursor.
        host.mouse.move(panel, {20.0f, 150.0f});
        EXPECT_EQ(panel.getHoverIndex(), -1);
    });
}

TEST_F(MutatePanels, WhilePlayingTheResultWaitsForTheBarLineAndShowsWhenSwappedIn)
{
    prepare(*processor, 48000.0, 512);
    TestPlayHead head;
    head.ppq = 0.0;
    head.playing = true;
    processor->setPlayHead(&head);
    setParameter(*processor, "seq.on", 1.0f);
    juce::AudioBuffer<float> buffer(2, 512);
    // Plays blocks the way a host would, moving the position on by 512 / 24000 quarter notes per
    // block, which is 120 BPM at 48 kHz. Position and audio have to advance together for the bar
    // line to fall where expected.
    const auto run = [&](int blocks) {
        for (int i = 0; i < blocks; ++i)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            *head.ppq += 512 / 24000.0;
        }
    };
    // Twenty blocks reach about 0.43 of a quarter note, so the click falls inside the first bar.
    run(20);

    std::unique_ptr<HostedPanel<MutatePanel>> host;
    Pattern before;
    onMessageThread([&] {
        host = std::make_unique<HostedPanel<MutatePanel>>(900, 300, *processor);
        host->panel.tick();
        before = livePattern();
        host->mouse.click(host->panel.button(mutateButton));
        EXPECT_TRUE(samePattern(livePattern(), before)) << "not before the bar line";
        EXPECT_TRUE(processor->mutateHistory.empty());
    });
    const int repaints = onMessageThread([&] {
        // Ticks once after the click, so a repaint caused by the request itself is not counted as
        // the swap's.
        host->panel.tick();
        return host->panel.getTickRepaints();
    });

    // 4 * 48000 / 512 is 375 blocks, or 4 seconds, and makes 8 quarter notes at this tempo; the 2
    // extra blocks add a little to spare.
    run(4 * 48000 / 512 + 2); // past the next bar line
    onMessageThread([&] {
        EXPECT_FALSE(samePattern(livePattern(), before)) << "swapped in at the bar";
        host->panel.tick();
        EXPECT_EQ(host->panel.getTickRepaints(), repaints + 1) << "the swap alone repaints";
        // The swap happened in the audio block; serving it on the message thread then enters the
        // result in the history and the undo list.
        processor->serviceMutate();
        ASSERT_EQ(processor->mutateHistory.size(), 1u);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "MUTATE");
        EXPECT_EQ(host->panel.currentHistoryIndex(), 0);
        host.reset();
    });
    // The processor holds a plain pointer to the play head, a local of this test, so it is cleared
    // before the local goes.
    processor->setPlayHead(nullptr);
}

TEST_F(MutatePanels, SnapshotsKeepAndBringBackThePattern)
{
    onMessageThread([&] {
        HostedPanel<MutatePanel> host(900, 300, *processor);
        auto& panel = host.panel;
        const Pattern original = livePattern();
        // An empty snapshot must not overwrite the pattern with blank steps, nor leave an undo
        // step that does nothing.
        host.mouse.click(panel.button(recallB));
        EXPECT_TRUE(samePattern(livePattern(), original)) << "B was never kept";
        EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 0);

        // A keeps the original and B the mutated pattern, so the two recalls below have different
        // patterns to bring back.
        host.mouse.click(panel.button(storeA));
        host.mouse.click(panel.button(mutateButton));
        const Pattern mutated = livePattern();
        host.mouse.click(panel.button(storeB));
        host.mouse.click(panel.button(recallA));
        EXPECT_TRUE(samePattern(livePattern(), original));
        host.mouse.click(panel.button(recallB));
        EXPECT_TRUE(samePattern(livePattern(), mutated));
        // One undo takes back the recall of B alone and lands on what A had brought back.
        processor->undoManager.undo();
        EXPECT_TRUE(samePattern(livePattern(), original)) << "each recall is one undo step";
    });
}

TEST_F(MutatePanels, TheModeKnobChoosesWhatTheButtonRuns)
{
    onMessageThread([&] {
        HostedPanel<MutatePanel> host(900, 300, *processor);
        // GENERATE makes a whole new pattern, where MUTATE keeps step 1 (KEEP 1 is on).
        setParameter(*processor, "seq.mut.mode", 1.0f);
        // The lock keeps the seed at 777 through the press, so the result can be worked out again
        // below.
        processor->mutateLocked = true;
        processor->mutateSeed = 777;
        const Pattern before = livePattern();
        host.mouse.click(host.panel.button(mutateButton));
        const auto settings = processor->mutateSettings(modeGenerate);
        // The same pattern, settings and seed give the same result, so running the function
        // directly shows that the button ran GENERATE.
        EXPECT_TRUE(samePattern(livePattern(), runMutate(before, settings, 777)));
    });
}

TEST_F(MutatePanels, AHistoryCellDrawsTheFirstStepsAsBarsOfPitch)
{
    onMessageThread([&] {
        HostedPanel<MutatePanel> host(1000, 300, *processor);
        auto& panel = host.panel;
        EXPECT_EQ(panel.getMouseCursor(), juce::MouseCursor::NormalCursor);
        host.mouse.move(panel, historyCell(panel.getHistoryArea(), 0).getCentre().toFloat());
        EXPECT_EQ(panel.getHoverIndex(), -1) << "an empty history has no targets";
        EXPECT_EQ(panel.getMouseCursor(), juce::MouseCursor::NormalCursor);

        // Four steps: a top note, a rest, a DOSE, and the lowest note (drawn at a tenth).
        Pattern pattern;
        pattern.length = 4;
        pattern.steps[0] = {11, 2, stepGate};
        pattern.steps[1].flags = 0;
        pattern.steps[2] = {11, 2, stepGate | stepDose};
        pattern.steps[3] = {0, -1, stepGate};
        // Written straight into the history; the 5 is the pattern's place in the bank, counted
        // from 0, hence pattern 6 below.
        processor->mutateHistory.assign(1, {pattern, 5, 1});
        const auto image = host.render();
        const auto cell = historyCell(panel.getHistoryArea(), 0).reduced(3);
        // One step's share of the cell inside a 3 px border. At a width of 1000 the cell is 130
        // px, 124 after the trim, so a step gets 118 / 4 = 29.5 px.
        const float pitch = (cell.getWidth() - 6) / 4.0f;
        const int bottom = cell.getBottom() - 4;
        // Reads the pixel in the middle of a step's column at a share of the full bar height,
        // measured from the foot of the bars.
        const auto at = [&](int step, float height) {
            const float barHeight = (cell.getHeight() - 6) * height;
            return image.getPixelAt(juce::roundToInt(cell.getX() + 3 + (step + 0.5f) * pitch),
                                    juce::roundToInt(cell.getBottom() - 3 - barHeight));
        };
        // Bars are the bright accent at 80 % over the cell.
        const auto accent = palette::background.overlaidWith(palette::shade).overlaidWith(
            palette::accentMotion.withAlpha(juce::uint8(0xcc)));
        const auto dose = juce::Colour(0xffffb347);
        EXPECT_LT(colourDistance(at(0, 0.9f), accent), 40);
        EXPECT_GT(colourDistance(at(1, 0.1f), accent), 90) << "a rest has no bar";
        EXPECT_LT(colourDistance(at(2, 0.9f), dose), 40);
        EXPECT_LT(colourDistance(image.getPixelAt(juce::roundToInt(cell.getX() + 3 + 3.5f * pitch),
                                                  bottom),
                                 accent),
                  40)
            << "the lowest note still shows";
        EXPECT_GT(colourDistance(at(3, 0.3f), accent), 90) << "at a tenth of the height";
        EXPECT_EQ(panel.currentHistoryIndex(), -1) << "pattern 6 holds something else";
    });
}

TEST_F(MutatePanels, SnapshotsInBothSkinsAndThreeLanguages)
{
    onMessageThread([&] {
        for (const int skin : {0, 1})
            for (const char* language : {"en", "ru", "es"})
            {
                useLanguageAndSkin(language, skin);
                {
                    // A history of four, the second one live.
                    processor->mutateHistory.clear();
                    // The last of the four runs GENERATE and so ends up in cell 0; cell 1 then
                    // holds the third MUTATE.
                    for (int i = 0; i < 4; ++i)
                        processor->mutatePattern(i == 3 ? modeGenerate : modeMutate);
                    processor->restoreMutateResult(1);
                    // One width on either side of 814, so both places of the seed row are drawn.
                    for (const int width : {1000, 700})
                    {
                        HostedPanel<MutatePanel> host(width, 300, *processor);
                        host.panel.tick();
                        const auto image = host.render();
                        writeSnapshot(image, "mutate-panel-" + juce::String(width) + "-skin" +
                                                 juce::String(skin) + "-" + language);
                        // The live result is framed in the bright accent; an empty cell is not.
                        const auto live = historyCell(host.panel.getHistoryArea(), 1).reduced(3);
                        const auto empty = historyCell(host.panel.getHistoryArea(), 5).reduced(3);
                        const auto frame = image.getPixelAt(live.getX(), live.getCentreY());
                        EXPECT_LT(colourDistance(frame, palette::accentMotion), 120)
                            << skin << language;
                        EXPECT_GT(colourDistance(image.getPixelAt(empty.getX(), empty.getCentreY()),
                                                 palette::accentMotion),
                                  120);
                        // Every button's text fits its button.
                        for (int b = 0; b < 8; ++b)
                            EXPECT_TRUE(host.textFits(host.panel.button(b))) << language;
                    }
                }
            }
        useLanguageAndSkin("en", 0);
    });
}

} // namespace
} // namespace voskar::test
