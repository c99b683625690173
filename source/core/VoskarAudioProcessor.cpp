/*
 * Builds, prepares and looks after the processor outside the audio callback. The constructor looks
 * up the parameters, loads the first preset and only then starts the timer. prepareToPlay sizes
 * the buffers, builds both oversamplers and returns voice, sequencer and effects to their starting
 * state. The timer, ten times a second, picks up what other threads left for it and applies a
 * change of quality. Prepare and timer both set the oversampling factor and the latency, and
 * prepareLock keeps them apart.
 */
#include "core/VoskarAudioProcessor.h"

#include "core/ParameterLayout.h"
#include "engine/SeedCodes.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"

namespace voskar
{

namespace
{

constexpr int maxControlBlock = 2048;

void setSizeIfDifferent(juce::AudioBuffer<float>& buffer, int channels, int samples)
{
    if (buffer.getNumChannels() != channels || buffer.getNumSamples() != samples)
        buffer.setSize(channels, samples);
}

} // namespace

bool isMonoOrStereo(const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}

// The header declares undoManager, parameters and presetManager in this order, and members are
// initialised in the order of declaration; each of the three needs the ones before it.
VoskarAudioProcessor::VoskarAudioProcessor(bool mainInstance)
    : juce::AudioProcessor(
          BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    , isMainInstance(mainInstance)
    , parameters(*this, &undoManager, "VOSKAR", createParameterLayout())
    , presetManager(std::make_unique<PresetManager>(parameters, &undoManager))
{
    mutateSeed = randomCode();
    resetModShapes(sharedShapes);
    resetModShapes(audioShapes);
    clearMacroMap(sharedMacroMap);
    clearMacroMap(audioMacroMap);
    isotopeCode = randomCode();

    if (isMainInstance && wrapperType == wrapperType_Standalone)
        createLoopPlayerAndRecorder();

    // Only the processor the framework creates for the standalone program carries that
    // wrapper type; one constructed directly (an offline render) has none.
    firstRestoreArmed = wrapperType == wrapperType_Standalone;

    values.lookUp(parameters);
    for (int m = 0; m < 4; ++m)
        macroParameters[static_cast<size_t>(m)] =
            parameters.getParameter("snd.macro" + juce::String(m + 1));
    patternParameter = parameters.getParameter("seq.pattern");
    for (int slot = 0; slot < numModulators; ++slot)
        modRateParameters[static_cast<size_t>(slot)] =
            parameters.getParameter(modParamId(slot, "rate"));
    // Positions match the lock slots applyKnobLocks reads, from 1 for the cutoff to 5 for the
    // accent. Slot 0 has no parameter, so the loop starts at 1.
    static constexpr const char* knobLockIds[] = {nullptr,         "snd.flt.cutoff",
                                                  "snd.flt.reso",  "snd.env.mod",
                                                  "snd.env.decay", "snd.acc.amount"};
    for (size_t k = 1; k < knobLockParameters.size(); ++k)
        knobLockParameters[k] = parameters.getParameter(knobLockIds[k]);
    setDefaultMacroMap(sharedMacroMap);
    installPresetHooks();
    installDefaultControllerMap();
    keyboardState.addListener(&keyboardForwarder);

    for (auto* parameter : getParameters())
    {
        // A parameter that is not ranged still gets a null entry, so positions stay equal to
        // parameter indices.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        rawValueByIndex.push_back(ranged != nullptr
                                      ? parameters.getRawParameterValue(ranged->getParameterID())
                                      : nullptr);
    }
    controllerNotifications.prepare(getParameters().size());

    // A new instance plays the preset it names: "Init" is loaded, not only shown, and its
    // loading is no step the user could undo.
    presetManager->loadPreset(0);
    // Called for its side effect: it flushes waiting parameter values into the tree, where they
    // would be recorded for undo, so the history must be cleared after it.
    parameters.copyState();
    undoManager.clearUndoHistory();
    undoManager.beginNewTransaction(); // the first edit opens a step of its own name

    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners(parameter->getValue());
    // The announcement reaches the preset manager as if every parameter had just changed;
    // the sound is still exactly "Init".
    presetManager->setCurrent(presetManager->getCurrentIndex(), presetManager->getCurrentName());

    // Comes last, so the first callback finds everything set up.
    startTimer(100);
}

VoskarAudioProcessor::~VoskarAudioProcessor()
{
    // Comes first, so timerCallback cannot start while the parts it uses are being taken down.
    stopTimer();
    loopBuffer.setSize(0, 0);
    recorder.reset();
    loopPlayer.reset();
    // The forwarder is declared after the keyboard state and so destroyed before it; left
    // registered, it would be a dangling listener.
    keyboardState.removeListener(&keyboardForwarder);
}

void VoskarAudioProcessor::installDefaultControllerMap()
{
    // Pairs of controller number and parameter. Two controllers may share a parameter, as 5 and 19
    // do for the slide time. Numbers must stay below 120, the size of the map.
    static constexpr std::pair<int, const char*> defaults[] = {
        {64, "seq.hold"},       {5, "snd.slide.time"}, {74, "snd.flt.cutoff"},
        {71, "snd.flt.reso"},   {76, "snd.env.mod"},   {77, "snd.env.decay"},
        {93, "snd.acc.amount"}, {18, "snd.drv.drive"}, {19, "snd.slide.time"},
        {16, "snd.drv.mix"},    {82, "snd.macro1"},    {83, "snd.macro2"},
        {85, "snd.macro3"},     {17, "snd.macro4"},
    };
    controllerMap.fill(nullptr);
    for (const auto& [controller, id] : defaults)
        controllerMap[static_cast<size_t>(controller)] = parameters.getParameter(id);
}

const juce::String VoskarAudioProcessor::getName() const
{
    return "VOSKAR";
}

int32_t VoskarAudioProcessor::latencyForFactor(int factor) const
{
    return factorLatency[factor >= 4 ? 1 : 0].load();
}

void VoskarAudioProcessor::prepareToPlay(double sampleRate, int blockLength)
{
    const std::lock_guard<std::recursive_mutex> lock(prepareLock);
    updateReportedTail(); // hosts ask for the tail right after preparing
    const int n = blockLength < 2 ? 1 : blockLength;
    if (loopPlayer != nullptr)
    {
        loopPlayer->prepare(n, sampleRate);
        setSizeIfDifferent(loopBuffer, 2, n);
    }

    // The sizes do not follow the host's block length: a block is rendered in sub-blocks, each of
    // which must fit into 2048 samples.
    setSizeIfDifferent(voiceBuffer, 1, maxControlBlock);
    setSizeIfDifferent(cutoffBuffer, 1, maxControlBlock);
    setSizeIfDifferent(gainBuffer, 1, maxControlBlock);

    // k is the exponent of the factor: 1 gives factor 2, 2 gives factor 4. Both are built here, so
    // a later change of quality only has to pick one.
    for (size_t k = 1; k <= 2; ++k)
    {
        auto o = std::make_unique<juce::dsp::Oversampling<float>>(
            1, k, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
        o->initProcessing(maxControlBlock);
        factorLatency[k - 1] = juce::roundToInt(o->getLatencyInSamples()) + 2;
        oversamplers[k - 1] = std::move(o);
    }
    oversamplersReady = true;

    // Settled before the filter and the drive are prepared, since they run at the oversampled
    // rate: 88200 for a sample rate of 44100 and factor 2. Recording the quality here also leaves
    // the timer nothing to change.
    appliedQuality = choiceIndex(values.quality);
    oversamplingFactor.store(appliedQuality == 1 ? 4 : 2);
    const int latency = latencyForFactor(oversamplingFactor.load());
    if (getLatencySamples() != latency)
        setLatencySamples(latency);

    resetSequencerState(sequencerState);
    voiceEvents.clear();
    sampleCounter = 0;
    sequenceOrigin = -1;
    transportWasPlaying = false;
    wasSequencing = false;
    voice.prepare(sampleRate);
    setOversampledRate(filter, oversamplingFactor.load() * sampleRate);
    filter.clearState();
    drive.prepare(oversamplingFactor.load() * sampleRate);

    nextTelemetrySample = 0;
    keyboardState.reset();
    loadMeasurer.reset(sampleRate, n);

    patternBank.prepared = true;

    // The slots start at their phase offsets, so their settings come first.
    modulators.sampleRate = sampleRate;
    refreshModulation();
    modulators.reset();

    for (auto* buffer : {&resonanceBuffer, &driveBuffer, &mixBuffer, &toneBuffer, &rightBuffer})
        setSizeIfDifferent(*buffer, 1, maxControlBlock);

    fallout.prepare(sampleRate);
    outputStage.prepare(sampleRate);

    // The ramp takes 20 ms, which is 960 steps at 48000. Current and target start out equal, so
    // preparing does not itself set off a fade.
    bypassRamp = {};
    bypassRamp.steps = static_cast<int32_t>(std::floor(0.02 * sampleRate));
    bypassRamp.current = bypassRamp.target = isOn(values.bypass) ? 1.0f : 0.0f;
}

void VoskarAudioProcessor::releaseResources()
{
    if (loopPlayer != nullptr)
        loopPlayer->release();
    // No block runs until the next prepare: retired banks are freed at once.
    patternBank.prepared = false;
    patternBank.collectRetired();
}

double VoskarAudioProcessor::getTailLengthSeconds() const
{
    return reportedTail.load();
}

bool VoskarAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VoskarAudioProcessor::producesMidi() const
{
    return true;
}

// Clears what is sounding or queued without touching buffer sizes, rates or parameter values.
// Before the first prepare there are no oversamplers, hence the null test.
void VoskarAudioProcessor::reset()
{
    voice.reset();
    filter.clearState();
    drive.reset();
    resetSequencerState(sequencerState); // the pattern stays
    voiceEvents.clear();
    for (auto& o : oversamplers)
        if (o != nullptr)
            o->reset();
}

juce::AudioProcessorParameter* VoskarAudioProcessor::getBypassParameter() const
{
    return parameters.getParameter("main.bypass");
}

juce::AudioProcessorEditor* VoskarAudioProcessor::createEditor()
{
    return new VoskarAudioProcessorEditor(*this);
}

bool VoskarAudioProcessor::hasEditor() const
{
    return true;
}

int VoskarAudioProcessor::getNumPrograms()
{
    // Hosts expect at least one program, so an empty preset list still counts as one.
    return std::max(1, presetManager->getPresetCount());
}

int VoskarAudioProcessor::getCurrentProgram()
{
    // A rescan that shrank the list may leave the current index beyond it.
    return juce::jlimit(0, getNumPrograms() - 1, presetManager->getCurrentIndex());
}

void VoskarAudioProcessor::setCurrentProgram(int index)
{
    if (presetManager->loadPreset(index))
        programValuesToSend = true; // the timer tells the host, outside the wrapper's callback
}

const juce::String VoskarAudioProcessor::getProgramName(int index)
{
    return presetManager->getPresetName(index);
}

void VoskarAudioProcessor::changeProgramName(int, const juce::String&) {}

bool VoskarAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    // An instrument takes no main input, so a layout with one is refused. A disabled output is
    // refused below, being neither mono nor stereo.
    if (layouts.getMainInputChannels() != 0)
        return false;
    return isMonoOrStereo(layouts.getMainOutputChannelSet());
}

void VoskarAudioProcessor::timerCallback()
{
    sendControllerNotifications();
    if (programValuesToSend.exchange(false))
        sendProgramValuesToHost();
    updateReportedTail();
    showHostNotesOnKeyboard();
    firstRestoreDone = true;
    patternBank.collectRetired();
    // The bank the audio thread replaced at a bar line is handed back first (with its undo
    // step and history entry when it was a MUTATE result).
    serviceMutate();
    if (const int request = transportRequest.exchange(0); request != 0)
        setLoopPlaying(request == 1);

    // A prepare running on the host's thread right now sets the factor itself.
    const std::unique_lock<std::recursive_mutex> lock(prepareLock, std::try_to_lock);
    const int q = choiceIndex(values.quality);
    // If the lock was missed nothing is lost: a quality that still differs from appliedQuality is
    // picked up on a later tick.
    if (!lock.owns_lock() || q == appliedQuality.load() || !oversamplersReady.load())
        return;

    // Stored before the latency is reported, because that report may lead back into prepareToPlay
    // from inside this call.
    appliedQuality = q;
    oversamplingFactor.store(q == 1 ? 4 : 2);
    const int latency = latencyForFactor(oversamplingFactor.load());
    if (getLatencySamples() != latency)
        setLatencySamples(latency);
}

} // namespace voskar

// The framework takes ownership of the returned object. Passing true marks the main instance,
// which in the standalone program gets its own transport, loop player and recorder.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new voskar::VoskarAudioProcessor(true);
}
