#pragma once

// The editor inside a window of its own on the desktop, as the standalone program or a host
// shows it, for tests that need the real window around it. Never asks the net for updates.

#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"

namespace voskar::test
{

class EditorInWindowTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        onMessageThread([] { UiSettings::shared()->setUpdateAutoCheck(false); });
    }
    void TearDown() override
    {
        onMessageThread([this] {
            if (window != nullptr)
                window->clearContentComponent();
            window.reset();
            editor.reset();
            UiSettings::shared()->setUpdateAutoCheck(true); // as when the key is missing
        });
        ProcessorTest::TearDown();
    }
    // Message thread.
    void openInWindow()
    {
        editor = std::make_unique<VoskarAudioProcessorEditor>(*processor);
        tolerateWindowPropertyErrors();
        window = std::make_unique<juce::DocumentWindow>("VOSKAR", juce::Colours::black, 0);
        window->setUsingNativeTitleBar(true);
        window->setContentNonOwned(editor.get(), true);
        window->addToDesktop();
        window->setVisible(true);
    }

    std::unique_ptr<VoskarAudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

} // namespace voskar::test
