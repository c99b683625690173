// A chip row on screen redraws when its parameter changes behind its back: an automation lane
// and an undo both move the lit chip.

#include "ui/toolkit/ChipRow.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

// Counts what the window really paints.
struct CountedRow : ChipRow
{
    using ChipRow::ChipRow;
    void paint(juce::Graphics& g) override
    {
        ++paints;
        ChipRow::paint(g);
    }
    int paints = 0;
};

using ChipRowFollows = test::ProcessorTest;

TEST_F(ChipRowFollows, AutomationAndUndoRedrawTheRowInItsWindow)
{
    std::unique_ptr<CountedRow> row;
    onMessageThread([&] {
        test::setParameter(*processor, "seq.mode", 0.0f);
        processor->parameters.copyState();
        processor->undoManager.clearUndoHistory();
        row = std::make_unique<CountedRow>(processor->parameters, "seq.mode", juce::Colours::red,
                                           "tip");
        row->setBounds(100, 100, 240, 30);
        test::showOnDesktop(*row);
    });
    test::letMessageLoopRun(300); // the first paint of the new window
    const auto paintsAfter = [&](const std::function<void()>& change) {
        onMessageThread([&] { row->paints = 0; });
        change();
        test::letMessageLoopRun(300);
        return onMessageThread([&] { return row->paints; });
    };
    EXPECT_EQ(paintsAfter([] {}), 0) << "nothing changed, nothing painted";
    EXPECT_GT(paintsAfter([&] {
                  onMessageThread([&] {
                      processor->undoManager.beginNewTransaction("automation");
                      test::setParameter(*processor, "seq.mode", 1.0f);
                      processor->parameters.copyState();
                  });
              }),
              0)
        << "automation";
    EXPECT_EQ(onMessageThread([&] { return row->selectedIndex(); }), 1);
    EXPECT_GT(paintsAfter([&] { onMessageThread([&] { processor->undoManager.undo(); }); }), 0)
        << "undo";
    EXPECT_EQ(onMessageThread([&] { return row->selectedIndex(); }), 0);
    onMessageThread([&] { row.reset(); });
}

} // namespace
} // namespace voskar
