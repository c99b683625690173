#include "core/ParameterEdit.h"

#include <cmath>

namespace voskar
{

ParameterEdit::ParameterEdit(juce::AudioProcessorValueTreeState& parameterTree)
    : tree(parameterTree)
{
}

ParameterEdit::~ParameterEdit() = default;

void ParameterEdit::addChange(juce::RangedAudioParameter* parameter, float newValue)
{
    if (parameter == nullptr)
        return;
    const float current = parameter->getValue();
    if (std::abs(current - newValue) <= 1.0e-6f)
        return;
    changes.push_back({parameter, current, newValue});
}

void ParameterEdit::apply(bool after)
{
    for (const auto& change : changes)
    {
        auto* parameter = change.parameter;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost(after ? change.after : change.before);
        parameter->endChangeGesture();

        // The parameter tree copies changed values into its tree, and so into the undo
        // manager, from its own timer up to half a second later; that late record would
        // stand beside this one and, after an undo, wipe the redo branch. Writing the tree
        // value here without the undo manager leaves the timer nothing to record.
        auto child = tree.state.getChildWithProperty("id", parameter->getParameterID());
        if (child.isValid())
            child.setProperty("value", parameter->convertFrom0to1(parameter->getValue()), nullptr);
    }
}

bool ParameterEdit::perform()
{
    apply(true);
    return true;
}

bool ParameterEdit::undo()
{
    apply(false);
    return true;
}

bool commitParameterEdit(juce::UndoManager& undoManager, const juce::String& name,
                         std::unique_ptr<ParameterEdit> edit)
{
    if (edit == nullptr || !edit->hasChanges())
        return false;
    undoManager.beginNewTransaction(name);
    return undoManager.perform(edit.release());
}

} // namespace voskar
