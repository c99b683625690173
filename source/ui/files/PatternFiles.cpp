/*
 * Saves and loads single patterns through file dialogs and puts a loaded pattern into the bank.
 * The dialog functions only launch; the chosen file goes on to savePatternChosen or
 * loadPatternChosen, which work without a dialog. Loading ends in a ReplacePattern callback, and
 * replacePatternInBank makes such a replacement as an undoable edit of the live bank.
 */
#include "ui/files/PatternFiles.h"

#include "core/PatternFile.h"
#include "core/VoskarAudioProcessor.h"
#include "platform/ProductFolders.h"
#include "ui/toolkit/Localisation.h"

namespace voskar::files
{

namespace
{

juce::String patternWildcard()
{
    return juce::String("*") + patternFileExtension;
}

// The folder the dialogs start in, made on first use so that they open there.
juce::File createdPatternFolder()
{
    const auto folder = patternFolder();
    if (folder != juce::File())
        folder.createDirectory();
    return folder;
}

} // namespace

juce::File patternFolder()
{
    const auto product = platform::productDataFolder();
    // The empty file is passed on as it is, because a child of it would be a path outside the
    // product's folder.
    return product == juce::File() ? juce::File() : product.getChildFile("Patterns");
}

void savePatternFile(juce::Component& owner, std::unique_ptr<juce::FileChooser>& chooser,
                     const Pattern& current)
{
    const auto folder = createdPatternFolder();
    chooser = std::make_unique<juce::FileChooser>(
        tr("Save the pattern"),
        folder == juce::File() ? juce::File() : folder.getChildFile("Pattern.vskpattern"),
        patternWildcard());
    juce::Component::SafePointer<juce::Component> safe(&owner);
    // The copy is made at launch: edits made while the dialog is open are not saved, and the
    // caller's pattern need not outlive this call.
    chooser->launchAsync(juce::FileBrowserComponent::saveMode |
                             juce::FileBrowserComponent::canSelectFiles |
                             juce::FileBrowserComponent::warnAboutOverwriting,
                         [safe, copy = current](const juce::FileChooser& c) {
                             const auto file = c.getResult();
                             if (safe != nullptr && file != juce::File())
                                 savePatternChosen(file, copy, askReplaceInBox(*safe));
                         });
}

void savePatternChosen(const juce::File& chosen, const Pattern& pattern, const AskReplace& ask)
{
    // The pattern is captured by value because the question about replacing a file may be answered
    // after this function has returned.
    saveAdjusted(chosen, patternFileExtension, ask,
                 [pattern](const juce::File& target) { writePatternFile(target, pattern); });
}

void loadPatternFile(juce::Component& owner, std::unique_ptr<juce::FileChooser>& chooser,
                     ReplacePattern replace)
{
    chooser = std::make_unique<juce::FileChooser>(tr("Load a pattern"), createdPatternFolder(),
                                                  patternWildcard());
    juce::Component::SafePointer<juce::Component> safe(&owner);
    chooser->launchAsync(juce::FileBrowserComponent::openMode |
                             juce::FileBrowserComponent::canSelectFiles,
                         [safe, replace](const juce::FileChooser& c) {
                             const auto file = c.getResult();
                             if (safe != nullptr && file != juce::File())
                                 loadPatternChosen(file, replace);
                         });
}

bool loadPatternChosen(const juce::File& chosen, const ReplacePattern& replace)
{
    Pattern pattern;
    if (!readPatternFile(chosen, pattern))
        return false;
    replace(pattern, "Load pattern");
    return true;
}

bool replacePatternInBank(VoskarAudioProcessor& processor, int index, const Pattern& pattern,
                          const juce::String& undoName)
{
    const auto* live = processor.patternBank.liveBank();
    // The null and range checks must come before the slot is read. An equal pattern stops here, so
    // that loading the same file twice adds no empty undo step.
    if (live == nullptr || index < 0 || index >= patternsPerBank ||
        samePattern(live->patterns[index], pattern))
        return false;
    // The live bank is read through a const pointer, so the change is made in a full copy. The
    // other slots keep their contents, and the live bank changes only through the commit.
    PatternBankData bank = *live;
    bank.patterns[index] = pattern;
    return processor.commitPatternEdit(bank, undoName, true);
}

} // namespace voskar::files
