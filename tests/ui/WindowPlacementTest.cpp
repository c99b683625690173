// The standalone window after an interface size change: inside the display's user area, moved
// as needed, and no larger than it.

#include "ui/editor/WindowPlacement.h"

#include "ui/EditorWindowFixture.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

TEST(WindowPlacement, AWindowIsMovedOnlyAsFarAsItMustBe)
{
    const juce::Rectangle<int> area(0, 0, 1920, 1160); // a 1920 x 1200 screen with a task bar
    struct Case
    {
        juce::Rectangle<int> window, expected;
    };
    const Case cases[] = {
        {{100, 80, 1440, 900}, {100, 80, 1440, 900}},    // inside: stays
        {{480, 260, 1800, 1125}, {120, 35, 1800, 1125}}, // 125 % from the default place
        {{-50, -20, 800, 500}, {0, 0, 800, 500}},        // past the top-left corner
        {{300, 200, 2160, 1350}, {0, 0, 2160, 1350}},    // larger than the area: its corner
        {{1900, 1100, 1008, 630}, {912, 530, 1008, 630}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptInside(c.window, area), c.expected)
            << c.window.toString();
    EXPECT_EQ(keptInside({0, 0, 100, 100}, {2000, 50, 1000, 800}),
              juce::Rectangle<int>(2000, 50, 100, 100))
        << "a second display's area";
}

TEST(WindowPlacement, AnEditorLargerThanTheRoomShrinksKeepingItsAspect)
{
    const juce::Point<int> smallest(1008, 630);
    struct Case
    {
        juce::Point<int> wanted, room, expected;
    };
    const Case cases[] = {
        {{1440, 900}, {1920, 1160}, {1440, 900}},  // fits
        {{2160, 1350}, {1920, 1160}, {1856, 1160}}, // 150 %: limited by the height
        {{2880, 1800}, {1920, 1160}, {1856, 1160}}, // 200 %
        {{2880, 1800}, {1600, 1160}, {1600, 1000}}, // limited by the width
        {{1440, 900}, {900, 600}, {1008, 630}},     // a display below the editor's limit
        {{1856, 1160}, {1856, 1160}, {1856, 1160}}, // exactly the room
    };
    for (const auto& c : cases)
        EXPECT_EQ(editorSizeWithin(c.wanted, c.room, smallest), c.expected)
            << c.wanted.toString() << " in " << c.room.toString();
}

using StandaloneWindowPlacement = test::EditorInWindowTest;

TEST_F(StandaloneWindowPlacement, EverySizeChoiceKeepsTheWindowInsideTheUserArea)
{
    onMessageThread([&] {
        processor->createLoopPlayerAndRecorder(); // as the standalone program has
        openInWindow();
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        ASSERT_NE(display, nullptr);
        const auto area = display->userArea;

        for (const float scale : {1.0f, 1.25f, 1.5f, 2.0f, 0.75f})
        {
            // From near the bottom-right corner, where every growth reaches past the screen.
            window->setTopLeftPosition(area.getRight() - 300, area.getBottom() - 200);
            editor->setScale(scale);
            const auto placed = window->getScreenBounds();
            EXPECT_TRUE(area.contains(placed))
                << scale << ": " << placed.toString() << " in " << area.toString();
            const juce::Point<int> wanted(juce::roundToInt(1440 * scale),
                                          juce::roundToInt(900 * scale));
            if (wanted.x <= area.getWidth() && wanted.y <= area.getHeight())
                EXPECT_EQ(editor->getWidth(), wanted.x) << scale << ": a size that fits is kept";
            else
                EXPECT_TRUE(editor->getWidth() == area.getWidth() ||
                            editor->getHeight() == area.getHeight())
                    << scale << ": as large as the area allows, " << editor->getBounds().toString();
            EXPECT_NEAR(static_cast<double>(editor->getWidth()) / editor->getHeight(), 1.6, 0.01)
                << scale;
        }
    });
}

TEST_F(StandaloneWindowPlacement, APlugInLeavesItsHostsWindowWhereItIs)
{
    onMessageThread([&] {
        openInWindow(); // as a host shows a plug-in's editor
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        ASSERT_NE(display, nullptr);
        const juce::Point<int> corner(display->userArea.getRight() - 300,
                                      display->userArea.getBottom() - 200);
        window->setTopLeftPosition(corner);
        editor->setScale(1.25f);
        EXPECT_EQ(window->getScreenPosition(), corner);
        EXPECT_EQ(editor->getWidth(), 1800);
    });
}

} // namespace
} // namespace voskar
