/*
 * Turns sizes, pixel positions, times and names into the values the source bar shows, with no
 * state kept between calls. The strip rectangle that layoutFor leaves over is the kind that
 * seekSeconds and playheadX take, and both leave the same text column out of it, so a press and
 * the playhead agree on where a moment of the loop lies. Only freeRecordingFile looks outside its
 * arguments, at the disk.
 */
#include "ui/editor/SourceBarModel.h"

#include "core/Recorder.h"

namespace voskar::sourcebar
{

// The left group is placed first, then the right group in what remains, and the waveform gets the
// rest. At width 1200 the left group ends at x = 670 and the right one begins at 760, so less the
// 10 pixel gap the strip is 80 wide.
Layout layoutFor(int width, int height)
{
    Layout l;
    const int y = 7, h = juce::jmax(0, height - 14);
    const int left = 12, right = left + juce::jmax(0, width - 24);
    int x = left;
    // A control is cut to the space left, down to zero width, rather than running past the right
    // edge.
    const auto take = [&](juce::Rectangle<int>& r, int w, int gap) {
        const int given = juce::jmin(w, juce::jmax(0, right - x));
        r = {x, y, given, h};
        x = juce::jmin(right, x + given + gap);
    };
    take(l.start, 62, 6);
    take(l.tempo, 84, 16);
    take(l.label, 118, 4);
    take(l.open, 30, 5);
    take(l.play, 30, 5);
    take(l.stop, 30, 5);
    take(l.repeat, 30, 5);
    take(l.withSeq, 90, 10);
    take(l.level, 118, 10);

    int r = right;
    const auto fromRight = [&](juce::Rectangle<int>& box, int w, int gap) {
        const int given = juce::jmin(w, juce::jmax(0, r - x));
        box = {r - given, y, given, h};
        r = juce::jmax(x, r - given - gap);
    };
    fromRight(l.audioSettings, 128, 8);
    fromRight(l.midiInput, 156, 10);
    fromRight(l.recLoop, 90, 6);
    fromRight(l.record, 30, 0);
    l.wave = {x, y, juce::jmax(0, r - 10 - x), h};
    return l;
}

int clampedRecordFormat(int storedFormat)
{
    return juce::jlimit(0, 2, storedFormat);
}

juce::String recordingName(const juce::Time& started, int format)
{
    return "VOSKAR " + started.formatted("%Y-%m-%d %H-%M-%S") +
           Recorder::extensionFor(clampedRecordFormat(format));
}

juce::File freeRecordingFile(const juce::File& folder, const juce::String& name)
{
    const auto wanted = folder.getChildFile(name);
    if (!wanted.exists())
        return wanted;
    const auto stem = wanted.getFileNameWithoutExtension();
    const auto extension = wanted.getFileExtension();
    for (int n = 2;; ++n)
    {
        const auto candidate = folder.getChildFile(stem + " (" + juce::String(n) + ")" + extension);
        if (!candidate.exists())
            return candidate;
    }
}

std::optional<double> seekSeconds(int x, juce::Rectangle<int> wave, double lengthSeconds)
{
    // With a strip 292 wide, 200 pixels draw the loop: a press 50 pixels in seeks to 2.0 s of an 8
    // s loop. A press in the text column is limited to the loop's end.
    const int w = wave.getWidth() - waveTextColumn;
    if (w <= 0)
        return std::nullopt;
    const double fraction =
        juce::jlimit(0.0, 1.0, static_cast<double>(x - wave.getX()) / static_cast<double>(w));
    return juce::jlimit(0.0, juce::jmax(0.0, lengthSeconds), fraction * lengthSeconds);
}

float playheadX(juce::Rectangle<int> wave, double positionSeconds, double lengthSeconds)
{
    const int w = juce::jmax(0, wave.getWidth() - waveTextColumn);
    // Written as a negation so that a NaN length also ends here, not just zero or less.
    if (!(lengthSeconds > 0.0))
        return static_cast<float>(wave.getX());
    return static_cast<float>(wave.getX()) +
           static_cast<float>(juce::jlimit(0.0, 1.0, positionSeconds / lengthSeconds)) *
               static_cast<float>(w);
}

juce::String timeText(double seconds)
{
    const int whole = seconds > 0.0 ? static_cast<int>(seconds) : 0;
    return juce::String(whole / 60) + ":" + juce::String(whole % 60).paddedLeft('0', 2);
}

} // namespace voskar::sourcebar
