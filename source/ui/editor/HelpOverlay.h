#pragma once

// The user guide over the editor: the guide of the interface language in a scrolling,
// read-only field under its title, opened at the section of a help key ("SEQUENCER") or at
// the top. The guide is read again at every opening, so a language change shows at the next.

#include "ui/editor/EditorOverlay.h"

namespace voskar
{

// A guide's title (its first line) and the rest, with CR LF line ends made plain line feeds.
struct GuideText
{
    juce::String title, body;
};
GuideText splitGuide(const juce::String& guide);

// Where the section of a key starts in a guide's body: the line feed before a "- KEY:"
// heading, else the line feed before a line that starts with the key; -1 when neither is
// there or the key is empty.
int guideSectionStart(const juce::String& body, const juce::String& key);

struct HelpPanelLayout
{
    juce::Rectangle<int> panel, title, close, text;
};
HelpPanelLayout helpPanelLayout(int width, int height);

class HelpOverlay : public EditorOverlay
{
public:
    HelpOverlay();
    ~HelpOverlay() override;

    // Opens the guide at the section of key (may be empty: at the top).
    void showGuide(const juce::String& key);

    const juce::String& getTitle() const { return title; }
    juce::TextEditor& getTextField() { return text; }

    juce::Rectangle<int> panelArea() const override;
    void paint(juce::Graphics&) override;
    void resized() override;

private:
    // Escape reaches the field first while it has the focus; the field would take Shift+Escape
    // as well, so the overlay decides before it.
    struct FieldKeys : juce::KeyListener
    {
        explicit FieldKeys(HelpOverlay& o)
            : overlay(o)
        {
        }
        bool keyPressed(const juce::KeyPress& key, juce::Component*) override;
        HelpOverlay& overlay;
    };

    juce::String title;
    juce::TextEditor text;
    FieldKeys fieldKeys{*this};
};

} // namespace voskar
