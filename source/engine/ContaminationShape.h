#pragma once

namespace voskar
{

// The six CONTAMINATION characters, shared by the drive stage and the editor's curve drawing.
constexpr int contaminationCharacterCount = 6;

// "GLOW" .. "MELTDOWN"; indices out of range give the nearest end.
const char* characterName(int index) noexcept;

// The character's transfer function; an unknown character passes x unchanged.
float contaminationShape(int character, float x) noexcept;

// The character's output level at a drive amount (0..1), so louder drive does not simply mean
// louder.
float contaminationCurve(int character, float amount) noexcept;

// Input gain at a drive amount: -6 dB at 0 up to +24 dB at 1.
float contaminationGain(float amount) noexcept;

} // namespace voskar
