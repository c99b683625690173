/*
 * Builds the list of parameters the host sees from rows written as data. Small row helpers fill a
 * ParameterSpec, the add functions push the rows in layout order, and parameterTable keeps the
 * finished list for the rest of the program's run. createParameterLayout walks that list and lets
 * Builder turn each row into the JUCE class for its kind. Apart from that, moduleParameterGroups
 * slices one flat list of ids into knob sets, using an array of sizes that must be kept in step
 * with it. The order of the add calls is as binding as the order of the rows inside them.
 */
#include "core/ParameterLayout.h"

#include "engine/ParameterIds.h"
#include "core/ParameterText.h"

#include <cmath>

namespace voskar
{

namespace
{

// --- rows of the table --------------------------------------------------------------------

ParameterSpec linear(juce::String id, juce::String name, float min, float max, float step,
                     float def, juce::String unit, int version = 1)
{
    // The base of every decimal row: percent and centred both come through here. The limits, step
    // and default are in the parameter's own unit, not in 0..1. STABILITY Fine, for example, runs
    // from -100 to 100 ct in steps of 0.1, which gives 2001 positions.
    ParameterSpec p;
    p.kind = ParameterKind::decimal;
    p.id = std::move(id);
    p.name = std::move(name);
    p.version = version;
    p.min = min;
    p.max = max;
    p.step = step;
    p.defaultValue = def;
    p.unit = std::move(unit);
    return p;
}

// The default comes before the range here, unlike in linear and centred. The Pulse Width row's 50,
// 10, 90 means a range of 10 to 90 that starts at 50. Values stay on the percent scale, so a raw
// value of 50 means 50 and not 0.5.
ParameterSpec percent(juce::String id, juce::String name, float def, float min = 0.0f,
                      float max = 100.0f, int version = 1)
{
    return linear(std::move(id), std::move(name), min, max, 0.1f, def, "%", version);
}

// The centre shapes the knob's travel, while def is where the knob starts, and the two may differ:
// DOSE Attack has 5 ms in the middle but starts at 3 ms.
ParameterSpec centred(juce::String id, juce::String name, float min, float max, float centre,
                      float def, juce::String unit)
{
    // A step of 0 leaves the range continuous. The version stays at linear's default of 1, so a
    // centred row that needs a higher one must have it set on the returned spec.
    auto p = linear(std::move(id), std::move(name), min, max, 0.0f, def, std::move(unit));
    p.centred = true;
    p.centre = centre;
    return p;
}

ParameterSpec integer(juce::String id, juce::String name, int min, int max, int def,
                      juce::String unit = {}, juce::String (*textFn)(int) = nullptr,
                      int version = 1)
{
    ParameterSpec p;
    p.kind = ParameterKind::integer;
    p.id = std::move(id);
    p.name = std::move(name);
    p.version = version;
    // The spec has one set of float fields for all kinds. Whole numbers this small are exact in a
    // float, so the casts back to int in createParameterLayout lose nothing.
    p.min = static_cast<float>(min);
    p.max = static_cast<float>(max);
    p.defaultValue = static_cast<float>(def);
    p.unit = std::move(unit);
    // When this is set, it alone makes the displayed text and the unit is not used.
    p.integerTextFn = textFn;
    return p;
}

// The default is an index into the list, and the host's normalised value is the index divided by
// (count - 1). Adding a name therefore moves recorded automation: index 1 is 0.5 among three names
// but 0.33 among four. Reordering names changes what a saved index means.
ParameterSpec choice(juce::String id, juce::String name, juce::StringArray choices, int def = 0,
                     int version = 1, bool automatable = true)
{
    ParameterSpec p;
    p.kind = ParameterKind::choice;
    p.id = std::move(id);
    p.name = std::move(name);
    p.version = version;
    // Has to be read before the next line moves the list away, since the argument's size can't be
    // relied on after that. The min keeps its initial 0.
    p.max = static_cast<float>(choices.size() - 1);
    p.choices = std::move(choices);
    p.defaultValue = static_cast<float>(def);
    p.automatable = automatable;
    return p;
}

ParameterSpec toggle(juce::String id, juce::String name, bool def = false, int version = 1)
{
    ParameterSpec p;
    p.kind = ParameterKind::toggle;
    p.id = std::move(id);
    p.name = std::move(name);
    p.version = version;
    // The limits keep their initial 0 and 1. createParameterLayout turns this number back into a
    // bool by comparing it with 0.5.
    p.defaultValue = def ? 1.0f : 0.0f;
    return p;
}

// --- the table, in layout order -----------------------------------------------------------

void addSoundCore(std::vector<ParameterSpec>& t)
{
    t.push_back(choice("snd.osc.shape", "Shape", {"Saw", "Pulse"}));
    t.push_back(percent("snd.osc.pw", "Pulse Width", 50.0f, 10.0f, 90.0f));
    t.push_back(integer("snd.osc.tune", "STABILITY Tune", -12, 12, 0, "st"));
    t.push_back(linear("snd.osc.fine", "STABILITY Fine", -100.0f, 100.0f, 0.1f, 0.0f, "ct"));
    t.push_back(choice("snd.osc.phaseMode", "Phase", {"Free", "Reset"}));
    t.push_back(choice("snd.sub.octave", "SUB REACTOR Octave", {"-1 oct", "-2 oct"}));
    t.push_back(choice("snd.sub.shape", "SUB REACTOR Shape", {"Square", "Sine"}));
    t.push_back(percent("snd.sub.level", "SUB REACTOR Level", 0.0f));
    t.push_back(percent("snd.noise.level", "Noise", 0.0f));
    t.push_back(centred("snd.flt.cutoff", "ACIDITY", 40.0f, 12000.0f, 800.0f, 800.0f, "Hz"));
    t.push_back(percent("snd.flt.reso", "TOXICITY", 40.0f));
    t.push_back(percent("snd.env.mod", "REACTION RATE", 50.0f));
    t.push_back(centred("snd.env.decay", "HALF-LIFE", 30.0f, 2500.0f, 300.0f, 300.0f, "ms"));
    t.push_back(percent("snd.flt.keytrack", "Key Tracking", 0.0f));
    t.push_back(percent("snd.acc.amount", "DOSE", 50.0f));
    t.push_back(centred("snd.acc.attack", "DOSE Attack", 0.5f, 30.0f, 5.0f, 3.0f, "ms"));
    t.push_back(centred("snd.slide.time", "Slide Time", 10.0f, 500.0f, 80.0f, 60.0f, "ms"));
    t.push_back(centred("snd.vib.rate", "VIBRATO Rate", 0.5f, 12.0f, 4.0f, 5.0f, "Hz"));
    t.push_back(linear("snd.vib.depth", "VIBRATO Depth", 0.0f, 100.0f, 0.1f, 30.0f, "ct"));
    t.push_back(choice("snd.drv.character", "CONTAMINATION Character",
                       {"GLOW", "SMOLDER", "PLASMA", "ARC", "CORRODE", "MELTDOWN"}));
    t.push_back(percent("snd.drv.drive", "CONTAMINATION Drive", 0.0f));
    t.push_back(percent("snd.drv.mix", "CONTAMINATION Mix", 100.0f));
    // The explicit lower limit of -100 makes this a two-sided knob with its default in the middle.
    t.push_back(percent("snd.drv.tone", "CONTAMINATION Tone", 0.0f, -100.0f, 100.0f));
    t.push_back(
        linear("snd.drv.lowKeep", "CONTAMINATION Low Keep", 0.0f, 300.0f, 1.0f, 0.0f, "Hz"));
    t.push_back(percent("snd.tw.cutoffRange", "Cutoff Range", 50.0f));
    t.push_back(percent("snd.tw.bassBoost", "Bass Boost", 0.0f));
    t.push_back(percent("snd.tw.clip", "Clip", 0.0f));
    t.push_back(centred("snd.tw.vcaRelease", "VCA Release", 1.0f, 500.0f, 30.0f, 8.0f, "ms"));
}

void addModulators(std::vector<ParameterSpec>& t)
{
    // Each slot adds six rows plus two for each route. Raising numModulators or numModRoutes would
    // therefore shift the index of every row that follows.
    for (int slot = 0; slot < numModulators; ++slot)
    {
        // The names shown count from 1, while the id functions take the slot from 0.
        const auto prefix = "MOD " + juce::String(slot + 1) + " ";
        t.push_back(
            choice(modParamId(slot, "mode"), prefix + "Mode", {"Cycle", "One-shot", "Free"}));
        t.push_back(
            centred(modParamId(slot, "rate"), prefix + "Rate", 0.02f, 40.0f, 2.0f, 2.0f, "Hz"));
        t.push_back(toggle(modParamId(slot, "sync"), prefix + "Sync"));
        // The last argument is the default index, so a modulator starts as Bipolar.
        t.push_back(
            choice(modParamId(slot, "polarity"), prefix + "Polarity", {"Unipolar", "Bipolar"}, 1));
        t.push_back(choice(modParamId(slot, "retrig"), prefix + "Restart",
                           {"Note", "Step", "DOSE", "Pattern Start"}));
        t.push_back(
            linear(modParamId(slot, "phase"), prefix + "Phase", 0.0f, 360.0f, 1.0f, 0.0f, "deg"));
        for (int route = 0; route < numModRoutes; ++route)
        {
            const auto m = juce::String(route + 1);
            // An integer with a text function, not a choice, so the range stays 0..127 whatever
            // names the function returns. Changing the upper limit would change the normalised
            // value of every target.
            t.push_back(integer(modRouteParamId(slot, route, false), prefix + "Target " + m, 0, 127,
                                0, {}, &keldor::text::targetNumberText));
            t.push_back(percent(modRouteParamId(slot, route, true), prefix + "Amount " + m, 0.0f,
                                -100.0f, 100.0f));
        }
    }
}

void addFallout(std::vector<ParameterSpec>& t)
{
    // Rows are grouped by slot, as for the modulators, so the number of slots or of values per
    // slot can't change without moving later rows.
    for (int slot = 0; slot < numFxSlots; ++slot)
    {
        const auto prefix = "FALLOUT " + juce::String(slot + 1) + " ";
        // The fixed upper limit keeps normalised values stable: type 8 is 8/31 for the host,
        // however many types have a name.
        t.push_back(integer(fxParamId(slot, "type"), prefix + "Type", 0, 31, 0, {},
                            &keldor::text::fxTypeNumberText));
        t.push_back(toggle(fxParamId(slot, "on"), prefix + "On"));
        t.push_back(percent(fxParamId(slot, "mix"), prefix + "Mix", 30.0f));
        // All the values share one range and have plain numbered names. A parameter's range is
        // fixed when the layout is built, while the slot's type can change at any moment.
        for (int value = 0; value < numFxValues; ++value)
            t.push_back(linear(fxValueParamId(slot, value), prefix + "P" + juce::String(value + 1),
                               0.0f, 100.0f, 0.1f, 50.0f, "%"));
    }
}

void addOutputAndMacros(std::vector<ParameterSpec>& t)
{
    t.push_back(linear("snd.out.trim", "Trim", -24.0f, 12.0f, 0.01f, 0.0f, "dB"));
    t.push_back(percent("snd.out.density", "Density", 0.0f));
    // The lowest setting is not silence: -48 dB is still a gain of about 0.004, and OutputStage
    // takes -100 dB or lower as silent.
    t.push_back(linear("snd.out.volume", "Volume", -48.0f, 6.0f, 0.01f, -6.0f, "dB"));
    // These ids must stay numbered from 1 without a gap, because ParameterPointers::lookUp builds
    // them from a counter.
    t.push_back(percent("snd.macro1", "FLARE", 0.0f));
    t.push_back(percent("snd.macro2", "BURN", 0.0f));
    t.push_back(percent("snd.macro3", "LINGER", 0.0f));
    t.push_back(percent("snd.macro4", "SWIRL", 0.0f));
}

void addSequencer(std::vector<ParameterSpec>& t)
{
    t.push_back(choice("seq.mode", "Play Mode", {"Seq", "Arp", "Ext"}));
    t.push_back(toggle("seq.on", "Sequencer On"));
    t.push_back(toggle("seq.hold", "Hold"));
    t.push_back(choice("seq.sync", "Sync", {"Auto", "Manual"}));
    // The raw value counts from 1 here, unlike a choice, whose raw value is an index from 0.
    t.push_back(integer("seq.pattern", "Pattern", 1, 16, 1));
    t.push_back(choice("seq.switch.boundary", "Switch At", {"Bar", "Pattern End", "Immediately"}));
    // Three runs of four: straight, triplet, dotted, each from 1/32 to 1/4. The index is thus run
    // * 4 + division, so 1/8T is 1 * 4 + 2 = 6. The default index 1 is 1/16.
    t.push_back(choice("seq.rate", "Rate",
                       {"1/32", "1/16", "1/8", "1/4", "1/32T", "1/16T", "1/8T", "1/4T", "1/32D",
                        "1/16D", "1/8D", "1/4D"},
                       1));
    t.push_back(percent("seq.gate", "Gate", 50.0f, 5.0f, 100.0f));
    // The default is also the lower limit, so the knob can only move upwards from its start.
    t.push_back(percent("seq.swing", "Swing", 50.0f, 50.0f, 75.0f));
    t.push_back(
        choice("seq.direction", "Direction", {"Forward", "Backward", "Ping-Pong", "Random"}));
    t.push_back(integer("seq.transpose", "Transpose", -12, 12, 0, "st"));
    t.push_back(choice("seq.scale", "Scale",
                       {"Chromatic", "Major", "Minor", "Dorian", "Phrygian", "Lydian", "Mixolydian",
                        "Locrian", "Harmonic Minor", "Melodic Minor", "Minor Pentatonic",
                        "Major Pentatonic", "Blues", "Custom"}));
    t.push_back(choice("seq.root", "Root",
                       {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}));
    t.push_back(toggle("seq.lock", "Sequence Lock"));
    t.push_back(choice("arp.order", "Arp Order", {"Up", "Down", "Up/Down", "Played", "Random"}));
    t.push_back(choice("arp.octaves", "Arp Octaves", {"1 oct", "2 oct", "3 oct", "4 oct"}));
    t.push_back(choice("arp.holdMode", "Arp Hold Mode", {"Add", "Replace"}));
    t.push_back(toggle("seq.vibrato", "Vibrato"));
}

void addMutate(std::vector<ParameterSpec>& t)
{
    t.push_back(choice("seq.mut.mode", "MUTATE Mode", {"MUTATE", "GENERATE", "EVOLVE"}));
    t.push_back(percent("seq.mut.amount", "MUTATE Amount", 30.0f));
    t.push_back(percent("seq.mut.density", "MUTATE Density", 50.0f));
    t.push_back(integer("seq.mut.range", "MUTATE Range", 0, 24, 12, "st"));
    t.push_back(percent("seq.mut.doseChance", "MUTATE DOSE Chance", 25.0f));
    t.push_back(percent("seq.mut.slideChance", "MUTATE Slide Chance", 15.0f));
    t.push_back(toggle("seq.mut.keepScale", "MUTATE In Scale", true));
    t.push_back(toggle("seq.mut.keepFirst", "MUTATE Keep Step 1", true));
    t.push_back(toggle("seq.mut.pageOnly", "MUTATE Page Only"));
    t.push_back(toggle("seq.mut.evolveOn", "EVOLVE"));
    // Each entry doubles the one before, so the number of bars is 2 to the power of the index. The
    // default index 2 gives 4 bars.
    t.push_back(choice("seq.mut.evolveBars", "EVOLVE Every",
                       {"1 bar", "2 bars", "4 bars", "8 bars", "16 bars"}, 2));
    // Starts at 1 and not 0, so the amount can't be turned down to nothing; seq.mut.evolveOn is
    // the separate switch.
    t.push_back(percent("seq.mut.evolveAmount", "EVOLVE Amount", 10.0f, 1.0f, 100.0f));
    t.push_back(toggle("seq.mut.trigger", "MUTATE Trigger"));
    t.push_back(toggle("seq.mut.tgt.notes", "MUTATE Notes", true));
    t.push_back(toggle("seq.mut.tgt.rhythm", "MUTATE Rhythm", true));
    t.push_back(toggle("seq.mut.tgt.octave", "MUTATE Octave", true));
    t.push_back(toggle("seq.mut.tgt.slide", "MUTATE Slide", true));
    t.push_back(toggle("seq.mut.tgt.dose", "MUTATE DOSE", true));
    t.push_back(toggle("seq.mut.tgt.vibrato", "MUTATE Vibrato", true));
}

void addGlobal(std::vector<ParameterSpec>& t)
{
    t.push_back(percent("chr.age", "EXPOSURE", 0.0f));
    t.push_back(toggle("main.bypass", "Bypass"));
    // The oversampling factor changes the reported latency, so a host must not automate it.
    t.push_back(choice("main.quality", "Quality", {"x2", "x4"}, 0, 1, false));
    // With "All" in front, the index equals the MIDI channel number: 0 is all channels and 5 is
    // channel 5. Another entry before the numbers would break that match.
    juce::StringArray channels{"All"};
    for (int channel = 1; channel <= 16; ++channel)
        channels.add(juce::String(channel));
    t.push_back(choice("main.midiChannel", "MIDI Channel", channels));
    t.push_back(integer("main.pbRange", "Pitch Bend Range", 0, 24, 2, "st"));
    t.push_back(integer("main.accentThreshold", "DOSE Velocity Threshold", 1, 127, 100));
    t.push_back(choice("main.soundChange", "Sound Change", {"At Bar", "Immediately"}));
    t.push_back(linear("main.masterTune", "Master Tune", 430.0f, 450.0f, 0.1f, 440.0f, "Hz"));
    t.push_back(toggle("main.midiOut", "MIDI Out"));
}

void addLaterAdditions(std::vector<ParameterSpec>& t)
{
    // These rows carry a higher version, which JUCE uses as a hint to order the parameters of an
    // Audio Unit. A row appended here needs a version no lower than the rows above it, or it could
    // be sorted in among older ones there.
    t.push_back(choice("snd.osc.square", "Square", {"Ideal", "HAZARD"}, 0, 2));
    t.push_back(percent("snd.acc.snap", "DOSE Snap", 0.0f, 0.0f, 100.0f, 2));
    t.push_back(percent("snd.acc.level", "DOSE Level", 100.0f, 100.0f, 400.0f, 2));
    t.push_back(percent("snd.acc.build", "DOSE Build", 0.0f, 0.0f, 100.0f, 2));

    t.push_back(choice(
        "seq.groove", "Groove",
        {"Swing", "Shuffle 54", "Shuffle 62", "Shuffle 71", "Push", "Laid Back", "Broken", "Drag"},
        0, 2));
    t.push_back(toggle("seq.song", "Song", false, 2));
    t.push_back(toggle("main.perf.dose", "All DOSE", false, 2));
    t.push_back(toggle("main.perf.slide", "All Slide", false, 2));
    t.push_back(toggle("main.perf.rest", "Rest", false, 2));
    t.push_back(toggle("main.perf.octUp", "Octave Up", false, 2));
    t.push_back(toggle("main.perf.octDown", "Octave Down", false, 2));

    t.push_back(toggle("main.perf.loop", "Loop", false, 3));
    t.push_back(toggle("main.perf.stutter", "Stutter", false, 3));
    t.push_back(toggle("main.perf.half", "Half Time", false, 3));
    t.push_back(toggle("seq.swingGate", "Swing Stretches Gate", false, 3));
    // These belong to the modulators by meaning but stand here by position. Placed inside
    // addModulators, they would move the index of the rows after the first slot.
    for (int slot = 0; slot < numModulators; ++slot)
        t.push_back(percent(modMorphParamId(slot), "MOD " + juce::String(slot + 1) + " Bend", 0.0f,
                            -100.0f, 100.0f, 3));
    t.push_back(toggle("seq.mut.acidRules", "Acid Rules", false, 3));
    t.push_back(choice("snd.flt.peak", "Peak", {"Classic", "Clean", "Open"}, 0, 3));
}

// The calls run in index order, with addLaterAdditions last because new rows go at its end.
// Swapping two calls renumbers the parameters even though no id changes.
std::vector<ParameterSpec> buildTable()
{
    std::vector<ParameterSpec> t;
    t.reserve(numParameters);
    addSoundCore(t);
    addModulators(t);
    addFallout(t);
    addOutputAndMacros(t);
    addSequencer(t);
    addMutate(t);
    addGlobal(t);
    addLaterAdditions(t);
    // Catches a row added without raising numParameters, or the reverse. It is checked in debug
    // builds only.
    jassert(t.size() == static_cast<size_t>(numParameters));
    return t;
}

// --- the framework objects ----------------------------------------------------------------

struct Builder
{
    // A reference, so the layout must outlive the Builder. Each method hands its new parameter
    // over to the layout, which then owns it.
    juce::AudioProcessorValueTreeState::ParameterLayout& layout;

    void integer(const juce::ParameterID& id, const juce::String& name, int min, int max, int def,
                 const juce::String& unit, juce::String (*textFn)(int))
    {
        // The unit and the function pointer are captured by value because JUCE keeps these
        // functions with the parameter, long after this call has returned. The second int, the
        // longest text the host wants, is ignored.
        auto attributes =
            juce::AudioParameterIntAttributes()
                .withStringFromValueFunction([unit, textFn](int v, int) {
                    return textFn != nullptr ? textFn(v) : keldor::text::integerText(v, unit);
                })
                .withValueFromStringFunction(
                    [](const juce::String& t) { return keldor::text::parseInteger(t); });
        layout.add(std::make_unique<juce::AudioParameterInt>(id, name, min, max, def, attributes));
    }

    // Takes no text functions, as JUCE shows the names in the list itself. This is the one kind
    // whose automatable flag is passed on.
    void choice(const juce::ParameterID& id, const juce::String& name,
                const juce::StringArray& choices, int def, bool automatable)
    {
        layout.add(std::make_unique<juce::AudioParameterChoice>(
            id, name, choices, def,
            juce::AudioParameterChoiceAttributes().withAutomatable(automatable)));
    }

    void toggle(const juce::ParameterID& id, const juce::String& name, bool def)
    {
        layout.add(std::make_unique<juce::AudioParameterBool>(id, name, def));
    }

    void decimal(const juce::ParameterID& id, const juce::String& name,
                 juce::NormalisableRange<float> range, float def, const juce::String& unit)
    {
        // The unit string selects the text conversion as well as the label, so a new unit in the
        // table must be one that unitForString handles.
        layout.add(std::make_unique<juce::AudioParameterFloat>(
            id, name, range, def, keldor::text::attributes(keldor::text::unitForString(unit))));
    }

    void percent(const juce::ParameterID& id, const juce::String& name, float def, float min,
                 float max)
    {
        decimal(id, name, {min, max, 0.1f, 1.0f, false}, def, "%");
    }
};

} // namespace

// The centre has to lie strictly between the limits. At max the divisor becomes log(1) = 0, and at
// min log(0) drives the skew to 0.
juce::NormalisableRange<float> centredRange(float min, float max, float centre)
{
    // JUCE places a value at ((value - min) / (max - min)) to the power of skew, so this finds the
    // power that turns the centre's share into 0.5. For the cutoff, 800 in 40..12000 is a share of
    // 760 / 11960 = 0.0635, and log(0.5) / log(0.0635) is about 0.25. A centre halfway between the
    // limits gives 1, a linear range.
    const float skew = std::log(0.5f) / std::log((centre - min) / (max - min));
    return {min, max, 0.0f, skew, false};
}

const std::vector<ParameterSpec>& parameterTable()
{
    // Built on the first call, and C++ makes that safe when several threads arrive together. That
    // call allocates, so it belongs in set-up and not in the audio callback.
    static const std::vector<ParameterSpec> table = buildTable();
    return table;
}

// Makes new parameter objects on every call, since each processor needs its own, but all of them
// come from the one shared table.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    Builder builder{layout};

    for (const auto& p : parameterTable())
    {
        const juce::ParameterID id{p.id, p.version};
        switch (p.kind)
        {
        case ParameterKind::integer:
            builder.integer(id, p.name, static_cast<int>(p.min), static_cast<int>(p.max),
                            static_cast<int>(p.defaultValue), p.unit, p.integerTextFn);
            break;
        case ParameterKind::choice:
            builder.choice(id, p.name, p.choices, static_cast<int>(p.defaultValue), p.automatable);
            break;
        case ParameterKind::toggle:
            builder.toggle(id, p.name, p.defaultValue >= 0.5f);
            break;
        case ParameterKind::decimal:
            // Centred rows have to be picked out first, because their step is 0 and the branches
            // below would give them a linear range. The exact comparison with 0.1f works because
            // the rows store that same literal without calculating it.
            if (p.centred)
                builder.decimal(id, p.name, centredRange(p.min, p.max, p.centre), p.defaultValue,
                                p.unit);
            else if (p.unit == "%" && p.step == 0.1f)
                builder.percent(id, p.name, p.defaultValue, p.min, p.max);
            else
                builder.decimal(id, p.name, {p.min, p.max, p.step, 1.0f, false}, p.defaultValue,
                                p.unit);
            break;
        }
    }
    return layout;
}

namespace
{

// Ids in page order, group after group, each spelled exactly as in the table. The groups exist
// only through groupSizes, so moving an id to another group means changing two sizes there.
// Parameters such as main.bypass and the MUTATE rows are in no group.
constexpr const char* groupIds[] = {
    // macros
    "snd.macro1",
    "snd.macro2",
    "snd.macro3",
    "snd.macro4",
    // sequencer extras
    "seq.switch.boundary",
    "seq.groove",
    "seq.transpose",
    "seq.lock",
    "seq.vibrato",
    // arpeggiator
    "arp.order",
    "arp.octaves",
    "arp.holdMode",
    // core sound
    "snd.flt.cutoff",
    "snd.flt.reso",
    "snd.env.mod",
    "snd.env.decay",
    "snd.acc.amount",
    "snd.osc.tune",
    // drive
    "snd.drv.character",
    "snd.drv.drive",
    "snd.drv.mix",
    "snd.drv.tone",
    "snd.drv.lowKeep",
    // oscillator
    "snd.osc.shape",
    "snd.osc.pw",
    "snd.osc.fine",
    "snd.noise.level",
    "snd.flt.keytrack",
    "snd.acc.attack",
    // sub oscillator
    "snd.sub.level",
    "snd.sub.octave",
    "snd.sub.shape",
    // tweaks
    "snd.tw.cutoffRange",
    "snd.tw.bassBoost",
    "snd.tw.clip",
    "snd.tw.vcaRelease",
    "snd.osc.phaseMode",
    "snd.acc.snap",
    "snd.acc.level",
    "snd.acc.build",
    "snd.flt.peak",
    // global
    "main.quality",
    "main.midiChannel",
    "main.pbRange",
    "main.accentThreshold",
    "main.soundChange",
    "main.masterTune",
    "main.midiOut",
    // sequencer
    "seq.on",
    "seq.mode",
    "seq.sync",
    "seq.rate",
    "seq.hold",
    "seq.direction",
    "seq.scale",
    "seq.root",
    "seq.pattern",
    "seq.gate",
    "seq.swing",
    "snd.slide.time",
    // vibrato
    "snd.vib.depth",
    "snd.vib.rate",
    // output
    "snd.out.trim",
    "snd.out.density",
    "snd.out.volume",
};

// One count for each commented block above, in the same order; together they make 65.
constexpr int groupSizes[numModuleParameterGroups] = {4, 5, 3, 6, 5, 6, 3, 9, 7, 12, 2, 3};

} // namespace

const std::array<ParameterGroupSpan, numModuleParameterGroups>& moduleParameterGroups()
{
    // Runs once, on the first call. The spans point into groupIds, which has static storage, so
    // callers may keep them.
    static const auto spans = [] {
        std::array<ParameterGroupSpan, numModuleParameterGroups> s{};
        const char* const* cursor = std::begin(groupIds);
        for (int g = 0; g < numModuleParameterGroups; ++g)
        {
            // The end is one past the last id and equals the next group's begin. With sizes 4, 5
            // and 3, the third group covers positions 9 to 11.
            s[static_cast<size_t>(g)] = {cursor, cursor + groupSizes[g]};
            cursor += groupSizes[g];
        }
        // Tests only the total. An id that changes groups while the sizes stay the same passes
        // here and shifts the pages in between.
        jassert(cursor == std::end(groupIds));
        return s;
    }();
    return spans;
}

} // namespace voskar
