// The header's heart shows whether the current preset is a favourite, whoever changed it: the
// browser's heart or another editor writes the same shared settings.

#include "ui/editor/HeaderBar.h"
#include "ui/toolkit/UiSettings.h"

#include "presets/UserPresetFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

using HeaderHeart = test::UserPresetTest;

TEST_F(HeaderHeart, FollowsAFavouriteChangedElsewhereOnTheNextTick)
{
    onMessageThread([&] {
        UiSettings::settingsFile().deleteFile();
        test::useLanguageAndSkin("en", 0);
        HeaderBar header(*processor);
        header.setBounds(0, 0, 1416, 54);
        header.tick();
        auto& heart = header.button(HeaderIcon::favourite);
        const auto name = manager().getCurrentName();
        ASSERT_FALSE(UiSettings::shared()->isFavourite(name));
        EXPECT_FALSE(heart.isLit());
        for (const bool favourite : {true, false})
        {
            UiSettings::shared()->toggleFavourite(name);
            header.tick();
            EXPECT_EQ(heart.isLit(), favourite);
        }
    });
}

} // namespace
} // namespace voskar
