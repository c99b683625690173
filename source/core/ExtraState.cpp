// The processor's extra state: what a preset carries beyond parameter values, and the
// hand-over of shapes and macro map to the audio thread.

#include "core/ExtraStateXml.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/PatternSerialisation.h"
#include "engine/SeedCodes.h"

#include <algorithm>

namespace voskar
{

std::unique_ptr<juce::XmlElement> VoskarAudioProcessor::writeExtraState()
{
    // A host may save from a thread of its own while the message thread replaces the bank,
    // the shapes or the macro map: each is read under the lock its writers take.
    ModShape shapes[modulatorSlots];
    MacroMap macros;
    {
        const juce::SpinLock::ScopedLockType lock(shapeMacroLock);
        std::copy(std::begin(sharedShapes), std::end(sharedShapes), std::begin(shapes));
        macros = sharedMacroMap;
    }
    return patternBank.readLive([&](const PatternBankData& bank) {
        return writeExtraXml(bank, shapes, macros, isotopeCode.load());
    });
}

std::unique_ptr<juce::XmlElement>
VoskarAudioProcessor::writeModShapesXml(const ModShape (&shapes)[modulatorSlots])
{
    return voskar::writeModShapesXml(shapes);
}

void VoskarAudioProcessor::readExtraState(const juce::XmlElement& extra)
{
    const auto* patterns = extra.hasTagName("PATTERNS") ? &extra : extra.getChildByName("PATTERNS");
    PatternBankData bank;
    if (patterns != nullptr && readPatternsXml(bank, *patterns))
    {
        // A result still waiting belongs to the patterns this load replaces.
        patternBank.discardPending();
        publishPatternBank(bank);
    }

    ModShape shapes[modulatorSlots];
    resetModShapes(shapes);
    if (const auto* modShapes = extra.getChildByName("MODSHAPES"))
        readModShapesXml(shapes, *modShapes);

    // A preset brings its author's code; a restored state keeps the codes it restores itself.
    if (presetManager != nullptr && presetManager->isLoadingPreset())
    {
        uint64_t code = 0;
        const auto* character = extra.getChildByName("CHARACTER");
        if (character != nullptr && parseCode(character->getStringAttribute("isotope"), code))
        {
            authorIsotopeCode = code & codeMask;
            if (presetsBringIsotope.load() && !isotopeLocked.load())
                isotopeCode = code & codeMask;
        }
        else
        {
            authorIsotopeCode = 0;
        }
    }

    MacroMap macros;
    setDefaultMacroMap(macros);
    if (const auto* map = extra.getChildByName("MACROMAP"))
        readMacroMapXml(macros, *map);

    const juce::SpinLock::ScopedLockType lock(shapeMacroLock);
    std::copy(std::begin(shapes), std::end(shapes), std::begin(sharedShapes));
    sharedMacroMap = macros;
    shapeMacroChanged = true;
}

void VoskarAudioProcessor::publishPatternBank(const PatternBankData& bank)
{
    // A waiting MUTATE or EVOLVE result is a whole bank copied before this one: it is taken
    // back first, so the audio thread cannot swap it in over what is published now. A MUTATE
    // result is made again from the new bank with its seed; the timer makes a fresh EVOLVE one.
    const int32_t request = patternBank.state.load();
    const bool remake =
        patternBank.takePending() != nullptr && request == PatternBankSlot::swapAtNextBar;
    // On a host's thread the message thread may be reading the live bank right now (a MUTATE,
    // a step edit): what this retires is freed by the timer there.
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    const bool besideTheMessageThread = messages != nullptr && !messages->isThisTheMessageThread();
    patternBank.publish(std::make_unique<PatternBankData>(bank), !besideTheMessageThread);
    if (remake)
        offerMutateResult(pendingMutateIndex, pendingMutateSettings, pendingMutateSeed, request);
}

bool VoskarAudioProcessor::takeOverShapesAndMacroMap() noexcept
{
    const juce::SpinLock::ScopedTryLockType lock(shapeMacroLock);
    if (!lock.isLocked() || !shapeMacroChanged)
        return false;
    std::copy(std::begin(sharedShapes), std::end(sharedShapes), std::begin(audioShapes));
    std::copy(std::begin(audioShapes), std::end(audioShapes), std::begin(modulators.shapes));
    audioMacroMap = sharedMacroMap;
    shapeMacroChanged = false;
    return true;
}

} // namespace voskar
