// The standalone program's computer keyboard falls silent while an overlay covers the editor,
// and plays the keys still down once the overlay is gone.

#include "ui/editor/UpdateOverlay.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;

// The character keys the test holds down; the program keeps the foreground throughout.
class HeldKeys final : public platform::KeyStates
{
public:
    bool isCharacterKeyDown(juce::juce_wchar c) const override { return down.count(c) > 0; }
    bool isCtrlOrAltDown() const override { return false; }
    bool isForeground() const override { return true; }
    std::set<juce::juce_wchar> down;
};

class ComputerKeysUnderAnOverlay : public test::ProcessorTest
{
protected:
    void TearDown() override
    {
        onMessageThread([this] { editor.reset(); });
        test::ProcessorTest::TearDown();
    }
    // How many of the two held keys' notes (A and J at octave 2) sound on channel 1.
    int heldSounding() const
    {
        return (processor->keyboardState.isNoteOn(1, 36) ? 1 : 0) +
               (processor->keyboardState.isNoteOn(1, 47) ? 1 : 0);
    }
    std::unique_ptr<VoskarAudioProcessorEditor> editor;
};

TEST_F(ComputerKeysUnderAnOverlay, NotesAndOctaveKeysStopWhileTheOverlayShows)
{
    onMessageThread([&] {
        UiSettings::shared()->setKeysOctave(2);
        processor->createLoopPlayerAndRecorder(); // as the standalone program opens it
        editor = std::make_unique<VoskarAudioProcessorEditor>(*processor);
        auto owned = std::make_unique<HeldKeys>();
        auto& keys = *owned;
        editor->setKeyStates(std::move(owned));
        auto* overlay = editor->getUpdateOverlay();
        ASSERT_NE(overlay, nullptr);

        keys.down = {'A', 'J'};
        editor->timerCallback();
        EXPECT_EQ(heldSounding(), 2);

        overlay->setVisible(true);
        editor->timerCallback();
        EXPECT_EQ(heldSounding(), 0) << "the overlay ends the notes";
        const int octave = editor->getKeysOctave();
        keys.down.insert('X');
        editor->keyStateChanged(true);
        keys.down.erase('X');
        editor->keyStateChanged(false);
        EXPECT_EQ(editor->getKeysOctave(), octave) << "nor do the octave keys act";

        overlay->setVisible(false);
        editor->timerCallback();
        EXPECT_EQ(heldSounding(), 2) << "the keys still down play again";
    });
}

} // namespace
} // namespace voskar
