// The preset browser after its list changes size: the filter boxes take the new choices and
// keep the one chosen by its text; a random pick that lands on the first preset loads it.

#include "ui/editor/PresetBrowser.h"
#include "presets/PresetManager.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/UiSettings.h"

#include "presets/UserPresetFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"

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

} // namespace
} // namespace voskar
