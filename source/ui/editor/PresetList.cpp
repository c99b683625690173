/*
 * Draws the browser's rows and turns mouse events into calls on the browser. Rows, filter, open
 * categories and favourites are read from the browser afresh at each paint or event; the list
 * itself keeps only the hovered row number. A release is decoded by listClickAt: toggling a
 * category or a favourite then rebuilds the rows, while loading a preset goes straight to the
 * preset manager. Painting walks the rows that touch the clip and hands each one, with the top of
 * its 28-pixel band, to the header or the preset painter.
 */
#include "ui/editor/PresetList.h"

#include "presets/PresetManager.h"
#include "ui/editor/IconButton.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar
{

namespace
{

// The value runs from 0 to 255: 0x66 is 102, or 40 percent opaque. The cast selects withAlpha's
// 8-bit overload over the one taking a float from 0 to 1.
juce::Colour alpha(juce::Colour colour, int value)
{
    return colour.withAlpha(juce::uint8(value));
}

// The rows hold indices into the preset list, which a rescan elsewhere (the header's menu) can
// shorten before the browser's next tick rebuilds them.
const Preset* presetOf(const PresetBrowser& browser, const PresetRow& row)
{
    const auto& presets = browser.presets.getPresets();
    if (row.isHeader() || row.presetIndex >= static_cast<int>(presets.size()))
        return nullptr;
    return &presets[static_cast<size_t>(row.presetIndex)];
}

} // namespace

PresetBrowser::List::List(PresetBrowser& browser)
    : owner(browser)
{
    setTitle("Presets");
}

void PresetBrowser::List::mouseMove(const juce::MouseEvent& e)
{
    // Integer division rounds towards zero, so without the test a y of -5 would give row 0. A y of
    // 65 gives row 2; a number past the last row is kept and ruled out where hover is used.
    const int row = e.y < 0 ? -1 : e.y / presetRowHeight;
    if (row == hover)
        return;
    hover = row;
    repaint();
}

void PresetBrowser::List::mouseExit(const juce::MouseEvent&)
{
    hover = -1;
    repaint();
}

void PresetBrowser::List::mouseUp(const juce::MouseEvent& e)
{
    const auto click =
        listClickAt(owner.rows, e.x, e.y, getWidth(), e.mouseWasDraggedSinceMouseDown());
    if (click.action == ListAction::none)
        return;
    // A copy, so the row stays usable whatever the calls below do to owner.rows.
    const auto row = owner.rows[static_cast<size_t>(click.row)];
    if (click.action == ListAction::toggleCategory)
    {
        // erase returns how many entries it removed: 0 means the category was closed, so it is
        // opened.
        if (owner.openCategories.erase(row.label) == 0)
            owner.openCategories.insert(row.label);
        owner.rebuildList();
        return;
    }
    const auto* preset = presetOf(owner, row);
    if (preset == nullptr)
        return;
    if (click.action == ListAction::loadPreset)
    {
        owner.presets.loadPreset(row.presetIndex);
        return;
    }
    owner.settings->toggleFavourite(preset->name);
    // In the favourites tab a preset that lost its heart has to leave the list, which takes a
    // rebuild.
    owner.rebuildList();
}

juce::String PresetBrowser::List::getTooltip()
{
    // Only mouse events set hover, so a rebuild that shortens the rows can leave it past the end.
    // Headers get no tooltip because presetOf returns null for them.
    if (hover < 0 || hover >= static_cast<int>(owner.rows.size()))
        return {};
    const auto* preset = presetOf(owner, owner.rows[static_cast<size_t>(hover)]);
    return preset != nullptr ? presetTooltip(*preset) : juce::String();
}

void PresetBrowser::List::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const bool flat = isFlatList(owner.rows, owner.filter);
    const int current = owner.presets.getCurrentIndex();
    const auto clip = g.getClipBounds();

    for (int r = 0; r < static_cast<int>(owner.rows.size()); ++r)
    {
        const int top = presetRowHeight * r;
        // With a clip from 60 to 90 only row 2 is drawn: row 1 ends at 60 and row 3 starts at 90.
        if (top >= clip.getBottom() || top + presetRowHeight <= clip.getY())
            continue;
        const auto& row = owner.rows[static_cast<size_t>(r)];
        const auto t = static_cast<float>(top + 1);
        const bool isCurrent = !row.isHeader() && row.presetIndex == current;
        // paintPreset gives the current preset a translucent band of its own, and a hover band
        // beneath would show through it.
        if (!isCurrent && r == hover)
        {
            g.setColour(alpha(palette::accent, 0x1a));
            g.fillRoundedRectangle(0.0f, t, w, 28.0f, 9.0f);
        }
        if (row.isHeader())
            paintHeader(g, row, t);
        else
            paintPreset(g, row, r, t, flat);
    }
}

void PresetBrowser::List::paintHeader(juce::Graphics& g, const PresetRow& row, float t)
{
    const auto w = static_cast<float>(getWidth());
    g.setColour(row.label.startsWith("User / ") ? palette::accentSequence : palette::accent);
    g.fillEllipse(9.0f, t + 10.0f, 8.0f, 8.0f);

    g.setColour(palette::text);
    g.setFont(interfaceFont("Segoe UI", 13.5f));
    g.drawText(categoryHeaderText(row.label),
               juce::Rectangle<float>(26.0f, t,
                                      juce::jmax(0.0f, juce::jmax(0.0f, w - 26.0f) - 38.0f), 28.0f),
               juce::Justification::centredLeft, true);

    g.setColour(palette::textDim);
    g.setFont(interfaceFont("Segoe UI", 11.0f));
    g.drawText(juce::String(row.count),
               juce::Rectangle<float>(0.0f, t, juce::jmax(0.0f, w - 22.0f), 28.0f),
               juce::Justification::centredRight, false);

    // At a width of 300 the name's box ends at 262, the count's at 278, and the chevron is centred
    // on 288.
    const float n = w - 12.0f, m = t + 14.0f;
    juce::Path chevron;
    if (row.open)
    {
        chevron.startNewSubPath(n - 3.5f, m - 1.5f);
        chevron.lineTo(n, m + 2.0f);
        chevron.lineTo(n + 3.5f, m - 1.5f);
    }
    else
    {
        chevron.startNewSubPath(n - 1.5f, m - 3.5f);
        chevron.lineTo(n + 2.0f, m);
        chevron.lineTo(n - 1.5f, m + 3.5f);
    }
    g.strokePath(chevron, juce::PathStrokeType(1.4f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}

void PresetBrowser::List::paintPreset(juce::Graphics& g, const PresetRow& row, int r, float t,
                                      bool flat)
{
    const auto* preset = presetOf(owner, row);
    if (preset == nullptr)
        return;
    const auto w = static_cast<float>(getWidth());
    const bool isCurrent = row.presetIndex == owner.presets.getCurrentIndex();
    if (isCurrent)
    {
        g.setGradientFill(juce::ColourGradient(alpha(palette::accentExposure, 0x66), 0.0f, 0.0f,
                                               alpha(palette::accentSequence, 0x38), w, 0.0f,
                                               false));
        g.fillRoundedRectangle(0.0f, t, w, 28.0f, 9.0f);
    }

    // At a width of 300 the text runs from 14 to 270, where the heart column that listClickAt
    // tests begins.
    const float nameWidth = juce::jmax(0.0f, juce::jmax(0.0f, w - 14.0f) - 30.0f);
    float nameHeight = 28.0f;
    if (flat)
    {
        g.setColour(alpha(palette::textDim, 0xcc));
        g.setFont(uiFont(9.5f));
        g.drawText(categoryRowText(preset->category),
                   juce::Rectangle<float>(14.0f, t + 15.4f, nameWidth, 12.6f),
                   juce::Justification::centredLeft, true);
        nameHeight = 17.36f;
    }
    g.setColour(isCurrent ? palette::text : palette::textDim);
    g.setFont(interfaceFont("Segoe UI", 13.0f));
    g.drawText(preset->name, juce::Rectangle<float>(14.0f, t, nameWidth, nameHeight),
               juce::Justification::centredLeft, true);

    const float c = w - 15.0f, m = t + 14.0f;
    // The icon button's heart fills half its button: a 27-pixel button gives the 13-pixel heart.
    auto placed = iconPath(8, 27.0f, 27.0f);
    placed.applyTransform(juce::AffineTransform::translation(c - 13.5f, m - 13.5f));
    // A preset row with no heart drawn still toggles when clicked there, since listClickAt looks
    // only at the position.
    if (owner.settings->isFavourite(preset->name))
    {
        g.setColour(palette::accentSequence);
        g.fillPath(placed);
    }
    else if (r == hover || isCurrent)
    {
        g.setColour(palette::textDim);
        g.strokePath(placed, juce::PathStrokeType(1.2f));
    }
}

} // namespace voskar
