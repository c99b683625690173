/*
 * Turns a width and height into the lane's rectangles, and turns points back into rows, columns,
 * steps and link boxes. Nothing is stored: layout() cuts the top bar, song strip and grid, and the
 * caller passes the grid or strip back into the other functions. The hit tests go through the same
 * rowSpan() and linkBox() that give the rectangles to draw, so a size changed there moves both
 * together.
 */
#include "ui/steplane/StepLaneGeometry.h"

#include <cmath>

namespace voskar::lane
{

namespace
{

// Controls sit inset in their slice of the top bar.
juce::Rectangle<int> inset(juce::Rectangle<int> slice)
{
    return slice.reduced(2, 1);
}

} // namespace

Geometry layout(int width, int height, bool songShown)
{
    // Each removeFrom call shortens what is left, so the order of the cuts decides the places and
    // which control shrinks first when the width runs out.
    Geometry g;
    juce::Rectangle<int> area(0, 0, juce::jmax(width, 0), juce::jmax(height, 0));
    auto bar = area.removeFromTop(juce::jmin(area.getHeight(), 26));

    for (auto& button : g.pageButtons)
        button = inset(bar.removeFromLeft(28));
    bar.removeFromLeft(4);
    // The toggles' texts share their plate with the light that shows them on: these widths
    // keep "ENTRY", "● KNOB" and their translations whole beside it.
    g.song = inset(bar.removeFromLeft(64));
    g.entry = inset(bar.removeFromLeft(68));
    g.knob = inset(bar.removeFromLeft(76));

    g.tools = inset(bar.removeFromRight(30));
    g.midi = inset(bar.removeFromRight(44));
    g.wav = inset(bar.removeFromRight(44));
    bar.removeFromRight(4);
    g.longer = inset(bar.removeFromRight(24));
    g.shorter = inset(bar.removeFromLeft(24));
    // The caption gets what the fixed slices leave: they take 494 pixels, so a width of 600 leaves
    // 106.
    g.caption = bar;

    area.removeFromTop(4);
    if (songShown)
    {
        g.songStrip = area.removeFromTop(juce::jmin(area.getHeight(), 24));
        if (!g.songStrip.isEmpty())
            area.removeFromTop(4);
    }
    // Starts right of the row labels: a width of 852 gives a grid of 800, or 50 per column.
    g.grid = {labelWidth, area.getY(), juce::jmax(width - labelWidth, 0), area.getHeight()};
    return g;
}

int rowCount(bool extraRows)
{
    return extraRows ? 8 : 6;
}

float rowHeight(const juce::Rectangle<int>& grid, bool extraRows)
{
    // Both modes give the small rows 72% of the height (6 x 12% or 8 x 9%) until the 16 pixel cap;
    // beyond that the pitch area gains all the extra.
    return juce::jmin(static_cast<float>(grid.getHeight()) * (extraRows ? 0.09f : 0.12f), 16.0f);
}

float pitchAreaHeight(const juce::Rectangle<int>& grid, bool extraRows)
{
    return juce::jmax(static_cast<float>(grid.getHeight()) -
                          static_cast<float>(rowCount(extraRows)) * rowHeight(grid, extraRows),
                      0.0f);
}

Span rowSpan(const juce::Rectangle<int>& grid, bool extraRows, Row row)
{
    const float top = static_cast<float>(grid.getY());
    const float a = pitchAreaHeight(grid, extraRows);
    if (row == pitch)
        return {top, a};
    // A row that is not shown gets a span of height 0, which contains no y, so it can't be hit.
    if (row < 1 || row > rowCount(extraRows))
        return {};
    const float r = rowHeight(grid, extraRows);
    return {top + a + static_cast<float>(row - 1) * r, r};
}

Row rowAt(const juce::Rectangle<int>& grid, bool extraRows, float y)
{
    for (int row = pitch; row <= rowCount(extraRows); ++row)
        if (rowSpan(grid, extraRows, static_cast<Row>(row)).contains(y))
            return static_cast<Row>(row);
    return noRow;
}

int columnAt(const juce::Rectangle<int>& grid, float x)
{
    if (grid.getWidth() <= 0)
        return -1;
    const float stepWidth = static_cast<float>(grid.getWidth()) / stepsPerPage;
    // floor, not truncation: the label column just left of the grid is not column 0.
    const float column = std::floor((x - static_cast<float>(grid.getX())) / stepWidth);
    // Written as a negated range check so that NaN also ends as -1 instead of reaching the cast.
    if (!(column >= 0.0f && column < static_cast<float>(stepsPerPage)))
        return -1;
    return static_cast<int>(column);
}

int stepAt(const juce::Rectangle<int>& grid, int page, float x)
{
    const int column = columnAt(grid, x);
    // Page 2, column 3 gives step 35; the pattern's length is not considered here.
    return column < 0 ? -1 : column + page * stepsPerPage;
}

juce::Rectangle<float> pitchCell(const juce::Rectangle<int>& grid, bool extraRows, int column)
{
    const float w = static_cast<float>(grid.getWidth()) / stepsPerPage;
    return {static_cast<float>(grid.getX()) + static_cast<float>(column) * w + 2.0f,
            static_cast<float>(grid.getY()), juce::jmax(w - 4.0f, 0.0f),
            pitchAreaHeight(grid, extraRows)};
}

juce::Rectangle<float> linkBox(const juce::Rectangle<int>& strip, int i, int songLength)
{
    return {static_cast<float>(strip.getX() + labelWidth + 50 * i),
            static_cast<float>(strip.getY() + 2), i < songLength ? 46.0f : 24.0f,
            static_cast<float>(strip.getHeight() - 4)};
}

int linkBoxAt(const juce::Rectangle<int>& strip, int songLength, juce::Point<float> p)
{
    // Runs one past the last link to include the add box; with 64 links the cap leaves no add box.
    for (int i = 0; i <= juce::jmin(songLength, 63); ++i)
    {
        const auto box = linkBox(strip, i, songLength);
        if (p.x >= box.getX() && p.x < box.getRight() && p.y >= box.getY() && p.y < box.getBottom())
            return i;
    }
    return -1;
}

} // namespace voskar::lane
