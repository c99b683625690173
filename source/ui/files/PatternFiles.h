#pragma once

// Saving the current pattern to a pattern file and loading one into the current pattern, as the
// step lane offers them. Every failure is silent: the pattern stays as it was.

#include "engine/Pattern.h"
#include "ui/files/FileFlows.h"

#include <memory>

namespace voskar
{
class VoskarAudioProcessor;
}

namespace voskar::files
{

// Replaces the current pattern by pattern as one undo step of that name; nothing when equal.
using ReplacePattern = std::function<void(const Pattern& pattern, const juce::String& undoName)>;

// The patterns folder in the product's application-data folder (no folder when the system has
// none). Not created here.
juce::File patternFolder();

// Asks for a file and saves a copy of current, taken now, into it. chooser is the owner's, kept
// alive until the next dialog replaces it.
void savePatternFile(juce::Component& owner, std::unique_ptr<juce::FileChooser>& chooser,
                     const Pattern& current);
// The dialog's result: writes pattern into the chosen file with the pattern extension.
void savePatternChosen(const juce::File& chosen, const Pattern& pattern, const AskReplace& ask);

// Asks for a pattern file and loads it through replace as "Load pattern".
void loadPatternFile(juce::Component& owner, std::unique_ptr<juce::FileChooser>& chooser,
                     ReplacePattern replace);
// The dialog's result: true when the file held a pattern (then handed to replace).
bool loadPatternChosen(const juce::File& chosen, const ReplacePattern& replace);

// The replacement the step lane performs: pattern into slot index of the live bank as one undo
// step undoName, none when the slot already holds it. True when a step was added.
bool replacePatternInBank(VoskarAudioProcessor& processor, int index, const Pattern& pattern,
                          const juce::String& undoName);

} // namespace voskar::files
