/*
 * Switches the processor between a stored before and after state through its direct, unrecorded
 * writes, so undo and redo add nothing to the history. The undo manager calls perform() when an
 * edit is entered and again on redo. Each record holds complete states, not differences, and only
 * borrows the processor.
 */
#include "core/UndoRecords.h"

#include "core/VoskarAudioProcessor.h"

namespace voskar
{

ShapeEdit::ShapeEdit(VoskarAudioProcessor& p, int s, const ModShape& b, const ModShape& a)
    : processor(&p)
    , slot(s)
    , before(b)
    , after(a)
{
}

ShapeEdit::~ShapeEdit() = default;

bool ShapeEdit::perform()
{
    processor->setModShape(slot, after, false);
    return true;
}

bool ShapeEdit::undo()
{
    processor->setModShape(slot, before, false);
    return true;
}

MacroMapEdit::MacroMapEdit(VoskarAudioProcessor& p, const MacroMap& b, const MacroMap& a)
    : processor(&p)
    , before(b)
    , after(a)
{
}

MacroMapEdit::~MacroMapEdit() = default;

bool MacroMapEdit::perform()
{
    processor->applyMacroMap(after);
    return true;
}

bool MacroMapEdit::undo()
{
    processor->applyMacroMap(before);
    return true;
}

juce::UndoableAction* MacroMapEdit::createCoalescedAction(juce::UndoableAction* next)
{
    // A run of changes becomes one step: A to B followed by B to C is stored as A to C. Any other
    // kind of action gives null and stays separate.
    if (auto* following = dynamic_cast<MacroMapEdit*>(next))
        return new MacroMapEdit(*processor, before, following->after);
    return nullptr;
}

PatternEdit::PatternEdit(VoskarAudioProcessor& p, const PatternBankData& b,
                         const PatternBankData& a)
    : processor(&p)
    , before(b)
    , after(a)
{
}

PatternEdit::~PatternEdit() = default;

bool PatternEdit::perform()
{
    processor->publishPatternBank(after);
    return true;
}

bool PatternEdit::undo()
{
    processor->publishPatternBank(before);
    return true;
}

AppliedEdit::~AppliedEdit() = default;

bool AppliedEdit::perform()
{
    // Skips only the call made on entry; with the flag cleared, a redo publishes the after bank as
    // usual.
    if (firstPerformPending)
    {
        firstPerformPending = false; // the bank is live already
        return true;
    }
    return PatternEdit::perform();
}

} // namespace voskar
