#pragma once

// The computer keyboard as a piano keyboard (standalone program) and the editor's page keys:
// which key plays which note at which octave, how Z and X move the octave, and which digit opens
// which page. Pure rules; the editor reads the keys and sends the notes.

#include "platform/KeyStates.h"

#include <array>

namespace voskar::computerKeys
{

constexpr int numNoteKeys = 17;

// The note keys in semitone order from the base note: A is the base note, ";" 16 semitones up.
constexpr const char noteRow[] = "AWSEDFTGYHUJKOLP;";
constexpr int lowestOctave = 0, highestOctave = 4;
constexpr float velocity = 0.8f;
constexpr int midiChannel = 1;

// The note of key 0 at this octave.
int baseNote(int octave);
// The note that key (0..16) starts at this octave.
int noteFor(int key, int octave);

using HeldNotes = std::array<int, numNoteKeys>; // per key, 0 = not sounding

// The note every key sounds after a poll: a key that is down and already sounding keeps the note
// it started with (an octave change does not move it), a key newly down starts the note of the
// current octave, and every key sounds nothing while playing is not active.
HeldNotes notesAfterPoll(const HeldNotes& held, const platform::KeyStates& keys, bool active,
                         int octave);

// What Z and X do in a poll: move the octave by `change` (once per press; X wins when both are
// down) and leave the latch in `latched`.
struct OctaveStep
{
    int change = 0;
    bool latched = false;
};
OctaveStep octaveStep(const platform::KeyStates& keys, bool latched, bool active);

// Whether a key that belongs to the computer keyboard (a note key, Z or X) is down.
bool anyPlayingKeyDown(const platform::KeyStates& keys);

// The page a digit key opens (1 SEQUENCER, 2 MOTION, 3 FALLOUT, 4 MUTATE, 5 EXPOSURE, 6 SOUND),
// -1 for any other key.
int pageForDigit(int keyCode);

} // namespace voskar::computerKeys
