#pragma once

// The About card over the editor: the product's name, subtitle, tagline and version, the
// maker's web site and support address as links, and a notice. Its texts and link targets are
// settings of the build; a link opens through `openLink`.

#include "ui/editor/AboutBuildSettings.h"
#include "ui/editor/EditorOverlay.h"

#include <functional>

namespace voskar
{

struct AboutPanelLayout
{
    juce::Rectangle<int> panel, close, website, support;
};
AboutPanelLayout aboutPanelLayout(int width, int height);

// The version row: "Version {version}" in the interface language.
juce::String aboutVersionText(const juce::String& version);

class AboutOverlay : public EditorOverlay
{
public:
    static constexpr int panelWidth = 480, panelHeight = 364;

    explicit AboutOverlay(const AboutSettings& settings = buildAboutSettings);

    void show();

    // Hands a link's target to the desktop; false when nothing opened.
    std::function<bool(const juce::String&)> openLink;

    juce::HyperlinkButton& getWebsiteLink() { return websiteLink; }
    juce::HyperlinkButton& getSupportLink() { return supportLink; }
    // The texts of the rows, in the order they are drawn: name, subtitle, tagline, version,
    // the two labels and the notice.
    juce::StringArray rowTexts() const;

    juce::Rectangle<int> panelArea() const override;
    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void setUpLink(juce::HyperlinkButton& link, const char* text, const char* target);

    const AboutSettings settings;
    juce::HyperlinkButton websiteLink, supportLink;
};

} // namespace voskar
