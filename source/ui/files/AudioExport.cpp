/*
 * Renders a pattern into its temporary WAV file for a drag, or goes on to the save dialog with it;
 * an empty juce::File carries a failure between the steps.
 */
#include "ui/files/AudioExport.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/Localisation.h"

namespace voskar::files
{

juce::File dragWavOut(VoskarAudioProcessor& processor, int index)
{
    const auto file = temporaryExportFile(index, ".wav");
    if (file == juce::File())
        return {};
    juce::MouseCursor::showWaitCursor();
    const bool rendered = processor.renderPatternToWav(index, file);
    juce::MouseCursor::hideWaitCursor();
    return rendered ? file : juce::File();
}

void exportWav(VoskarAudioProcessor& processor, juce::Component& owner,
               std::unique_ptr<juce::FileChooser>& chooser, int index)
{
    const auto temporary = dragWavOut(processor, index);
    // A failed render comes back as the empty file, which does not exist either, so no dialog
    // opens.
    if (!temporary.existsAsFile())
        return;
    askWhereToCopy(owner, chooser, tr("Export the pattern as audio"), temporary, ".wav");
}

} // namespace voskar::files
