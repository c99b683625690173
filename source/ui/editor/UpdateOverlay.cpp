/*
 * Shows the progress of an UpdateFlow as a card over a dimmed editor and turns clicks and keys
 * into calls on that flow. The flow decides the state; its callbacks show or hide the overlay,
 * refresh the buttons or ask for a repaint, and paint reads everything afresh from the flow.
 * Button looks, layout, titles and progress figures come from free functions that need no window.
 * The card rectangle from updateOverlayLayout serves both painting and the test for clicks outside
 * it, so the two cannot drift apart.
 */
#include "ui/editor/UpdateOverlay.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

namespace
{

using State = UpdateFlow::State;

// The column runs from 32 to 448 within the card, the same left and right edges as the row of
// buttons.
constexpr int textLeft = 32, textColumn = 416;

// The buttons of each state. The primary button of an offer names what it does for the
// install kind; "OK" reads the same in every language.
struct StateButtons
{
    // The label for offerAction depends on the install kind, so it is chosen in updateButtonsFor
    // rather than stored in the table.
    enum Primary
    {
        noPrimary,
        ok,
        offerAction,
    };
    enum Secondary
    {
        noSecondary,
        later,
        cancel,
    };
    int state;
    Primary primary;
    bool primaryEnabled;
    Secondary secondary;
    bool skip;
};

// One row for each state handled here. While downloading, the offer's button stays in view but
// disabled, and Cancel takes the place of Later. A state without a row would leave the look as it
// was constructed.
constexpr StateButtons stateButtons[] = {
    {State::idle, StateButtons::ok, true, StateButtons::noSecondary, false},
    {State::checking, StateButtons::noPrimary, false, StateButtons::noSecondary, false},
    {State::available, StateButtons::offerAction, true, StateButtons::later, true},
    {State::downloading, StateButtons::offerAction, false, StateButtons::cancel, false},
    {State::upToDate, StateButtons::ok, true, StateButtons::noSecondary, false},
    {State::failed, StateButtons::ok, true, StateButtons::noSecondary, false},
};

} // namespace

// Looks up the state's row and fills in the words. For an installed copy with an update available
// this gives "Update", "Later" and "Skip this version"; once downloading, a disabled "Update" and
// "Cancel".
UpdateButtonsLook updateButtonsFor(int state, int installKind)
{
    UpdateButtonsLook look;
    for (const auto& row : stateButtons)
    {
        if (row.state != state)
            continue;
        const bool installs = installKind == kdv::update::installer;
        auto& primary = look.primary;
        primary.visible = row.primary != StateButtons::noPrimary;
        primary.enabled = row.primaryEnabled;
        if (row.primary == StateButtons::ok)
            primary.text = "OK";
        else if (row.primary == StateButtons::offerAction)
        {
            primary.text = installs ? tr("Update") : tr("Download page");
            // The downloading state shares this label but gets no tooltip, as the button cannot be
            // pressed then.
            if (state == State::available)
                primary.tooltip =
                    installs ? tr("Download the new version, install it and start VOSKAR again")
                             : tr("Opens the VOSKAR page on the KELDORANVISTRUM website in your "
                                  "browser");
        }
        if (row.secondary != StateButtons::noSecondary)
        {
            look.secondary.text = row.secondary == StateButtons::later ? tr("Later") : tr("Cancel");
            look.secondary.visible = look.secondary.enabled = true;
        }
        if (row.skip)
        {
            look.skip.text = tr("Skip this version");
            look.skip.tooltip =
                tr("Do not offer this version again. The next one is offered as usual.");
            look.skip.visible = look.skip.enabled = true;
        }
    }
    return look;
}

// All rectangles are offsets from the card's corner, so they move together. The three lower
// buttons end at 162, 266 and 448, with gaps of 8 between them. In a window smaller than the card
// the corner goes negative and the card overhangs on both sides instead of shrinking.
UpdateOverlayLayout updateOverlayLayout(int width, int height)
{
    // Integer halves, truncated toward zero, as the card's pixel grid is drawn.
    const int x0 = (width - UpdateOverlay::cardWidth) / 2;
    const int y0 = (height - UpdateOverlay::cardHeight) / 2;
    return {{x0, y0, UpdateOverlay::cardWidth, UpdateOverlay::cardHeight},
            {x0 + 434, y0 + 14, 30, 30},
            {x0 + 32, y0 + 344, 130, 34},
            {x0 + 170, y0 + 344, 96, 34},
            {x0 + 274, y0 + 344, 174, 34}};
}

juce::String updateTitleFor(int state, const juce::String& offeredVersion)
{
    switch (state)
    {
    case State::checking:
        return tr("Checking for updates...");
    // Both states share a title, so the heading stays put when the download starts.
    case State::available:
    case State::downloading:
        return tr("VOSKAR {version} is available", {{"version", offeredVersion}});
    case State::upToDate:
        return tr("VOSKAR is up to date");
    case State::failed:
        return tr("The update check did not work");
    default:
        return {};
    }
}

juce::String installKindExplanation(int installKind)
{
    if (installKind == kdv::update::installer)
        return tr("Update downloads the new version, closes VOSKAR, installs it and starts "
                  "VOSKAR again. Windows asks for your permission to install.");
    if (installKind == kdv::update::plugIn)
        return tr("Your DAW holds the plug-in while it runs, so VOSKAR does not install the "
                  "update itself. The button opens the download page; close the DAW before you "
                  "install.");
    // Reached by any kind that is neither the installer nor the plug-in, so a new kind would be
    // described as portable until it has its own branch.
    return tr("This copy runs from its own folder (the portable ZIP), so VOSKAR does not install "
              "the update itself. The button opens the download page.");
}

juce::String downloadProgressText(juce::int64 done, juce::int64 total)
{
    // A megabyte here is 1048576 bytes, so 1572864 bytes reads "1.5".
    const auto mebibytes = [](juce::int64 bytes) {
        return juce::String(static_cast<double>(bytes) / 1048576.0, 1);
    };
    return tr("Downloading: {done} of {total} MB",
              {{"done", mebibytes(done)}, {"total", mebibytes(total)}});
}

float downloadBarWidth(juce::int64 done, juce::int64 total)
{
    // Keeps an unknown size out of the division below. The least width of 6 equals the bar's
    // height, so even an empty bar is drawn as a full round end.
    if (total <= 0)
        return 6.0f;
    // Limiting done to the total keeps the bar inside its track. A quarter of the total gives 0.25
    // * 416 = 104 pixels.
    const auto fraction =
        static_cast<double>(juce::jlimit<juce::int64>(0, total, done)) / static_cast<double>(total);
    return juce::jmax(6.0f, static_cast<float>(fraction * textColumn));
}

UpdateOverlay::UpdateOverlay()
{
    setAccent(*this, palette::accent);

    // One button serves several states, so what it does is decided from the state at the time of
    // the click, not when its label was set.
    primaryButton.onClick = [this] {
        if (flow.getState() == State::available)
            flow.update();
        else
            flow.dismiss();
    };
    secondaryButton.onClick = [this] {
        if (flow.getState() == State::downloading)
            flow.cancelDownload();
        else
            flow.dismiss();
    };
    skipButton.onClick = [this] { flow.skipThisVersion(); };
    closeButton.onClick = [this] { flow.dismiss(); };
    for (juce::Button* button :
         {static_cast<juce::Button*>(&primaryButton), static_cast<juce::Button*>(&secondaryButton),
          static_cast<juce::Button*>(&skipButton), static_cast<juce::Button*>(&closeButton)})
        addAndMakeVisible(*button);

    flow.onPresent = [this] { present(); };
    flow.onHide = [this] { setVisible(false); };
    // The new state may show other buttons and other text, so the labels, bounds and picture are
    // all renewed. A changed message needs just the repaint, because it is drawn in paint and is
    // no component.
    flow.onStateChanged = [this] {
        refreshButtons();
        resized();
        repaint();
    };
    flow.onMessageChanged = [this] { repaint(); };
    // The byte count is polled rather than announced: while the flow asks for it, the timer
    // repaints ten times a second and paint reads the current count.
    flow.onProgressTimer = [this](bool running) {
        if (running)
            startTimer(100);
        else
            stopTimer();
    };

    setWantsKeyboardFocus(true);
    setVisible(false);
    // Gives the buttons their first look, since no state change has been reported yet.
    refreshButtons();
}

UpdateOverlay::~UpdateOverlay()
{
    // The flow's own destructor cancels a download and drops every result still on its way.
    stopTimer();
}

void UpdateOverlay::present()
{
    setVisible(true);
    toFront(true);
    resized();
    if (isShowing()) // a window that is not on screen yet has no focus to give
        grabKeyboardFocus();
}

juce::String UpdateOverlay::titleText() const
{
    return updateTitleFor(flow.getState(), flow.getOffered().version);
}

void UpdateOverlay::refreshButtons()
{
    const auto look = updateButtonsFor(flow.getState(), flow.installKind);
    // Sets all four properties each time, so no label, tooltip or disabled state is left over from
    // the previous state.
    const auto apply = [](juce::TextButton& button, const UpdateButtonLook& l) {
        button.setButtonText(l.text);
        button.setTooltip(l.tooltip);
        button.setVisible(l.visible);
        button.setEnabled(l.enabled);
    };
    apply(primaryButton, look.primary);
    apply(secondaryButton, look.secondary);
    apply(skipButton, look.skip);
}

void UpdateOverlay::resized()
{
    const auto layout = updateOverlayLayout(getWidth(), getHeight());
    closeButton.setBounds(layout.close);
    primaryButton.setBounds(layout.primary);
    secondaryButton.setBounds(layout.secondary);
    skipButton.setBounds(layout.skip);
}

void UpdateOverlay::paint(juce::Graphics& g)
{
    const auto card = updateOverlayLayout(getWidth(), getHeight()).card;
    const int x0 = card.getX(), y0 = card.getY();
    // Heights are measured from the card's top, and the bands must not overlap: title 52 to 100,
    // installed version 100 to 120, notes 126 to 230, explanation 236 to 286, then progress or
    // message down to 330 at most, above the buttons at 344.
    const auto area = [x0, y0](int top, int height) {
        return juce::Rectangle<int>(x0 + textLeft, y0 + top, textColumn, height);
    };
    const auto fitted = [&g](const juce::String& text, juce::Rectangle<int> box, int lines) {
        g.drawFittedText(text, box, juce::Justification::topLeft, lines);
    };

    g.fillAll(palette::background.withAlpha(juce::uint8(0x99)));
    g.setColour(palette::surface);
    g.fillRoundedRectangle(card.toFloat(), 16.0f);
    g.setColour(palette::hairline);
    // The half-pixel shift centres the 1 pixel line on whole pixels, which keeps it sharp. The
    // size is one less than 480 by 400, so that the line stays inside that area.
    g.drawRoundedRectangle(static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f, 479.0f,
                           399.0f, 16.0f, 1.0f);

    g.setColour(palette::accent);
    g.setFont(uiFont(12.5f, true));
    g.drawFittedText(tr("UPDATE"), area(26, 20), juce::Justification::centredLeft, 1);

    const int state = flow.getState();
    g.setColour(palette::text);
    g.setFont(uiFont(19.0f, true));
    fitted(titleText(), area(52, 48), 2);

    const auto& offered = flow.getOffered();
    const auto job = flow.getJob();
    g.setFont(uiFont(12.5f));
    // The bar needs a running job and a known size. Without either, a message may take the same
    // place, even while downloading.
    if (state == State::downloading && job != nullptr && offered.size > 0)
    {
        // Read once, so that the bar and the text below it show the same amount even if the count
        // moves on during painting.
        const auto done = juce::jlimit<juce::int64>(0, offered.size, job->bytesDone.load());
        const auto track = area(286, 6).toFloat();
        g.setColour(palette::hairline);
        g.fillRoundedRectangle(track, 3.0f);
        g.setColour(palette::accent);
        g.fillRoundedRectangle(track.withWidth(downloadBarWidth(done, offered.size)), 3.0f);
        g.setColour(palette::textDim);
        fitted(downloadProgressText(done, offered.size), area(298, 32), 1);
    }
    else if (flow.getMessage().isNotEmpty())
    {
        g.setColour(flow.isMessageError() ? palette::warning : palette::textDim);
        fitted(flow.getMessage(), area(286, 44), 3);
    }

    const auto current = flow.currentVersion;
    if (state == State::upToDate)
    {
        g.setColour(palette::textDim);
        g.setFont(uiFont(13.5f));
        fitted(tr("You have the latest version: VOSKAR {version}.", {{"version", current}}),
               area(100, 40), 2);
    }
    else if (state == State::available || state == State::downloading)
    {
        g.setColour(palette::textDim);
        g.setFont(uiFont(13.5f));
        fitted(tr("You have VOSKAR {version}.", {{"version", current}}), area(100, 20), 1);
        g.setFont(uiFont(12.0f));
        fitted(installKindExplanation(flow.installKind), area(236, 50), 3);
        // Notes with line breaks are not fitted to their height: they stop at their area
        // rather than run over the explanation and the buttons.
        const juce::Graphics::ScopedSaveState keep(g);
        // The clip holds until the saved state is restored at the end of this block, so the notes
        // come last and anything drawn before them is unaffected.
        g.reduceClipRegion(area(126, 104));
        g.setColour(palette::text);
        g.setFont(uiFont(13.5f));
        fitted(offered.notesFor(getLanguageCode()), area(126, 104), 8);
    }
}

bool UpdateOverlay::keyPressed(const juce::KeyPress& key)
{
    // Only Escape without Shift, Ctrl or Alt closes the overlay. Other keys return false, which
    // lets them travel on to the parent components.
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() &&
        !mods.isCtrlDown() && !mods.isAltDown())
    {
        flow.dismiss();
        return true;
    }
    return false;
}

void UpdateOverlay::mouseDown(const juce::MouseEvent& event)
{
    // The event's position and the card are both in the overlay's coordinates. A press on the
    // card's own surface does nothing, and the buttons receive their presses themselves.
    if (!updateOverlayLayout(getWidth(), getHeight()).card.contains(event.getPosition()))
        flow.dismiss();
}

void UpdateOverlay::timerCallback()
{
    repaint();
}

} // namespace voskar
