/*
 * Draws a centred card of fixed size and lays two link buttons over its painted rows. The row
 * constants are offsets from the card's top, and both the painting and the button placement use
 * them, so a label and its link stay on one line. The constructor fills the links from the
 * settings, resized() places them, and paint() takes its strings from rowTexts() by position. A
 * click goes out through the openLink callback, which the owner has to set for links to work.
 */
#include "ui/editor/AboutOverlay.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"


namespace voskar
{

namespace
{

constexpr int columnLeft = 32, columnWidth = 416, labelWidth = 96;

// The rows from the top of the panel: y, height.
struct Row
{
    int top, height;
};
constexpr Row nameRow{26, 34}, subtitleRow{60, 34}, taglineRow{94, 22}, versionRow{116, 22};
constexpr int ruleTop = 154; // the version row's end and a gap of 16
constexpr Row websiteRow{195, 26}, supportRow{221, 26}, noticeRow{312, 30};

} // namespace

// Centres the card in the given area. For 1000 by 700, left is (1000 - 480) / 2 = 260 and top is
// (700 - 364) / 2 = 168; an area smaller than the card gives negative offsets. The links start
// after the label column, at 260 + 32 + 96 = 388, and are 416 - 96 = 320 wide.
AboutPanelLayout aboutPanelLayout(int width, int height)
{
    const int left = (width - AboutOverlay::panelWidth) / 2;
    const int top = (height - AboutOverlay::panelHeight) / 2;
    const auto linkArea = [&](Row row) {
        return juce::Rectangle<int>(left + columnLeft + labelWidth, top + row.top,
                                    columnWidth - labelWidth, row.height);
    };
    return {{left, top, AboutOverlay::panelWidth, AboutOverlay::panelHeight},
            {left + 434, top + 14, 30, 30},
            linkArea(websiteRow),
            linkArea(supportRow)};
}

juce::String aboutVersionText(const juce::String& version)
{
    return tr("Version {version}", {{"version", version}});
}

// The settings are copied, but their members are pointers that rowTexts() reads again at each
// paint, so the strings must outlive the overlay.
AboutOverlay::AboutOverlay(const AboutSettings& s)
    : settings(s)
{
    setUpLink(websiteLink, settings.websiteText, settings.websiteUrl);
    setUpLink(supportLink, settings.supportText, settings.supportUrl);
}

void AboutOverlay::setUpLink(juce::HyperlinkButton& link, const char* text, const char* target)
{
    // No URL of the framework's own: it would open it through a shell command line.
    link.setButtonText(juce::String::fromUTF8(text));
    link.setURL({});
    link.setFont(uiFont(13.5f), false, juce::Justification::centredLeft);
    link.setColour(juce::HyperlinkButton::textColourId, palette::accent);
    link.setTooltip(juce::String::fromUTF8(target));
    // The handler keeps its own copy of the target and looks at openLink on the click, so the
    // callback may be set after construction. An empty target does nothing.
    link.onClick = [this, url = juce::String::fromUTF8(target)] {
        if (openLink && url.isNotEmpty())
            openLink(url);
    };
    addAndMakeVisible(link);
}

void AboutOverlay::show()
{
    present();
}

// Paint() picks these by index, so a row added or moved here needs the same change there.
// Translation happens on each call.
juce::StringArray AboutOverlay::rowTexts() const
{
    return {"VOSKAR",
            tr(juce::String::fromUTF8(settings.subtitle)),
            tr(juce::String::fromUTF8(settings.tagline)),
            aboutVersionText(JucePlugin_VersionString),
            tr("Website"),
            tr("Support"),
            tr(juce::String::fromUTF8(settings.notice))};
}

juce::Rectangle<int> AboutOverlay::panelArea() const
{
    return aboutPanelLayout(getWidth(), getHeight()).panel;
}

void AboutOverlay::resized()
{
    const auto layout = aboutPanelLayout(getWidth(), getHeight());
    close.setBounds(layout.close);
    websiteLink.setBounds(layout.website);
    supportLink.setBounds(layout.support);
}

void AboutOverlay::paint(juce::Graphics& g)
{
    paintPlate(g);
    const auto panel = panelArea();
    // Turns a row's offsets into a rectangle on the card. The width defaults to the whole column;
    // the two label rows pass labelWidth so that their text ends where the link begins.
    const auto area = [&panel](Row row, int width = columnWidth) {
        return juce::Rectangle<int>(panel.getX() + columnLeft, panel.getY() + row.top, width,
                                    row.height);
    };
    const auto texts = rowTexts();

    g.setColour(palette::text);
    g.setFont(uiFont(26.0f, true));
    g.drawText(texts[0], area(nameRow), juce::Justification::centredLeft, true);

    g.setColour(palette::accent);
    g.setFont(uiFont(12.5f));
    // The subtitle may wrap to two lines, which is why its row is 34 high.
    g.drawFittedText(texts[1], area(subtitleRow), juce::Justification::topLeft, 2);

    g.setColour(palette::textDim);
    g.setFont(uiFont(13.5f));
    g.drawText(texts[2], area(taglineRow), juce::Justification::centredLeft, true);
    g.drawText(texts[3], area(versionRow), juce::Justification::centredLeft, true);

    g.setColour(palette::hairline);
    g.fillRect(area({ruleTop, 1}));

    g.setColour(palette::textDim);
    g.drawText(texts[4], area(websiteRow, labelWidth), juce::Justification::centredLeft, true);
    g.drawText(texts[5], area(supportRow, labelWidth), juce::Justification::centredLeft, true);

    g.setFont(uiFont(12.0f));
    g.drawText(texts[6], area(noticeRow), juce::Justification::centredLeft, true);
}

} // namespace voskar
