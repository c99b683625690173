#pragma once

// The update checker's one visible piece: a full-window layer over the editor that dims it and
// shows a 480 x 400 card with the check's state, the offered version and its notes, the
// download's progress, a message line, three buttons and a close button. It owns the check and
// download flow and draws what the flow says; the editor fills the flow's settings and hooks.

#include "ui/editor/IconButton.h"
#include "update/UpdateFlow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar
{

// What one of the three text buttons shows.
struct UpdateButtonLook
{
    juce::String text, tooltip;
    bool visible = false, enabled = false;
};

struct UpdateButtonsLook
{
    UpdateButtonLook primary, secondary, skip;
};

// The buttons of a state for an install kind, texts translated.
UpdateButtonsLook updateButtonsFor(int state, int installKind);

// Where the card and its buttons lie in an overlay of this size (the card stays centred, also
// when it is larger than the overlay).
struct UpdateOverlayLayout
{
    juce::Rectangle<int> card, close, primary, secondary, skip;
};
UpdateOverlayLayout updateOverlayLayout(int width, int height);

// The title of a state, translated ("VOSKAR {version} is available" names the offer).
juce::String updateTitleFor(int state, const juce::String& offeredVersion);

// Why the primary button installs or opens the download page, for an install kind.
juce::String installKindExplanation(int installKind);

// The progress line and the bar's width in the 416 wide track.
juce::String downloadProgressText(juce::int64 done, juce::int64 total);
float downloadBarWidth(juce::int64 done, juce::int64 total);

class UpdateOverlay : public juce::Component, public juce::Timer
{
public:
    static constexpr int cardWidth = 480, cardHeight = 400;

    UpdateOverlay();
    ~UpdateOverlay() override;

    // The check and the download; its settings and hooks are the editor's to fill before any
    // check.
    UpdateFlow flow;

    void check(bool manual) { flow.check(manual); }
    void presentIfPending() { flow.presentIfPending(); }
    void dismiss() { flow.dismiss(); }
    void skipThisVersion() { flow.skipThisVersion(); }
    void update() { flow.update(); }
    void cancelDownload() { flow.cancelDownload(); }

    juce::String titleText() const;

    juce::TextButton& getPrimaryButton() { return primaryButton; }
    juce::TextButton& getSecondaryButton() { return secondaryButton; }
    juce::TextButton& getSkipButton() { return skipButton; }
    IconButton& getCloseButton() { return closeButton; }

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

private:
    juce::TextButton primaryButton, secondaryButton, skipButton;
    IconButton closeButton{21, "Close", true};

    void present();
    void refreshButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdateOverlay)
};

} // namespace voskar
