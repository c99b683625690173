// Where everything of the editor goes, in design units of the 1440 x 900 canvas, and the canvas
// itself: the cached backdrop with every panel, and the plates and captions over it.

#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "ui/editor/EditorTexts.h"
#include "ui/editor/HeaderBar.h"
#include "ui/editor/PresetBrowser.h"
#include "ui/editor/SourceBar.h"
#include "ui/pages/ModulePages.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/MetalPictures.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/Wheels.h"

namespace voskar
{

namespace
{

// Both variants end 8 units above the section's bottom edge; a named one also keeps the top 34
// units clear for its title. FILTER, 250 x 236 at (292, 70), gives 226 x 194 at (304, 104);
// without a name the height would be 220. Sizes are clamped at zero, so a tiny area yields an
// empty rectangle and not a negative one.
juce::Rectangle<int> sectionContent(juce::Rectangle<int> area, bool named)
{
    const int inner = juce::jmax(area.getHeight() - 16, 0);
    if (named)
        return {area.getX() + 12, area.getY() + 34, juce::jmax(area.getWidth() - 24, 0),
                juce::jmax(inner - 26, 0)};
    return {area.getX() + 12, area.getY() + 8, juce::jmax(area.getWidth() - 24, 0), inner};
}

// Accepts null, so the layout can run while optional controls do not exist.
void place(juce::Component* component, juce::Rectangle<int> bounds)
{
    if (component != nullptr)
        component->setBounds(bounds);
}

} // namespace

// Registers one section everywhere it is needed and returns the room left for its controls. The
// panel area goes into the cached backdrop, whereas the caption is kept separately. An empty name
// means no caption and a taller content area; a negative page means no page area.
juce::Rectangle<int> VoskarAudioProcessorEditor::addSection(juce::Rectangle<int> area,
                                                            const juce::String& name, int page)
{
    canvas.panelAreas.push_back(area);
    sections.push_back({area, name});
    if (name.isNotEmpty())
        canvas.captions.push_back({area, name});
    // The page area covers just the title band, the same 34 units that sectionContent keeps free,
    // so it does not overlap the controls. FILTER gets 250 x 34 at (292, 70) with page 1.
    if (page >= 0)
        canvas.pageAreas.push_back({{area.getX(), area.getY(), area.getWidth(), 34}, page});
    return sectionContent(area, name.isNotEmpty());
}

// Shares the content width equally among the ids, caps each cell at largestWidth and centres the
// row. Integer division leaves a small rest: ENVELOPE has 368 units for three knobs, so each gets
// 122 and the row starts 1 unit in.
void VoskarAudioProcessorEditor::placeRow(const juce::StringArray& ids,
                                          juce::Rectangle<int> content, int largestWidth)
{
    const int n = ids.size();
    if (n == 0)
        return;
    const int c = juce::jmin(content.getWidth() / n, largestWidth);
    int x = content.getX() + (content.getWidth() - n * c) / 2;
    for (const auto& id : ids)
    {
        // An id without a control is skipped without advancing x, so the later controls close up
        // to the left. The cell width and the centring still count it.
        const auto found = controlsById.find(id);
        if (found == controlsById.end())
            continue;
        found->second->setBounds(x, content.getY(), c, content.getHeight());
        x += c;
    }
}

// Recomputes the complete layout from the current state: currentPage, browserShown and whether
// there is a loop player. It can be run again at any time because the lists that it and its
// helpers append to are emptied first; otherwise each run would add every panel and caption once
// more.
void VoskarAudioProcessorEditor::layoutSections()
{
    canvas.panelAreas.clear();
    canvas.captions.clear();
    canvas.plates.clear();
    canvas.pageAreas.clear();
    sections.clear();

    const bool standalone = processor.loopPlayer != nullptr;
    const juce::Rectangle<int> header(12, 8, 1416, 54);
    place(headerBar.get(), header);
    // MUTATE sits in the header's free title area (the middle of the header without one).
    if (mutateButton != nullptr)
    {
        // titleArea is in the header's own coordinates and has to be moved into the canvas's. It
        // is read after the header has been given its bounds above.
        const auto title = headerBar != nullptr
                               ? headerBar->titleArea.translated(header.getX(), header.getY())
                               : header;
        const int width = juce::jmax(0, juce::jmin(title.getWidth() - 8, 210));
        mutateButton->setBounds(title.withSizeKeepingCentre(width, 40));
    }

    // The brand area bypasses addSection: it gets a section name but no panel or caption, since
    // the backdrop paints it as a header strip of its own.
    sections.push_back({canvas.brandArea, "VOSKAR"});

    placeRow({"snd.flt.cutoff", "snd.flt.reso"}, addSection({292, 70, 250, 236}, "FILTER", 1), 124);
    const auto reactor = addSection({552, 70, 474, 236}, "REACTOR", 5);
    place(reactorDisplay.get(),
          reactor.withY(reactor.getY() - 2).withHeight(reactor.getHeight() + 4));
    placeRow({"snd.env.decay", "snd.env.mod", "snd.acc.amount"},
             addSection({1036, 70, 392, 236}, "ENVELOPE", 1), 130);

    const auto osc = addSection({12, 316, 262, 130}, "OSCILLATOR", 1);
    const int chipsWidth = juce::jmin(osc.getWidth(), 84);
    place(controlFor("snd.osc.shape"),
          {osc.getX(), osc.getY() + (osc.getHeight() - 78) / 2 - 6, chipsWidth, 78});
    placeRow({"snd.osc.tune", "snd.osc.pw"}, osc.withTrimmedLeft(chipsWidth), 84);

    // Two chip rows of 31 with a gap of 4 make a block 66 high, centred and then raised by 6. With
    // a content height of 88 at y 350, the rows start at 355 and 390. Content narrower than 166
    // would centre the column over it.
    const auto sub = addSection({284, 316, 262, 130}, "SUB REACTOR", 1);
    const int column = juce::jmin(sub.getWidth(), 166);
    const int columnX = sub.getX() - (sub.getWidth() < 166 ? (166 - sub.getWidth()) / 2 : 0);
    const int chipsY = sub.getY() + (sub.getHeight() - 66) / 2 - 6;
    place(controlFor("snd.sub.octave"), {columnX, chipsY, 166, 31});
    place(controlFor("snd.sub.shape"), {columnX, chipsY + 35, 166, 31});
    placeRow({"snd.sub.level"}, sub.withTrimmedLeft(column), 84);

    // The title comes from the table by position, so entry 5 of sectionTitles must remain the
    // slide and vibrato title.
    placeRow({"snd.slide.time", "snd.vib.depth", "snd.vib.rate"},
             addSection({556, 316, 220, 130}, sectionTitles()[5], 2), 70);
    placeRow({"snd.drv.drive", "snd.drv.tone", "snd.drv.mix", "snd.drv.lowKeep"},
             addSection({786, 316, 300, 130}, "CONTAMINATION", 1), 72);
    placeRow({"snd.macro1", "snd.macro2", "snd.macro3", "snd.macro4"},
             addSection({1096, 316, 332, 130}, "MACROS", 3), 80);

    if (standalone)
        place(sourceBar.get(), {12, 844, 1416, 44});

    // The standalone program gives up 54 units at the bottom: 44 for the source bar and a gap of
    // 10. The section therefore ends at 834 there and at 888 in a plug-in, level with the bottom
    // area and the browser.
    const auto out = addSection({1268, 456, 160, standalone ? 378 : 432}, "OUTPUT", 4);
    const int volumeHeight = juce::jmin(out.getHeight(), 112);
    place(controlFor("snd.out.volume"), out.withHeight(volumeHeight));
    // What the volume knob leaves is split from the bottom up: the panic button takes up to 32,
    // then a gap of up to 10, and the meter gets the rest. Standalone, 336 - 112 leaves 224, so
    // the button starts 192 below the knob and the meter is 182 high.
    const int r = out.getHeight() - volumeHeight;
    const int d = r - juce::jmin(r, 32);
    place(panicButton.get(), {out.getX() + 8, out.getY() + volumeHeight + d,
                              juce::jmax(0, out.getWidth() - 16), juce::jmin(r, 32)});
    place(outputMeter.get(), {out.getX() + (out.getWidth() - 58) / 2, out.getY() + volumeHeight, 58,
                              d - juce::jmin(d, 10)});

    layoutBottomArea({12, 456, 1246, standalone ? 378 : 432});

    // The browser lies over the sections on the left. It is raised without taking the keyboard
    // focus, and on every layout while it is open.
    if (browserHolder != nullptr)
    {
        browserHolder->setVisible(browserShown);
        browserHolder->setBounds(12, 70, 300, standalone ? 764 : 818);
        if (browserShown)
            browserHolder->toFront(false);
    }
    if (headerBar != nullptr && headerBar->isBrowserOpen() != browserShown)
        headerBar->setBrowserOpen(browserShown);
    canvas.repaint();
}

// Shows either the keys view (page 0) or the tabs with a module page, and hides the other. Both
// branches call layoutSequencerStrip, which is what shows or hides the strip's controls.
void VoskarAudioProcessorEditor::layoutBottomArea(juce::Rectangle<int> area)
{
    addSection(area, {}, -1);
    const juce::Rectangle<int> inner(area.getX() + 12, area.getY() + 10,
                                     juce::jmax(area.getWidth() - 24, 0),
                                     juce::jmax(area.getHeight() - 20, 0));
    const bool pageShown = currentPage != 0;
    for (auto& tab : pageTabs)
        if (tab != nullptr)
            tab->setVisible(pageShown);
    const int tabHeight = juce::jmin(inner.getHeight(), 34);

    if (!pageShown)
    {
        if (modulePages != nullptr)
        {
            modulePages->setVisible(false);
            modulePages->setPage(0);
        }
        layoutSequencerStrip(inner);
        return;
    }

    // The tab back to the keys view is reserved at the right edge first; the six page tabs then
    // fill from the left with up to 138 each. Their order follows the digit keys 1 to 6 given by
    // pageDigitKey, not the page numbers.
    const int keysWidth = juce::jmin(inner.getWidth(), 110);
    place(pageTabs[0].get(), {inner.getRight() - keysWidth, inner.getY(), keysWidth, tabHeight});
    int x = inner.getX();
    int remaining = inner.getWidth() - keysWidth;
    for (const int page : {2, 3, 4, 6, 5, 1})
    {
        const int cell = juce::jmax(0, juce::jmin(remaining, 138));
        place(pageTabs[static_cast<size_t>(page)].get(),
              {x + 3, inner.getY(), juce::jmax(0, cell - 6), tabHeight});
        x += cell;
        remaining -= cell;
    }
    for (int page = 0; page < numPages; ++page)
        if (auto* tab = pageTabs[static_cast<size_t>(page)].get())
        {
            tab->setColour(juce::TextButton::textColourOffId,
                           page == currentPage ? palette::accent : palette::textDim);
            tab->setColour(juce::TextButton::textColourOnId, palette::accent);
        }

    if (modulePages != nullptr)
    {
        modulePages->setVisible(true);
        // The page starts 42 below the top: 34 for the tabs and a gap of 8. Bounds and page are
        // set before the panels are read, and the panel areas are then shifted by the page's
        // position into canvas coordinates.
        modulePages->setBounds(inner.getX(), inner.getY() + 42, inner.getWidth(),
                               inner.getHeight() - 42);
        modulePages->setPage(currentPage);
        const auto origin = modulePages->getPosition();
        for (const auto& panel : modulePages->getPanels())
            canvas.plates.push_back({panel.area + origin, panel.title, panel.colour, !panel.inner});
    }
    layoutSequencerStrip({});
}

// An empty area hides the strip and stops before anything is placed or a plate is added.
void VoskarAudioProcessorEditor::layoutSequencerStrip(juce::Rectangle<int> area)
{
    const bool shown = area.getWidth() >= 1 && area.getHeight() >= 1;
    for (juce::Component* c :
         {static_cast<juce::Component*>(keys.get()),
          static_cast<juce::Component*>(pitchWheel.get()),
          static_cast<juce::Component*>(modWheel.get()),
          static_cast<juce::Component*>(octaveDownButton.get()),
          static_cast<juce::Component*>(octaveUpButton.get()),
          static_cast<juce::Component*>(octaveLabel.get()),
          static_cast<juce::Component*>(miniReactor.get()),
          static_cast<juce::Component*>(openPanelButton.get()), controlFor("seq.on"),
          controlFor("seq.mode"), controlFor("seq.hold")})
        if (c != nullptr)
            c->setVisible(shown);
    for (auto& hold : holdButtons)
        hold->setVisible(shown);
    if (keysHint != nullptr)
        keysHint->setVisible(false);
    if (!shown)
        return;

    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const int t = juce::jmin(h, 40);
    const int rowHeight = t - 6 < 1 ? 0 : t - 6;
    int along = x;
    const int right = x + w;
    // Hands out the next piece of the top row from the left, cut to what remains, so controls
    // shrink to zero width instead of running past the right edge. Calls whose result is ignored
    // are gaps. Starting at x 24, the three controls begin at 24, 126 and 356.
    const auto take = [&](int wanted) {
        const int width = juce::jmax(0, juce::jmin(right - along, wanted));
        const int at = along;
        along += width;
        return juce::Rectangle<int>(at, y + 3, width, rowHeight);
    };
    place(controlFor("seq.on"), take(92));
    take(10);
    place(controlFor("seq.mode"), take(220));
    take(10);
    place(controlFor("seq.hold"), take(84));
    take(14);

    // The right-hand group is measured from the right edge and gets only what the left-hand
    // controls leave. With the strip from 24 to 1246, the panel button starts at 1076 and the
    // octave group at 892, its label 102 wide between two arrows of 34.
    const int panelWidth = juce::jmax(0, juce::jmin(right - along, 170));
    place(openPanelButton.get(), {right - panelWidth, y + 2, panelWidth, juce::jmax(0, t - 4)});
    const int groupRight = right - panelWidth - 14;
    const int groupWidth = juce::jmax(0, juce::jmin(groupRight - along, 170));
    const int groupX = groupRight - groupWidth;
    const int arrow = juce::jmin(34, groupWidth / 2);
    place(octaveDownButton.get(), {groupX, y + 3, arrow, rowHeight});
    place(octaveUpButton.get(), {groupX + groupWidth - arrow, y + 3, arrow, rowHeight});
    place(octaveLabel.get(), {groupX + arrow, y + 3, groupWidth - 2 * arrow, rowHeight});
    canvas.plates.push_back({{groupX, y + 3, groupWidth, rowHeight}, {}, palette::accent, false});

    const int g = juce::jmin(h - t, 10);
    const int top = y + t + g;
    const int c = h - t - g;
    const int wheels = juce::jmin(w, 112);
    place(pitchWheel.get(), {x, top, juce::jmin(52, wheels), c});
    place(modWheel.get(),
          {x + juce::jmin(60, wheels), top, juce::jmax(0, juce::jmin(52, wheels - 60)), c});
    const int b = juce::jmax(0, w - 122);
    const int bx = x + 122;

    // At least 1, so an empty button list does not divide by zero. Eight buttons in 1100 units get
    // (1100 - 48 + 6) / 8 = 132 each, with gaps of 6 between them.
    const int n = juce::jmax(1, static_cast<int>(holdButtons.size()));
    const int holdWidth = (b - n * 6 + 6) / n;
    const int holdHeight = juce::jmin(c, 32) - 2;
    for (size_t k = 0; k < holdButtons.size(); ++k)
        holdButtons[k]->setBounds(bx + static_cast<int>(k) * (holdWidth + 6), top + 1, holdWidth,
                                  holdHeight);

    const int below = top + juce::jmin(c, 32) + 8;
    const int o = c - juce::jmin(c, 32) - 8;
    // Keys are 6.4 times as long as they are wide, with 36 key widths across b, but at least 50
    // units stay above them. Standalone, b = 1100 and o = 268 give k = 196 and s = 72, so the
    // small reactor is 62 high. A plug-in's extra 54 units all go to the reactor.
    const int k = juce::roundToInt(static_cast<double>(b) / 36.0 * 6.4);
    const int s = o - juce::jmin(k, o - 50);
    place(miniReactor.get(), {bx, below, b, s - 10});
    if (keys != nullptr)
    {
        keys->setBounds(bx, below + s, b, o - s);
        keys->setKeyWidth(static_cast<float>(b) / 36.0f);
        keys->setBlackNoteLengthProportion(0.62f);
        setKeysOctave(keysOctave);
    }
}

VoskarAudioProcessorEditor::BrowserHolder::BrowserHolder()
{
    setName("Presets");
}

void VoskarAudioProcessorEditor::BrowserHolder::paint(juce::Graphics& g)
{
    const auto panel =
        juce::Rectangle<int>(2, 2, juce::jmax(0, getWidth() - 4), juce::jmax(0, getHeight() - 4))
            .toFloat();
    // The plate texture is translucent: without a solid base the controls under the open
    // browser would show through it.
    g.setColour(palette::background);
    g.fillRoundedRectangle(panel, 9.0f);
    Metal::paintPanel(g, panel);
}

// Hiding the browser by any route ends a running preview. This relies on the browser being the
// holder's first child, as resized does.
void VoskarAudioProcessorEditor::BrowserHolder::visibilityChanged()
{
    if (!isVisible())
        if (auto* browser = dynamic_cast<PresetBrowser*>(getChildComponent(0)))
            browser->stopPreview();
}

// Goes through the full layout, which shows or hides the holder and brings the header's browser
// state into line.
void VoskarAudioProcessorEditor::setBrowserShown(bool shown)
{
    browserShown = shown;
    layoutSections();
}

void VoskarAudioProcessorEditor::BrowserHolder::resized()
{
    if (auto* browser = getChildComponent(0))
        browser->setBounds(14, 12, juce::jmax(0, getWidth() - 28), juce::jmax(0, getHeight() - 24));
}

// Holds everything the picture depends on besides the artwork: the scale to three decimals, each
// panel area in order and the brand area. Captions and plates are left out because they are not
// part of the picture, so changing them needs no new one. Anything else drawn into the backdrop
// must be added here.
juce::String VoskarAudioProcessorEditor::Canvas::backdropKey(float scale) const
{
    const auto rect = [](juce::Rectangle<int> r) {
        return "|" + juce::String(r.getX()) + " " + juce::String(r.getY()) + " " +
               juce::String(r.getWidth()) + " " + juce::String(r.getHeight());
    };
    auto key = juce::String(scale, 3);
    for (const auto& area : panelAreas)
        key += rect(area);
    return key + rect(brandArea);
}

void VoskarAudioProcessorEditor::Canvas::updateBackdrop(float scale)
{
    const auto key = backdropKey(scale);
    // Set on a cache hit too, because paint divides by it and it must match the picture in use.
    backdropScale = scale;
    if (const auto found = backdropCache.find(key); found != backdropCache.end())
    {
        backdrop = found->second;
        repaint();
        return;
    }
    // A full cache is emptied completely instead of dropping single entries. The picture on
    // display survives this, since juce::Image shares its pixels by reference count.
    if (static_cast<int>(backdropCache.size()) >= maxCachedBackdrops)
        backdropCache.clear();

    juce::Image image(juce::Image::RGB, juce::roundToInt(1440.0f * scale),
                      juce::roundToInt(900.0f * scale), true, juce::NativeImageType());
    {
        // The inner block ends the Graphics object, and with it the drawing, before the image is
        // stored. The transform lets the code draw in design units: at scale 1.5 the image is 2160
        // x 1350.
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale, scale));
        g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
        const juce::Rectangle<float> whole(0.0f, 0.0f, 1440.0f, 900.0f);
        const auto store = Metal::pictures();
        if (store->backplate.isValid())
            g.drawImage(store->backplate, whole, juce::RectanglePlacement::fillDestination);
        // A radial vignette, clear at (720, 360) and about 55 percent black from the distance of
        // the top corners outwards. It comes before the panels so that they are not darkened.
        g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, 720.0f, 360.0f,
                                               juce::Colours::black.withAlpha(juce::uint8(0x8c)),
                                               0.0f, 0.0f, true));
        g.fillRect(whole);
        for (const auto& area : panelAreas)
            Metal::paintPanel(g, area.toFloat());
        if (!brandArea.isEmpty())
            Metal::paintHeaderStrip(g, brandArea.toFloat(), palette::accent);
    }
    ++backdropsRendered;
    backdrop = image;
    backdropCache[key] = image;
    repaint();
}

void VoskarAudioProcessorEditor::Canvas::paint(juce::Graphics& g)
{
    if (backdrop.isValid() && !g.getClipBounds().isEmpty())
    {
        juce::Graphics::ScopedSaveState saved(g);
        g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
        // The picture has device resolution, so it is shrunk back to design units; a canvas shown
        // at the same scale cancels this out and cheap resampling is enough. The saved state keeps
        // that quality setting from reaching the base class's painting.
        g.drawImageTransformed(backdrop, juce::AffineTransform::scale(1.0f / backdropScale));
    }
    SectionHost::paint(g);
}

void VoskarAudioProcessorEditor::Canvas::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (doubleClickHandler)
        doubleClickHandler(e.getPosition());
}

} // namespace voskar
