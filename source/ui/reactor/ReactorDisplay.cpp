/*
 * Turns the processor's telemetry, voice scope and pattern bank into a snapshot on each timer
 * tick, and draws it either with OpenGL and a glow shader or with plain component painting.
 * timerCallback fills buildSnapshot and publishes it under a spin lock; paint and renderOpenGL
 * each take their own copy, so neither draws from a half-written record. The level, pausing,
 * visibility and earlier failures decide whether the OpenGL context is attached, and
 * updateAttachment carries that out. The OpenGL thread only raises flags when something fails; the
 * timer then detaches and goes on in software.
 */
#include "ui/reactor/ReactorDisplay.h"

#include "core/VoskarAudioProcessor.h"
#include "platform/OpenGLAvailability.h"
#include "ui/reactor/ReactorPicture.h"
#include "ui/reactor/ReactorSources.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPictures.h"
#include "ui/toolkit/UiSettings.h"

#include <cmath>
#include <thread>

namespace voskar
{

using namespace juce::gl;

namespace
{

// About 60 and 30 ticks a second, the two rates that timerCallback assumes when it fades the peak.
constexpr int glTickMs = 16;
constexpr int softwareTickMs = 33;

const char* const vertexShaderSource = R"(
attribute vec2 position;
void main()
{
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

} // namespace

// For each pixel the shader finds the distance to the nearest segment and turns it into a bright
// core and a soft halo. gl_FragCoord counts physical pixels from the bottom, so it is first
// flipped and scaled to the logical, top-down coordinates of the segments. Pixels outside the
// circle in area are dropped. With a coreWidth of 2 the core is full up to a distance of 1 and
// gone at 2. The 0.0001 floor keeps a segment of zero length from dividing by zero.
juce::String ReactorDisplay::defaultFragmentShader()
{
    // GLSL 1.20: what the framework's default context accepts everywhere it runs.
    return R"(#version 120
uniform vec4 segments[96];
uniform int count;
uniform vec4 colour;
uniform vec2 scale;
uniform float viewHeight;
uniform float coreWidth;
uniform float glow;
uniform vec4 area;
void main()
{
    vec2 p = vec2(gl_FragCoord.x / scale.x, (viewHeight - gl_FragCoord.y) / scale.y);
    if (distance(p, area.xy) > area.z)
        discard;
    float d = 100000.0;
    for (int i = 0; i < 96; ++i)
    {
        if (i >= count)
            break;
        vec2 a = segments[i].xy;
        vec2 b = segments[i].zw;
        vec2 ab = b - a;
        float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 0.0001), 0.0, 1.0);
        d = min(d, distance(p, a + t * ab));
    }
    float core = 1.0 - smoothstep(coreWidth / 2.0, coreWidth / 2.0 + 1.0, d);
    float halo = glow * exp(-d / (2.5 + 7.0 * glow));
    gl_FragColor = vec4(colour.rgb * (core + halo) + vec3(0.55 * core),
                        clamp(core + halo, 0.0, 1.0) * colour.a);
}
)";
}

ReactorDisplay::ReactorDisplay(VoskarAudioProcessor& p)
    : processor(p)
    , settings(UiSettings::shared())
    , pictureStore(Metal::pictures())
{
    startMs = juce::Time::getMillisecondCounterHiRes();
    // A missing parameter leaves a null pointer here, which timerCallback reads as 0.
    for (int m = 0; m < 4; ++m)
        macroValues[static_cast<size_t>(m)] =
            processor.parameters.getRawParameterValue("snd.macro" + juce::String(m + 1));

    setTitle("REACTOR");
    setDescription(tr("REACTOR display: the filament shows the voice signal, the curve the filter"));
    setTooltip(tr("REACTOR: the curve is the filter, the glowing line the voice. The lights of "
                  "the ring are the steps: lit with a note, large with DOSE; an arc is a slide "
                  "or a tie"));
    setOpaque(true);

    // The renderer has to be set before the context is attached. Frames come only from
    // triggerRepaint in the timer, and renderOpenGL draws the whole picture itself, so continuous
    // repainting and component painting are both off.
    glContext.setRenderer(this);
    glContext.setContinuousRepainting(false);
    glContext.setComponentPaintingEnabled(false);

    // The first picture already carries the skin's colours.
    buildSnapshot.colours = ReactorColours::fromPalette();
    shownSnapshot = buildSnapshot;

    // Recorded before the level is applied, so the first tick doesn't apply the same setting
    // again. applyReactorLevel also starts the timer.
    seenSettingsChange = settings->reactorLevelChanges;
    applyReactorLevel(settings->getReactorLevel());
}

ReactorDisplay::~ReactorDisplay()
{
    // The order matters: with the timer stopped nothing can attach again, and detach waits for the
    // OpenGL thread, so no render callback is running when the renderer and the members go away.
    stopTimer();
    detach();
    glContext.setRenderer(nullptr);
}

bool ReactorDisplay::wantsOpenGL()
{
    // A failure outlasts level changes and pauses: glFailed keeps the display in software. The
    // platform check comes last, so it is not made while another condition already rules OpenGL
    // out.
    return level == 0 && !glFailed.load() && !paused && openGLRunsHere();
}

bool ReactorDisplay::openGLRunsHere()
{
    // The framework, given a display without GLX, would make a context that cannot work.
    if (!openGLChecked)
    {
        openGLChecked = true;
        openGLRuns = platform::openGLCanRun();
    }
    return openGLRuns;
}

void ReactorDisplay::attach()
{
    if (glAttached)
        return;
    // Set first: attaching and detaching can call back into this display.
    glAttached = true;
    // Cleared before attachTo, since the OpenGL thread may set it as soon as the context is up;
    // clearing it later could lose that signal and make the timer give up.
    contextCreated.store(false);
    ticksWaitingForContext = 0;
    glContext.attachTo(*this);
}

void ReactorDisplay::detach()
{
    if (!glAttached)
        return;
    // Cleared first, so that a call back into detach returns at once.
    glAttached = false;
    glContext.detach(); // runs openGLContextClosing on the OpenGL thread, and waits for it
}

void ReactorDisplay::updateAttachment()
{
    // A display not yet on screen attaches as soon as it shows (the editor's window may open
    // after the display was built).
    if (wantsOpenGL())
    {
        // While hidden, a display that wants OpenGL neither attaches nor gives up a context it
        // already has.
        if (isShowing())
            attach();
    }
    else
        detach();
}

void ReactorDisplay::applyReactorLevel(int newLevel)
{
    // Level 0 allows OpenGL, 1 paints in software, and 2 also paints in software but stops the
    // animation and skips ticks without new telemetry.
    level = juce::jlimit(0, 2, newLevel);
    updateAttachment();
    // The rate depends on glAttached, so this must follow updateAttachment.
    startTimer(level == 0 && glAttached ? glTickMs : softwareTickMs);
    repaint();
}

void ReactorDisplay::setPaused(bool shouldPause)
{
    if (shouldPause == paused)
        return;
    // Pausing makes wantsOpenGL false, so the context is detached and the timer goes on at the
    // software rate.
    paused = shouldPause;
    applyReactorLevel(level);
}

void ReactorDisplay::visibilityChanged()
{
    if (isShowing())
    {
        if (wantsOpenGL())
            applyReactorLevel(level);
    }
    else if (glAttached)
        applyReactorLevel(level);
}

void ReactorDisplay::parentHierarchyChanged()
{
    // Being added to a window can change isShowing without a change to this component's own
    // visible flag.
    visibilityChanged();
}

void ReactorDisplay::setFragmentShader(const juce::String& source)
{
    // Only stored: it is compiled when the next context is created, so a running one keeps its
    // shader.
    fragmentShader = source;
}

void ReactorDisplay::resized()
{
    // Atomics, because renderOpenGL reads them on its own thread; at least 1, because it divides
    // by them.
    glWidth.store(juce::jmax(1, getWidth()));
    glHeight.store(juce::jmax(1, getHeight()));
}

void ReactorDisplay::mouseUp(const juce::MouseEvent& e)
{
    const int row = reactorCharacterRowAt(e.position, static_cast<float>(getWidth()),
                                          static_cast<float>(getHeight()));
    auto* parameter = processor.parameters.getParameter("snd.drv.character");
    if (row < 0 || parameter == nullptr)
        return;
    // The new transaction keeps this click a separate undo step, and the gesture calls let the
    // host record it as one edit.
    processor.undoManager.beginNewTransaction("CONTAMINATION character");
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(parameter->convertTo0to1(static_cast<float>(row)));
    parameter->endChangeGesture();
}

void ReactorDisplay::timerCallback()
{
    if (settings->reactorLevelChanges != seenSettingsChange)
    {
        seenSettingsChange = settings->reactorLevelChanges;
        applyReactorLevel(settings->getReactorLevel());
    }
    else if (wantsOpenGL() && !glAttached && isShowing())
        applyReactorLevel(level);

    // A context that never comes up (no GLX, a broken driver) would leave the display blank.
    if (glAttached && !contextCreated.load() && ++ticksWaitingForContext >= contextWaitTicks)
        glFailed.store(true);

    const auto t = processor.telemetry.snapshot();
    const bool fresh = t.publishCount != lastPublish;
    if (level == 2 && !fresh)
        return;
    lastPublish = t.publishCount;

    // Only a new block peak lifts the display: once the audio stops, the last one published
    // stays in the telemetry, and the glow must still die away.
    const float frameRate = level == 0 && glAttached ? 60.0f : 30.0f;
    // A block peak of 0.25 or more gives the full 1.0.
    const float target = fresh ? juce::jlimit(0.0f, 1.0f, 4.0f * t.blockPeak) : 0.0f;
    // Fades at the same speed at either rate: by about 6 percent a tick at 60 a second and 12
    // percent at 30, both leaving about 2 percent after one second.
    peak = target > peak ? target : peak * std::exp(-4.0f / frameRate);

    // A negative lastDoseCount means there is no earlier count to compare with, so no flash.
    if (lastDoseCount >= 0 && t.doseCount > lastDoseCount)
        flash = 1.0f;
    lastDoseCount = t.doseCount;

    copyVoiceScope(processor.voiceScope, scope);

    // Kept between ticks because it carries the curve and macro histories. Only the message thread
    // touches it, so it needs no lock until publish copies it.
    auto& s = buildSnapshot;
    s.character = juce::jlimit(0, reactorCharacters - 1, t.driveCharacter);
    s.characterColour = reactorCharacterColour(s.character).getARGB();
    s.peak = peak;
    s.flash = flash;
    s.animate = level != 2;
    s.isotopeSeed = processor.isotopeCode.load();
    s.colours = ReactorColours::fromPalette();

    const float seconds =
        level == 2 ? 0.0f
                   : static_cast<float>((juce::Time::getMillisecondCounterHiRes() - startMs) /
                                        1000.0);
    // The filament is built with a peak of at least 0.08 even in silence, while s.peak keeps the
    // real value. At level 2 the time stays 0, so it doesn't move by itself.
    buildFilament(s, scope.data(), t.driveCharacter, juce::jmax(peak, 0.08f), seconds,
                  ReactorLayout::of(static_cast<float>(getWidth()),
                                    static_cast<float>(getHeight())));

    // A ring: the head moves on, wraps to 0 after the last row and then points at the newest
    // curve. curveCount stops at the capacity, so rows not yet filled can be told apart.
    s.curveHead = (s.curveHead + 1) % ReactorSnapshot::curveRows;
    s.curveCount = juce::jmin(s.curveCount + 1, ReactorSnapshot::curveRows);
    fillCurveRow(s.curves[static_cast<size_t>(s.curveHead)], t.cutoffHz, t.resonance,
                 t.bassBoost);

    s.cutoff = t.cutoffHz;
    s.filterEnvelope = t.filterEnvelope;
    s.voiceLevel = t.blockPeak;
    s.currentStep = t.currentStep;
    s.running = t.sequencerRunning;

    s.pageStart = reactorPageStart(t.currentStep);
    // Without a live bank the last steps, notes and length stay in the snapshot.
    if (const auto* bank = processor.patternBank.liveBank())
        s.patternLength = readPageSteps(*bank, t.currentPattern, s.pageStart, s.stepFlags,
                                        &s.stepNotes);

    s.macroHead = (s.macroHead + 1) % ReactorSnapshot::macroPoints;
    for (size_t m = 0; m < 4; ++m)
        s.macroHistory[m][static_cast<size_t>(s.macroHead)] =
            macroValues[m] != nullptr ? macroValues[m]->load() * 0.01f : 0.0f;

    // Faded after it was stored, so the first frame shows the full flash and the next ones 0.8,
    // 0.64 and so on.
    flash *= 0.8f;
    // Must come before the repaint requests, or the next frame could show the previous tick.
    publish();
    ++framesBuilt;

    if (!glAttached || glFailed.load())
        repaint();
    else
        glContext.triggerRepaint();

    // Detaching waits for the OpenGL thread, so that thread can't do it itself when its setup
    // fails; it sets glFailed and the switch to software happens here.
    if (glFailed.load() && glAttached)
    {
        detach();
        startTimer(softwareTickMs);
    }
}

void ReactorDisplay::lockSnapshot() const
{
    // Held only for one record copy: spin a little, then give the other thread the core.
    int expected = 0;
    for (int attempt = 0; !snapshotLock.compare_exchange_strong(expected, 1); ++attempt)
    {
        // A failed exchange writes the value it found into expected. Without this reset the next
        // try would compare 1 with 1 and take a lock that is still held.
        expected = 0;
        if (attempt >= 20)
            std::this_thread::yield();
    }
}

void ReactorDisplay::unlockSnapshot() const
{
    snapshotLock.exchange(0);
}

void ReactorDisplay::publish()
{
    lockSnapshot();
    shownSnapshot = buildSnapshot;
    unlockSnapshot();
}

// Returns a copy so that the lock is free again before the slow drawing starts.
ReactorSnapshot ReactorDisplay::takeShown() const
{
    lockSnapshot();
    ReactorSnapshot copy = shownSnapshot;
    unlockSnapshot();
    return copy;
}

ReactorSnapshot ReactorDisplay::shownSnapshotCopy() const
{
    return takeShown();
}

void ReactorDisplay::paint(juce::Graphics& g)
{
    const auto s = takeShown();
    // paintCache belongs to this path and glCache to renderOpenGL, as the two may run on different
    // threads.
    paintReactorPicture(g, s, static_cast<float>(getWidth()), static_cast<float>(getHeight()),
                        true, &paintCache);
}

void ReactorDisplay::newOpenGLContextCreated()
{
    // Set even if the shader fails below: the timer's wait is about the context alone, and a
    // shader failure is reported through glFailed.
    contextCreated.store(true);
    auto program = std::make_unique<juce::OpenGLShaderProgram>(glContext);
    if (program->addVertexShader(vertexShaderSource) &&
        program->addFragmentShader(fragmentShader) && program->link())
    {
        // Stored only once linked, so the null check in renderOpenGL is enough to know it can be
        // used.
        shader = std::move(program);
        // Four corners in triangle strip order that cover the whole viewport, so the fragment
        // shader runs for every pixel.
        static const GLfloat corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        glGenBuffers(1, &quadBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        shaderReady.store(true);
    }
    else
        glFailed.store(true);
}

void ReactorDisplay::renderOpenGL()
{
    if (shader == nullptr)
        return;
    const auto s = takeShown();

    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int vw = juce::jmax(1, static_cast<int>(viewport[2]));
    const int vh = juce::jmax(1, static_cast<int>(viewport[3]));
    const float logicalW = static_cast<float>(glWidth.load());
    const float logicalH = static_cast<float>(glHeight.load());
    // Physical pixels per logical pixel: a viewport 800 wide over a display 400 wide gives 2.
    const float sx = static_cast<float>(vw) / logicalW, sy = static_cast<float>(vh) / logicalH;

    // A shade darker than the skin's background, behind the plate's rounded corners.
    const auto back = juce::Colour(s.colours.background);
    juce::OpenGLHelpers::clear(juce::Colour::fromFloatRGBA(
        back.getFloatRed() * 20.0f / 27.0f, back.getFloatGreen() * 20.0f / 27.0f,
        back.getFloatBlue() * 20.0f / 27.0f, back.getFloatAlpha()));
    {
        // The inner block ends JUCE's drawing before the raw OpenGL calls below set their own
        // state.
        auto context = juce::createOpenGLGraphicsContext(glContext, vw, vh);
        if (context != nullptr)
        {
            juce::Graphics g(*context);
            g.addTransform(juce::AffineTransform::scale(sx, sy));
            paintReactorPicture(g, s, logicalW, logicalH, false, &glCache);
        }
    }
    glFramesRendered.fetch_add(1);

    const float m = reactorFilamentIntensity(s);
    // With too little glow or no segments, the picture alone is the finished frame.
    if (m < 0.01f || s.segmentCount <= 0)
        return;

    glViewport(0, 0, vw, vh);
    glEnable(GL_BLEND);
    // Additive blending: the filament can only brighten the picture beneath it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    shader->use();

    const auto uniform = [this](const char* name) { return shader->getUniformIDFromName(name); };
    glUniform4fv(uniform("segments"), s.segmentCount, s.segments[0].data());
    glUniform1i(uniform("count"), s.segmentCount);
    const auto colour = juce::Colour(s.characterColour);
    // Moves each channel a sixth of the way to white: 0 becomes about 0.17 and 255 stays 1.0.
    const auto hot = [](juce::uint8 c) { return (255.0f - (255.0f - c) * 5.0f / 6.0f) / 255.0f; };
    glUniform4f(uniform("colour"), hot(colour.getRed()), hot(colour.getGreen()),
                hot(colour.getBlue()), m);
    glUniform2f(uniform("scale"), sx, sy);
    glUniform1f(uniform("viewHeight"), static_cast<float>(vh));
    glUniform1f(uniform("coreWidth"), s.coreWidth);
    glUniform1f(uniform("glow"), s.glow);
    const auto layout = ReactorLayout::of(logicalW, logicalH);
    glUniform4f(uniform("area"), layout.cx, layout.cy, layout.radius, 0.0f);

    const GLint position = glGetAttribLocation(shader->getProgramID(), "position");
    // Must be bound before glVertexAttribPointer, whose null pointer then means offset 0 in this
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    if (position >= 0)
    {
        glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(static_cast<GLuint>(position));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(static_cast<GLuint>(position));
    }
    // Unbound so that later drawing in this context doesn't pick up the quad by accident.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ReactorDisplay::openGLContextClosing()
{
    // The context is still active here, so this is the last chance to free its objects. The buffer
    // is 0 if the shader never linked. A later attach builds both anew.
    if (quadBuffer != 0)
    {
        glDeleteBuffers(1, &quadBuffer);
        quadBuffer = 0;
    }
    shader.reset();
    shaderReady.store(false);
}

} // namespace voskar
