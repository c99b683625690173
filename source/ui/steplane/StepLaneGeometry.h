#pragma once

// Where everything of the step lane lies, from its size alone: the top bar's slices, the song
// strip, the grid with its rows and step columns, the song link boxes. Mouse hit testing and
// painting both read this one geometry, so a press always lands on what is drawn under it.

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace voskar
{

namespace lane
{

// Rows of the grid, top to bottom; ratchet and knobValue exist only with the extra rows.
enum Row : int
{
    pitch = 0,
    gate,
    dose,
    slide,
    tie,
    lock,
    chance,
    ratchet,
    knobValue,
    noRow
};

constexpr int stepsPerPage = 16;
constexpr int labelWidth = 52;       // row labels left of the grid
constexpr int songCaptionWidth = 50; // "SONG" left of the link boxes
constexpr int pages = 4;

struct Span
{
    float top = 0.0f, height = 0.0f;
    bool contains(float y) const { return y >= top && y < top + height; }
};

struct Geometry
{
    std::array<juce::Rectangle<int>, pages> pageButtons;
    juce::Rectangle<int> song, entry, knob, tools, midi, wav, longer, shorter;
    juce::Rectangle<int> caption, songStrip, grid;
};

// The layout of a lane of this size; the song strip only while song mode is on.
Geometry layout(int width, int height, bool songShown);

int rowCount(bool extraRows);
float rowHeight(const juce::Rectangle<int>& grid, bool extraRows);
float pitchAreaHeight(const juce::Rectangle<int>& grid, bool extraRows);
Span rowSpan(const juce::Rectangle<int>& grid, bool extraRows, Row row);

// The first row (PITCH first) whose span holds y, or noRow.
Row rowAt(const juce::Rectangle<int>& grid, bool extraRows, float y);

// The column 0..15 under x, or -1 left or right of the grid and for a grid without width.
int columnAt(const juce::Rectangle<int>& grid, float x);

// The step under x on the given page, or -1.
int stepAt(const juce::Rectangle<int>& grid, int page, float x);

// The step column's cell in the pitch area (the small rows share its x and width).
juce::Rectangle<float> pitchCell(const juce::Rectangle<int>& grid, bool extraRows, int column);

// Box i of the song strip: a link below songLength, the add box at songLength.
juce::Rectangle<float> linkBox(const juce::Rectangle<int>& strip, int i, int songLength);

// The box a press in the strip hits (0 .. songLength, at most 63), or -1. The strip's right
// edge does not count: a box cut off there still takes the presses on its visible part.
int linkBoxAt(const juce::Rectangle<int>& strip, int songLength, juce::Point<float> p);

} // namespace lane

} // namespace voskar
