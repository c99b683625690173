// The preset browser after its list changes size: the filter boxes take the new choices and
// keep the one chosen by its text; a random pick that lands on the first preset loads it; the
// tab clicked last is the one drawn in the accent colour.

#include "ui/editor/PresetBrowser.h"
#include "presets/PresetManager.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include "presets/UserPresetFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

class PresetBrowserRefill : public test::UserPresetTest
{
protected:
    void SetUp() override
    {
        onMessageThread([] { UiSettings::settingsFile().deleteFile(); });
        test::UserPresetTest::SetUp();
        onMessageThread([this] {
            test::useLanguageAndSkin("en", 0);
            editor = std::make_unique<VoskarAudioProcessorEditor>(*processor);
            editor->setScale(1.0f);
            editor->setBrowserShown(true);
        });
    }
    void TearDown() override
    {
        onMessageThread([this] { editor.reset(); });
        test::UserPresetTest::TearDown();
    }
    PresetBrowser& browser() { return *editor->getPresetBrowser(); }

    std::unique_ptr<VoskarAudioProcessorEditor> editor;
};

juce::StringArray itemsOf(const juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add(box.getItemText(i));
    return items;
}

TEST_F(PresetBrowserRefill, NewChoicesAppearAndTheChosenOneIsKeptByItsText)
{
    juce::String chosen;
    int uses = 0;
    onMessageThread([&] {
        auto& b = browser();
        b.tick();
        // The least used genre of the list: a new genre used once more sorts before it.
        const auto genres = manager().getFilterChoices(true);
        ASSERT_GE(genres.size(), 2);
        chosen = genres[genres.size() - 1];
        for (const auto& preset : manager().getPresets())
            uses += preset.meta.genres.contains(chosen) ? 1 : 0;
        b.genreBox.setSelectedId(genres.size() + 1, juce::sendNotificationSync);
        ASSERT_EQ(b.genreBox.getText(), chosen);
    });
    for (int k = 0; k <= uses; ++k)
        writePreset("new" + juce::String(k) + ".vskpreset", "New " + juce::String(k),
                    R"(<META genres="Aaa New"/>)");
    rescan();
    onMessageThread([&] {
        auto& b = browser();
        b.tick();
        const auto items = itemsOf(b.genreBox);
        EXPECT_TRUE(items.contains("Aaa New")) << items.joinIntoString(", ");
        EXPECT_LT(items.indexOf("Aaa New"), items.indexOf(chosen));
        EXPECT_EQ(b.genreBox.getText(), chosen);
        EXPECT_EQ(b.genreBox.getSelectedId(), items.indexOf(chosen) + 1);
    });
}

TEST_F(PresetBrowserRefill, ARandomPickOfTheFirstPresetLoadsIt)
{
    onMessageThread([&] {
        ASSERT_TRUE(manager().loadPreset(4));
        browser().tick();
        const auto categories = randomMenuCategories(manager().getUserCategories());
        browser().randomChosen(2, "", {0}, categories); // the list shown holds Init alone
        EXPECT_EQ(manager().getCurrentIndex(), 0);
        EXPECT_EQ(manager().getCurrentName(), "Init");
    });
}

TEST_F(PresetBrowserRefill, TheClickedTabIsTheOneInTheAccentColour)
{
    auto& b = browser();
    juce::TextButton* tabs[] = {&b.allTab, &b.favouritesTab, &b.recentTab, &b.userTab};
    for (auto* clicked : tabs)
    {
        onMessageThread([&] { clicked->triggerClick(); });
        test::letMessageLoopRun(30);
        onMessageThread([&] {
            const auto image = test::renderComponent(b);
            for (auto* t : tabs)
            {
                // The nearest colour to the accent at the tab's left end, clear of its text:
                // there the selected tab's pill has its outline.
                int distance = 1000;
                const auto area = t->getBounds().withWidth(8);
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        distance = std::min(distance, test::colourDistance(image.getPixelAt(x, y),
                                                                           palette::accentExposure));
                if (t == clicked)
                    EXPECT_LT(distance, 40) << t->getButtonText();
                else
                    EXPECT_GT(distance, 150) << t->getButtonText() << " beside "
                                             << clicked->getButtonText();
            }
        });
    }
}

} // namespace
} // namespace voskar
