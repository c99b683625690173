/*
 * Builds factory presets through chained setter calls and patches presets that are already built.
 * Parameters and descriptive text go straight into the recipe's preset, while patterns, modulator
 * shapes, macro targets and the isotope seed are held beside it. commitFactoryPreset turns that
 * second group into the preset's extra XML and appends a copy of the preset to the list. The free
 * functions setLivingLine, setStepLocks and setCustomShape edit that XML, so they have an effect
 * only after a commit. Order matters where two calls write the same value, because the later one
 * wins.
 */
#include "presets/FactoryPresetRecipe.h"

#include "core/ExtraStateXml.h"
#include "engine/ParameterIds.h"
#include "engine/PatternSerialisation.h"
#include "engine/SafeClamp.h"
#include "engine/SeedCodes.h"
#include "presets/FactoryStepText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace voskar
{

namespace
{

juce::String utf8(const char* text)
{
    return text != nullptr ? juce::String::fromUTF8(text) : juce::String();
}

float flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

float whole(int value)
{
    return static_cast<float>(value);
}

// Decodes pattern 1 of the preset's PATTERNS, lets edit change it and puts the bank back in
// the same place, in a copy of the extra element.
template<typename Edit>
void patchFirstPattern(Preset& preset, Edit&& edit)
{
    // Each early return leaves the preset as it was: no extra element, no PATTERNS child, or a
    // bank that fails to decode. The caller gets no sign that the edit was skipped.
    if (preset.extra == nullptr)
        return;
    const auto* stored = preset.extra->getChildByName("PATTERNS");
    if (stored == nullptr)
        return;
    // The whole bank is decoded even though one pattern changes, because the PATTERNS element is
    // written back as a unit and the other patterns must survive.
    auto bank = std::make_unique<PatternBankData>();
    if (!readPatternsXml(*bank, *stored))
        return;
    edit(bank->patterns[0]);

    // The element is held by a shared pointer, so other copies of the preset may point to it.
    // Editing a deep copy and swapping the pointer at the end keeps those copies unchanged.
    auto extra = std::make_shared<juce::XmlElement>(*preset.extra);
    // replaceChildElement deletes the old child and takes ownership of the new one, hence the
    // release().
    extra->replaceChildElement(extra->getChildByName("PATTERNS"),
                               writePatternsXml(*bank).release());
    preset.extra = std::move(extra);
}

// Gives the position of the token in stepNoteNames, 0 to 11. The match is exact, and an unknown
// token falls back to 0 rather than reporting an error.
int noteIndex(const juce::String& token)
{
    for (int i = 0; i < 12; ++i)
        if (token == stepNoteNames[i])
            return i;
    return 0;
}

} // namespace

// Starts from a complete set of defaults for patterns, shapes and macros, so a recipe only states
// what differs. The text arguments may be null, which utf8 turns into an empty string.
FactoryPresetRecipe::FactoryPresetRecipe(const char* code, const char* name, const char* category,
                                         const char* subcategory, const char* description)
    : bank(std::make_unique<PatternBankData>(defaultPatternBank()))
{
    preset.name = utf8(name);
    preset.category = utf8(category);
    preset.isFactory = true;
    preset.meta.code = utf8(code);
    preset.meta.subcategory = utf8(subcategory);
    preset.meta.description = utf8(description);
    preset.meta.synthesis = "Mono acid";
    preset.meta.voicing = "Mono";
    preset.meta.author = "KELDORANVISTRUM factory";
    resetModShapes(shapes);
    setDefaultMacroMap(macros);
}

// --- metadata -------------------------------------------------------------------------------

FactoryPresetRecipe& FactoryPresetRecipe::setDescriptionRu(const char* text)
{
    preset.meta.descriptionRu = utf8(text);
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::setDescriptionEs(const char* text)
{
    preset.meta.descriptionEs = utf8(text);
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::addGenres(std::initializer_list<const char*> genres)
{
    for (const char* genre : genres)
        preset.meta.genres.add(utf8(genre));
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::addCharacter(std::initializer_list<const char*> tags)
{
    for (const char* tag : tags)
        preset.meta.character.add(utf8(tag));
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::setRange(const char* text)
{
    preset.meta.range = utf8(text);
    return *this;
}

// Stores display text only, for example 128 becomes "128 BPM"; no parameter is set from it.
FactoryPresetRecipe& FactoryPresetRecipe::setTempo(int bpm)
{
    preset.meta.tempo = juce::String(bpm) + " BPM";
    return *this;
}

// An index out of range is clamped to the nearest macro, so its text replaces that macro's hint.
// clearMacro and macroTarget ignore such an index instead.
FactoryPresetRecipe& FactoryPresetRecipe::setMacroHint(int index, const char* text)
{
    preset.meta.macro[static_cast<size_t>(std::clamp(index, 0, macroCount - 1))] = utf8(text);
    return *this;
}

// --- parameters -----------------------------------------------------------------------------

FactoryPresetRecipe& FactoryPresetRecipe::setValue(const juce::String& id, float value)
{
    // Keeps one entry per id: a repeated id overwrites the value in place and a new id is
    // appended. This is what lets a later setter override an earlier one.
    for (auto& entry : preset.values)
        if (entry.first == id)
        {
            entry.second = value;
            return *this;
        }
    preset.values.emplace_back(id, value);
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::oscillator(int shape, float pulseWidth, int tune,
                                                     float fine)
{
    return setValue("snd.osc.shape", whole(shape))
        .setValue("snd.osc.pw", pulseWidth)
        .setValue("snd.osc.tune", whole(tune))
        .setValue("snd.osc.fine", fine);
}

FactoryPresetRecipe& FactoryPresetRecipe::sub(float level, bool octave, bool shape)
{
    return setValue("snd.sub.level", level)
        .setValue("snd.sub.octave", flag(octave))
        .setValue("snd.sub.shape", flag(shape));
}

FactoryPresetRecipe& FactoryPresetRecipe::filter(float cutoff, float resonance, float envMod,
                                                 float decay, float keytrack)
{
    return setValue("snd.flt.cutoff", cutoff)
        .setValue("snd.flt.reso", resonance)
        .setValue("snd.env.mod", envMod)
        .setValue("snd.env.decay", decay)
        .setValue("snd.flt.keytrack", keytrack);
}

FactoryPresetRecipe& FactoryPresetRecipe::accent(float amount, float attack)
{
    return setValue("snd.acc.amount", amount).setValue("snd.acc.attack", attack);
}

FactoryPresetRecipe& FactoryPresetRecipe::slide(float time)
{
    return setValue("snd.slide.time", time);
}

FactoryPresetRecipe& FactoryPresetRecipe::drive(int character, float amount, float mix, float tone,
                                                float lowKeep)
{
    return setValue("snd.drv.character", whole(character))
        .setValue("snd.drv.drive", amount)
        .setValue("snd.drv.mix", mix)
        .setValue("snd.drv.tone", tone)
        .setValue("snd.drv.lowKeep", lowKeep);
}

// Configuring a slot also switches it on. A slot out of range changes nothing.
FactoryPresetRecipe& FactoryPresetRecipe::fxSlot(int slot, int type, float mix,
                                                 const std::vector<float>& values)
{
    if (slot < 0 || slot >= numFxSlots)
        return *this;
    setValue(fxParamId(slot, "type"), whole(type));
    setValue(fxParamId(slot, "on"), 1.0f);
    setValue(fxParamId(slot, "mix"), mix);
    // Surplus values are dropped. With fewer values than the slot has, the remaining ids are not
    // written, so anything set for them earlier stays.
    const int count = std::min(numFxValues, static_cast<int>(values.size()));
    for (int i = 0; i < count; ++i)
        setValue(fxValueParamId(slot, i), values[static_cast<size_t>(i)]);
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::density(float amount)
{
    return setValue("snd.out.density", amount);
}

FactoryPresetRecipe& FactoryPresetRecipe::modulator(int slot, int shape, float rate,
                                                    const std::vector<RecipeRoute>& routes,
                                                    int mode, int retrig, bool polarity, bool sync,
                                                    float phase)
{
    if (slot < 0 || slot >= numModulators)
        return *this;
    setValue(modParamId(slot, "mode"), whole(mode));
    setValue(modParamId(slot, "rate"), rate);
    setValue(modParamId(slot, "sync"), flag(sync));
    setValue(modParamId(slot, "polarity"), flag(polarity));
    setValue(modParamId(slot, "retrig"), whole(retrig));
    setValue(modParamId(slot, "phase"), phase);
    // The shape is not a parameter: it sits in shapes and reaches the preset through the extra XML
    // at commit. For slot 0 this also replaces the kind set by drawnShape, though not its points.
    shapes[slot].shape = shape;
    // Surplus routes are dropped, and routes that are not given keep whatever was set before.
    const int count = std::min(numModRoutes, static_cast<int>(routes.size()));
    for (int i = 0; i < count; ++i)
    {
        const auto& route = routes[static_cast<size_t>(i)];
        setValue(modRouteParamId(slot, i, false), whole(route.target));
        setValue(modRouteParamId(slot, i, true), route.amount);
    }
    return *this;
}

// Shares seq.on, seq.mode, seq.rate, seq.swing and seq.gate with arpeggiator, so of the two calls
// the later one decides the mode and those values.
FactoryPresetRecipe& FactoryPresetRecipe::sequencer(int rate, float swing, float gate, int scale,
                                                    int root, int direction)
{
    return setValue("seq.on", 1.0f)
        .setValue("seq.mode", 0.0f)
        .setValue("seq.rate", whole(rate))
        .setValue("seq.swing", swing)
        .setValue("seq.gate", gate)
        .setValue("seq.scale", whole(scale))
        .setValue("seq.root", whole(root))
        .setValue("seq.direction", whole(direction));
}

FactoryPresetRecipe& FactoryPresetRecipe::arpeggiator(int order, int octaves, int rate, float gate,
                                                      float swing)
{
    return setValue("seq.on", 1.0f)
        .setValue("seq.mode", 1.0f)
        .setValue("arp.order", whole(order))
        .setValue("arp.octaves", whole(std::clamp(octaves - 1, 0, 3)))
        .setValue("seq.rate", whole(rate))
        .setValue("seq.gate", gate)
        .setValue("seq.swing", swing);
}

FactoryPresetRecipe& FactoryPresetRecipe::evolve(int bars, float amount)
{
    return setValue("seq.mut.evolveOn", 1.0f)
        .setValue("seq.mut.evolveBars", whole(bars))
        .setValue("seq.mut.evolveAmount", amount);
}

FactoryPresetRecipe& FactoryPresetRecipe::isotope(const char* code, float age)
{
    uint64_t value = 0;
    // Zero stands for no seed, which is how commitFactoryPreset reads it. A code that fails to
    // parse therefore leaves the preset without one, but the age is still set.
    isotopeSeed = parseCode(utf8(code), value) ? value : 0;
    return setValue("chr.age", age);
}

FactoryPresetRecipe& FactoryPresetRecipe::vibrato(float depth, float rate)
{
    return setValue("snd.vib.depth", depth).setValue("snd.vib.rate", rate);
}

FactoryPresetRecipe& FactoryPresetRecipe::tweaks(float cutoffRange, float bassBoost, float clip,
                                                 float vcaRelease)
{
    return setValue("snd.tw.cutoffRange", cutoffRange)
        .setValue("snd.tw.bassBoost", bassBoost)
        .setValue("snd.tw.clip", clip)
        .setValue("snd.tw.vcaRelease", vcaRelease);
}

FactoryPresetRecipe& FactoryPresetRecipe::noise(float level)
{
    return setValue("snd.noise.level", level);
}

FactoryPresetRecipe& FactoryPresetRecipe::phaseMode()
{
    return setValue("snd.osc.phaseMode", 1.0f);
}

// --- shapes, macros, pattern ----------------------------------------------------------------

FactoryPresetRecipe& FactoryPresetRecipe::drawnShape(const std::vector<float>& values)
{
    if (values.empty())
        return *this;
    const int n = static_cast<int>(values.size());
    auto& shape = shapes[0];
    for (int i = 0; i < modShapePoints; ++i)
    {
        // pos is a position in the input. With three values, the middle of the shape falls at 1.0
        // and the last point at 2.0.
        const double pos = static_cast<double>(i) * (n - 1) / (modShapePoints - 1);
        const int k = static_cast<int>(pos);
        const float a = values[static_cast<size_t>(k)];
        // At the last point k is already n - 1, so the neighbour index is held there to avoid
        // reading past the end.
        const float b = values[static_cast<size_t>(std::min(k + 1, n - 1))];
        const float d = b - a;
        const auto p = static_cast<float>(a + d * (pos - k));
        shape.points[i] = safeClamp(p, 0.0f, 1.0f);
    }
    // Call this after modulator for slot 0, since that call writes the same field.
    shape.shape = 6;
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::clearMacro(int macro)
{
    if (macro < 0 || macro >= macroCount)
        return *this;
    for (auto& slot : macros.slots[macro])
        slot = MacroTarget{};
    return *this;
}

// Replaces one slot only. The macro's other slots keep the default map from the constructor unless
// clearMacro is called first; calling clearMacro afterwards would wipe this target too.
FactoryPresetRecipe& FactoryPresetRecipe::macroTarget(int macro, int slot, int target, float min,
                                                      float max, float curve)
{
    if (macro < 0 || macro >= macroCount || slot < 0 || slot >= macroSlotCount)
        return *this;
    macros.slots[macro][slot] = MacroTarget{target, min, max, curve};
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::pattern(const char* text)
{
    writeStepText(bank->patterns[0], utf8(text));
    return *this;
}

FactoryPresetRecipe& FactoryPresetRecipe::rowLengths(int pitch, int octave, int gate, int slide,
                                                     int dose, int vibrato)
{
    auto& first = bank->patterns[0];
    // The order here fixes which row each length belongs to. Lengths are narrowed to a byte
    // without a check, so callers must pass values from 0 to 255.
    const int lengths[patternRows] = {pitch, octave, gate, slide, dose, vibrato};
    for (int row = 0; row < patternRows; ++row)
        first.rowLength[row] = static_cast<uint8_t>(lengths[row]);
    first.polymetric = true;
    return *this;
}

// --- commit and patches ---------------------------------------------------------------------

void commitFactoryPreset(FactoryPresetRecipe& recipe, std::vector<Preset>& list)
{
    const auto isotope =
        recipe.isotopeSeed != 0 ? std::optional<uint64_t>(recipe.isotopeSeed) : std::nullopt;
    // The XML must be written before the push, because the list receives a copy and later changes
    // to the recipe do not reach it.
    recipe.preset.extra = writeExtraXml(*recipe.bank, recipe.shapes, recipe.macros, isotope);
    list.push_back(recipe.preset);
}

void setLivingLine(Preset& preset, const char* notes, const char* octaves, const char* gates,
                   const char* slides, const char* doses)
{
    enum
    {
        noteList,
        octaveList,
        gateList,
        slideList,
        doseList,
        listCount
    };
    juce::StringArray lists[listCount];
    const char* texts[listCount] = {notes, octaves, gates, slides, doses};
    for (int i = 0; i < listCount; ++i)
    {
        // Tokens are split at each single space, so a doubled space yields an empty token that
        // still takes up a step.
        lists[i] = juce::StringArray::fromTokens(utf8(texts[i]), " ", "");
        if (lists[i].isEmpty())
            return; // an empty list would leave every step without a token to take
    }

    patchFirstPattern(preset, [&lists](Pattern& pattern) {
        const auto token = [&lists](int list, int step) -> const juce::String& {
            // Each list wraps on its own length, so lists of different sizes drift against each
            // other: with three tokens, step 4 takes token 1.
            return lists[list].getReference(step % lists[list].size());
        };
        for (int i = 0; i < pattern.length; ++i)
        {
            auto& step = pattern.steps[i];
            step.semitone = static_cast<uint8_t>(noteIndex(token(noteList, i)));
            // Text that is not a number reads as 0, and the result is held between -1 and 2, so
            // "3" gives 2.
            step.octave =
                static_cast<int8_t>(std::clamp(token(octaveList, i).getIntValue(), -1, 2));
            const auto& gate = token(gateList, i);
            // "." is a rest without a gate, "_" is a gate with a tie, and any other token is a
            // plain gate. Slide and dose are added independently, even on a rest.
            uint8_t flags = gate == "." ? 0 : stepGate;
            if (gate == "_")
                flags |= stepTie;
            if (token(slideList, i) == "~")
                flags |= stepSlide;
            if (token(doseList, i) == "^")
                flags |= stepDose;
            // Assigns the flags whole, which also drops stepLocked. Call setStepLocks after
            // setLivingLine, not before.
            step.flags = flags;
        }
    });
}

void setStepLocks(Preset& preset, const std::vector<int>& steps)
{
    // All indices are checked first, so one bad index means no step is locked. The limit is the
    // pattern's capacity, not its current length.
    for (const int step : steps)
        if (step < 0 || step >= stepsPerPattern)
            return;
    patchFirstPattern(preset, [&steps](Pattern& pattern) {
        // Flags are added with OR, so the other flags stay and a repeated index does no harm.
        for (const int step : steps)
            pattern.steps[step].flags |= stepLocked;
    });
}

// Unlike drawnShape, this needs exactly 16 values, holds each one as a flat step instead of
// interpolating, and works on a committed preset. The values are not clamped here.
void setCustomShape(Preset& preset, const std::vector<float>& values)
{
    constexpr int stepCount = 16;
    if (values.size() != stepCount || preset.extra == nullptr ||
        preset.extra->getChildByName("MODSHAPES") == nullptr)
        return;

    float points[modShapePoints];
    for (int k = 0; k < modShapePoints; ++k)
        points[k] = values[static_cast<size_t>(stepCount * k / modShapePoints)];
    const auto text = modShapePointsText(points);

    const auto isFirst = [](const juce::XmlElement& shape) {
        // getIntAttribute returns 0 for a missing attribute, so without hasAttribute a SHAPE with
        // no index would pass as the first.
        return shape.hasAttribute("index") && shape.getIntAttribute("index") == 0;
    };
    // Looks for the target before copying, so a preset without that shape keeps its extra element
    // untouched.
    bool found = false;
    for (const auto* shape :
         preset.extra->getChildByName("MODSHAPES")->getChildWithTagNameIterator("SHAPE"))
        found = found || isFirst(*shape);
    if (!found)
        return;

    auto extra = std::make_shared<juce::XmlElement>(*preset.extra);
    for (auto* shape : extra->getChildByName("MODSHAPES")->getChildWithTagNameIterator("SHAPE"))
    {
        if (!isFirst(*shape))
            continue;
        shape->setAttribute("kind", 6);
        // addTextElement appends, so the old point text has to go first or both lists would
        // remain.
        shape->deleteAllTextElements();
        shape->addTextElement(text);
    }
    preset.extra = std::move(extra);
}

float rateAtStep(int n)
{
    // This exponent bends the scale so that the middle position, x = 0.5, becomes about 0.0495,
    // which the last line turns into a rate of 2.0.
    const float b = std::log(0.5f) / std::log(0.0495247617f);
    // Takes the centre of step n out of 16. Values of n outside 0 to 15 clamp to the ends, giving
    // 0.02 or 40.
    float x = std::clamp((static_cast<float>(n) + 0.5f) * 0.0625f, 0.0f, 1.0f);
    // Zero is skipped because its logarithm is not finite. For n = 7, x goes from 0.46875 to about
    // 0.0374, and the rate returned is about 1.52.
    if (b != 1.0f && x > 0.0f)
        x = std::exp(std::log(x) / b);
    return x * 39.98f + 0.02f;
}

} // namespace voskar
