// The standalone program's device settings where there is no holder (the plug-ins, and these
// tests): the run's own store, no device text, and the MIDI input box's arithmetic.

#include "ui/editor/StandaloneSettings.h"
#include "ui/toolkit/Localisation.h"

#include "support/MessageThread.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

TEST(StandaloneSettings, WithoutAHolderTheRunKeepsWhatWasWrittenAndHasNoDevice)
{
    onMessageThread([] {
        // The key goes into a store that lives as long as the run, so it must be one no other test
        // writes. Each write differs from the fallback of the read after it, which tells a stored
        // 7 or false from a missing value.
        const juce::String key = "settingsTestKey";
        EXPECT_EQ(static_cast<int>(readStandaloneSetting(key, 42)), 42);
        writeStandaloneSetting(key, 7);
        EXPECT_EQ(static_cast<int>(readStandaloneSetting(key, 42)), 7);
        writeStandaloneSetting(key, false);
        EXPECT_FALSE(static_cast<bool>(readStandaloneSetting(key, true)));
        writeStandaloneSetting(key, {});
        EXPECT_EQ(static_cast<int>(readStandaloneSetting(key, 42)), 42) << "an empty value is none";

        EXPECT_TRUE(audioDeviceText().isEmpty());
        EXPECT_TRUE(currentMidiInputId().isEmpty());
        selectMidiInput("anything"); // nothing to select on, nothing happens
        openAudioSettings();
    });
}

TEST(StandaloneSettings, TheDeviceIsDescribedWithItsRateAndBuffer)
{
    onMessageThread([] {
        EXPECT_EQ(describeAudioDevice("Dev", 48000.0, 480), "Dev  -  48.0 kHz  -  480 samples");
        EXPECT_EQ(describeAudioDevice("Dummy", 44100.0, 64), "Dummy  -  44.1 kHz  -  64 samples");
        // The language is shared by the whole run, so it has to be back on "en" before the test
        // ends.
        setLanguage("ru");
        EXPECT_TRUE(describeAudioDevice("Dev", 96000.0, 128).endsWith(tr("samples")));
        // Guards the check above, which would also pass if the word had no translation.
        EXPECT_NE(tr("samples"), "samples");
        setLanguage("en");
    });
}

TEST(StandaloneSettings, MidiInputIdsMapToDevicesAndBack)
{
    juce::Array<juce::MidiDeviceInfo> devices;
    devices.add({"Keys", "a"});
    devices.add({"Pads", "b"});
    const juce::StringArray shown{"a", "b"};

    // Id 1 stands for no input and devices start at 2, so index 1 gives 3. An unplugged device
    // falls back to 1.
    const std::pair<const char*, int> current[] = {{"a", 2}, {"b", 3}, {"", 1}, {"gone", 1}};
    for (const auto& [id, expected] : current)
        EXPECT_EQ(MidiInputChoice::idFor(id, devices), expected) << id;

    // The way back subtracts 2: id 4 would be index 2, past the two shown, and gives an empty
    // identifier.
    const std::pair<int, const char*> chosen[] = {{1, ""}, {2, "a"}, {3, "b"},
                                                  {4, ""}, {0, ""},  {-7, ""}};
    for (const auto& [id, identifier] : chosen)
        EXPECT_EQ(MidiInputChoice::identifierFor(id, shown), identifier) << id;

    EXPECT_FALSE(MidiInputChoice::needsRefill(shown, devices, 3));
    EXPECT_TRUE(MidiInputChoice::needsRefill(shown, devices, 0)) << "an empty box";
    EXPECT_TRUE(MidiInputChoice::needsRefill({"b", "a"}, devices, 3)) << "another order";
    // Ids are positions in the list, so a missing device or a changed order makes them point
    // wrongly.
    EXPECT_TRUE(MidiInputChoice::needsRefill({"a"}, devices, 2));
}

} // namespace
} // namespace voskar
