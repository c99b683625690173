/*
 * Offers one file to the system's drag, as a copy, once the source component sits in a window.
 */
#include "ui/files/FileDrag.h"

namespace voskar::files
{

bool startFileDrag(const juce::File& file, juce::Component& source)
{
    if (!file.existsAsFile() || source.getPeer() == nullptr)
        return false;
    return juce::DragAndDropContainer::performExternalDragDropOfFiles({file.getFullPathName()},
                                                                       false, &source);
}

} // namespace voskar::files
