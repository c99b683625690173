#pragma once

// What the file-flow tests share: a processor, a pattern with every kind of setting, the
// framework's own file dialog found on the desktop and driven like a user would.

#include "support/PatternSamples.h"
#include "support/MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>


namespace voskar::test
{

// Points the user's cache folder elsewhere for the life of a test (Linux: on Windows the
// scratch folder is the user's temporary folder, which a test cannot move).
struct CacheFolderAt
{
    explicit CacheFolderAt(const juce::File& folder)
        : previous(juce::SystemStats::getEnvironmentVariable("XDG_CACHE_HOME", {}))
    {
#if JUCE_LINUX
        setenv("XDG_CACHE_HOME", folder.getFullPathName().toRawUTF8(), 1);
#else
        juce::ignoreUnused(folder);
#endif
    }
    ~CacheFolderAt()
    {
#if JUCE_LINUX
        setenv("XDG_CACHE_HOME", previous.toRawUTF8(), 1);
#endif
    }
    juce::String previous;
};

// Where the temporary exports go, found independently of the product's code on Linux.
inline juce::File scratchFolder()
{
#if JUCE_LINUX
    return juce::File(juce::SystemStats::getEnvironmentVariable("XDG_CACHE_HOME", {}))
        .getChildFile("VOSKAR");
#else
    return juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("VOSKAR");
#endif
}

// Components of type T anywhere below root, in order.
template<typename T>
void findAll(juce::Component& root, juce::Array<T*>& found)
{
    if (auto* t = dynamic_cast<T*>(&root))
        found.add(t);
    for (auto* child : root.getChildren())
        findAll(*child, found);
}

// The first showing window of type T, once it shows (a second at most).
template<typename T>
T* openWindow()
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        auto* window = onMessageThread([]() -> T* {
            for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
                if (auto* w = dynamic_cast<T*>(juce::TopLevelWindow::getTopLevelWindow(i)))
                    if (w->isShowing())
                        return w;
            return nullptr;
        });
        if (window != nullptr)
            return window;
        letMessageLoopRun(10);
    }
    return nullptr;
}

// The framework's own file dialog (this machine has no system one).
inline juce::FileChooserDialogBox* openFileDialog()
{
    return openWindow<juce::FileChooserDialogBox>();
}

// A mouse event entering through the window's peer, as the system delivers one (message
// thread): the framework routes it to whatever component lies under it.
inline void mouseThroughPeer(juce::Component& over, juce::Point<float> screenPosition, bool down,
                             juce::int64 time)
{
    auto* peer = over.getPeer();
    if (peer == nullptr)
        return;
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                           peer->globalToLocal(screenPosition),
                           down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, time);
}

// Clicks the dialog's button of that text with the mouse (message thread).
inline bool clickDialogButton(juce::Component& dialog, const juce::String& text)
{
    juce::Array<juce::TextButton*> buttons;
    findAll(dialog, buttons);
    for (auto* b : buttons)
        if (b->getButtonText() == text && b->isShowing())
        {
            const auto centre = b->getScreenBounds().getCentre().toFloat();
            const auto now = juce::Time::currentTimeMillis();
            mouseThroughPeer(*b, centre, false, now);
            mouseThroughPeer(*b, centre, true, now + 10);
            mouseThroughPeer(*b, centre, false, now + 60);
            return true;
        }
    return false;
}

// The dialog's browser (message thread); null when it has none or several.
inline juce::FileBrowserComponent* browserOf(juce::Component& dialog)
{
    juce::Array<juce::FileBrowserComponent*> browsers;
    findAll(dialog, browsers);
    return browsers.size() == 1 ? browsers[0] : nullptr;
}

// Types name into the dialog and clicks its save or open button (message thread).
inline bool confirmDialogWith(juce::Component& dialog, const juce::String& name)
{
    auto* browser = browserOf(dialog);
    if (browser == nullptr)
        return false;
    browser->setFileName(name);
    return clickDialogButton(dialog, browser->getActionVerb());
}

} // namespace voskar::test
