// The lane's geometry without a window: the top bar's slices, the rows, the step columns with
// their edges, and the song strip's boxes.

#include "ui/steplane/StepLaneGeometry.h"

#include <gtest/gtest.h>

namespace voskar::lane
{
namespace
{

TEST(StepLaneGeometry, TopBarSlicesSongStripAndGrid)
{
    const auto g = layout(900, 300, false);
    EXPECT_EQ(g.pageButtons[0], juce::Rectangle<int>(2, 1, 24, 24));
    EXPECT_EQ(g.pageButtons[3], juce::Rectangle<int>(86, 1, 24, 24));
    EXPECT_EQ(g.song, juce::Rectangle<int>(118, 1, 60, 24));
    EXPECT_EQ(g.entry, juce::Rectangle<int>(182, 1, 64, 24));
    EXPECT_EQ(g.knob, juce::Rectangle<int>(250, 1, 72, 24));
    EXPECT_EQ(g.tools, juce::Rectangle<int>(872, 1, 26, 24));
    EXPECT_EQ(g.midi, juce::Rectangle<int>(828, 1, 40, 24));
    EXPECT_EQ(g.wav, juce::Rectangle<int>(784, 1, 40, 24));
    EXPECT_EQ(g.longer, juce::Rectangle<int>(756, 1, 20, 24));
    EXPECT_EQ(g.shorter, juce::Rectangle<int>(326, 1, 20, 24));
    EXPECT_EQ(g.caption, juce::Rectangle<int>(348, 0, 406, 26));
    EXPECT_TRUE(g.songStrip.isEmpty());
    EXPECT_EQ(g.grid, juce::Rectangle<int>(52, 30, 848, 270));

    const auto withSong = layout(900, 300, true);
    EXPECT_EQ(withSong.songStrip, juce::Rectangle<int>(0, 30, 900, 24));
    EXPECT_EQ(withSong.grid, juce::Rectangle<int>(52, 58, 848, 242));

    // Too narrow: slices shrink to nothing instead of overlapping or going negative.
    const auto narrow = layout(40, 20, true);
    EXPECT_GE(narrow.grid.getWidth(), 0);
    EXPECT_GE(narrow.caption.getWidth(), 0);
    EXPECT_GE(narrow.grid.getHeight(), 0);
}

TEST(StepLaneGeometry, RowsStackUnderThePitchAreaAndRowAtFindsThem)
{
    const juce::Rectangle<int> grid(52, 30, 848, 200);
    // Without the extra rows: six rows of min(200 x 0.12, 16) = 16 px under 104 px of pitch.
    EXPECT_FLOAT_EQ(pitchAreaHeight(grid, false), 104.0f);
    EXPECT_FLOAT_EQ(rowSpan(grid, false, gate).top, 134.0f);
    EXPECT_FLOAT_EQ(rowSpan(grid, false, chance).top, 214.0f);
    // With them: eight rows of 200 x 0.09 = 16 px too, the pitch area gives way.
    EXPECT_FLOAT_EQ(pitchAreaHeight(grid, true), 72.0f);

    const struct
    {
        float y;
        bool extra;
        Row row;
    } cases[] = {{30.0f, false, pitch},  {133.9f, false, pitch},  {134.0f, false, gate},
                 {150.0f, false, dose},  {229.9f, false, chance}, {230.0f, false, noRow},
                 {29.9f, false, noRow},  {200.0f, true, ratchet}, {229.0f, true, knobValue},
                 {214.0f, false, chance}};
    for (const auto& c : cases)
        EXPECT_EQ(rowAt(grid, c.extra, c.y), c.row) << c.y << " extra " << c.extra;
}

TEST(StepLaneGeometry, StepAtTakesTheColumnByFloorAndNothingOutsideTheGrid)
{
    const juce::Rectangle<int> grid(52, 30, 160, 100); // 10 px a step
    const struct
    {
        float x;
        int page, step;
    } cases[] = {{52.0f, 0, 0},   {61.9f, 0, 0},  {62.0f, 0, 1},  {211.9f, 0, 15},
                 {212.0f, 0, -1}, {51.9f, 0, -1}, {43.0f, 0, -1}, // the label column
                 {0.0f, 0, -1},   {52.0f, 2, 32}, {211.0f, 3, 63}};
    for (const auto& c : cases)
        EXPECT_EQ(stepAt(grid, c.page, c.x), c.step) << c.x << " page " << c.page;

    // A lane narrower than its labels has a grid of no width: no step anywhere.
    const juce::Rectangle<int> empty(52, 30, 0, 100);
    for (const float x : {0.0f, 52.0f, 60.0f})
        EXPECT_EQ(stepAt(empty, 0, x), -1) << x;
}

TEST(StepLaneGeometry, LinkBoxesAndTheirPressesIgnoreTheStripsRightEdge)
{
    const juce::Rectangle<int> strip(0, 30, 200, 24);
    EXPECT_EQ(linkBox(strip, 0, 3), juce::Rectangle<float>(52, 32, 46, 20));
    EXPECT_EQ(linkBox(strip, 3, 3), juce::Rectangle<float>(202, 32, 24, 20)); // add box
    EXPECT_EQ(linkBoxAt(strip, 3, {52.0f, 40.0f}), 0);
    EXPECT_EQ(linkBoxAt(strip, 3, {99.0f, 40.0f}), -1); // the gap between boxes
    EXPECT_EQ(linkBoxAt(strip, 3, {155.0f, 40.0f}), 2);
    EXPECT_EQ(linkBoxAt(strip, 3, {198.0f, 40.0f}), -1);
    EXPECT_EQ(linkBoxAt(strip, 2, {160.0f, 40.0f}), 2) << "the add box";
    EXPECT_EQ(linkBoxAt(strip, 3, {60.0f, 31.0f}), -1);
    // Box 2 runs to 198: in a strip 170 wide its visible part still takes presses.
    const juce::Rectangle<int> cut(0, 30, 170, 24);
    EXPECT_EQ(linkBoxAt(cut, 3, {165.0f, 40.0f}), 2);
    // A full song has no add box: the press past its last link hits nothing.
    const juce::Rectangle<int> wide(0, 0, 4000, 24);
    EXPECT_EQ(linkBoxAt(wide, 64, {52.0f + 50 * 63 + 5, 10.0f}), 63);
    EXPECT_EQ(linkBoxAt(wide, 64, {52.0f + 50 * 64 + 5, 10.0f}), -1);
}

} // namespace
} // namespace voskar::lane
