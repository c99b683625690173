#pragma once

// Hosts one panel on its own as a desktop window over a real processor, and drives it with
// mouse events through the window's peer, as the framework's own dispatch delivers them.
// Message thread.

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/UiSnapshot.h"
#include "ui/toolkit/CustomLookAndFeel.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::test
{

class PeerMouse
{
public:
    explicit PeerMouse(juce::Component& windowToDrive)
        : window(windowToDrive)
    {
    }

    // Positions are in the coordinates of `target`, a child of the window (or the window).
    void move(juce::Component& target, juce::Point<float> at) { send(target, at, 0); }
    void press(juce::Component& target, juce::Point<float> at) { send(target, at, leftButton); }
    void drag(juce::Component& target, juce::Point<float> at) { send(target, at, leftButton); }
    void release(juce::Component& target, juce::Point<float> at) { send(target, at, 0); }

    void click(juce::Component& target, juce::Point<float> at)
    {
        move(target, at);
        press(target, at);
        release(target, at);
    }
    void click(juce::Component& target) { click(target, target.getLocalBounds().getCentre().toFloat()); }

private:
    static constexpr int leftButton = juce::ModifierKeys::leftButtonModifier;

    void send(juce::Component& target, juce::Point<float> at, int mods)
    {
        auto* peer = window.getPeer();
        if (peer == nullptr)
            return;
        const auto inWindow = window.getLocalPoint(&target, at);
        time += 50; // far enough apart that no two clicks make a double click
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inWindow,
                               juce::ModifierKeys(mods), 0.0f, 0.0f, time);
    }

    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// A processor whose parameter tree has recorded its start and whose undo history is empty.
class PanelTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        onMessageThread([&] { clearHistory(); });
    }
    void clearHistory()
    {
        processor->parameters.copyState();
        processor->undoManager.clearUndoHistory();
    }
};

// How many pixels of the area are within `distance` of the colour.
inline int pixelsNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                      int distance)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += colourDistance(image.getPixelAt(x, y), colour) < distance ? 1 : 0;
    return n;
}

// The panel in a window of the given size, with the editor's look.
template<typename Panel>
struct HostedPanel
{
    template<typename... Args>
    HostedPanel(int width, int height, Args&&... args)
        : panel(std::forward<Args>(args)...)
    {
        panel.setLookAndFeel(&look);
        panel.setBounds(0, 0, width, height);
        showOnDesktop(panel);
    }
    ~HostedPanel()
    {
        panel.removeFromDesktop();
        panel.setLookAndFeel(nullptr);
    }

    // The panel over the skin's background, as the page paints behind it.
    juce::Image render()
    {
        auto image = renderComponent(panel);
        juce::Image framed(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        juce::Graphics g(framed);
        g.fillAll(palette::background);
        g.drawImageAt(image, 0, 0);
        return framed;
    }

    // Whether a button's text, in the font the look draws it with, stays inside it.
    ::testing::AssertionResult textFits(juce::TextButton& button)
    {
        const auto width = textWidth(look.getTextButtonFont(button, button.getHeight()),
                                     button.getButtonText());
        if (width <= static_cast<float>(button.getWidth() - 4))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << button.getButtonText() << " is " << width
                                             << " px in a button " << button.getWidth() << " wide";
    }

    CustomLookAndFeel look;
    Panel panel;
    PeerMouse mouse{panel};
};

} // namespace voskar::test
