/*
 * Lays out and runs the panel that shows the current code and lets the user replace, lock, copy or
 * paste it. The click handlers write to the processor, and tick() then compares the processor's
 * atomics with the values last shown and refreshes only what differs. Changes made elsewhere
 * therefore reach the screen by the same path as the panel's own. resized() must have stored the
 * code and label areas before paint() or a partial repaint can use them.
 */
#include "ui/panels/ExposurePanel.h"

#include "core/VoskarAudioProcessor.h"
#include "engine/SeedCodes.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"

namespace voskar
{

// Cuts strips off one shrinking rectangle, so the order of the cuts is the order on screen. When
// space runs out, later strips become smaller or empty instead of leaving the panel.
ExposurePanelLayout exposurePanelLayout(int width, int height)
{
    ExposurePanelLayout l;
    auto area = juce::Rectangle<int>(0, 0, width, height).reduced(6);
    // Tested after the 6 pixel border is taken off both sides, so the knob goes on top from a
    // panel height of 202. A lower panel puts it on the left, in at most a third of the width.
    if (area.getHeight() >= 190)
        l.knob = area.removeFromTop(juce::jmin(100, area.getHeight() / 2));
    else
        l.knob = area.removeFromLeft(juce::jmin(96, area.getWidth() / 3));
    // An empty labelArea is also the signal to paint() that the label belongs inside the code box.
    if (area.getWidth() < 220)
        l.labelArea = area.removeFromTop(14);
    l.codeArea = area.removeFromTop(28);
    area.removeFromTop(l.labelArea.isEmpty() ? 4 : 2);

    const auto cell = [](juce::Rectangle<int> r) { return r.reduced(2, 1); };
    auto row = area.removeFromTop(26);
    // The half width is worked out before the cut; an odd pixel goes to the right-hand button.
    l.buttons[ExposurePanel::reroll] = cell(row.removeFromLeft(row.getWidth() / 2));
    l.buttons[ExposurePanel::lock] = cell(row);
    area.removeFromTop(4);
    row = area.removeFromTop(26);
    l.buttons[ExposurePanel::copy] = cell(row.removeFromLeft(row.getWidth() / 2));
    l.buttons[ExposurePanel::paste] = cell(row);
    area.removeFromTop(4);
    l.buttons[ExposurePanel::author] = cell(area.removeFromTop(26));
    return l;
}

ExposurePanel::ExposurePanel(VoskarAudioProcessor& p)
    : processor(p)
{
    setTitle("EXPOSURE");
    knob = std::make_unique<RotaryControl>(
        processor.parameters, "chr.age", "EXPOSURE", palette::accentExposure,
        tr("EXPOSURE - how much this copy's own character shows: tuning, drift, filter and "
           "timing. 0 % sounds the same in every copy"),
        false);
    knob->setMaxKnobSize(64);
    addAndMakeVisible(*knob);

    const juce::String texts[] = {tr("REROLL"), tr("LOCK"), tr("COPY"), tr("PASTE"), tr("AUTHOR")};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i] = std::make_unique<juce::TextButton>(texts[i]);
        setAccent(*buttons[i], palette::accentExposure);
        addAndMakeVisible(*buttons[i]);
    }
    button(lock).setClickingTogglesState(true);
    button(copy).setTooltip(tr("Copy the ISOTOPE code"));

    button(reroll).onClick = [this] {
        // setIsotopeCode refuses while locked, so a lock set meanwhile still holds.
        processor.setIsotopeCode(randomCode());
        // Shows the new code at once instead of at the next regular tick.
        tick();
    };
    button(lock).onClick = [this] {
        // The button has already toggled when onClick runs, so this stores the new state.
        processor.isotopeLocked.exchange(button(lock).getToggleState());
        updateButtons();
    };
    button(copy).onClick = [this] {
        juce::SystemClipboard::copyTextToClipboard(formatCode(processor.isotopeCode.load()));
    };
    button(paste).onClick = [this] {
        uint64_t value = 0;
        // Text that does not parse leaves the code as it was.
        if (parseCode(juce::SystemClipboard::getTextFromClipboard(), value))
            processor.setIsotopeCode(value);
        tick();
    };
    button(author).onClick = [this] {
        processor.applyAuthorIsotope();
        tick();
    };
    updateButtons();
}

// Defined here because unique_ptr needs the complete RotaryControl to delete it, and the header
// only declares that class.
ExposurePanel::~ExposurePanel() = default;

// Derives the buttons' state and tooltips from the processor, then records the lock and author
// code it used so that tick() can tell when they are out of date.
void ExposurePanel::updateButtons()
{
    const bool locked = processor.isotopeLocked.load();
    const uint64_t authorCode = processor.authorIsotopeCode.load();

    // Without a notification, so that writing the state back does not run the LOCK handler.
    button(lock).setToggleState(locked, juce::dontSendNotification);
    button(lock).setTooltip(locked ? tr("Lock is on: the code cannot change")
                                   : tr("Lock the code, so nothing can change it"));
    button(reroll).setEnabled(!locked);
    button(reroll).setTooltip(locked ? tr("Reroll is off while Lock is on")
                                     : tr("A new random ISOTOPE code for this copy"));
    button(paste).setEnabled(!locked);
    button(paste).setTooltip(locked ? tr("Paste is off while Lock is on")
                                    : tr("Paste an ISOTOPE code (VK-XXXX-XXXX)"));
    // An author code of 0 means there is none. The button is also off when the author's code is
    // already in use.
    button(author).setEnabled(!locked && authorCode != 0 &&
                              authorCode != processor.isotopeCode.load());
    if (locked)
        button(author).setTooltip(tr("AUTHOR is off while Lock is on"));
    else if (authorCode == 0)
        button(author).setTooltip(tr("The loaded preset has no ISOTOPE of its author"));
    else
        button(author).setTooltip(
            tr("Hear the preset exactly as its author did: use the author's ISOTOPE {code}",
               {{"code", formatCode(authorCode)}}));
    shownLock = locked;
    shownAuthor = authorCode;
}

void ExposurePanel::tick()
{
    const uint64_t code = processor.isotopeCode.load();
    if (code != shownCode)
    {
        shownCode = code;
        ++codeRepaints;
        repaint(codeArea);
        // AUTHOR depends on the current code too. This call also picks up a changed lock or author
        // code, so the other branch is needed only when the code stayed the same.
        updateButtons();
    }
    else if (processor.isotopeLocked.load() != shownLock ||
             processor.authorIsotopeCode.load() != shownAuthor)
    {
        updateButtons();
    }
}

void ExposurePanel::resized()
{
    const auto l = exposurePanelLayout(getWidth(), getHeight());
    knob->setBounds(l.knob);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(l.buttons[i]);
    codeArea = l.codeArea;
    labelArea = l.labelArea;
}

void ExposurePanel::paint(juce::Graphics& g)
{
    g.setColour(palette::shade);
    g.fillRoundedRectangle(codeArea.toFloat(), 6.0f);
    const bool wide = labelArea.isEmpty();
    // Beside an inline label the code is centred in what remains after 60 pixels, or after the
    // whole width if that is less.
    const auto codeBox = wide ? codeArea.withTrimmedLeft(juce::jmin(60, codeArea.getWidth()))
                              : codeArea;
    g.setColour(palette::accentExposure);
    g.setFont(interfaceFont("Consolas", 16.0f));
    g.drawText(formatCode(processor.isotopeCode.load()), codeBox, juce::Justification::centred,
               false);
    g.setColour(palette::textDim);
    g.setFont(uiFontSpaced(11.0f, 0.06f));
    const auto labelBox = wide ? juce::Rectangle<int>(codeArea.getX() + 7, codeArea.getY(), 57,
                                                      codeArea.getHeight())
                               : labelArea.withTrimmedLeft(4);
    g.drawText("ISOTOPE", labelBox, juce::Justification::centredLeft, false);
}

} // namespace voskar
