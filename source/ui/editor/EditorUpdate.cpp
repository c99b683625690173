// The editor's side of the update checker.

#include "ui/editor/VoskarAudioProcessorEditor.h"

namespace voskar
{

int VoskarAudioProcessorEditor::getUpdateInstallKind() const
{
    return 0;
}

void VoskarAudioProcessorEditor::checkForUpdates(bool)
{
}

} // namespace voskar
