#pragma once

// The current pattern rendered to a WAV file, dragged out or saved through a dialog, as the step
// lane offers it. Every failure is silent.

#include "ui/files/FileFlows.h"

#include <memory>

namespace voskar
{
class VoskarAudioProcessor;
}

namespace voskar::files
{

// Renders pattern index (0..15) with the current sound into its temporary WAV file, with the
// wait cursor shown (the render blocks the interface); no file when the render failed.
juce::File dragWavOut(VoskarAudioProcessor& processor, int index);

// Renders first, then asks where to save and copies the file there with the WAV extension.
void exportWav(VoskarAudioProcessor& processor, juce::Component& owner,
               std::unique_ptr<juce::FileChooser>& chooser, int index);

} // namespace voskar::files
