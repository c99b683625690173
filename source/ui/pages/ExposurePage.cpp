// The EXPOSURE page: the ISOTOPE panel with its explanation, and the settings of this copy.

#include "ui/pages/ModuleIds.h"
#include "ui/pages/ModulePages.h"
#include "ui/pages/PageGeometry.h"
#include "ui/pages/PageParts.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

using namespace pages;
using Kind = ModulePages::Kind;
using Row = ModulePages::ControlRow;

namespace
{

// The ids tie this table to layoutExposure, which finds the controls by the same strings. An id
// changed here has to change there too, and a new row also needs a place in the layout.
const Row instanceRows[] = {
    {Kind::chips, "main.quality", "QUALITY", &palette::accentExposure,
     "Oversampling: x2 or x4. x4 is cleaner and uses more processor time", 110},
    {Kind::choice, "main.midiChannel", "MIDI CHANNEL", &palette::accentExposure,
     "The MIDI channel this copy listens to (All: every channel)"},
    {Kind::knob, "main.pbRange", "PITCH BEND", &palette::accentExposure,
     "Pitch bend range in semitones"},
    {Kind::knob, "main.accentThreshold", "DOSE VELOCITY", &palette::accentExposure,
     "A played note at this velocity or above is a DOSE (accent)"},
    {Kind::chips, "main.soundChange", "SOUND CHANGE", &palette::accentExposure,
     "A new preset's sound starts at the next bar while the sequencer plays, or at once", 110},
    {Kind::knob, "main.masterTune", "MASTER TUNE", &palette::accentExposure, "Tuning of A4 in Hz"},
    {Kind::toggle, "main.midiOut", "MIDI OUT", &palette::accentExposure,
     "Sends the notes of the sequencer to the MIDI output; the Standalone also sends MIDI clock "
     "and Start / Stop. A MIDI clock that comes into the Standalone sets its tempo and starts and "
     "stops it"},
};

} // namespace

// Creates the parts of the page without positions; layoutExposure places them. The panel and the
// text are added with addChildComponent, which leaves them hidden until something shows them.
void ModulePages::buildExposure()
{
    module(5, "EXPOSURE", palette::accentExposure, "EXPOSURE").parameterIds = {"chr.age"};
    exposurePanel = makeExposurePanel(processor);
    if (exposurePanel != nullptr)
    {
        addChildComponent(*exposurePanel);
        // The list gets a bare pointer while exposurePanel keeps the ownership, so the entry must
        // not be used after the panel is destroyed.
        animatedParts.push_back(exposurePanel.get());
    }
    exposureText = std::make_unique<juce::Label>(
        juce::String(),
        tr("EXPOSURE gives this copy of VOSKAR its own small deviations of tuning, filter and "
           "drive. The ISOTOPE code makes them repeatable: the same code always sounds the same. "
           "REROLL makes a new code, LOCK keeps it, COPY and PASTE move it to another copy."));
    exposureText->setFont(uiFont(13.0f));
    exposureText->setColour(juce::Label::textColourId, palette::textDim);
    exposureText->setJustificationType(juce::Justification::topLeft);
    addChildComponent(*exposureText);

    module(5, "INSTANCE", palette::accentExposure, "INSTANCE").parameterIds = instanceIds();
    for (const auto& row : instanceRows)
        addRow(5, row, row.id);
}

// Splits the area into the EXPOSURE column on the left and INSTANCE on the right. The rectangles
// handed to takeLeft and takeTop shrink with each call, so the order of the calls is the order on
// screen.
void ModulePages::layoutExposure(juce::Rectangle<int> area)
{
    const int w = area.getWidth();
    auto rest = area;
    // This is 45 percent of the width left after the gap of 10. For w = 1000 the column gets 44550
    // / 100 = 445, and 545 remain for INSTANCE.
    const auto column = takeLeft(rest, juce::jmin(w, (45 * w - 450) / 100));
    takeLeft(rest, 10);

    const auto e = modulePanel("EXPOSURE", column);
    // The column is divided into u for the panel and t for the text. At a width of 440 both are
    // 220; p is then 110, and the panel starts (220 - 110) / 2 = 55 from the left, centred in its
    // part.
    const int u = juce::jmin(e.getWidth() / 2, 280, e.getWidth());
    const int t = e.getWidth() - u;
    const int p = juce::jmin(t / 2, 280);
    const int q = juce::jmin(e.getHeight(), 250);
    place(exposurePanel.get(), e.getX() + (u - p) / 2, e.getY() + (e.getHeight() - q) / 2, p, q);
    // The gap shrinks with the text part so that t - gap cannot fall below 0.
    const int gap = juce::jmin(t, 10);
    place(exposureText.get(), e.getX() + u + gap, e.getY() + 4, t - gap, e.getHeight() - 8);

    const auto i = modulePanel("INSTANCE", rest);
    // The SOUND group is the wider one: its chips carry the longest texts of the module.
    const int a = i.getWidth() * 55 / 100;
    subPanel("SOUND", {i.getX(), i.getY(), a, i.getHeight()}, palette::accentExposure);
    // The inset is 10 at each side, 22 at the top and 4 at the bottom, which makes the 26 taken
    // off the height. The jmax calls keep a very small module from giving a negative size.
    auto sound = juce::Rectangle<int>(i.getX() + 10, i.getY() + 22, juce::jmax(a - 20, 0),
                                      juce::jmax(i.getHeight() - 26, 0));
    const auto quality = takeTop(sound, juce::jmin(i.getHeight() - 26, 28));
    place(find(5, "main.quality"), quality.getX(), quality.getY(), quality.getWidth(),
          quality.getHeight());
    takeTop(sound, 8);
    const auto change = takeTop(sound, 28);
    place(find(5, "main.soundChange"), change.getX(), change.getY(), change.getWidth(),
          change.getHeight());

    // With a module 520 wide, a is 286 and this box gets 520 - 286 - 10 = 224.
    const juce::Rectangle<int> midiBox(i.getX() + a + 10, i.getY(),
                                       juce::jmax(i.getWidth() - a - 10, 0), i.getHeight());
    subPanel("MIDI", midiBox, palette::accentExposure);
    const juce::Rectangle<int> m(midiBox.getX() + 6, i.getY() + 22,
                                 juce::jmax(midiBox.getWidth() - 12, 0),
                                 juce::jmax(i.getHeight() - 26, 0));
    auto rows = m;
    const auto row1 = takeTop(rows, 40);
    const int r = row1.getHeight();
    place(find(5, "main.midiChannel"), m.getX() + 2, m.getY(), m.getWidth() / 2 - 4, r);
    const int halfLeft = m.getWidth() / 2;
    // The switch is at most 120 wide and centred in the right half. For m 300 wide, the half is
    // 150 and the switch starts 15 into it.
    const int toggleWidth = juce::jmin(m.getWidth() - halfLeft, 120);
    // In a full row of 40 the top offset is 12 + (28 - 26) / 2 = 13, so the switch covers 13 to 39
    // and stays inside the row.
    place(find(5, "main.midiOut"),
          m.getX() + halfLeft + (m.getWidth() - halfLeft - toggleWidth) / 2,
          m.getY() + 12 + (juce::jmax(r - 12, 0) - 26) / 2, toggleWidth, 26);
    takeTop(rows, 6);
    placeRow({"main.pbRange", "main.accentThreshold", "main.masterTune"}, takeTop(rows, 86), 100);
}

} // namespace voskar
