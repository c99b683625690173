/*
 * Applies presets to the processor's parameters and keeps track of the one shown. A load copies
 * the preset from the list, opens an undo step, writes the values through applyValues, passes the
 * extra element to a hook and marks the preset current. Other parameter changes arrive in
 * parameterChanged and mark the sound modified; the applying flag holds that off while applyValues
 * writes. listLock covers the list and the compare sides, nameLock the name, and neither is held
 * while parameters are set, because listeners run inside those calls. The saved state is one XML
 * element holding the values, the extra element and both compare sides.
 */
#include "presets/PresetManager.h"

#include "core/StateTags.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetValueXml.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{

// A host may leave a non-finite value in a parameter (the framework's wrappers store what they
// are given); what is saved is then the parameter's default, as a restore would read it.
float realValue(const juce::RangedAudioParameter& parameter)
{
    const float v = parameter.getValue();
    return parameter.convertFrom0to1(std::isfinite(v) ? v : parameter.getDefaultValue());
}

// One half of what a load does to the shown preset, as a step of the load's undo transaction.
// Undo runs a transaction's steps last to first and redo first to last, and the parameter
// steps between the halves mark the sound modified as they change it: so the first half puts
// back the preset shown before on undo, and the last half shows the loaded one on perform.
class ShownPresetStep final : public juce::UndoableAction
{
public:
    ShownPresetStep(std::function<void()> performed, std::function<void()> undone)
        : onPerform(std::move(performed))
        , onUndo(std::move(undone))
    {
    }
    bool perform() override
    {
        // UndoManager::perform calls this at once, so the closing step's callback runs during the
        // load itself as well as on redo.
        if (onPerform)
            onPerform();
        return true;
    }
    bool undo() override
    {
        if (onUndo)
            onUndo();
        // True even without a callback: UndoManager clears its whole history when a step's undo
        // reports failure.
        return true;
    }

private:
    std::function<void()> onPerform, onUndo;
};

// 0 for a missing, negative or unreadable side, else 1.
int sideFrom(const juce::XmlElement& element, juce::StringRef name)
{
    // Limited to 0 and 1 so that the result can index the two compare sides whatever the element
    // says; 7 gives 1.
    return element.getIntAttribute(name, 0) >= 1 ? 1 : 0;
}

} // namespace

int steppedPresetIndex(int current, int count, bool forward)
{
    // Also keeps the remainders below from dividing by zero.
    if (count <= 0)
        return -1;
    // With 5 presets, 4 goes to 5 % 5 = 0, and both -1 and 0 go to 1. In a list of one, 1 % 1
    // gives 0.
    if (forward)
        return (current < 1 ? 1 : current + 1) % count;
    // Adding count keeps the left side from going negative: with 5 presets, 0 and -1 both give (5
    // + 0 - 1) % 5 = 4.
    return (count + std::max(current, 0) - 1) % count;
}

PresetManager::PresetManager(juce::AudioProcessorValueTreeState& tree, juce::UndoManager* undo)
    : parameters(tree)
    , undoManager(undo)
{
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
        {
            // Every ranged parameter is listed and takes part in loads and saves; only those the
            // tree knows report their changes to parameterChanged.
            rangedParameters.push_back(ranged);
            if (parameters.getParameter(ranged->getParameterID()) != nullptr)
                parameters.addParameterListener(ranged->getParameterID(), this);
        }

    presets = buildFactoryPresets();
    // Taken before the user presets are added behind the factory ones: this count is the index
    // where the user part begins, which getUserCategories relies on.
    factoryCount = static_cast<int>(presets.size());
    rescanUserPresets();
    currentIndex = 0;
}

PresetManager::~PresetManager()
{
    // The tree is only referenced here and keeps plain pointers to its listeners, so this object
    // has to be taken off before it goes.
    for (auto* ranged : rangedParameters)
        parameters.removeParameterListener(ranged->getParameterID(), this);
}

void PresetManager::parameterChanged(const juce::String& parameterID, float)
{
    if (applying.load())
        return;
    // A change to a main. setting does not count as an edit of the preset.
    if (isPresetParameterId(parameterID))
        dirty = true;
}

// copyState first writes the pending parameter values into the tree's state, which records them
// for undo. That side effect is what is wanted; the returned copy is dropped.
void PresetManager::flushToUndoManager()
{
    // The undo manager belongs to the message thread; a host restoring on its own thread
    // leaves the recording to the tree's own timer there.
    if (undoManager != nullptr && juce::MessageManager::existsAndIsCurrentThread())
        parameters.copyState();
}

void PresetManager::applyValues(const ParameterValues& values, bool includeMain)
{
    applying = true;
    for (auto* parameter : rangedParameters)
    {
        const auto& id = parameter->getParameterID();
        // Bypass is never touched here, not even with includeMain; restoreState sets it by itself.
        if (id == "main.bypass")
            continue;
        if (!includeMain && isMainParameterId(id))
            continue;
        // The hook is asked only during a preset load, so a compare switch or a state restore also
        // writes the parameters it would keep.
        if (loadingPreset && isKept && isKept(id))
            continue;

        // target is normalised (0 to 1), while the listed values are in the parameter's own range
        // and are converted below.
        float target = parameter->getDefaultValue();
        for (const auto& [listedId, value] : values)
            if (listedId == id)
            {
                // Readers drop non-finite values; one that slipped through loads the default.
                if (std::isfinite(value))
                {
                    const auto& range = parameter->getNormalisableRange();
                    // Clamping comes before the conversion: 12 in a range that ends at 10 loads as
                    // 10.
                    target = parameter->convertTo0to1(juce::jlimit(range.start, range.end, value));
                }
                break;
            }

        // A parameter already at its target is left alone, so the host gets no notification for
        // it.
        if (std::abs(parameter->getValue() - target) > 1.0e-6f)
            parameter->setValueNotifyingHost(target);
    }
    applying = false;
    // On the message thread this puts the changes into the transaction the caller opened, not into
    // a later one.
    flushToUndoManager();
}

bool PresetManager::loadPreset(int index)
{
    Preset preset;
    {
        // The preset is copied so that the lock can be released before hooks and listeners run,
        // and a rescan meanwhile cannot pull it away.
        const juce::ScopedLock lock(listLock);
        if (index < 0 || index >= static_cast<int>(presets.size()))
            return false;
        preset = presets[static_cast<size_t>(index)];
    }

    // An undo of the load shows the preset shown before, with its modified mark, again.
    const int shownIndex = currentIndex.load();
    const auto shownName = getCurrentName();
    const bool shownDirty = dirty.load();
    // Recorded where the values' steps are recorded in order: on the message thread.
    const bool recordShown = undoManager != nullptr &&
                             juce::MessageManager::existsAndIsCurrentThread() &&
                             (shownIndex != index || shownName != preset.name || shownDirty);
    // Builds a callback that holds the index, name and mark by value but this by pointer, so the
    // recorded steps must not run once the manager is gone.
    const auto restore = [this](int i, const juce::String& name, bool wasDirty) {
        return [this, i, name, wasDirty] {
            // setCurrent clears the modified mark, so the remembered one has to be set after it.
            setCurrent(i, name);
            dirty.exchange(wasDirty);
        };
    };

    if (undoManager != nullptr)
    {
        flushToUndoManager(); // earlier knob turns stay in their own undo steps
        loadStep.runOnMessageThread();
        if (recordShown)
            undoManager->perform(
                new ShownPresetStep(nullptr, restore(shownIndex, shownName, shownDirty)));
    }
    // Called before the preset's values are written, while the parameters still hold the sound
    // before the load.
    if (beforeLoad)
        beforeLoad();

    // Makes applyValues ask isKept, and stays up until the extra element has been applied too.
    loadingPreset = true;
    applyValues(preset.values, false);
    if (preset.extra != nullptr && applyExtraState && !(isKept && isKept("PATTERNS")))
        applyExtraState(preset.extra.get());
    loadingPreset = false;

    if (recordShown)
    {
        flushToUndoManager(); // the values' steps go before the step that shows the preset
        undoManager->perform(new ShownPresetStep(restore(index, preset.name, false), nullptr));
    }
    // Needed besides the step above, which is not recorded without an undo manager, off the
    // message thread or when the unmodified current preset is loaded again. It also clears a mark
    // set by parameter changes in the extra hook.
    setCurrent(index, preset.name);
    return true;
}

void PresetManager::previousPreset()
{
    // The list may change between this count and the load; loadPreset checks the index again.
    const int index = steppedPresetIndex(currentIndex.load(), getPresetCount(), false);
    if (index >= 0)
        loadPreset(index);
}

void PresetManager::nextPreset()
{
    const int index = steppedPresetIndex(currentIndex.load(), getPresetCount(), true);
    if (index >= 0)
        loadPreset(index);
}

bool PresetManager::loadInitPreset()
{
    return loadPreset(0);
}

int PresetManager::pickRandom(const std::vector<int>& candidates, juce::Random& random) const
{
    const auto size = static_cast<unsigned>(getPresetCount());
    const int current = currentIndex.load();
    std::vector<int> remaining;
    // The cast lets one comparison reject negative indices too, as -1 becomes the largest unsigned
    // value. Duplicates stay in, so a candidate listed twice is twice as likely.
    for (const int c : candidates)
        if (static_cast<unsigned>(c) < size && c != current)
            remaining.push_back(c);
    // The fallback is not checked against the list: {99} with 10 presets returns 99, which
    // loadPreset refuses.
    if (remaining.empty())
        return candidates.empty() ? -1 : candidates.front();
    return remaining[static_cast<size_t>(random.nextInt(static_cast<int>(remaining.size())))];
}

int PresetManager::getPresetCount() const
{
    const juce::ScopedLock lock(listLock);
    return static_cast<int>(presets.size());
}

juce::String PresetManager::getPresetName(int index) const
{
    const juce::ScopedLock lock(listLock);
    if (index < 0 || index >= static_cast<int>(presets.size()))
        return "Init";
    return presets[static_cast<size_t>(index)].name;
}

void PresetManager::setCurrent(int index, const juce::String& name)
{
    {
        const juce::ScopedLock lock(nameLock);
        currentName = name;
    }
    currentIndex.exchange(index);
    dirty.exchange(false);
}

juce::String PresetManager::getCurrentName() const
{
    const juce::ScopedLock lock(nameLock);
    return currentName;
}

ParameterValues PresetManager::captureSoundValues() const
{
    // Leaves the main. settings out, so they are not part of a compare side.
    ParameterValues values;
    for (auto* parameter : rangedParameters)
        if (isPresetParameterId(parameter->getParameterID()))
            values.emplace_back(parameter->getParameterID(), realValue(*parameter));
    return values;
}

void PresetManager::toggleCompare()
{
    if (undoManager != nullptr)
    {
        // Pending edits are recorded first, so that they stay in the step before "Compare".
        flushToUndoManager();
        undoManager->beginNewTransaction("Compare");
    }

    ParameterValues heard = captureSoundValues();
    ParameterValues toApply;
    {
        const juce::ScopedLock lock(listLock);
        const int side = compareSide.load();
        const int other = 1 - side;
        compareValues[static_cast<size_t>(side)] = std::move(heard);
        compareSide = other;
        // An empty side has not been filled yet: it takes a copy of what is heard, and toApply
        // stays empty so that the sound does not change. From side 0, the first toggle stores the
        // sound in both sides and makes side 1 current; later toggles load the other side's
        // values.
        if (compareValues[static_cast<size_t>(other)].empty())
            compareValues[static_cast<size_t>(other)] = compareValues[static_cast<size_t>(side)];
        else
            toApply = compareValues[static_cast<size_t>(other)];
    }
    // Outside the lock: the parameters' listeners run inside.
    if (!toApply.empty())
        applyValues(toApply, false);
}

void PresetManager::copyToOtherSide()
{
    ParameterValues heard = captureSoundValues();
    const juce::ScopedLock lock(listLock);
    // The current side and the sound stay as they are; the next toggle loads this copy.
    compareValues[static_cast<size_t>(1 - compareSide.load())] = std::move(heard);
}

std::unique_ptr<juce::XmlElement> PresetManager::createStateXml() const
{
    auto element = std::make_unique<juce::XmlElement>(presetTag);
    element->setAttribute("version", 1);
    element->setAttribute("preset", getCurrentName());
    element->setAttribute("index", currentIndex.load());
    element->setAttribute("dirty", dirty.load() ? 1 : 0);

    // All ranged parameters are saved, main. settings and bypass included, unlike in
    // captureSoundValues.
    for (auto* parameter : rangedParameters)
        addParamElement(*element, parameter->getParameterID(), realValue(*parameter));

    // The element takes ownership of the extra child, hence the release; a hook that returns null
    // adds nothing.
    if (getExtraState)
        if (auto extra = getExtraState())
            element->addChildElement(extra.release());

    // Taken after the hook has run, and held so that the side number and both value lists belong
    // together. The list of the side in use may be older than the PARAM values above; the next
    // toggle overwrites it.
    const juce::ScopedLock lock(listLock);
    element->setAttribute("compareSide", compareSide.load());
    for (int side = 0; side < 2; ++side)
    {
        auto* compare = element->createNewChildElement("COMPARE");
        compare->setAttribute("side", side);
        for (const auto& [id, value] : compareValues[static_cast<size_t>(side)])
            addParamElement(*compare, id, value);
    }
    return element;
}

bool PresetManager::restoreState(const juce::XmlElement& element)
{
    if (!element.hasTagName(presetTag))
        return false;

    ParameterValues values;
    readParamElements(element, values);
    // Starts from a full set: a parameter the state does not list goes to its default, main.
    // settings included.
    applyValues(values, true);

    // applyValues skips bypass, so it is set here. A state that does not list it switches bypass
    // off.
    if (auto* bypass = parameters.getParameter("main.bypass"))
    {
        float on = 0.0f;
        for (const auto& [id, value] : values)
            if (id == "main.bypass")
                on = value > 0.5f ? 1.0f : 0.0f;
        bypass->setValueNotifyingHost(on);
        flushToUndoManager();
    }

    {
        // Parsed before locking and then moved in whole. A side without a COMPARE element ends up
        // empty, and toggleCompare fills it on the first switch to it.
        std::array<ParameterValues, 2> sides;
        for (const auto* compare : element.getChildWithTagNameIterator("COMPARE"))
            readParamElements(*compare, sides[static_cast<size_t>(sideFrom(*compare, "side"))]);
        const juce::ScopedLock lock(listLock);
        compareSide = sideFrom(element, "compareSide");
        compareValues = std::move(sides);
    }

    // Only the first extra element is applied; when the state has none, the hook is not called.
    if (applyExtraState)
        for (const auto* child : element.getChildIterator())
            if (isExtraElement(*child))
            {
                applyExtraState(child);
                break;
            }

    int index = element.getIntAttribute("index", -1);
    const auto name = element.getStringAttribute("preset", "Init").substring(0, 64);
    {
        // User presets may have come or gone since the state was saved, so the index counts only
        // if that entry still has the saved name. Otherwise it becomes -1, no list entry, while
        // the saved name is still shown.
        const juce::ScopedLock lock(listLock);
        if (index < 0 || index >= static_cast<int>(presets.size()) ||
            presets[static_cast<size_t>(index)].name != name)
            index = -1;
    }

    {
        const juce::ScopedLock lock(nameLock);
        currentName = name;
    }
    currentIndex.exchange(index);
    dirty.exchange(false);
    // Comes last so that the saved mark replaces one set by parameter changes in the extra hook.
    dirty.exchange(element.getIntAttribute("dirty", 0) != 0);
    return true;
}

} // namespace voskar
