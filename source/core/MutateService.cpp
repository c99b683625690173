// MUTATE on the processor's side: when a result takes effect, its undo step and history entry,
// the seed, and the A/B pattern snapshots. Everything here runs on the message thread.

#include "core/UndoRecords.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/SeedCodes.h"

namespace voskar
{

int VoskarAudioProcessor::currentPatternIndex() const
{
    // The parameter counts patterns from 1, so value 1 gives index 0; the clamp keeps the result a
    // valid index into the bank's patterns.
    return juce::jlimit(0, patternsPerBank - 1, choiceIndex(values.seqPattern, 1) - 1);
}

MutateSettings VoskarAudioProcessor::mutateSettings(int mode) const
{
    MutateSettings s;
    s.mode = mode;
    // Percentages become fractions, so 30 gives 0.3. Evolve reads its own amount, leaving the
    // manual one untouched.
    s.amount = 0.01f * (mode == modeEvolve ? valueOr(values.mutEvolveAmount, 10.0f)
                                           : valueOr(values.mutAmount, 30.0f));
    s.density = 0.01f * valueOr(values.mutDensity, 50.0f);
    s.doseChance = 0.01f * valueOr(values.mutDoseChance, 25.0f);
    s.slideChance = 0.01f * valueOr(values.mutSlideChance, 15.0f);
    s.range = choiceIndex(values.mutRange, 12);
    s.keepScale = isOn(values.mutKeepScale);
    s.keepFirst = isOn(values.mutKeepFirst);
    s.pageOnly = isOn(values.mutPageOnly);
    const int32_t step = telemetry.currentStep.load();
    // Pages are 16 steps long: step 37 lies on page 2. A negative step falls back to page 0.
    s.page = step >= 0 ? step / 16 : 0;
    // The order here decides which row a switch controls, since the loop below copies by position.
    const RawValue targets[patternRows] = {values.mutTgtNotes,  values.mutTgtOctave,
                                           values.mutTgtRhythm, values.mutTgtSlide,
                                           values.mutTgtDose,   values.mutTgtVibrato};
    for (int row = 0; row < patternRows; ++row)
        s.targets[row] = isOn(targets[row]);
    s.scale = choiceIndex(values.seqScale);
    s.root = choiceIndex(values.seqRoot);
    s.customScale = patternBank.liveBank()->customScale;
    s.acidRules = isOn(values.mutAcidRules);
    return s;
}

void VoskarAudioProcessor::offerMutateResult(int patternIndex, const MutateSettings& settings,
                                             uint64_t seed, int32_t request)
{
    // The result is made now, from the live pattern, inside a full copy of the bank; the other
    // patterns travel along unchanged.
    auto bank = std::make_unique<PatternBankData>(*patternBank.liveBank());
    bank->patterns[patternIndex] = runMutate(bank->patterns[patternIndex], settings, seed);
    // There is one set of these fields, and it describes the latest offer. serveMutateHandBack
    // reads the index and seed back once the swap has happened, so an applied result must be
    // recorded before another is offered.
    pendingMutateIndex = patternIndex;
    pendingMutateSeed = seed;
    pendingMutateSettings = settings;
    patternBank.offerPending(std::move(bank), request);
}

void VoskarAudioProcessor::serveMutateHandBack()
{
    // What comes back is the bank that was replaced, so it serves as the "before" state of the
    // undo step and the live bank as the "after". Null means there is no swap to record.
    auto handedBack = patternBank.takeApplied();
    if (handedBack == nullptr)
        return;
    const PatternBankData& live = *patternBank.liveBank();
    undoManager.beginNewTransaction("MUTATE");
    undoManager.perform(new AppliedEdit(*this, *handedBack, live));
    addMutateHistory(live.patterns[pendingMutateIndex], pendingMutateIndex, pendingMutateSeed);
    // A block that began before the swap may still read the old bank.
    patternBank.retire(std::move(handedBack));
}

void VoskarAudioProcessor::mutatePattern(int mode)
{
    // A result swapped in since the last tick is recorded under its own seed before this run
    // replaces what it was made from.
    serveMutateHandBack();
    const uint64_t seed = nextMutateSeed();
    const int index = currentPatternIndex();
    const auto settings = mutateSettings(mode);
    // While the sequencer runs, the result only waits here; its undo step and history entry follow
    // in serveMutateHandBack after the swap. When stopped, the edit is committed and remembered at
    // once.
    if (sequencerRunning.load())
    {
        offerMutateResult(index, settings, seed, PatternBankSlot::swapAtNextBar);
        return;
    }
    // This result replaces one still waiting from before a stop.
    patternBank.discardPending();
    PatternBankData bank = *patternBank.liveBank();
    bank.patterns[index] = runMutate(bank.patterns[index], settings, seed);
    commitPatternEdit(bank, "MUTATE", true);
    addMutateHistory(bank.patterns[index], index, seed);
}

uint64_t VoskarAudioProcessor::nextMutateSeed()
{
    const std::lock_guard<std::mutex> lock(mutateStateLock);
    // With the lock on, the previous seed is handed out again; otherwise a new one is drawn and
    // kept for the next call.
    if (!mutateLocked)
        mutateSeed = randomCode();
    return mutateSeed;
}

void VoskarAudioProcessor::serviceMutate()
{
    // Runs first so that a finished swap is recorded even when no new run follows, and before
    // Evolve below can overwrite the pending index and seed.
    serveMutateHandBack();

    const int32_t triggers = mutateTriggerCount.load();
    // Only a change in the count matters: going from 3 to 5 between two calls still gives one run.
    if (triggers != lastMutateTrigger)
    {
        lastMutateTrigger = triggers;
        mutatePattern(juce::jlimit(0, 2, choiceIndex(values.mutMode)));
    }

    if (isOn(values.mutEvolveOn) && sequencerRunning.load())
    {
        // One result waits at a time, and a manual one also holds Evolve back. Without this
        // return, each call would draw a new seed and replace the waiting result.
        if (patternBank.hasPending())
            return;
        const uint64_t seed = nextMutateSeed();
        offerMutateResult(currentPatternIndex(), mutateSettings(modeEvolve), seed,
                          PatternBankSlot::swapAtEvolveBar);
    }
    else if (patternBank.state.load() == PatternBankSlot::swapAtEvolveBar &&
             patternBank.hasPending())
    {
        // Evolve was switched off or the sequencer stopped, so its waiting result is withdrawn. A
        // manual result waits under swapAtNextBar and is left alone here.
        patternBank.discardPending();
    }
}

void VoskarAudioProcessor::addMutateHistory(const Pattern& pattern, int patternIndex, uint64_t seed)
{
    const std::lock_guard<std::mutex> lock(mutateStateLock);
    // Inserting at the front keeps the newest entry at index 0, so the resize drops the oldest: a
    // seventh result pushes out the first.
    mutateHistory.insert(mutateHistory.begin(), {pattern, patternIndex, seed});
    if (mutateHistory.size() > maxMutateHistory)
        mutateHistory.resize(maxMutateHistory);
}

void VoskarAudioProcessor::restoreMutateResult(int entry)
{
    MutateHistoryEntry result;
    {
        // The entry is copied out under the lock, which is released before the commit below.
        const std::lock_guard<std::mutex> lock(mutateStateLock);
        if (entry < 0 || entry >= static_cast<int>(mutateHistory.size()))
            return;
        result = mutateHistory[static_cast<size_t>(entry)];
    }
    PatternBankData bank = *patternBank.liveBank();
    // The result returns to the pattern it was made for, even if another one is selected now.
    bank.patterns[juce::jlimit(0, patternsPerBank - 1, result.patternIndex)] = result.pattern;
    commitPatternEdit(bank, "Back to a MUTATE result", true);
}

void VoskarAudioProcessor::storePatternSnapshot(int side)
{
    const Pattern pattern = patternBank.liveBank()->patterns[currentPatternIndex()];
    const std::lock_guard<std::mutex> lock(mutateStateLock);
    // Even sides use slot 0 and odd ones slot 1, so no value of side can index outside the pair.
    mutateSnapshots[side % 2 != 0 ? 1 : 0] = {pattern, true};
}

void VoskarAudioProcessor::recallPatternSnapshot(int side)
{
    MutateSnapshot snapshot;
    {
        const std::lock_guard<std::mutex> lock(mutateStateLock);
        snapshot = mutateSnapshots[side % 2 != 0 ? 1 : 0];
    }
    if (!snapshot.stored)
        return;
    PatternBankData bank = *patternBank.liveBank();
    // The snapshot lands in the pattern selected now, which need not be the one it was stored
    // from.
    bank.patterns[currentPatternIndex()] = snapshot.pattern;
    commitPatternEdit(bank, side != 0 ? "Pattern B" : "Pattern A", true);
}

} // namespace voskar
