#pragma once

// The large REACTOR view: a porthole where a filament traces the voice and fading curves show
// the filter, the ring of the playing page's steps, the CONTAMINATION column (click to choose),
// the readouts, the macro lanes and the ISOTOPE code.
//
// The message thread's timer builds a snapshot of everything the picture shows (colours too)
// and publishes it under a small spin lock; the software painter and the OpenGL thread each
// copy it out and draw from their copy, so the OpenGL thread never touches a component or the
// palette. Level 0 draws with OpenGL at 60 frames a second where OpenGL works, level 1 in
// software at 30, level 2 only when new telemetry arrives and without motion. Where the
// machine offers no OpenGL at all, level 0 draws in software without ever asking the framework
// for a context.

#include "ui/reactor/ReactorModel.h"
#include "ui/reactor/ReactorPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <memory>

namespace voskar
{

class VoskarAudioProcessor;
class UiSettings;
namespace Metal
{
struct PictureStore;
}

class ReactorDisplay : public juce::Component,
                       public juce::SettableTooltipClient,
                       public juce::OpenGLRenderer,
                       public juce::Timer
{
public:
    // A context attached this many ticks without being created counts as failed.
    static constexpr int contextWaitTicks = 30;

    explicit ReactorDisplay(VoskarAudioProcessor& processor);
    ~ReactorDisplay() override;

    void applyReactorLevel(int level);
    void setPaused(bool paused);
    bool isPaused() const { return paused; }
    int getLevel() const { return level; }
    bool isGlAttached() const { return glAttached; }
    bool hasGlFailed() const { return glFailed.load(); }

    // What the picture shows now (a copy).
    ReactorSnapshot shownSnapshotCopy() const;
    // Snapshots built so far, and frames the OpenGL thread has drawn.
    int getFramesBuilt() const { return framesBuilt; }
    int getGlFramesRendered() const { return glFramesRendered.load(); }
    bool isShaderReady() const { return shaderReady.load(); }

    // The fragment shader of the next context (a broken one can be tried on purpose).
    void setFragmentShader(const juce::String& source);
    static juce::String defaultFragmentShader();

    void paint(juce::Graphics&) override;
    void resized() override;
    void mouseUp(const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    void timerCallback() override;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

private:
    bool wantsOpenGL();
    bool openGLRunsHere();
    void updateAttachment();
    void attach();
    void detach();
    void buildFrame(float blockPeak);
    void lockSnapshot() const;
    void unlockSnapshot() const;
    void publish();
    ReactorSnapshot takeShown() const;

    VoskarAudioProcessor& processor;
    std::shared_ptr<UiSettings> settings;
    // Held for the display's life, so that the OpenGL thread never decodes or frees the pictures.
    std::shared_ptr<Metal::PictureStore> pictureStore;
    juce::OpenGLContext glContext;
    std::unique_ptr<juce::OpenGLShaderProgram> shader;
    juce::uint32 quadBuffer = 0;
    std::atomic<bool> glFailed{false};
    std::atomic<bool> contextCreated{false};
    std::atomic<bool> shaderReady{false};
    std::atomic<int> glFramesRendered{0};
    bool glAttached = false;
    bool paused = false;
    // Asked once, when level 0 first wants a context: the answer does not change while we run.
    bool openGLChecked = false;
    bool openGLRuns = false;
    mutable std::atomic<int> snapshotLock{0};
    ReactorSnapshot shownSnapshot;
    ReactorSnapshot buildSnapshot;
    std::atomic<int> glWidth{1}, glHeight{1};
    int level = 0;
    int seenSettingsChange = 0;
    int lastPublish = 0;
    int lastDoseCount = -1;
    float peak = 0.0f;
    float flash = 0.0f;
    double startMs = 0.0;
    std::array<float, 512> scope{};
    int ticksWaitingForContext = 0;
    int framesBuilt = 0;
    juce::String fragmentShader = defaultFragmentShader();
    std::array<std::atomic<float>*, 4> macroValues{};
    ReactorPictureCache paintCache; // message thread
    ReactorPictureCache glCache;    // OpenGL thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ReactorDisplay)
};

} // namespace voskar
