#pragma once

// What the editor adds to a knob's menu: MIDI learn (arm or cancel, forget the controller) and
// quick modulation from MOD 1..3. The entries follow from a few facts read at the moment the
// menu opens, so the model is built and checked without a window.

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace voskar
{

struct KnobMenuFacts
{
    int parameter = -1;            // the knob's parameter index, -1 when it has none
    bool learnable = false;        // a controller can be learnt for it
    int armed = -1;                // the parameter armed for learning, -1 none
    int lowestController = -1;     // the lowest controller that drives it, -1 none
    int target = 0;                // its modulation target 1..20, 0 when it is none
    std::array<float, 3> depths{}; // per modulator, percent, 0 = not modulated
};

struct KnobMenuEntry
{
    enum class Action
    {
        none,
        armLearn,
        cancelLearn,
        forgetLearn,
        modulate,
        setDepth,
        removeModulation
    };

    static constexpr int armId = 1001, cancelId = 1002, forgetId = 1003, removeId = 1004;
    static constexpr int modulateId = 1010;  // + modulator
    static constexpr int depthId = 1100;     // + 10 x modulator + depth index
    static constexpr float newDepth = 25.0f; // what "Modulate with MOD n" starts at
    static constexpr std::array<float, 8> depthChoices{100.0f, 50.0f,  25.0f,  10.0f,
                                                       -10.0f, -25.0f, -50.0f, -100.0f};

    bool separator = false;
    int id = 0;
    juce::String text; // translated
    bool ticked = false;
    Action action = Action::none;
    int slot = -1;      // the modulator of a modulation entry
    float depth = 0.0f; // the depth it sets
    std::vector<KnobMenuEntry> subMenu;
};

std::vector<KnobMenuEntry> knobMenuEntries(const KnobMenuFacts& facts);

} // namespace voskar
