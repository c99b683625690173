// The processor's undoable edits and the direct writes their records use.

#include "core/UndoRecords.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/SeedCodes.h"

#include <memory>

namespace voskar
{

namespace
{

// The ISOTOPE code. A locked code refuses both ways unless it already has the wanted value;
// a refused undo makes the undo manager drop its whole history.
class SetCode : public juce::UndoableAction
{
public:
    SetCode(VoskarAudioProcessor& p, uint64_t before, uint64_t after)
        : processor(&p)
        , oldCode(before)
        , newCode(after)
    {
    }
    ~SetCode() override = default;
    bool perform() override { return write(newCode); }
    bool undo() override { return write(oldCode); }
    int getSizeInUnits() override { return 10; }

private:
    // Succeeds when the setter accepts the code or when it is in place already. The mask keeps
    // bits outside codeMask from counting as a difference.
    bool write(uint64_t code)
    {
        return processor->setIsotopeCode(code) ||
               processor->isotopeCode.load() == (code & codeMask);
    }

    // Borrowed: the processor has to outlive the undo history that holds this action.
    VoskarAudioProcessor* processor;
    uint64_t oldCode, newCode;
};

} // namespace

bool VoskarAudioProcessor::applyAuthorIsotope()
{
    const uint64_t author = authorIsotopeCode.load();
    // A zero code counts as no author code. All refusals happen before a transaction is opened, so
    // a locked code never reaches the undo manager as a failed action.
    if (author == 0 || author == isotopeCode.load() || isotopeLocked.load())
        return false;
    undoManager.beginNewTransaction("ISOTOPE of the author");
    return undoManager.perform(new SetCode(*this, isotopeCode.load(), author));
}

// An undoable call only records a ShapeEdit; its perform() comes back here with undoable false,
// and that second call does the write.
bool VoskarAudioProcessor::setModShape(int slot, const ModShape& shape, bool undoable)
{
    slot = juce::jlimit(0, modulatorSlots - 1, slot);
    if (undoable)
    {
        undoManager.beginNewTransaction("Modulator shape");
        return undoManager.perform(new ShapeEdit(*this, slot, sharedShapes[slot], shape));
    }
    // Shape and flag change under one lock, so a reader holding it never sees the flag without the
    // new shape.
    const juce::SpinLock::ScopedLockType lock(shapeMacroLock);
    sharedShapes[slot] = shape;
    shapeMacroChanged = true;
    return true;
}

bool VoskarAudioProcessor::setMacroMap(const MacroMap& map, const juce::String& transactionName,
                                       bool openTransaction)
{
    // An unchanged map is a success that leaves no step in the history.
    if (macroMapsEqual(map, sharedMacroMap))
        return true;
    if (openTransaction)
        undoManager.beginNewTransaction(transactionName);
    // Without a new transaction the edit joins the current one, where MacroMapEdit can merge it
    // with the edit before.
    return undoManager.perform(new MacroMapEdit(*this, sharedMacroMap, map));
}

// The direct write behind MacroMapEdit. It must not go through setMacroMap, which would record
// another edit during an undo.
void VoskarAudioProcessor::applyMacroMap(const MacroMap& map)
{
    const juce::SpinLock::ScopedLockType lock(shapeMacroLock);
    sharedMacroMap = map;
    shapeMacroChanged = true;
}

bool VoskarAudioProcessor::commitPatternEdit(const PatternBankData& bank,
                                             const juce::String& transactionName,
                                             bool openTransaction)
{
    if (openTransaction)
        undoManager.beginNewTransaction(transactionName);
    // The live bank serves as the state to return to, so call this before the edited bank is
    // published; otherwise both sides of the record would be the same.
    return undoManager.perform(new PatternEdit(*this, *patternBank.liveBank(), bank));
}

} // namespace voskar
