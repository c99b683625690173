// The question before a save replaces another file: drawn in the owner's look in every
// language and skin, answered by its buttons.

#include "FileFlowsTestSupport.h"

#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"
#include "ui/files/FileFlows.h"
#include "ui/toolkit/CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

// Waits up to about a second for the box to show and returns null if none does. The test uses both
// outcomes: the box after asking, and null once it has been answered.
juce::AlertWindow* openQuestion()
{
    return openWindow<juce::AlertWindow>();
}

TEST(ReplaceQuestion, AsksInEveryLanguageAndSkinAndAnswersWithItsButtons)
{
    SnapshotSheet sheet(1500, 700, juce::Colours::grey);
    const juce::File existing = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                                    .getChildFile("VOSKAR Pattern 12.wav");
    const juce::String languages[] = {"en", "ru", "es"};
    int round = 0;
    for (int skin = 0; skin < 2; ++skin)
    {
        for (const auto& language : languages)
        {
            // Six rounds take turns between yes and no. The first skin gets yes, no, yes and the
            // second no, yes, no, so each language is answered both ways.
            const bool replace = round++ % 2 == 0;
            juce::Component owner;
            std::unique_ptr<CustomLookAndFeel> look;
            // A list and not a single flag, so a missing reply and a second one both fail the
            // comparison below.
            std::vector<bool> answers;
            onMessageThread([&] {
                tolerateWindowPropertyErrors();
                useLanguageAndSkin(language, skin);
                // Made after the language and skin are chosen and put on the owner before the
                // question opens, since the box is expected to take over the owner's look.
                look = std::make_unique<CustomLookAndFeel>();
                owner.setLookAndFeel(look.get());
                files::askReplaceInBox(owner)(existing, [&](bool yes) { answers.push_back(yes); });
            });
            auto* box = openQuestion();
            ASSERT_NE(box, nullptr) << language;
            onMessageThread([&] {
                // Compares addresses: the box has to use this very object, not another one of the
                // same class.
                EXPECT_EQ(&box->getLookAndFeel(), look.get());
                const auto message = tr("The file {name} already exists. Replace it?",
                                        {{"name", existing.getFileName()}});
                EXPECT_TRUE(message.contains("VOSKAR Pattern 12.wav"));
                // The box wraps its message within its own width, under the title.
                EXPECT_EQ(box->getName(), tr("Replace the file?"));
                const auto messageFont = look->getAlertWindowMessageFont();
                // A rough bound for a message wrapped to three lines: one that is 600 px long on a
                // single line needs a box wider than 200 px.
                EXPECT_LT(messageFont.getStringWidthFloat(message) / 3.0f,
                          static_cast<float>(box->getWidth()))
                    << language;
                juce::Array<juce::TextButton*> buttons;
                findAll(*box, buttons);
                ASSERT_EQ(buttons.size(), 2) << language;
                for (auto* b : buttons)
                {
                    // The bounds are relative to the parent, so they can be compared with the box
                    // directly because the buttons are its own children.
                    EXPECT_TRUE(box->getLocalBounds().contains(b->getBounds())) << language;
                    const auto font = look->getTextButtonFont(*b, b->getHeight());
                    EXPECT_LE(font.getStringWidthFloat(b->getButtonText()),
                              static_cast<float>(b->getWidth()))
                        << b->getButtonText();
                }
                // findAll keeps the order of the children, so this also fixes that Replace comes
                // before Cancel.
                EXPECT_EQ(buttons[0]->getButtonText(), tr("Replace"));
                EXPECT_EQ(buttons[1]->getButtonText(), tr("Cancel"));
                sheet.add(renderComponent(*box));
                EXPECT_TRUE(clickDialogButton(*box, replace ? tr("Replace") : tr("Cancel")));
            });
            letMessageLoopRun(50);
            EXPECT_EQ(answers, std::vector<bool>{replace}) << language << skin;
            // With no box left this tries all 100 times with 10 ms in between, so each round takes
            // about a second here.
            EXPECT_EQ(openQuestion(), nullptr);
            // JUCE components do not own their look. This one is declared after the owner and
            // would be destroyed first, so it has to be taken off before the round ends.
            onMessageThread([&] { owner.setLookAndFeel(nullptr); });
        }
        sheet.newRow();
    }
    // The language and skin outlast this test, so they are put back to English and the first skin
    // for whatever runs next.
    onMessageThread([] { useLanguageAndSkin("en", 0); });
    EXPECT_TRUE(writeSnapshot(sheet.image(), "replace-question"));
}

} // namespace
} // namespace voskar::test
