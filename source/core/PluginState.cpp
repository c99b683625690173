// The state a host keeps for one instance: VOSKAR_STATE, its writer and readers, the
// standalone program's first restore, and the preset manager's hooks into the processor.

#include "core/PatternText.h"
#include "core/SafeXml.h"
#include "core/StateCheck.h"
#include "core/StateTags.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/XmlReading.h"
#include "engine/SeedCodes.h"

#include <algorithm>

namespace voskar
{

namespace
{

constexpr juce::uint32 framedXmlMagic = 0x21324356; // the framework's wrapping of XML
constexpr int maxStateBytes = 64 * 1024 * 1024;

// Unwraps what copyXmlToBinary wrapped. Read here rather than by the framework, which decodes
// invalid UTF-8 by reading past the end of the block and parses whatever it finds.
std::unique_ptr<juce::XmlElement> unwrapStateXml(const void* data, int size)
{
    if (size <= 8 || size > maxStateBytes)
        return {};
    if (juce::ByteOrder::littleEndianInt(data) != framedXmlMagic)
        return {};
    const auto length =
        static_cast<int>(juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4)));
    if (length <= 0)
        return {};
    const auto* text = static_cast<const char*>(data) + 8;
    // The text ends at its terminating zero; the validity check stops there too.
    const int limit = std::min(size - 8, length);
    const int bytes = static_cast<int>(std::find(text, text + limit, '\0') - text);
    if (bytes == 0 || !juce::CharPointer_UTF8::isValidString(text, bytes))
        return {};
    return parseXmlSafely(juce::String::fromUTF8(text, bytes));
}

// "0"/"1" flags and plain integers read as the state writes them.
bool flagFrom(const juce::XmlElement& element, juce::StringRef name)
{
    return element.getIntAttribute(name, 0) != 0;
}

} // namespace

bool isRestorableState(const void* data, size_t size)
{
    if (size > static_cast<size_t>(maxStateBytes))
        return false;
    const auto state = unwrapStateXml(data, static_cast<int>(size));
    return state != nullptr && state->hasTagName(stateTag);
}

void VoskarAudioProcessor::installPresetHooks()
{
    presetManager->getExtraState = [this] { return writeExtraState(); };
    presetManager->applyExtraState = [this](const juce::XmlElement* extra) {
        if (extra != nullptr)
            readExtraState(*extra);
    };
    presetManager->isKept = [this](const juce::String& name) {
        return isOn(values.seqLock) &&
               (name == "PATTERNS" || name.startsWith("seq.") || name.startsWith("arp."));
    };
    presetManager->beforeLoad = [this] {
        // "At Bar": the new sound waits for the next bar line while the sequence plays.
        if (choiceIndex(values.soundChange) == 0 && sequencerRunning.load())
            soundChangePending = true;
    };
}

void VoskarAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    if (auto state = createStateXml())
        copyXmlToBinary(*state, destData);
}

void VoskarAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    // The standalone program restores its last state right after start-up: it starts from
    // "Init" and keeps only the MIDI learn assignments.
    if (firstRestoreArmed.load() && !firstRestoreDone.exchange(true))
    {
        for (auto* parameter : getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
                ranged->setValueNotifyingHost(ranged->getDefaultValue());
        presetManager->loadPreset(0);
        parameters.copyState(); // the tree records its pending changes now, not after the clear
        undoManager.clearUndoHistory();
        if (auto state = unwrapStateXml(data, sizeInBytes); state && state->hasTagName(stateTag))
            restoreMidiLearn(*state);
        return;
    }

    if (auto state = unwrapStateXml(data, sizeInBytes))
    {
        // Its own undo step: a restore must not join the user's last edit. A host may restore
        // on its own thread; the undo manager is then served on the message thread.
        newUndoStep.runOnMessageThread();
        restoreState(*state);
    }
    // The standalone program never starts bypassed.
    if (hasOwnTransport())
        if (auto* bypass = parameters.getParameter("main.bypass"))
        {
            bypass->setValueNotifyingHost(0.0f);
            parameters.copyState();
        }
}

std::unique_ptr<juce::XmlElement> VoskarAudioProcessor::createStateXml()
{
    auto state = std::make_unique<juce::XmlElement>(stateTag);
    state->setAttribute("format", "1");

    if (auto manager = presetManager->createStateXml())
        state->addChildElement(manager.release());

    auto* character = state->createNewChildElement("CHARACTER");
    character->setAttribute("format", "1");
    character->setAttribute("isotope", formatCode(isotopeCode.load()));
    character->setAttribute("locked", isotopeLocked.load() ? 1 : 0);
    if (const auto author = authorIsotopeCode.load(); author != 0)
        character->setAttribute("authorIsotope", formatCode(author));

    auto* session = state->createNewChildElement("SESSION");
    session->setAttribute("patternCC", patternCC.load());
    session->setAttribute("mutateNote", mutateNote.load());
    session->setAttribute("page", page.load());
    session->setAttribute("full", full.load() ? 1 : 0);
    session->setAttribute("presetsBringIsotope", presetsBringIsotope.load() ? 1 : 0);

    {
        // Written as one picture: a MUTATE run or a restore elsewhere waits until it is taken.
        const std::lock_guard<std::mutex> lock(mutateStateLock);
        auto* mutate = state->createNewChildElement("MUTATE");
        mutate->setAttribute("seed", formatCode(mutateSeed));
        mutate->setAttribute("locked", mutateLocked ? 1 : 0);
        if (mutateSnapshots[0].stored)
            mutate->setAttribute("snapshotA", patternToText(mutateSnapshots[0].pattern));
        if (mutateSnapshots[1].stored)
            mutate->setAttribute("snapshotB", patternToText(mutateSnapshots[1].pattern));

        auto* history = state->createNewChildElement("MUTATEHISTORY");
        for (const auto& entry : mutateHistory)
        {
            auto* e = history->createNewChildElement("ENTRY");
            e->setAttribute("index", entry.patternIndex);
            e->setAttribute("seed", formatCode(entry.seed));
            e->addTextElement(patternToText(entry.pattern));
        }
    }

    auto* learn = state->createNewChildElement("MIDILEARN");
    const auto& list = getParameters();
    for (int cc = 0; cc < MidiLearnTable::numControllers; ++cc)
    {
        const auto slot = static_cast<size_t>(cc);
        const int index = midiLearn.parameterIndex[slot].load();
        if (index < 0 || index >= list.size())
            continue;
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(list[index]);
        if (ranged == nullptr)
            continue;
        auto* map = learn->createNewChildElement("MAP");
        map->setAttribute("cc", cc);
        map->setAttribute("id", ranged->getParameterID());
        map->setAttribute("min", static_cast<double>(midiLearn.min[slot].load()));
        map->setAttribute("max", static_cast<double>(midiLearn.max[slot].load()));
    }
    return state;
}

void VoskarAudioProcessor::restoreState(const juce::XmlElement& state)
{
    if (!state.hasTagName(stateTag))
        return;

    if (const auto* manager = state.getChildByName(presetTag))
        presetManager->restoreState(*manager);

    if (const auto* character = state.getChildByName("CHARACTER"))
    {
        uint64_t code = 0;
        if (parseCode(character->getStringAttribute("isotope"), code))
            isotopeCode.exchange(code & codeMask);
        isotopeLocked.exchange(flagFrom(*character, "locked"));
        uint64_t author = 0;
        if (!parseCode(character->getStringAttribute("authorIsotope"), author))
            author = 0;
        authorIsotopeCode.exchange(author & codeMask);
    }

    positionResetRequest.exchange(true);

    const auto* session = state.getChildByName("SESSION");
    if (session != nullptr)
    {
        mutateNote.exchange(juce::jlimit(-1, 127, session->getIntAttribute("mutateNote", -1)));
        page.exchange(juce::jlimit(0, 6, session->getIntAttribute("page", 0)));
        full.exchange(session->getBoolAttribute("full", false));
        presetsBringIsotope.exchange(session->getBoolAttribute("presetsBringIsotope", false));
    }

    restoreMutateState(state);

    patternCC.exchange(
        session != nullptr ? juce::jlimit(-1, 119, session->getIntAttribute("patternCC", -1)) : -1);

    midiLearn.clear();
    restoreMidiLearn(state);
}

void VoskarAudioProcessor::restoreMutateState(const juce::XmlElement& state)
{
    // Read first, then stored under the lock in one go, so a save meanwhile sees one state.
    const auto* mutate = state.getChildByName("MUTATE");
    uint64_t seed = 0;
    const bool hasSeed = mutate != nullptr && parseCode(mutate->getStringAttribute("seed"), seed);
    std::array<MutateSnapshot, 2> snapshots{};
    if (mutate != nullptr)
    {
        const char* names[] = {"snapshotA", "snapshotB"};
        for (size_t side = 0; side < snapshots.size(); ++side)
            // A missing or damaged text clears the snapshot.
            snapshots[side].stored =
                patternFromText(mutate->getStringAttribute(names[side]), snapshots[side].pattern);
    }

    std::vector<MutateHistoryEntry> restoredHistory;
    restoredHistory.reserve(maxMutateHistory);
    if (const auto* history = state.getChildByName("MUTATEHISTORY"))
        for (const auto* entry : history->getChildWithTagNameIterator("ENTRY"))
        {
            if (restoredHistory.size() >= maxMutateHistory)
                break;
            MutateHistoryEntry restored;
            if (!patternFromText(entry->getAllSubText().trim(), restored.pattern))
                continue;
            restored.patternIndex = juce::jlimit(0, 15, entry->getIntAttribute("index", 0));
            if (!parseCode(entry->getStringAttribute("seed"), restored.seed))
                restored.seed = 0;
            restoredHistory.push_back(restored);
        }

    const std::lock_guard<std::mutex> lock(mutateStateLock);
    if (mutate != nullptr)
    {
        if (hasSeed)
            mutateSeed = seed;
        mutateLocked = flagFrom(*mutate, "locked");
        mutateSnapshots = snapshots;
    }
    mutateHistory = std::move(restoredHistory);
}

void VoskarAudioProcessor::restoreMidiLearn(const juce::XmlElement& state)
{
    const auto* learn = state.getChildByName("MIDILEARN");
    if (learn == nullptr)
        return;

    for (const auto* map : learn->getChildWithTagNameIterator("MAP"))
    {
        const int index = parameterIndexForId(map->getStringAttribute("id"));
        if (index < 0 || !isLearnable(index))
            continue;
        const int cc = map->getIntAttribute("cc", -1);
        midiLearn.assign(cc, index);

        const double max = finiteDoubleAttribute(*map, "max", 1.0);
        const double min = finiteDoubleAttribute(*map, "min", 0.0);
        if (map->hasAttribute("cc") && cc >= 0 && cc < MidiLearnTable::numControllers)
        {
            const auto slot = static_cast<size_t>(cc);
            midiLearn.min[slot] = static_cast<float>(juce::jlimit(0.0, 1.0, min));
            midiLearn.max[slot] = static_cast<float>(juce::jlimit(0.0, 1.0, max));
            ++midiLearn.changeCounter;
        }
    }
}

} // namespace voskar
