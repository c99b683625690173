#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>

#include "core/BypassRamp.h"
#include "core/ControllerNotifications.h"
#include "core/KeyboardForwarder.h"
#include "core/LoopPlayer.h"
#include "core/LoopScopeFifo.h"
#include "core/MessageThreadCall.h"
#include "core/MidiLearnTable.h"
#include "core/MutateRecords.h"
#include "core/OutputStage.h"
#include "core/ParameterPointers.h"
#include "core/Recorder.h"
#include "core/Telemetry.h"
#include "core/UiMidiQueue.h"
#include "core/VoiceEventList.h"
#include "engine/AcidVoice.h"
#include "engine/Contamination.h"
#include "engine/HeldNotes.h"
#include "engine/LadderFilter.h"
#include "engine/MacroEvaluation.h"
#include "engine/MacroMap.h"
#include "engine/ModShape.h"
#include "engine/ModulatorBank.h"
#include "engine/MutateGenerator.h"
#include "engine/PatternBankSlot.h"
#include "engine/SequencerEvent.h"
#include "engine/SequencerSettings.h"
#include "engine/SequencerState.h"
#include "engine/fx/FalloutRack.h"
#include "engine/VoiceParams.h"
#include "platform/Vst3HostNotices.h"
#include "presets/PresetManager.h"
#include "update/UpdateThreads.h"

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace voskar
{

// Timing handed to the modulators and effects.
struct TimeInfo
{
    int64_t sample = 0;
    double beat = -1.0; // -1: no beat
    double samplesPerBeat = 24000.0;
    double tempo = 120.0;
};

// The voice signal for the displays: written by the audio thread, read by the editor, so every
// cell and the index are atomics (relaxed stores cost nothing extra here).
struct VoiceScopeRing
{
    static constexpr int32_t size = 2048; // a power of two
    std::array<std::atomic<float>, size> samples{};
    std::atomic<int32_t> writeIndex{0};

    void push(float y) noexcept
    {
        const int32_t i = writeIndex.load(std::memory_order_relaxed);
        samples[static_cast<std::size_t>(i)].store(y, std::memory_order_relaxed);
        writeIndex.store((i + 1) % size, std::memory_order_release);
    }

    // A run of samples, published with one store of the index.
    void push(const float* y, int32_t count) noexcept
    {
        int32_t i = writeIndex.load(std::memory_order_relaxed);
        for (int32_t k = 0; k < count; ++k)
        {
            samples[static_cast<std::size_t>(i)].store(y[k], std::memory_order_relaxed);
            i = (i + 1) & (size - 1);
        }
        writeIndex.store(i, std::memory_order_release);
    }
};

// Notes played while step entry is armed, with where they fall, for the step lane.
struct PlayedStep
{
    int32_t note = 0, velocity = 0, pattern = -1, step = -1;
};

struct StepEntries
{
    struct Entry
    {
        int32_t note = 0, velocity = 0, sampleOffset = 0;
    };
    std::array<Entry, 16> entries{};
    int32_t count = 0;
};

bool isMonoOrStereo(const juce::AudioChannelSet& set);

// The plug-in's audio processor: the one object every deliverable creates, owning everything
// on the audio side. The editor and the other parts of the product read its members directly.
class VoskarAudioProcessor : public juce::AudioProcessor,
                             public juce::Timer,
                             public juce::VST3ClientExtensions
{
public:
    explicit VoskarAudioProcessor(bool isMainInstance);
    ~VoskarAudioProcessor() override;

    // --- framework overrides -------------------------------------------------------------
    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int blockLength) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    void reset() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void timerCallback() override;

    // --- MIDI input (audio thread unless noted) --------------------------------------------
    void handleMidiMessage(const juce::MidiMessage& message, int sampleOffset);
    void queueUiMidi(const juce::MidiMessage& message); // message thread
    void drainUiMidiQueue(juce::MidiBuffer& midi);
    // Audio thread: the host's notes of the block, before the interface's join them, go to the
    // message side for the on-screen keys.
    void passHostNotesToKeyboard(const juce::MidiBuffer& midi) noexcept;
    // Message thread (the timer): the keys show the host's notes; they are not played again.
    void showHostNotesOnKeyboard();
    void followMidiClock(const juce::MidiMessage& message, int64_t time);
    void selectPattern(int index);
    // The one way the audio thread sets a parameter (controllers, learnt controllers, pattern
    // notes): the value takes effect at once, and the host is told from the message thread.
    void setParameterFromAudioThread(juce::AudioProcessorParameter* parameter,
                                     float normalised) noexcept;
    // Message thread (the timer): tells the host and the parameter's listeners what the audio
    // thread changed.
    void sendControllerNotifications();
    // Message thread, after a program change: the host hears every parameter's value again
    // and, through VST3, is asked to re-read them all. A program the host chose may have loaded
    // on its audio thread, where the wrapper tells it of none of the values.
    void sendProgramValuesToHost();
    void setIComponentHandler(Steinberg::FUnknown* handler) override;

    // --- sequencer ----------------------------------------------------------------------------
    SequencerSettings currentSequencerSettings() const;
    // Places the block's step-entry notes on the pattern and step they fall on (or -1 when
    // the sequencer does not place them) and hands them to the step lane.
    void resolveStepEntries(const SequencerState* state, const PatternBankData* bank,
                            const SequencerSettings* settings, double beatStart, double spb);

    // --- voice events and the per-block sound hand-over --------------------------------------
    void pushVoiceEvent(const SequencerEvent& event, int64_t time);
    void applyVoiceEvent(const SequencerEvent& event);
    void updateVoiceSettings(double time);
    void applyKnobLocks();
    void refreshModulation();
    // Renders samples start .. start + count - 1 of the current voice sub-block.
    void renderVoiceSpan(int start, int count);

    // Keeps the low 40 bits; refused while the code is locked. True when the code changed.
    bool setIsotopeCode(uint64_t value);

    // --- MIDI learn -------------------------------------------------------------------------
    bool isLearnable(int index) const;
    int32_t parameterIndexForId(const juce::String& id) const;

    // --- saved state (message thread, or the host's thread for its state calls) -------------
    std::unique_ptr<juce::XmlElement> createStateXml();
    void restoreState(const juce::XmlElement& state);
    void restoreMidiLearn(const juce::XmlElement& state);

    // --- extra state: patterns, modulator shapes, macro map, ISOTOPE code ----------------------
    std::unique_ptr<juce::XmlElement> writeExtraState();
    void readExtraState(const juce::XmlElement& extra);
    static std::unique_ptr<juce::XmlElement>
    writeModShapesXml(const ModShape (&shapes)[modulatorSlots]);
    // Makes a copy of bank the live one; the previous bank is retired, never freed under a
    // running block. Message thread only.
    void publishPatternBank(const PatternBankData& bank);
    // Audio thread, once per block before the modulation is computed: takes over the
    // message side's shapes and macro map when they changed and the lock is free at once.
    // True when new copies were taken.
    bool takeOverShapesAndMacroMap() noexcept;

    // --- undoable edits and their direct writes (message thread) -----------------------------
    // One undo step "ISOTOPE of the author"; false when there is no author code, the code
    // already has it or the code is locked.
    bool applyAuthorIsotope();
    // Undoable: one step "Modulator shape", the undo manager's result. Direct: written under
    // the hand-over lock, no undo step. The slot is limited to 0..2.
    bool setModShape(int slot, const ModShape& shape, bool undoable);
    // An unchanged map records nothing. Without a new transaction a change merges with the
    // macro-map change before it.
    bool setMacroMap(const MacroMap& map, const juce::String& transactionName,
                     bool openTransaction);
    void applyMacroMap(const MacroMap& map);
    // Records the step from the live bank to bank and publishes bank.
    bool commitPatternEdit(const PatternBankData& bank, const juce::String& transactionName,
                           bool openTransaction);
    // --- the standalone program's recorder and reference loop ---------------------------------
    void createLoopPlayerAndRecorder();
    // The standalone transport's play switch; starts and stops a linked loop with it.
    void setLoopPlaying(bool play);
    // Audio thread: the block's output to the recorder, and the loop mixed into it.
    void feedRecorder(juce::AudioBuffer<float>& buffer, int n, int channels) noexcept;
    void mixReferenceLoop(juce::AudioBuffer<float>& buffer, int n, int channels, bool ownTransport,
                          bool playing) noexcept;

    // Renders one pattern of the current sound, once through with two seconds of tail, into a
    // stereo 24-bit WAV file. Message thread; true when the whole file was written.
    bool renderPatternToWav(int pattern, const juce::File& file);

    // --- MUTATE: results, history and snapshots (message thread) ------------------------------
    // Runs MUTATE, GENERATE or EVOLVE on the current pattern: committed at once while the
    // sequencer stands, otherwise left for the audio thread to swap in at the next bar line.
    void mutatePattern(int mode);
    // The timer's step: records a result the audio thread swapped in, serves the MUTATE
    // triggers and keeps an EVOLVE result waiting while EVOLVE runs.
    void serviceMutate();
    void addMutateHistory(const Pattern& pattern, int patternIndex, uint64_t seed);
    void restoreMutateResult(int entry);
    void storePatternSnapshot(int side); // 0 A, 1 B
    void recallPatternSnapshot(int side);
    MutateSettings mutateSettings(int mode) const;

    // Whether this processor is the standalone program's (it has its own transport and clock).
    bool hasOwnTransport() const { return wrapperType == wrapperType_Standalone && isMainInstance; }

    // The latency reported for an oversampling factor: the oversampler's own latency rounded
    // to whole samples, plus the two samples of the filter's processing delay.
    int32_t latencyForFactor(int factor) const;

    // --- members, in the order the rest of the product relies on --------------------------
    // First, so that it goes last: when the last instance goes, the update checker's threads
    // are stopped before the host can unload the library under them.
    kdv::update::UpdateThreadsUser updateThreads;
    std::atomic<bool> stepEntryArmed{false};
    juce::AbstractFifo playedStepFifo{64};
    std::array<PlayedStep, 64> playedSteps{};
    StepEntries stepEntries;

    std::array<uint8_t, 6> lastKnobValues{};
    std::array<juce::RangedAudioParameter*, 6> knobLockParameters{};
    float lockedResonance = -1.0f;

    const bool isMainInstance;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<PresetManager> presetManager;

    ParameterPointers values;

    AcidVoice voice;
    LadderFilter filter;
    Contamination drive;

    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, 2> oversamplers;
    std::atomic<int32_t> oversamplingFactor{2};
    std::atomic<int32_t> appliedQuality{-1};
    // What the timer needs of the oversamplers, stored by prepare: the timer may run on another
    // thread than the host's prepare, and must never touch the objects prepare replaces.
    std::array<std::atomic<int32_t>, 2> factorLatency{{2, 2}}; // factor 2, factor 4
    std::atomic<bool> oversamplersReady{false};
    // Prepare holds it; the timer's quality step only tries it. Recursive, since a latency
    // change may bring a wrapper to prepare again from inside the timer.
    std::recursive_mutex prepareLock;
    juce::AudioBuffer<float> voiceBuffer, cutoffBuffer, gainBuffer;

    float bendSemitones = 0.0f;
    float bend = 0.0f;
    float modWheel = 0.0f;

    PatternBankSlot patternBank;

    VoiceParams latestVoiceParams;
    float resonanceView = 0.4f, bassBoostView = 0.0f;
    float volumeDb = -6.0f;
    int32_t peakMode = 0;
    std::atomic<bool> soundChangePending{false};
    bool soundChangeMarkerQueued = false;
    double songTime = 0.0;

    SequencerState sequencerState;
    SequencerEventQueue sequencerEvents;
    HeldNotes pressedNotes, latchedNotes;
    // Notes that went to the voice directly (not through the held-note lists): their
    // note-offs are delivered whatever the play mode is by the time the key comes up.
    HeldNotes directNotes;
    int32_t keyTranspose = 0;
    int32_t restartOffset = -1;
    bool holdWasOn = false;
    std::atomic<bool> sequencerRunning{false};

    std::atomic<int32_t> patternCC{-1};
    std::atomic<int32_t> page{0};
    std::atomic<bool> full{false};

    // The MUTATE seed, lock, snapshots and history change on the message thread and in a restore
    // on a host's thread, and a save on any thread reads them: all under this lock.
    mutable std::mutex mutateStateLock;
    uint64_t mutateSeed = 1;
    bool mutateLocked = false;
    std::array<MutateSnapshot, 2> mutateSnapshots{}; // A, B
    std::vector<MutateHistoryEntry> mutateHistory;   // newest first, at most maxMutateHistory
    std::atomic<int32_t> mutateNote{-1};
    std::atomic<int32_t> mutateTriggerCount{0};
    std::atomic<int32_t> evolveSwapCount{0};
    bool mutateTriggerWasOn = false;
    int32_t lastMutateTrigger = 0;
    // What made the result waiting in the slot, so it can be recorded and made again.
    int32_t pendingMutateIndex = 0;
    uint64_t pendingMutateSeed = 0;
    MutateSettings pendingMutateSettings;

    ModulatorBank modulators; // plays its own copies of the audio side's shapes

    // Shapes and macro map: the message side writes its copies under the lock and raises the
    // flag; the audio thread tries the lock once per block and copies them into its own.
    ModShape sharedShapes[modulatorSlots];
    MacroMap sharedMacroMap;
    juce::SpinLock shapeMacroLock;
    bool shapeMacroChanged = true;
    MacroMap audioMacroMap;
    MacroEvaluator macroEvaluator;
    ModShape audioShapes[modulatorSlots];

    std::array<juce::RangedAudioParameter*, numModulators> modRateParameters{};
    std::array<juce::RangedAudioParameter*, 4> macroParameters{};
    juce::RangedAudioParameter* patternParameter = nullptr;
    std::array<juce::RangedAudioParameter*, 120> controllerMap{};
    std::array<int32_t, 4> macroControllers{21, 22, 23, 24};

    std::array<float, 4> macroValues{};
    std::array<float, 21> modOffsets{};
    std::array<std::atomic<float>, 21> displayModOffsets{}; // read by the knob rings

    FalloutRack fallout;
    FalloutRack::Settings falloutSettings{}; // filled by the callback every block
    OutputStage outputStage;
    juce::AudioBuffer<float> resonanceBuffer, driveBuffer, mixBuffer, toneBuffer, rightBuffer;

    TimeInfo timeInfo;
    VoiceEventList voiceEvents;
    int64_t sampleCounter = 0;
    int64_t sequenceOrigin = -1;
    bool wasSequencing = false, hostWasPlaying = false;

    std::atomic<bool> firstRestoreArmed{false};
    std::atomic<bool> firstRestoreDone{false};

    VoiceScopeRing voiceScope;
    Telemetry telemetry;
    int64_t nextTelemetrySample = 0;
    juce::MidiKeyboardState keyboardState;
    KeyboardForwarder keyboardForwarder{[this](const juce::MidiMessage& m) { queueUiMidi(m); }};
    UiMidiQueue uiMidi;
    UiMidiQueue hostNotes; // written by the audio thread, read by the timer
    std::atomic<float> midiActivity{0.0f};
    std::array<std::atomic<float>, 2> outputPeak{};
    std::atomic<bool> clipped{false};
    juce::AudioProcessLoadMeasurer loadMeasurer;
    std::atomic<int64_t> blockCount{0};
    std::atomic<int64_t> nonFiniteCount{0};
    std::atomic<int32_t> voiceActive{0};
    std::atomic<int32_t> largestBlock{0};
    std::atomic<int32_t> hasRendered{0};

    MidiLearnTable midiLearn;
    std::atomic<uint64_t> isotopeCode{0};
    std::atomic<uint64_t> authorIsotopeCode{0};
    std::atomic<bool> isotopeLocked{false};
    std::atomic<bool> presetsBringIsotope{false};

    std::atomic<bool> panicRequest{false}, positionResetRequest{false};
    std::atomic<int32_t> panicCount{0};

    std::unique_ptr<LoopPlayer> loopPlayer; // standalone program only
    std::unique_ptr<Recorder> recorder;     // standalone program only
    juce::AudioBuffer<float> loopBuffer;
    std::atomic<float> loopLevelDb{-6.0f};
    std::atomic<bool> loopWithSequencer{true};
    std::atomic<bool> recordLoop{false};
    std::atomic<float> loopPeak{0.0f};
    LoopScopeFifo loopScope;

    std::atomic<bool> transportPlaying{false};
    std::atomic<double> transportTempo{120.0};
    bool transportWasPlaying = false, wasFreeRunning = false;
    bool voiceSilent = true;
    int midiOutNote = -1; // the note last started at the MIDI output and not yet ended
    int64_t transportOrigin = 0;
    std::atomic<double> currentTempo{120.0}; // read by the interface and the offline render
    // The tail hosts are told: the voice's release and what the effect slots let ring, from the
    // slots' settings (the timer updates it; hosts read it on any thread).
    static constexpr double voiceTailSeconds = 0.5;
    std::atomic<double> reportedTail{voiceTailSeconds};
    void updateReportedTail();
    std::atomic<int32_t> transportRequest{0};
    std::atomic<bool> clockActive{false};
    int64_t lastClockSample = -1;
    int64_t clockTicks = 0;
    double clockInterval = 0.0;
    bool clockRunning = false;

    BypassRamp bypassRamp;

    ControllerNotifications controllerNotifications;
    std::atomic<bool> programValuesToSend{false};
    platform::Vst3HostNotices vst3HostNotices;
    std::vector<std::atomic<float>*> rawValueByIndex; // the tree's value of each parameter

private:
    void serveMutateHandBack();
    // A new seed unless the seed is locked; the seed the next result is made with.
    uint64_t nextMutateSeed();
    void restoreMutateState(const juce::XmlElement& state);
    void offerMutateResult(int patternIndex, const MutateSettings& settings, uint64_t seed,
                           int32_t request);
    int currentPatternIndex() const;
    void installDefaultControllerMap();
    // Starts a new undo step on the message thread: a restore may come on a host's thread,
    // and the undo manager belongs to the message thread.
    MessageThreadCall newUndoStep{[this] { undoManager.beginNewTransaction(); }};
    void installPresetHooks();
    int renderOffset = 0; // start of the current voice sub-block within the block

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VoskarAudioProcessor)
};

} // namespace voskar
