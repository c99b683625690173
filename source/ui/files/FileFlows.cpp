/*
 * Takes a finished temporary export to the place the user picks and asks before another file is
 * replaced. The result of askWhereToCopy's dialog goes through copyExport to saveAdjusted, which
 * settles the extension and whether to ask, and ends in replaceWithCopy. Dialogs and boxes answer
 * later, so their callbacks hold copies of the values and a SafePointer to the owner.
 */
#include "ui/files/FileFlows.h"

#include "platform/ProductFolders.h"
#include "ui/toolkit/Localisation.h"

namespace voskar::files
{

AskReplace askReplaceInBox(juce::Component& owner)
{
    juce::Component::SafePointer<juce::Component> safe(&owner);
    return [safe](const juce::File& existing, std::function<void(bool)> answer) {
        if (safe == nullptr)
            return;
        auto* window = new juce::AlertWindow(
            tr("Replace the file?"),
            tr("The file {name} already exists. Replace it?", {{"name", existing.getFileName()}}),
            juce::MessageBoxIconType::WarningIcon, safe.getComponent());
        window->setLookAndFeel(&safe->getLookAndFeel()); // held weakly: the owner's look may go first
        window->addButton(tr("Replace"), 1, juce::KeyPress(juce::KeyPress::returnKey));
        window->addButton(tr("Cancel"), 0, juce::KeyPress(juce::KeyPress::escapeKey));
        // The final true lets the modal manager delete the box once it is dismissed, hence the
        // bare new above. Cancel and Escape return 0, which answers false.
        window->enterModalState(true, juce::ModalCallbackFunction::create([safe, answer](int result) {
                                    if (safe != nullptr)
                                        answer(result == 1);
                                }),
                                true);
    };
}

juce::File withExtension(const juce::File& chosen, const juce::String& extension)
{
    return chosen.withFileExtension(extension);
}

void saveAdjusted(const juce::File& chosen, const juce::String& extension, const AskReplace& ask,
                  std::function<void(const juce::File& target)> write)
{
    if (chosen == juce::File())
        return;
    const auto target = withExtension(chosen, extension);
    // With ".wav", a typed "beat" becomes "beat.wav", a name the dialog did not ask about. An
    // unchanged name needs no second question.
    if (target == chosen || !target.exists())
    {
        write(target);
        return;
    }
    // The answer can come after this function has returned, so target and write are captured by
    // value.
    ask(target, [target, write](bool replace) {
        if (replace)
            write(target);
    });
}

bool replaceWithCopy(const juce::File& source, const juce::File& target)
{
    if (!source.existsAsFile() || target.isDirectory())
        return false;
    // The framework's own copy deletes the target before it writes.
    juce::TemporaryFile partial(target);
    // The partial file lies beside the target and takes its place only after a complete copy. If
    // the copy fails, && skips the replacement and the TemporaryFile destructor removes the
    // partial file.
    return source.copyFileTo(partial.getFile()) && partial.overwriteTargetFileWithTemporary();
}

void copyExport(const juce::File& temporary, const juce::File& chosen,
                const juce::String& extension, const AskReplace& ask)
{
    saveAdjusted(chosen, extension, ask,
                 [temporary](const juce::File& target) { replaceWithCopy(temporary, target); });
}

void askWhereToCopy(juce::Component& owner, std::unique_ptr<juce::FileChooser>& chooser,
                    const juce::String& title, const juce::File& temporary,
                    const juce::String& extension)
{
    const auto documents = documentsFolder();
    // launchAsync returns at once, so the chooser must live on in the owner's pointer; destroying
    // it would end the dialog.
    chooser = std::make_unique<juce::FileChooser>(
        title,
        documents == juce::File() ? juce::File() : documents.getChildFile(temporary.getFileName()),
        "*" + extension);
    juce::Component::SafePointer<juce::Component> safe(&owner);
    chooser->launchAsync(juce::FileBrowserComponent::saveMode |
                             juce::FileBrowserComponent::canSelectFiles |
                             juce::FileBrowserComponent::warnAboutOverwriting,
                         [safe, temporary, extension](const juce::FileChooser& c) {
                             const auto file = c.getResult();
                             if (safe != nullptr && file != juce::File())
                                 copyExport(temporary, file, extension, askReplaceInBox(*safe));
                         });
}

juce::File documentsFolder()
{
    // A fresh Linux account may have no Documents folder: the dialog then proposes its name in
    // the home folder rather than in whatever folder the program was started from.
    for (const auto location : {juce::File::userDocumentsDirectory, juce::File::userHomeDirectory})
        if (const auto folder = juce::File::getSpecialLocation(location); folder.isDirectory())
            return folder;
    return {};
}

juce::File temporaryExportFile(int patternIndex, const juce::String& extension)
{
    const auto folder = platform::privateScratchFolder();
    if (folder == juce::File())
        return {};
    // Index 0 with ".wav" gives "VOSKAR Pattern 1.wav". The name depends on index and extension
    // alone, so repeated exports of a pattern share one path.
    return folder.getChildFile("VOSKAR Pattern " + juce::String(patternIndex + 1) + extension);
}

} // namespace voskar::files
