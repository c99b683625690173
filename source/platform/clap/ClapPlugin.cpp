#include "platform/clap/ClapPlugin.h"

#include "platform/clap/ClapExtensionTables.h"
#include "platform/clap/ClapStateStreams.h"

#include <cmath>

namespace voskar::clap
{

namespace
{

// The switch that sends the sequencer's notes to the host.
constexpr const char* midiOutParameterId = "main.midiOut";

const juce::AudioProcessorParameter* findParameter(juce::AudioProcessor& processor,
                                                   const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(p))
            if (hosted->getParameterID() == id)
                return p;
    return nullptr;
}

// Marks the calling thread as the audio thread for as long as it runs a host call.
class AudioThreadScope
{
public:
    explicit AudioThreadScope(std::atomic<std::thread::id>& slot)
        : thread(slot)
    {
        thread.store(std::this_thread::get_id());
    }
    ~AudioThreadScope() { thread.store(std::thread::id{}); }

private:
    std::atomic<std::thread::id>& thread;
};

} // namespace

ClapPlugin::ClapPlugin(const clap_host_t* h, const clap_plugin_descriptor_t* descriptor,
                       ProcessorFactory factory, ProductHooks productHooks)
    : plugin(pluginFunctions())
    , host(h)
    , createProcessor(std::move(factory))
    , hooks(std::move(productHooks))
{
    plugin.desc = descriptor;
    plugin.plugin_data = this;
}

ClapPlugin::~ClapPlugin() = default;

ClapPlugin& ClapPlugin::of(const clap_plugin_t* p) noexcept
{
    return *static_cast<ClapPlugin*>(p->plugin_data);
}

bool ClapPlugin::init()
{
    if (processor != nullptr)
        return false;

    // The first instance initialises the framework; this thread becomes its message thread.
    session.emplace();
    hostThreads = hostExtension<clap_host_thread_check_t>(host, CLAP_EXT_THREAD_CHECK);
    if (hostThreads != nullptr &&
        (hostThreads->is_main_thread == nullptr || hostThreads->is_audio_thread == nullptr))
        hostThreads = nullptr;
    hostParams = hostExtension<clap_host_params_t>(host, CLAP_EXT_PARAMS);
    hostLatency = hostExtension<clap_host_latency_t>(host, CLAP_EXT_LATENCY);
    hostState = hostExtension<clap_host_state_t>(host, CLAP_EXT_STATE);
    hostTail = hostExtension<clap_host_tail_t>(host, CLAP_EXT_TAIL);

    processor = createProcessor();
    if (processor == nullptr)
    {
        session.reset();
        return false;
    }

    parameters = std::make_unique<ParameterExchange>(*processor, hooks.setFromAudioThread);
    renderer = std::make_unique<BlockRenderer>(
        *processor, *parameters, findParameter(*processor, midiOutParameterId), hooks.choke);
    processor->setPlayHead(&renderer->playHead());
    selectOutputLayout(OutputLayout::stereo);
    processor->addListener(this);

    editorHost = std::make_unique<EditorHost>(*processor, host);
    driver = std::make_unique<MessageLoopDriver>(**session, host);
    driver->start();
    return true;
}

void ClapPlugin::destroy()
{
    // CLAP asks the host to deactivate first; a host that did not still gets a clean end.
    if (active)
        deactivate();

    editorHost.reset();
    driver.reset();
    if (processor != nullptr)
    {
        processor->removeListener(this);
        processor->setPlayHead(nullptr);
    }
    renderer.reset();
    parameters.reset();
    processor.reset();
    session.reset();
    delete this;
}

bool ClapPlugin::activate(double rate, uint32_t, uint32_t maxFrames)
{
    if (processor == nullptr || active || !(rate > 0.0) || !std::isfinite(rate) || maxFrames < 1)
        return false;

    const juce::ScopedValueSetter<bool> during(activating, true);
    const int channels = channelCount(layout);
    renderer->prepare(rate, maxFrames, channels);
    const int block = renderer->preparedBlockLength();
    processor->setPlayConfigDetails(0, channels, rate, block);
    processor->prepareToPlay(rate, block);
    sampleRate = rate;

    // A latency that changed while inactive (after a restart request, say) is told now.
    const int latency = processor->getLatencySamples();
    if (latencyAtLastActivation >= 0 && latency != latencyAtLastActivation &&
        hostLatency != nullptr && hostLatency->changed != nullptr)
        hostLatency->changed(host);
    latencyAtLastActivation = latency;
    latencyChangePending = false;
    tailLastTold = tailSamples();

    active = true;
    return true;
}

void ClapPlugin::deactivate()
{
    if (!active)
        return;
    active = false;
    processing = false;
    processor->releaseResources();
}

bool ClapPlugin::startProcessing()
{
    if (!active)
        return false;
    processing = true;
    return true;
}

void ClapPlugin::stopProcessing()
{
    processing = false;
}

void ClapPlugin::reset()
{
    if (processor == nullptr)
        return;
    processor->reset();
    renderer->forgetNotes();
}

clap_process_status ClapPlugin::process(const clap_process_t* p)
{
    if (p == nullptr || !active || renderer == nullptr)
        return CLAP_PROCESS_ERROR;

    const AudioThreadScope scope(audioThread);
    renderer->render(*p);
    // The tail follows the effect settings; the host is told of a change from here, its
    // audio thread, as the extension asks.
    if (const uint32_t tail = tailSamples(); tail != tailLastTold)
    {
        tailLastTold = tail;
        if (hostTail != nullptr && hostTail->changed != nullptr)
            hostTail->changed(host);
    }
    // The sequencer may play with no input at all: never asks to be put to sleep.
    return CLAP_PROCESS_CONTINUE;
}

void ClapPlugin::onMainThread()
{
    if (latencyChangePending.exchange(false))
        reportLatencyChange();
    if (stateDirtyPending.exchange(false))
        reportStateDirty();
    if (driver != nullptr)
        driver->onMainThreadCallback();
}

const ParameterMap* ClapPlugin::parameterMap() const noexcept
{
    return parameters != nullptr ? &parameters->map() : nullptr;
}

void ClapPlugin::flushParameters(const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (renderer == nullptr)
        return;
    const AudioThreadScope scope(audioThread);
    renderer->applyParameterEvents(in);
    parameters->sendToHost(out, 0);
}

bool ClapPlugin::saveState(const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    return writeWholeStream(stream, state.getData(), state.getSize());
}

bool ClapPlugin::loadState(const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;
    const auto state = readWholeStream(stream, maxStateBytes);
    // A state the processor would not restore is refused before it is handed over, so that
    // the instance stays as it was.
    if (!state || state->isEmpty() ||
        (hooks.acceptsState && !hooks.acceptsState(state->getData(), state->getSize())))
        return false;

    restoringState = true;
    processor->setStateInformation(state->getData(), static_cast<int>(state->getSize()));
    restoringState = false;

    // The host re-reads every value rather than recording the restore as automation.
    if (hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan(host, CLAP_PARAM_RESCAN_VALUES);
    return true;
}

uint32_t ClapPlugin::latencySamples() const
{
    if (processor == nullptr)
        return 0;
    // While active the latency stays that of the activation; a change waits for the restart.
    const int latency = active ? latencyAtLastActivation : processor->getLatencySamples();
    return static_cast<uint32_t>(juce::jmax(0, latency));
}

uint32_t ClapPlugin::tailSamples() const
{
    if (processor == nullptr)
        return 0;
    const double samples = processor->getTailLengthSeconds() * sampleRate.load();
    if (!(samples > 0.0))
        return 0;
    if (samples >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<uint32_t>(std::llround(samples));
}

bool ClapPlugin::selectOutputLayout(OutputLayout newLayout)
{
    if (processor == nullptr || active)
        return false;
    juce::AudioProcessor::BusesLayout buses;
    buses.outputBuses.add(newLayout == OutputLayout::mono ? juce::AudioChannelSet::mono()
                                                          : juce::AudioChannelSet::stereo());
    if (!processor->setBusesLayout(buses))
        return false;
    layout = newLayout;
    return true;
}

void ClapPlugin::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value)
{
    // The host's own change, or a restore the host re-reads as a whole.
    if (parameters == nullptr || parameters->isApplyingHostValue() ||
        (restoringState && isMainThread()))
        return;
    if (const auto i = parameters->map().indexOfProcessorIndex(index))
    {
        if (parameters->isEchoOfHostValue(*i, value))
            return;
        parameters->postValue(*i, value);
        requestParameterFlush();
    }
}

void ClapPlugin::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    postGesture(index, true);
}

void ClapPlugin::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    postGesture(index, false);
}

void ClapPlugin::postGesture(int processorIndex, bool begins)
{
    if (parameters == nullptr)
        return;
    if (const auto i = parameters->map().indexOfProcessorIndex(processorIndex))
    {
        parameters->postGesture(*i, begins);
        requestParameterFlush();
    }
}

void ClapPlugin::audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details)
{
    // Both are told to the host from its main thread only.
    if (details.latencyChanged)
    {
        if (isMainThread())
            reportLatencyChange();
        else if (!latencyChangePending.exchange(true))
            requestCallback(host);
    }
    if (details.nonParameterStateChanged)
    {
        if (isMainThread())
            reportStateDirty();
        else if (!stateDirtyPending.exchange(true))
            requestCallback(host);
    }
}

void ClapPlugin::reportLatencyChange()
{
    // While activating, the host asks for the latency once activate returns. While inactive,
    // the next activation reports it. While active, only a restart may change it.
    if (!activating && active)
        requestRestart(host);
}

void ClapPlugin::reportStateDirty()
{
    if (hostState != nullptr && hostState->mark_dirty != nullptr)
        hostState->mark_dirty(host);
}

void ClapPlugin::requestParameterFlush()
{
    if (!isAudioThread() && hostParams != nullptr && hostParams->request_flush != nullptr)
        hostParams->request_flush(host);
}

bool ClapPlugin::isMainThread() const noexcept
{
    if (hostThreads != nullptr)
        return hostThreads->is_main_thread(host);
    return juce::MessageManager::existsAndIsCurrentThread();
}

bool ClapPlugin::isAudioThread() const noexcept
{
    // The host's audio threads, and whichever thread is in a process or flush call now.
    if (hostThreads != nullptr && hostThreads->is_audio_thread(host))
        return true;
    return audioThread.load() == std::this_thread::get_id();
}

} // namespace voskar::clap
