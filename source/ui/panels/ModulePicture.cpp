/*
 * Draws one of five small pictures of the synth's settings under a caption and a line of text.
 * tick polls the processor: the filter picture waits for a new telemetry count and computes a
 * fresh curve, the other kinds compare a text key. When something is new it asks for a repaint,
 * and paint draws grid and text and hands the plot rectangle to the painter of its kind. On a
 * modulator picture the mouse edits a private copy of the shape, which is sent to the processor
 * during the stroke and becomes one undo step on release.
 */
#include "ui/panels/ModulePicture.h"

#include "core/VoskarAudioProcessor.h"
#include "engine/ContaminationShape.h"
#include "engine/ModShapeValue.h"
#include "engine/ParameterIds.h"
#include "engine/fx/FalloutShared.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

namespace
{

constexpr int curvePoints = 64;
constexpr int drawnShape = 6;

const juce::uint32 characterColours[6] = {0xffc8ff1a, 0xff8fb31c, 0xffeaff9a,
                                          0xff7cff4f, 0xfff0e43a, 0xffff7a2a};

// An id the processor does not know reads as 0, so a mistyped id shows up as a picture stuck at
// zero.
float rawValue(const VoskarAudioProcessor& processor, const juce::String& id)
{
    const auto* value = processor.parameters.getRawParameterValue(id);
    return value != nullptr ? value->load() : 0.0f;
}

int nearest(float v)
{
    return std::isfinite(v) ? juce::roundToInt(v) : 0;
}

juce::String percentText(float v)
{
    return juce::String(nearest(v)) + " %";
}

juce::String valueText(const VoskarAudioProcessor& processor, const char* id)
{
    const auto* parameter = processor.parameters.getParameter(id);
    return parameter != nullptr ? tr(parameter->getCurrentValueAsText()) : juce::String();
}

void strokeWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour)
{
    g.setColour(colour.withAlpha(juce::uint8(0x40)));
    g.strokePath(path, juce::PathStrokeType(5.0f, juce::PathStrokeType::curved,
                                            juce::PathStrokeType::rounded));
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved,
                                            juce::PathStrokeType::rounded));
}

void strokeDashed(juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour)
{
    const float dashes[] = {5.0f, 4.0f};
    juce::Path dashed;
    juce::PathStrokeType(width).createDashedStroke(dashed, path, dashes, 2);
    g.setColour(colour);
    g.fillPath(dashed);
}

void addPoint(juce::Path& path, int i, float x, float y)
{
    if (i == 0)
        path.startNewSubPath(x, y);
    else
        path.lineTo(x, y);
}

} // namespace

const char* modulePictureCaption(int kind) noexcept
{
    // The order follows ModulePictureKind, since the kind is the index. A new kind needs its text
    // here too: the array takes its size from pictureKindCount, and an entry left out would be a
    // null pointer.
    static constexpr const char* captions[pictureKindCount] = {
        "FILTER - live curve (dashed: half a second ago)",
        "SUB WAVE under the main wave (dashed)",
        "DRIVE CURVE - in to out (dashed: clean)",
        "SHAPE (Drawn: drag to draw)",
        "CHAIN - the voice through the four slots to OUTPUT",
    };
    return captions[juce::jlimit(0, pictureKindCount - 1, kind)];
}

juce::String cutoffText(float hz)
{
    if (!std::isfinite(hz))
        hz = 0.0f;
    // The limit is tested before rounding, so 999.4 gives "999 Hz", 999.6 gives "1000 Hz" and 1000
    // gives "1.00 kHz".
    if (hz < 1000.0f)
        return juce::String(juce::roundToInt(hz)) + " Hz";
    return juce::String(hz / 1000.0f, 2) + " kHz";
}

juce::String modulePictureStateText(const VoskarAudioProcessor& processor, int kind,
                                    int modulator)
{
    switch (kind)
    {
    case pictureFilter:
        // The cutoff is the telemetry value that also shapes the curve, while the resonance in the
        // text is the parameter's setting, not the telemetry resonance that tick uses.
        return "ACIDITY " + cutoffText(processor.telemetry.cutoffHz.load()) + " - TOXICITY " +
               percentText(rawValue(processor, "snd.flt.reso"));
    case pictureSub:
        return valueText(processor, "snd.sub.shape") + " - " +
               valueText(processor, "snd.sub.octave") + " - " +
               percentText(rawValue(processor, "snd.sub.level"));
    case pictureDrive:
        return juce::String(characterName(nearest(rawValue(processor, "snd.drv.character")))) +
               " - DRIVE " + percentText(rawValue(processor, "snd.drv.drive")) + " - " +
               tr("level compensated");
    case pictureShape:
    {
        const int m = juce::jlimit(0, modulatorSlots - 1, modulator);
        return "MOD " + juce::String(m + 1) + " - " +
               tr(modShapeName(processor.sharedShapes[m].shape));
    }
    case pictureChain:
    {
        juce::StringArray on;
        for (int slot = 0; slot < numFxSlots; ++slot)
            if (rawValue(processor, fxParamId(slot, "on")) >= 0.5f)
                on.add(fxTypeName(nearest(rawValue(processor, fxParamId(slot, "type")))));
        return on.isEmpty() ? tr("All slots off") : on.joinIntoString(" > ");
    }
    default:
        return {};
    }
}

// The text takes the top, and a 10 px margin stays on the other sides. With a 200 by 150 picture,
// a 14 px caption and one state line, the top is 14 + 5 + 14 + 6 = 39 and the height 130 + 10 - 39
// = 101, which ends at 140. When the text needs more than there is, the height becomes 0 instead
// of negative.
juce::Rectangle<float> modulePicturePlotArea(float width, float height, float captionHeight,
                                             int stateLines)
{
    const float top = captionHeight + 5.0f + 14.0f * static_cast<float>(stateLines) + 6.0f;
    return {10.0f, top, juce::jmax(0.0f, width - 20.0f),
            juce::jmax(0.0f, juce::jmax(0.0f, height - 20.0f) + 10.0f - top)};
}

bool drawnPointAt(juce::Rectangle<float> plot, juce::Point<float> position, int& column,
                  float& value)
{
    // Written as a negated "greater than", so that a NaN size is refused along with an empty one
    // before either is divided by.
    if (!(plot.getWidth() > 0.0f && plot.getHeight() > 0.0f) || !std::isfinite(position.x) ||
        !std::isfinite(position.y))
        return false;
    const float across = (position.x - plot.getX()) / plot.getWidth() * modShapePoints;
    // A plot that starts at x = 10 and is 200 wide gives each of the 40 columns 5 px, so x = 97
    // comes to 17.4 and falls in column 17. Positions outside are held to the edge, so a drag that
    // leaves the plot keeps drawing in the first or last column.
    column = juce::jlimit(0, modShapePoints - 1, static_cast<int>(std::floor(across)));
    value = juce::jlimit(0.0f, 1.0f, (plot.getBottom() - position.y) / plot.getHeight());
    return true;
}

// kind and modulator are clamped once here and stay constant, so later code uses them as indices
// without checking. caption relies on kind being declared before it.
ModulePicture::ModulePicture(VoskarAudioProcessor& p, int kindIn, int modulatorIn)
    : processor(p)
    , kind(juce::jlimit(0, pictureKindCount - 1, kindIn))
    , modulator(juce::jlimit(0, modulatorSlots - 1, modulatorIn))
    , caption(tr(modulePictureCaption(kind)))
{
    setTitle(caption);
    for (auto& row : ring)
        row.fill(-100.0f);
    resetModShape(shapeBefore);
    resetModShape(strokeShape);
    // Only the shape picture takes the mouse; on the others clicks pass to whatever lies behind.
    setInterceptsMouseClicks(kind == pictureShape, false);
}

ModulePicture::~ModulePicture() = default;

float ModulePicture::raw(const juce::String& id) const
{
    return rawValue(processor, id);
}

juce::String ModulePicture::stateText() const
{
    return modulePictureStateText(processor, kind, modulator);
}

int ModulePicture::stateLines(const juce::String& state) const
{
    return textWidth(uiFont(11.0f, true), state) > static_cast<float>(getWidth()) - 20.0f ? 2 : 1;
}

// Rebuilds the rectangle that paint uses from the same caption layout and state text, so a pointer
// position matches what is drawn under it. A change to the text layout in paint has to be made
// here as well.
juce::Rectangle<float> ModulePicture::plotArea() const
{
    return modulePicturePlotArea(static_cast<float>(getWidth()), static_cast<float>(getHeight()),
                                 captionLayout.getHeight(), stateLines(stateText()));
}

void ModulePicture::resized()
{
    juce::AttributedString text;
    text.append(caption, uiFont(11.0f), palette::textDim);
    text.setJustification(juce::Justification::left);
    text.setWordWrap(juce::AttributedString::byWord);
    // The height of this layout feeds both paint and plotArea, so the caption must be wrapped
    // again when the width changes.
    captionLayout.createLayout(text, juce::jmax(1.0f, static_cast<float>(getWidth()) - 20.0f));
}

void ModulePicture::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    g.setColour(palette::shade);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, 10.0f);
    g.setColour(palette::hairline.withMultipliedAlpha(0.6f));
    g.drawRoundedRectangle(0.5f, 0.5f, juce::jmax(0.0f, w - 1.0f), juce::jmax(0.0f, h - 1.0f),
                           10.0f, 1.0f);

    const auto state = stateText();
    const int lines = stateLines(state);
    const float captionHeight = captionLayout.getHeight();
    const auto plot = modulePicturePlotArea(w, h, captionHeight, lines);

    g.setColour(palette::hairline.withMultipliedAlpha(0.35f));
    if (plot.getHeight() > 0.0f)
        for (int i = 1; i <= 7; ++i)
            g.fillRect(static_cast<float>(juce::roundToInt(plot.getX() + i * plot.getWidth() / 8)),
                       plot.getY(), 1.0f, plot.getHeight());
    if (plot.getWidth() > 0.0f)
        for (int i = 1; i <= 3; ++i)
            g.fillRect(plot.getX(),
                       static_cast<float>(juce::roundToInt(plot.getY() + i * plot.getHeight() / 4)),
                       plot.getWidth(), 1.0f);

    switch (kind)
    {
    case pictureFilter: paintFilter(g, plot); break;
    case pictureSub: paintSub(g, plot); break;
    case pictureDrive: paintDrive(g, plot); break;
    case pictureShape: paintShape(g, plot); break;
    case pictureChain: paintChain(g, plot); break;
    default: break;
    }

    const float shownCaption = juce::jmin(juce::jmax(0.0f, h - 10.0f), captionHeight);
    captionLayout.draw(g, {10.0f, 5.0f, juce::jmax(0.0f, w - 20.0f), shownCaption});

    // The same 5 px offset as in modulePicturePlotArea, so that when all fits the state lines of
    // 14 px each end 6 px above the plot.
    const float stateTop = 5.0f + juce::jmin(h - 10.0f, captionHeight);
    g.setColour(palette::text);
    g.setFont(uiFont(11.0f, true));
    g.drawFittedText(state,
                     juce::Rectangle<float>(10.0f, stateTop, juce::jmax(0.0f, w - 20.0f),
                                            juce::jmax(0.0f, juce::jmin(h - stateTop,
                                                                        14.0f * lines)))
                         .toNearestInt(),
                     juce::Justification::topLeft, lines, 0.9f);
}

// Maps +24 dB to the top of the plot and -36 dB to the bottom: 0 dB sits 24 / 60, or 40 %, of the
// way down and -6 dB in the middle. Values beyond are clamped, so the -100 dB floor runs along the
// bottom edge.
void ModulePicture::paintFilter(juce::Graphics& g, juce::Rectangle<float> plot)
{
    const auto curvePath = [plot](const std::array<float, 64>& curve) {
        juce::Path path;
        for (int i = 0; i < curvePoints; ++i)
            addPoint(path, i, plot.getX() + i * plot.getWidth() / 63.0f,
                     plot.getY() +
                         plot.getHeight() * (24.0f - juce::jlimit(-36.0f, 24.0f, curve[static_cast<size_t>(i)])) / 60.0f);
        return path;
    };
    strokeDashed(g, curvePath(oldCurve), 1.2f, palette::textDim.withAlpha(juce::uint8(0xb2)));
    strokeWithGlow(g, curvePath(liveCurve), palette::accent);
}

void ModulePicture::paintSub(juce::Graphics& g, juce::Rectangle<float> plot)
{
    const int shape = nearest(raw("snd.osc.shape"));
    const float width = raw("snd.osc.pw") / 100.0f;
    // Length of one sub cycle in main cycles: octave choice 0 gives 2, choice 1 gives 4. The
    // picture spans four main cycles, so these show two sub cycles and one.
    const double period = std::pow(2.0, nearest(raw("snd.sub.octave")) + 1);
    const int subShape = nearest(raw("snd.sub.shape"));
    // A level under 10 % is drawn as 10 %, so that the sub's shape can still be seen when it is
    // turned down.
    const float level = juce::jmax(raw("snd.sub.level") / 100.0f, 0.1f);
    const float c = plot.getCentreY();
    juce::Path mainWave, subWave;
    for (int i = 0; i <= 200; ++i)
    {
        const double u = 4.0 * i / 200.0;
        const float x = plot.getX() + plot.getWidth() * static_cast<float>(i) / 200.0f;
        const float a = static_cast<float>(std::fmod(u, 1.0));
        const float main = shape == 1 ? (a < width ? 1.0f : -1.0f) : 1.0f - 2.0f * a;
        addPoint(mainWave, i, x, c - plot.getHeight() * main * 0.36f);
        const double b = std::fmod(u / period, 1.0);
        const float sub = subShape == 1 ? static_cast<float>(std::sin(juce::MathConstants<double>::twoPi * b))
                                        : (b < 0.5 ? 1.0f : -1.0f);
        addPoint(subWave, i, x, c - plot.getHeight() * sub * 0.42f * level);
    }
    strokeDashed(g, mainWave, 1.2f, palette::textDim.withAlpha(juce::uint8(0xb2)));
    g.setColour(palette::accentSequence);
    g.strokePath(subWave, juce::PathStrokeType(2.0f));
}

void ModulePicture::paintDrive(juce::Graphics& g, juce::Rectangle<float> plot)
{
    const int character = nearest(raw("snd.drv.character"));
    const float drive = raw("snd.drv.drive") / 100.0f;
    const float mix = raw("snd.drv.mix") / 100.0f;
    // Drive adds up to 30 dB to a fixed factor of one half: 0 % gives 0.5, 100 % gives 0.5 *
    // 10^1.5, about 15.8.
    const float gain = 0.5f * std::pow(10.0f, juce::jlimit(0.0f, 1.0f, drive) * 30.0f / 20.0f);
    const float compensation = contaminationCurve(character, drive);
    const float c = plot.getCentreY();
    juce::Path clean, driven;
    for (int i = 0; i <= 160; ++i)
    {
        const float in = 2.0f * i / 160.0f - 1.0f;
        // Blends from clean to shaped: at mix 0 out equals in and the driven line covers the
        // dashed one, at mix 1 only the compensated shape is left.
        const float out = in + mix * (contaminationShape(character, in * gain) * compensation - in);
        const float x = plot.getX() + plot.getWidth() * i / 160.0f;
        addPoint(clean, i, x, c - plot.getHeight() * in * 0.4f);
        addPoint(driven, i, x, c - plot.getHeight() * juce::jlimit(-1.2f, 1.2f, out) * 0.4f);
    }
    strokeDashed(g, clean, 1.2f, palette::textDim.withAlpha(juce::uint8(0xb2)));
    strokeWithGlow(g, driven, juce::Colour(characterColours[juce::jlimit(0, 5, character)]));
}

void ModulePicture::paintShape(juce::Graphics& g, juce::Rectangle<float> plot)
{
    // During a stroke the picture shows the private copy without morph, so that the line follows
    // the pointer; the processor's shape and morph return when the stroke ends.
    const ModShape& shape = dragging ? strokeShape : processor.sharedShapes[modulator];
    const float morph = dragging ? 0.0f : raw(modMorphParamId(modulator)) / 100.0f;
    juce::Path path;
    for (int i = 0; i <= 160; ++i)
    {
        // Stops just short of 1: at exactly 1 the fraction taken below would be 0 and turn the
        // last point into the start of the shape.
        double phase = (i / 160.0) * 0.9999;
        // Morph bends the time axis: 50 % gives an exponent of 2, so the middle of the picture
        // reads the shape at about 0.25.
        if (morph != 0.0f)
            phase = std::pow(phase - std::floor(phase), std::pow(2.0, 2.0 * morph));
        const float value = modShapeValue(shape, phase, 7);
        addPoint(path, i, plot.getX() + i * plot.getWidth() / 160.0f,
                 plot.getBottom() - plot.getHeight() * juce::jlimit(0.0f, 1.0f, value));
    }
    strokeWithGlow(g, path, palette::accentMotion);
    if (shape.shape != drawnShape)
        return;
    g.setColour(palette::text);
    // Each dot sits in the middle of its column, which matches the floor that drawnPointAt takes
    // to find a column.
    for (int j = 0; j < modShapePoints; ++j)
        g.fillEllipse(juce::Rectangle<float>(3.5f, 3.5f).withCentre(
            {plot.getX() + (j + 0.5f) * plot.getWidth() / modShapePoints,
             plot.getBottom() - plot.getHeight() * shape.points[j]}));
}

void ModulePicture::paintChain(juce::Graphics& g, juce::Rectangle<float> plot)
{
    const float a = plot.getWidth();
    const float bh = juce::jmin(0.6f * plot.getHeight(), 40.0f);
    // Each of the six cells loses 5 px on either side, leaving 10 px between boxes for the 8 px
    // arrow. In a 300 px plot a cell is 50 wide and its box 40.
    const float bw = a / 6.0f - 10.0f;
    const float y = plot.getCentreY() - bh / 2.0f;
    for (int i = 0; i < 6; ++i)
    {
        const float x = plot.getX() + i * a / 6.0f + 5.0f;
        const bool slot = i > 0 && i < 5;
        // The two ends always count as active. Slot parameters are numbered from 0, so box 1 reads
        // slot 0.
        const bool active = !slot || raw(fxParamId(i - 1, "on")) >= 0.5f;
        const juce::String label =
            i == 0 ? juce::String("VOICE")
                   : i == 5 ? juce::String("OUT")
                            : juce::String(i) + " " +
                                  fxTypeName(nearest(raw(fxParamId(i - 1, "type"))));
        const juce::Rectangle<float> box(x, y, juce::jmax(0.0f, bw), juce::jmax(0.0f, bh));
        juce::Path outline;
        outline.addRoundedRectangle(box, 6.0f);
        if (active)
        {
            g.setColour(palette::accentFallout.withAlpha(juce::uint8(0x1f)));
            g.fillPath(outline);
            g.setColour(palette::accentFallout);
            g.strokePath(outline, juce::PathStrokeType(1.4f));
        }
        else
        {
            strokeDashed(g, outline, 1.0f, palette::textFaint);
        }
        g.setColour(active ? palette::text : palette::textFaint);
        // A narrow chain squeezes the label, and shortens it last, rather than let it spill
        // out of its box.
        g.setFont(fitFont(label, bw - 6.0f, 11.0f, active, 8.0f));
        g.drawFittedText(label, box.reduced(3.0f, 0.0f).toNearestInt(), juce::Justification::centred,
                         1, 0.6f);
        if (i < 5)
        {
            g.setColour(palette::textDim);
            g.drawArrow({x + bw + 1.0f, box.getCentreY(), x + bw + 9.0f, box.getCentreY()}, 1.2f,
                        5.0f, 5.0f);
        }
    }
}

// Gathers in one text what makes tick repaint a picture other than the filter. Numbers are rounded
// to two or three decimals, so a smaller movement may not count as a change. A newly drawn value
// that the state text lacks must be added here, or its change alone will not cause a repaint.
juce::String ModulePicture::changeKey() const
{
    auto key = stateText();
    if (kind == pictureShape)
    {
        const auto& shape = processor.sharedShapes[modulator];
        key << "|" << shape.shape;
        for (const float point : shape.points)
            key << " " << juce::String(point, 3);
        key << "|" << juce::String(raw(modMorphParamId(modulator)), 3);
    }
    // The pictures also draw values their text leaves out: those repaint them too.
    else if (kind == pictureSub)
        key << "|" << nearest(raw("snd.osc.shape")) << " " << juce::String(raw("snd.osc.pw"), 2);
    else if (kind == pictureDrive)
        key << "|" << juce::String(raw("snd.drv.mix"), 2);
    return key;
}

void ModulePicture::tick()
{
    // Only the filter branch moves seenPublishCount off -1, so its first reading is taken even
    // while hidden, and after that a hidden filter picture does no work.
    if (!isShowing() && seenPublishCount != -1)
        return;
    if (kind == pictureFilter)
    {
        const auto& t = processor.telemetry;
        const float cutoff = t.cutoffHz.load(), resonance = t.resonance.load(),
                    amount = t.bassBoost.load();
        const int32_t count = t.publishCount.load();
        if (count == seenPublishCount)
            return;
        const bool first = seenPublishCount == -1;
        seenPublishCount = count;
        for (int i = 0; i < curvePoints; ++i)
        {
            // Frequencies are spaced evenly by ratio from 20 Hz to 20 kHz: point 21 is a third of
            // the way, 20 * 10 = 200 Hz, and point 42 is 2000 Hz.
            const float f = 20.0f * std::pow(1000.0f, static_cast<float>(i) / 63.0f);
            const float gain = filterCurveGain(f, cutoff, resonance, amount);
            liveCurve[static_cast<size_t>(i)] =
                gain > 0.0f ? juce::jmax(20.0f * std::log10(gain), -100.0f) : -100.0f;
        }
        // With no past yet, the whole ring takes the present curve, so the dashed line starts on
        // top of the live one.
        if (first)
            ring.fill(liveCurve);
        // The next place holds the oldest curve, so it must be read before it is overwritten. With
        // 15 entries the dashed line lags by 15 readings taken here, however long those took.
        ringIndex = (ringIndex + 1) % static_cast<int>(ring.size());
        oldCurve = ring[static_cast<size_t>(ringIndex)];
        ring[static_cast<size_t>(ringIndex)] = liveCurve;
        ++tickRepaints;
        repaint();
        return;
    }
    const auto key = changeKey();
    if (key == lastKey)
        return;
    lastKey = key;
    ++tickRepaints;
    repaint();
    // The filter has returned above, so a screen reader is not told of each new curve.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

// Sets the one column under the pointer and leaves the other points of the stroke alone.
// strokeShape is sent whole, so mouseDown must have filled it first.
void ModulePicture::applyPointer(juce::Point<float> position)
{
    int column = 0;
    float value = 0.0f;
    if (!drawnPointAt(plotArea(), position, column, value))
        return;
    strokeShape.points[column] = value;
    // Written straight through, so that the sound follows the pen while it draws.
    processor.setModShape(modulator, strokeShape, false);
    repaint();
}

void ModulePicture::mouseDown(const juce::MouseEvent& e)
{
    if (kind != pictureShape || processor.sharedShapes[modulator].shape != drawnShape)
        return;
    int column = 0;
    float value = 0.0f;
    if (!drawnPointAt(plotArea(), e.position, column, value))
        return; // no plot to draw in: the press must not start a stroke
    shapeBefore = processor.sharedShapes[modulator];
    strokeShape = shapeBefore;
    dragging = true;
    applyPointer(e.position);
}

void ModulePicture::mouseDrag(const juce::MouseEvent& e)
{
    if (dragging)
        applyPointer(e.position);
}

// A release without an accepted press changes nothing. A press without movement has already set
// one point, and ends as an undo step like a longer stroke.
void ModulePicture::mouseUp(const juce::MouseEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    // The stroke so far went in directly; put the shape from before back so that the undo
    // step spans the whole stroke.
    processor.setModShape(modulator, shapeBefore, false);
    processor.setModShape(modulator, strokeShape, true);
    repaint();
}

namespace
{

// Lets a screen reader read the picture as its state text, built anew at each request. It is
// read-only, so the setter does nothing.
class PictureValue : public juce::AccessibilityTextValueInterface
{
public:
    explicit PictureValue(ModulePicture& p)
        : picture(p)
    {
    }
    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return picture.stateText(); }
    void setValueAsString(const juce::String&) override {}

private:
    ModulePicture& picture;
};

} // namespace

std::unique_ptr<juce::AccessibilityHandler> ModulePicture::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::image, juce::AccessibilityActions{},
        juce::AccessibilityHandler::Interfaces{std::make_unique<PictureValue>(*this)});
}

} // namespace voskar
