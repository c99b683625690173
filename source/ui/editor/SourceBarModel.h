#pragma once

// The source bar's arithmetic, apart from any window: where its controls go, what a recording
// is called, where a click on the waveform strip seeks to, how times are written.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace voskar::sourcebar
{

struct Layout
{
    juce::Rectangle<int> start, tempo, label, open, play, stop, repeat, withSeq, level, wave,
        record, recLoop, midiInput, audioSettings;
};

// The controls of a bar this big, left to right from x = 12 and right to left from its end.
Layout layoutFor(int width, int height);

// The waveform strip's right 92 pixels hold the name and times; the rest draws the loop.
constexpr int waveTextColumn = 92;

// "recordFormat" limited to 0 WAV, 1 FLAC, 2 Ogg Vorbis.
int clampedRecordFormat(int storedFormat);
// "VOSKAR 2026-03-03 14-05-09.wav" for a take started then.
juce::String recordingName(const juce::Time& started, int format);
// The file in folder with that name, or when it exists the first free "name (n).ext".
juce::File freeRecordingFile(const juce::File& folder, const juce::String& name);

// The loop position a press at x seeks to: none when the strip is too narrow to draw on.
std::optional<double> seekSeconds(int x, juce::Rectangle<int> wave, double lengthSeconds);
// The playhead's x for a position.
float playheadX(juce::Rectangle<int> wave, double positionSeconds, double lengthSeconds);

// Whole seconds as "m:ss"; negative as 0.
juce::String timeText(double seconds);

} // namespace voskar::sourcebar
