/*
 * Shows the user guide in a read-only field and scrolls it to a section. showGuide fetches the
 * text, splits off the title, fills and lays out the field, moves to the key's section and then
 * presents the overlay. panelArea, resized and paint each ask helpPanelLayout for the current
 * size, so they agree on the geometry without storing it.
 */
#include "ui/editor/HelpOverlay.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

GuideText splitGuide(const juce::String& guide)
{
    const auto plain = guide.replace("\r\n", "\n");
    const int end = plain.indexOfChar('\n');
    // A guide without a line feed is all title and has an empty body.
    if (end < 0)
        return {plain, {}};
    return {plain.substring(0, end), plain.substring(end + 1)};
}

int guideSectionStart(const juce::String& body, const juce::String& key)
{
    if (key.isEmpty())
        return -1;
    // A heading wins over a line that merely begins with the word (a "SEQUENCER" paragraph
    // before the SEQUENCER section).
    const int heading = body.indexOf("\n- " + key + ":");
    return heading >= 0 ? heading : body.indexOf("\n" + key);
}

// Centres a panel of at most 900 by 760 with at least 30 pixels around it where the size allows.
// An overlay of 1000 by 700 gives a panel of 900 by 640 at (50, 30) and a text field 640 - 54 - 18
// = 568 high.
HelpPanelLayout helpPanelLayout(int width, int height)
{
    const int panelWidth = juce::jlimit(0, 900, width - 60);
    const int panelHeight = juce::jlimit(0, 760, height - 60);
    const int left = (width - panelWidth) / 2, top = (height - panelHeight) / 2;
    const int header = juce::jmin(panelHeight, 54);
    const int contentX = left + 24, contentWidth = juce::jmax(0, panelWidth - 48);
    const int slot = juce::jmin(contentWidth, 34);
    // Keeps 18 pixels free below the text. With 18 or fewer under the header the height becomes 0
    // instead of negative.
    const int textHeight = panelHeight - header < 19 ? 0 : panelHeight - header - 18;

    HelpPanelLayout layout;
    layout.panel = {left, top, panelWidth, panelHeight};
    layout.title = {contentX, top, contentWidth, header};
    layout.close = {contentX + contentWidth - slot + (slot - 30) / 2, top + (header - 30) / 2, 30,
                    30};
    layout.text = {contentX, top + header, contentWidth, textHeight};
    return layout;
}

HelpOverlay::HelpOverlay()
{
    text.setMultiLine(true, true);
    text.setReadOnly(true);
    text.setCaretVisible(false);
    text.setScrollbarsShown(true);
    for (const auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                          juce::TextEditor::focusedOutlineColourId})
        text.setColour(id, juce::Colours::transparentBlack);
    text.setColour(juce::TextEditor::textColourId, palette::text);
    text.addKeyListener(&fieldKeys);
    addAndMakeVisible(text);
}

HelpOverlay::~HelpOverlay()
{
    // fieldKeys is declared after text and so is destroyed before it; without this call the field
    // would briefly hold a dangling listener.
    text.removeKeyListener(&fieldKeys);
}

bool HelpOverlay::FieldKeys::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    // A true result stops the key here; after false the field handles it itself.
    return overlay.keyPressed(key);
}

void HelpOverlay::showGuide(const juce::String& key)
{
    const auto guide = splitGuide(getManualText());
    title = guide.title;
    // The font comes before the text, because a TextEditor applies setFont only to text inserted
    // afterwards.
    text.setFont(uiFont(14.5f));
    text.setText(guide.body, juce::dontSendNotification);
    text.setCaretPosition(0);
    // The field needs its final size before the caret moves, since the scroll position depends on
    // how the lines wrap.
    resized();

    if (const int start = guideSectionStart(guide.body, key); start >= 0)
    {
        // From the end back up, so that the section's line comes to rest at the top.
        text.moveCaretToEnd();
        // start is the line feed before the section, so one further is the first character of its
        // line.
        text.setCaretPosition(start + 1);
    }
    present();
    repaint();
}

juce::Rectangle<int> HelpOverlay::panelArea() const
{
    return helpPanelLayout(getWidth(), getHeight()).panel;
}

void HelpOverlay::resized()
{
    const auto layout = helpPanelLayout(getWidth(), getHeight());
    close.setBounds(layout.close);
    text.setBounds(layout.text);
}

void HelpOverlay::paint(juce::Graphics& g)
{
    paintPlate(g);
    g.setColour(palette::text);
    g.setFont(uiFont(18.0f, true));
    g.drawText(title, helpPanelLayout(getWidth(), getHeight()).title,
               juce::Justification::centredLeft, true);
}

} // namespace voskar
