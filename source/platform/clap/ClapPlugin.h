#pragma once

// One CLAP plug-in instance around the processor: its lifecycle, threads and state. The host
// calls it through the function tables of ClapExtensionTables.

#include "platform/clap/BlockRenderer.h"
#include "platform/clap/ClapGui.h"
#include "platform/clap/ClapPorts.h"
#include "platform/clap/FrameworkSession.h"
#include "platform/clap/ParameterExchange.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace voskar::clap
{

// What the adapter needs to know of the product beyond the framework's processor interface.
struct ProductHooks
{
    // Whether a saved state is one the processor restores; without it, any non-empty one is.
    std::function<bool(const void* data, size_t size)> acceptsState;
    // Ends the sound at once, without its release (a choke); without it a choke only ends
    // its notes.
    BlockRenderer::Choke choke;
    // Sets a parameter from the audio thread without the framework's listener locks, telling
    // the processor's listeners later from the message thread; without it the host's values
    // go through the framework's notifying setter.
    ParameterExchange::AudioThreadSetter setFromAudioThread;
};

class ClapPlugin final : private juce::AudioProcessorListener
{
public:
    using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;

    // Thread-safe and cheap, as the factory must be: nothing of the framework is touched
    // before init.
    ClapPlugin(const clap_host_t* host, const clap_plugin_descriptor_t* descriptor,
               ProcessorFactory createProcessor, ProductHooks hooks = {});
    ~ClapPlugin() override;

    const clap_plugin_t* clapPlugin() const noexcept { return &plugin; }
    static ClapPlugin& of(const clap_plugin_t* plugin) noexcept;

    // --- clap_plugin ---------------------------------------------------------------------
    bool init();
    void destroy(); // deletes this
    bool activate(double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process(const clap_process_t* process);
    void onMainThread();

    // --- extensions ----------------------------------------------------------------------
    bool isInitialised() const noexcept { return processor != nullptr; }
    bool isActive() const noexcept { return active.load(); }

    const ParameterMap* parameterMap() const noexcept;
    void flushParameters(const clap_input_events_t* in, const clap_output_events_t* out);

    bool saveState(const clap_ostream_t& stream);
    bool loadState(const clap_istream_t& stream);

    uint32_t latencySamples() const;
    uint32_t tailSamples() const;

    OutputLayout outputLayout() const noexcept { return layout; }
    bool selectOutputLayout(OutputLayout newLayout);

    EditorHost* editor() noexcept { return editorHost.get(); }
    MessageLoopDriver* loopDriver() noexcept { return driver.get(); }

    // The most a state may hold; a stream that goes on beyond it is refused.
    static constexpr size_t maxStateBytes = 64u * 1024u * 1024u;

private:
    // --- juce::AudioProcessorListener --------------------------------------------------------
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;

    void postGesture(int processorIndex, bool begins);
    void reportLatencyChange();
    void reportStateDirty();
    void requestParameterFlush();
    // Which thread this is: the host's answer where it offers thread-check.
    bool isMainThread() const noexcept;
    bool isAudioThread() const noexcept;

    clap_plugin_t plugin{};
    const clap_host_t* const host;
    const ProcessorFactory createProcessor;
    const ProductHooks hooks;

    const clap_host_thread_check_t* hostThreads = nullptr;
    const clap_host_params_t* hostParams = nullptr;
    const clap_host_latency_t* hostLatency = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_tail_t* hostTail = nullptr;

    std::optional<juce::SharedResourcePointer<FrameworkSession>> session;
    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<ParameterExchange> parameters;
    std::unique_ptr<BlockRenderer> renderer;
    std::unique_ptr<MessageLoopDriver> driver;
    std::unique_ptr<EditorHost> editorHost;

    OutputLayout layout = OutputLayout::stereo;
    std::atomic<bool> active{false};
    std::atomic<bool> processing{false};
    bool activating = false;
    std::atomic<bool> restoringState{false};
    int latencyAtLastActivation = -1;
    uint32_t tailLastTold = 0; // audio thread while active
    std::atomic<double> sampleRate{48000.0};

    // Changes that arrive on other threads wait here for the main thread.
    std::atomic<bool> latencyChangePending{false};
    std::atomic<bool> stateDirtyPending{false};
    std::atomic<std::thread::id> audioThread{};
};

} // namespace voskar::clap
