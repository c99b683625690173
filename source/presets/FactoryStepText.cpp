#include "presets/FactoryStepText.h"

#include <algorithm>

namespace voskar
{

const char* const stepNoteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                       "F#", "G",  "G#", "A",  "A#", "B"};

namespace
{

bool isSeparator(juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// A note token: the gate with the flags its marks add wherever they stand, then the note
// name (longest match, tried from B down so that "C#" wins over "C") and the octave number
// at its end, 2 being the pattern's own octave.
Step noteStep(const juce::String& token)
{
    Step step;
    step.flags = stepGate;
    juce::String rest;
    for (auto c : token)
    {
        switch (c)
        {
        case '^':
            step.flags |= stepDose;
            break;
        case '~':
            step.flags |= stepSlide;
            break;
        case '_':
            step.flags |= stepTie;
            break;
        case 'v':
            step.flags |= stepVibrato;
            break;
        default:
            rest += juce::String::charToString(c);
            break;
        }
    }

    step.semitone = 0;
    for (int i = 11; i >= 0; --i)
        if (rest.startsWith(stepNoteNames[i]))
        {
            step.semitone = static_cast<uint8_t>(i);
            break;
        }

    int digitsStart = rest.length();
    while (digitsStart > 0 && juce::CharacterFunctions::isDigit(rest[digitsStart - 1]))
        --digitsStart;
    int number = 0;
    for (int i = digitsStart; i < rest.length(); ++i)
        number = std::min(1000, number * 10 + static_cast<int>(rest[i] - '0')); // any octave above 4 clamps alike
    if (digitsStart < rest.length() && digitsStart > 0 && rest[digitsStart - 1] == '-')
        number = -number;
    step.octave = static_cast<int8_t>(std::clamp(number - 2, -1, 2));
    return step;
}

} // namespace

void writeStepText(Pattern& pattern, const juce::String& text)
{
    Step rest;
    rest.flags = 0;
    for (auto& step : pattern.steps)
        step = rest;

    int written = 0;
    auto chars = text.getCharPointer();
    while (!chars.isEmpty() && written < stepsPerPattern)
    {
        if (isSeparator(*chars))
        {
            ++chars;
            continue;
        }
        const auto start = chars;
        while (!chars.isEmpty() && !isSeparator(*chars))
            ++chars;
        const juce::String token(start, chars);
        pattern.steps[written++] = token == "." ? rest : noteStep(token);
    }

    pattern.length = std::max(1, written);
    for (auto& row : pattern.rowLength)
        row = static_cast<uint8_t>(pattern.length);
    pattern.polymetric = false;
}

} // namespace voskar
