// The menus and dialogs the editor opens in windows of their own (a knob's menu and value
// prompt, the header's preset menu and save dialog, the settings menu, the browser's random and
// "..." menus) draw in the editor's look: on the desktop they would otherwise take the
// framework's default one.

#include "ui/editor/HeaderBar.h"
#include "ui/editor/PresetBrowser.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/ParameterControls.h"

#include "presets/UserPresetFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;
using Editor = VoskarAudioProcessorEditor;

// Each case builds a fresh editor, opens one menu or dialog and finds its window by comparing the
// desktop's components before and after. It then checks that the window resolves to the same
// LookAndFeel object as the editor. Opening, checking and closing share one message-thread call,
// and the message loop runs before the editor goes. The fixture selects skin 1 for this and puts
// skin 0 back at the end.
std::set<juce::Component*> desktopWindows()
{
    std::set<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        windows.insert(desktop.getComponent(i));
    return windows;
}

class EditorWindowsLook : public test::UserPresetTest
{
protected:
    void SetUp() override
    {
        test::tolerateWindowPropertyErrors();
        test::UserPresetTest::SetUp();
        onMessageThread([] { test::useLanguageAndSkin("en", 1); });
    }
    void TearDown() override
    {
        onMessageThread([this] {
            // The editor is built on *processor, so it goes before the base fixture's own TearDown
            // runs.
            editor.reset();
            test::useLanguageAndSkin("en", 0);
        });
        test::UserPresetTest::TearDown();
    }

    std::unique_ptr<Editor> editor;
};

TEST_F(EditorWindowsLook, EveryMenuAndDialogOnTheDesktopDrawsInTheEditorsLook)
{
    struct Case
    {
        const char* what;
        std::function<void(Editor&)> open;
    };
    const auto cutoff = [](Editor& e) -> Knob& { return e.findKnob("snd.flt.cutoff")->getKnob(); };
    const Case cases[] = {
        {"knob menu",
         [&](Editor& e) {
             auto& knob = cutoff(e);
             knob.mouseDown(test::mouseAt(knob, {10.0f, 10.0f}, test::right));
         }},
        {"knob value prompt", [&](Editor& e) { cutoff(e).promptForValue(); }},
        {"preset menu", [](Editor& e) { e.getHeaderBar()->showPresetMenu(); }},
        {"save dialog", [](Editor& e) { e.getHeaderBar()->savePreset(); }},
        {"settings menu",
         [](Editor& e) { e.showSettingsMenu(&e.getHeaderBar()->button(HeaderIcon::settings)); }},
        {"random menu", [](Editor& e) { e.getPresetBrowser()->showRandomMenu(); }},
        {"more menu", [](Editor& e) { e.getPresetBrowser()->showMoreMenu(); }},
    };
    for (const auto& c : cases)
    {
        onMessageThread([&] {
            editor = std::make_unique<Editor>(*processor);
            editor->setScale(1.0f);
            editor->setBrowserShown(true);
            // Taken once the editor is up with its browser shown, so that the difference holds
            // what the case itself opened.
            const auto before = desktopWindows();
            c.open(*editor);
            juce::Component* window = nullptr;
            for (auto* shown : desktopWindows())
                if (before.count(shown) == 0)
                    window = shown;
            // A failed ASSERT leaves this lambda but not the test: the editor is still reset below
            // and the next case runs.
            ASSERT_NE(window, nullptr) << c.what;
            // Compares addresses, so a second look with the same colours would fail too.
            EXPECT_EQ(&window->getLookAndFeel(), &editor->getLookAndFeel()) << c.what;
            juce::PopupMenu::dismissAllActiveMenus();
            // The value prompt and the save dialog are modal windows, not menus, and need their
            // own dismissal; 0 is the cancel answer.
            if (auto* modal = juce::Component::getCurrentlyModalComponent())
                modal->exitModalState(0);
        });
        // The end of a modal state is delivered through the message loop, so it gets time to run
        // while the editor still exists.
        test::letMessageLoopRun(50);
        onMessageThread([&] { editor.reset(); });
        test::letMessageLoopRun(20);
    }
}

} // namespace
} // namespace voskar
