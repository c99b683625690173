// The editor's keys. Everywhere: Tab shows the focus frames, Ctrl+Z and Ctrl+Y undo and redo,
// Escape and the digits 1..6 switch the page. In the standalone program the computer keyboard
// also plays like a piano keyboard, Z and X move its octave, R and Space belong to the source
// bar; in a plug-in those keys are left to the host.

#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "core/VoskarAudioProcessor.h"
#include "platform/TextCase.h"
#include "ui/editor/ComputerKeys.h"
#include "ui/editor/AboutOverlay.h"
#include "ui/editor/HeaderBar.h"
#include "ui/editor/HelpOverlay.h"
#include "ui/editor/SourceBar.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar
{

static_assert(VoskarAudioProcessorEditor::numComputerKeys == computerKeys::numNoteKeys);

namespace
{

constexpr juce::juce_wchar cyrillicCapitalKa = 0x041a; // on the R key of a Russian layout

int upperCased(int code)
{
    return code >= 0 && code <= 0xffff
               ? static_cast<int>(platform::upperCaseLetter(static_cast<juce::juce_wchar>(code)))
               : code;
}

} // namespace

bool VoskarAudioProcessorEditor::isStandalone() const
{
    // Only the standalone program has the source bar's loop player.
    return processor.loopPlayer != nullptr;
}

bool VoskarAudioProcessorEditor::textFieldHasFocus() const
{
    return dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent()) !=
           nullptr;
}

bool VoskarAudioProcessorEditor::overlayShown() const
{
    const auto shown = [](const auto& overlay) {
        return overlay != nullptr && overlay->isVisible();
    };
    return shown(helpOverlay) || shown(aboutOverlay) || shown(updateOverlay);
}

void VoskarAudioProcessorEditor::setKeyStates(std::unique_ptr<platform::KeyStates> states)
{
    if (states != nullptr)
        keyStates = std::move(states);
}

bool VoskarAudioProcessorEditor::keyPressed(const juce::KeyPress& key)
{
    const int code = upperCased(key.getKeyCode());
    const int character = upperCased(static_cast<int>(key.getTextCharacter()));
    const auto mods = key.getModifiers();

    if (code == juce::KeyPress::tabKey && !focusFramesShown)
    {
        focusFramesShown = true;
        repaint();
    }
    if (textFieldHasFocus())
        return false; // typing is never intercepted

    if (!mods.isAltDown())
    {
        if (mods.isCtrlDown())
        {
            if (code == 'Z' || code == 'Y')
            {
                undoLatest(processor, code == 'Y');
                return true;
            }
        }
        else
        {
            if (code == juce::KeyPress::escapeKey && (currentPage != 0 || browserShown))
            {
                if (browserShown)
                    setBrowserShown(false);
                else
                    showPage(0);
                return true;
            }
            if (const int page = computerKeys::pageForDigit(code); page > 0)
            {
                showPage(page);
                return true;
            }
        }
    }

    if (!isStandalone())
        return false;

    if (!mods.isCtrlDown() && !mods.isAltDown())
    {
        // A key of the computer keyboard must not reach the other controls.
        if (computerKeys::anyPlayingKeyDown(*keyStates))
            return true;
        if (code == 'R' || character == 'R' || character == cyrillicCapitalKa)
        {
            if (!recordKeyHeld)
            {
                recordKeyHeld = true;
                if (sourceBar != nullptr)
                    sourceBar->toggleRecording();
            }
            return true;
        }
    }
    if (code == juce::KeyPress::spaceKey && !mods.isAnyModifierKeyDown())
    {
        if (!spaceKeyHeld)
        {
            spaceKeyHeld = true;
            if (sourceBar != nullptr)
                sourceBar->toggleSequencer();
        }
        return true;
    }
    return false;
}

bool VoskarAudioProcessorEditor::keyStateChanged(bool)
{
    if (isStandalone())
        pollComputerKeys();
    // R and Space act once per press, however long they are held.
    if (!keyStates->isCharacterKeyDown('R'))
        recordKeyHeld = false;
    if (!keyStates->isCharacterKeyDown(' '))
        spaceKeyHeld = false;
    return false;
}

void VoskarAudioProcessorEditor::pollComputerKeys()
{
    // Notes end as soon as the window leaves the foreground, a text field takes the focus, an
    // overlay opens or Ctrl or Alt goes down: the next poll sends their note-offs.
    const bool active = keyStates->isForeground() && !textFieldHasFocus() && !overlayShown() &&
                        !keyStates->isCtrlOrAltDown();

    const auto next =
        computerKeys::notesAfterPoll(heldComputerNotes, *keyStates, active, keysOctave);
    for (int key = 0; key < numComputerKeys; ++key)
        if (next[static_cast<size_t>(key)] != heldComputerNotes[static_cast<size_t>(key)])
            holdComputerNote(key, next[static_cast<size_t>(key)]);

    const auto step = computerKeys::octaveStep(*keyStates, octaveKeyHeld, active);
    octaveKeyHeld = step.latched;
    if (step.change != 0)
    {
        setKeysOctave(keysOctave + step.change);
        settings->setKeysOctave(keysOctave + 1);
    }
}

void VoskarAudioProcessorEditor::parentHierarchyChanged()
{
    if (!isStandalone())
        return;
    auto* top = getTopLevelComponent();
    if (top == this || top == keyTarget.getComponent())
        return;
    if (keyTarget != nullptr)
        keyTarget->removeKeyListener(&windowKeys);
    keyTarget = top;
    top->addKeyListener(&windowKeys);
}

bool VoskarAudioProcessorEditor::WindowKeys::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    return editor.keyPressed(key);
}

bool VoskarAudioProcessorEditor::WindowKeys::keyStateChanged(bool isKeyDown, juce::Component*)
{
    return editor.keyStateChanged(isKeyDown);
}

} // namespace voskar
