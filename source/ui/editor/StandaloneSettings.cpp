/*
 * Reaches the standalone program's settings, MIDI inputs and audio device through one holder
 * pointer that is fetched anew on each call. Where that pointer is null, settings go to an
 * in-memory set and the device functions return empty text or do nothing. MidiInputChoice touches
 * no device: it only translates between a list of identifiers and the ids of a combo box.
 */
#include "ui/editor/StandaloneSettings.h"

#include "ui/toolkit/Localisation.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace voskar
{

namespace
{

// The holder exists only inside the standalone program, for its whole run.
juce::StandalonePluginHolder* holder()
{
    if (!juce::JUCEApplicationBase::isStandaloneApp())
        return nullptr;
    return juce::StandalonePluginHolder::getInstance();
}

juce::PropertySet* settingsFile()
{
    auto* h = holder();
    return h != nullptr ? h->settings.get() : nullptr;
}

// Without a settings file the values live for the run only.
juce::NamedValueSet& fallbackSettings()
{
    static juce::NamedValueSet standaloneSettingsFallback;
    return standaloneSettingsFallback;
}

} // namespace

juce::var readStandaloneSetting(const juce::String& key, const juce::var& defaultValue)
{
    // A value from the file comes back as text, while the fallback returns the var as it was
    // written, so a caller has to convert to the type it wants.
    if (auto* file = settingsFile())
        return file->containsKey(key) ? juce::var(file->getValue(key)) : defaultValue;
    if (const auto* stored = fallbackSettings().getVarPointer(juce::Identifier(key));
        stored != nullptr && !stored->isVoid())
        return *stored;
    return defaultValue;
}

void writeStandaloneSetting(const juce::String& key, const juce::var& value)
{
    if (auto* file = settingsFile())
        file->setValue(key, value);
    else
        fallbackSettings().set(juce::Identifier(key), value);
}

juce::String currentMidiInputId()
{
    auto* h = holder();
    if (h == nullptr)
        return {};
    for (const auto& device : juce::MidiInput::getAvailableDevices())
        if (h->deviceManager.isMidiInputDeviceEnabled(device.identifier))
            return device.identifier;
    return {};
}

void selectMidiInput(const juce::String& identifier)
{
    auto* h = holder();
    if (h == nullptr)
        return;
    // Each available input is set, not just the chosen one, because several may be enabled at once
    // and the others have to be switched off.
    for (const auto& device : juce::MidiInput::getAvailableDevices())
        h->deviceManager.setMidiInputDeviceEnabled(device.identifier,
                                                   device.identifier == identifier);
    h->saveAudioDeviceState();
}

juce::String describeAudioDevice(const juce::String& name, double sampleRate, int bufferSize)
{
    return name + "  -  " + juce::String(sampleRate / 1000.0, 1) + " kHz  -  " +
           juce::String(bufferSize) + " " + tr("samples");
}

juce::String audioDeviceText()
{
    auto* h = holder();
    if (h == nullptr)
        return {};
    auto* device = h->deviceManager.getCurrentAudioDevice();
    // A device can be selected and still not be open, which gets the same hint as having none.
    if (device == nullptr || !device->isOpen())
        return tr("No audio device: open Audio Settings");
    return describeAudioDevice(device->getName(), device->getCurrentSampleRate(),
                               device->getCurrentBufferSizeSamples());
}

void openAudioSettings()
{
    if (auto* h = holder())
        h->showAudioSettingsDialog();
}

bool MidiInputChoice::needsRefill(const juce::StringArray& shownIds,
                                  const juce::Array<juce::MidiDeviceInfo>& devices, int itemsInBox)
{
    if (itemsInBox == 0 || shownIds.size() != devices.size())
        return true;
    // Compared position by position: the same devices in another order also need a refill, since
    // an item's id is its place in the list.
    for (int j = 0; j < devices.size(); ++j)
        if (shownIds[j] != devices[j].identifier)
            return true;
    return false;
}

int MidiInputChoice::idFor(const juce::String& currentId,
                           const juce::Array<juce::MidiDeviceInfo>& devices)
{
    // If the current input is the second device, j is 1 and the id is 3.
    if (currentId.isNotEmpty())
        for (int j = 0; j < devices.size(); ++j)
            if (devices[j].identifier == currentId)
                return j + 2;
    return 1;
}

juce::String MidiInputChoice::identifierFor(int id, const juce::StringArray& shownIds)
{
    // The unsigned cast lets one comparison reject both ends: id 1 gives -1, which wraps to a huge
    // index and so yields the empty identifier, as does id 0. Id 3 gives index 1, the second
    // device.
    const auto index = static_cast<unsigned>(id - 2);
    return index < static_cast<unsigned>(shownIds.size()) ? shownIds[static_cast<int>(index)]
                                                          : juce::String();
}

} // namespace voskar
