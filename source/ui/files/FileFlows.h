#pragma once

// What the pattern, MIDI and audio file flows share: the question before a save replaces
// another file, the copy of a finished export to where the user chose, and the folders the
// dialogs start in.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace voskar::files
{

// Asks whether the existing file may be replaced; the answer may come later.
using AskReplace =
    std::function<void(const juce::File& existing, std::function<void(bool replace)> answer)>;

// The question as an asynchronous box over owner; no answer once owner is gone.
AskReplace askReplaceInBox(juce::Component& owner);

// The file a name chosen in a save dialog becomes: its extension replaced by extension.
juce::File withExtension(const juce::File& chosen, const juce::String& extension);

// Runs write with the adjusted file. The dialog asked about the name as typed only: when the
// adjusted name is another file that exists, write runs only once ask agrees.
void saveAdjusted(const juce::File& chosen, const juce::String& extension,
                  const AskReplace& ask, std::function<void(const juce::File& target)> write);

// Replaces target by a copy of source; an earlier target is kept unless the whole copy is
// written. True on success.
bool replaceWithCopy(const juce::File& source, const juce::File& target);

// The copy step of an export: the finished temporary file to the chosen name with extension,
// asking as saveAdjusted does. Silent on failure.
void copyExport(const juce::File& temporary, const juce::File& chosen,
                const juce::String& extension, const AskReplace& ask);

// The second half of an export: a save dialog titled title, starting at the temporary file's
// name in the Documents folder; the chosen file gets a copy as copyExport makes it.
void askWhereToCopy(juce::Component& owner, std::unique_ptr<juce::FileChooser>& chooser,
                    const juce::String& title, const juce::File& temporary,
                    const juce::String& extension);

// The user's Documents folder, else the home folder; no folder when the system names neither.
juce::File documentsFolder();

// Where the step lane's exports and drags are written before they go anywhere else:
// "VOSKAR Pattern <n>" with extension for pattern index n - 1 in the user's private scratch
// folder. No file when that folder cannot be had.
juce::File temporaryExportFile(int patternIndex, const juce::String& extension);

} // namespace voskar::files
