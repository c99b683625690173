/*
 * Works out notes, octave steps and pages from polled key states, keeping nothing itself: the
 * caller passes in the held notes and latch and stores what comes back.
 */
#include "ui/editor/ComputerKeys.h"

#include "ui/editor/EditorTexts.h"

namespace voskar::computerKeys
{

int baseNote(int octave)
{
    return juce::jmin(12 * octave + 24, 108);
}

int noteFor(int key, int octave)
{
    // The lower limit is 1 because 0 in HeldNotes means silence.
    return juce::jlimit(1, 127, baseNote(octave) + key);
}

HeldNotes notesAfterPoll(const HeldNotes& held, const platform::KeyStates& keys, bool active,
                         int octave)
{
    HeldNotes next{};
    for (int key = 0; key < numNoteKeys; ++key)
    {
        const auto k = static_cast<size_t>(key);
        if (active && keys.isCharacterKeyDown(static_cast<juce::juce_wchar>(noteRow[k])))
            next[k] = held[k] != 0 ? held[k] : noteFor(key, octave);
    }
    return next;
}

OctaveStep octaveStep(const platform::KeyStates& keys, bool latched, bool active)
{
    const bool z = keys.isCharacterKeyDown('Z'), x = keys.isCharacterKeyDown('X');
    OctaveStep step;
    step.latched = z || x;
    // Only the poll where the latch rises gives a step. The latch follows the keys even while
    // inactive, so a key held through activation gives none.
    if (active && step.latched && !latched)
        step.change = x ? 1 : -1;
    return step;
}

bool anyPlayingKeyDown(const platform::KeyStates& keys)
{
    for (int key = 0; key < numNoteKeys; ++key)
        if (keys.isCharacterKeyDown(static_cast<juce::juce_wchar>(noteRow[key])))
            return true;
    return keys.isCharacterKeyDown('Z') || keys.isCharacterKeyDown('X');
}

int pageForDigit(int keyCode)
{
    for (int page = 1; page < 7; ++page)
        if (keyCode == '0' + pageDigitKey(page))
            return page;
    return -1;
}

} // namespace voskar::computerKeys
