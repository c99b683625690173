// The user guide and the About card in the real editor on the desktop, driven through the
// window's own mouse and key dispatch: the header's user-guide button and every module's "?"
// open the guide at their section, the settings menu's About item opens the card, its links go
// to the opener, and both close by their close button, Escape and a click beside the panel.
// Snapshots of both in both skins and three languages (tests/snapshots/ui).

#include "ui/editor/AboutOverlay.h"
#include "ui/editor/HeaderBar.h"
#include "ui/editor/HelpOverlay.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/pages/ModulePages.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"
#include "update/UpdateRules.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"
#include "ui/panels/PanelHost.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;
using Editor = VoskarAudioProcessorEditor;

// A fresh editor on the desktop for each test, with a mouse bound to it. The tests touch the
// editor inside onMessageThread() blocks, because components belong to that thread. Link clicks
// end in `opened` instead of a browser.
class HelpAndAbout : public test::ProcessorTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: openEditor() dereferences `processor`. Language and skin
        // are set before the editor is built, so that it starts in them.
        ProcessorTest::SetUp();
        onMessageThread([this] {
            test::useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(false); // an editor here never asks the net
            openEditor();
        });
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the mouse was made from the editor and the editor from the
        // processor, so they go in that order and the base fixture last. Language, skin and the
        // update setting are shared by the whole program and are put back for the tests that
        // follow.
        onMessageThread([this] {
            mouse.reset();
            editor.reset();
            test::useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        ProcessorTest::TearDown();
    }
    // Message thread.
    void openEditor()
    {
        // The snapshot test calls this again with an editor still open, so the mouse on the old
        // editor goes before that editor is replaced. The fixed rectangles in the tests hold for
        // the 1440 x 900 layout at scale 1.
        mouse.reset();
        editor = std::make_unique<Editor>(*processor);
        editor->setScale(1.0f);
        // Records the target and reports success. Capturing `this` is fine as TearDown() destroys
        // the editor before the fixture goes.
        editor->linkOpener = [this](const juce::String& target) {
            opened.add(target);
            return true;
        };
        // A component has no peer until it is on the desktop, and press() dereferences the peer.
        test::showOnDesktop(*editor);
        mouse = std::make_unique<test::PeerMouse>(*editor);
    }
    // The peer hands the key to the focused component and then up through its parents, so the
    // result depends on where the focus is. That is why Escape is tried both right after opening
    // and after a click into the text.
    void press(const juce::KeyPress& key) { editor->getPeer()->handleKeyPress(key); }
    HelpOverlay& help() { return *editor->getHelpOverlay(); }
    AboutOverlay& about() { return *editor->getAboutOverlay(); }
    // The index of the first character the field shows at its top left.
    int firstShownIndex() { return help().getTextField().getTextIndexAt(8, 8); }

    std::unique_ptr<Editor> editor;
    std::unique_ptr<test::PeerMouse> mouse;
    // Targets in the order they were clicked; reopening the editor doesn't clear the list.
    juce::StringArray opened;
};

// The two differ only in the modifier, so a handler that looked at the key code alone would take
// both.
const juce::KeyPress escape{juce::KeyPress::escapeKey};
const juce::KeyPress shiftEscape{juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0};

// The guide is opened anew before each way of closing it, and each closing is checked on its own:
// Escape, Escape out of the text field, a click beside the panel, the close button.
TEST_F(HelpAndAbout, TheUserGuideButtonOpensTheGuideAtTheTopAndItClosesByItsMeans)
{
    onMessageThread([&] {
        ASSERT_NE(editor->getHelpOverlay(), nullptr);
        EXPECT_FALSE(help().isVisible()) << "hidden until asked for";
        EXPECT_EQ(help().getBounds(), juce::Rectangle<int>(0, 0, 1440, 900));
        auto& updateFlow = editor->getUpdateOverlay()->flow;
        EXPECT_TRUE(updateFlow.mayShowNow());

        auto& field = help().getTextField();
        // ASSERT_TRUE leaves only this lambda, so after a failed opening the checks below still
        // run.
        const auto open = [&] {
            mouse->click(editor->getHeaderBar()->button(HeaderIcon::help));
            ASSERT_TRUE(help().isVisible());
        };
        open();
        const auto guide = splitGuide(getManualText());
        EXPECT_EQ(help().getTitle(), guide.title);
        EXPECT_EQ(field.getText(), guide.body);
        EXPECT_EQ(field.getCaretPosition(), 0);
        // A bound and not 0, because the probe point lies 8 pixels inside the field and need not
        // hit the very first character.
        EXPECT_LT(firstShownIndex(), 80) << "the guide's first lines at the top";
        EXPECT_TRUE(field.isReadOnly());
        EXPECT_FALSE(updateFlow.mayShowNow()) << "an update offer waits while the guide shows";
        // `true` also counts a focused child: the focus has to be somewhere in the overlay for
        // Escape to reach it.
        EXPECT_TRUE(help().hasKeyboardFocus(true));

        press(shiftEscape);
        EXPECT_TRUE(help().isVisible()) << "Shift+Escape is not the close key";
        press(escape);
        EXPECT_FALSE(help().isVisible());
        EXPECT_TRUE(updateFlow.mayShowNow());

        // With the focus in the text field, which takes Escape for itself.
        open();
        // The click moves the focus into the field itself, hence the check with `false`, which
        // leaves children out.
        mouse->click(field, {200.0f, 200.0f});
        ASSERT_TRUE(field.hasKeyboardFocus(false));
        press(shiftEscape);
        EXPECT_TRUE(help().isVisible());
        press(escape);
        EXPECT_FALSE(help().isVisible());

        // A click on the panel keeps it; one on the dimmed editor around it closes it.
        open();
        const auto panel = help().panelArea();
        // With the panel at (270, 70) this is (282, 110): in the title row and left of the text
        // field, which starts at (294, 124), so the panel itself is hit. The second click, at
        // (260, 110), is ten pixels left of the panel.
        mouse->click(help(), panel.getTopLeft().translated(12, 40).toFloat());
        EXPECT_TRUE(help().isVisible());
        mouse->click(help(), panel.getTopLeft().translated(-10, 40).toFloat());
        EXPECT_FALSE(help().isVisible());

        open();
        mouse->click(help().getCloseButton());
        EXPECT_FALSE(help().isVisible());

        // The guide is read at every opening: a language chosen since shows at once.
        setLanguage("ru");
        open();
        EXPECT_EQ(help().getTitle(), juce::String::fromUTF8("Руководство VOSKAR"));
        EXPECT_EQ(field.getText(), splitGuide(getManualText()).body);
        press(escape);
    });
}

// The key is read back from the text at the caret, not from the module, so the test sees which
// section really opened. Each key found is collected, and at the end the collection must equal the
// full list.
TEST_F(HelpAndAbout, EveryModulesHelpButtonOpensItsSection)
{
    const std::set<juce::String> allKeys{"CORE",     "SUB REACTOR", "CONTAMINATION", "SEQUENCER",
                                         "ARPEGGIATOR", "MUTATE",   "MOTION",        "FALLOUT",
                                         "OUTPUT",   "EXPOSURE",    "INSTANCE"};
    std::set<juce::String> reached;
    onMessageThread([&] {
        auto& pages = *editor->getModulePages();
        auto& field = help().getTextField();
        mouse->click(*editor->getOpenPanelButton()); // the tabs show with the panel
        for (int page = 1; page < Editor::numPages; ++page)
        {
            mouse->click(*editor->getPageTab(page));
            ASSERT_EQ(editor->getCurrentPage(), page);
            for (const auto& module : pages.getModules())
            {
                // The list holds modules of other pages too. isShowing() also asks whether the
                // parents are visible; a button that isn't on screen can't be clicked.
                if (module->page != page || !module->helpButton->isShowing())
                    continue;
                mouse->click(*module->helpButton);
                ASSERT_TRUE(help().isVisible()) << module->name;
                const auto& text = field.getText();
                // Opening at a section leaves the caret on its heading, one past the line feed
                // that guideSectionStart() finds. For "\n- CORE: the voice" the caret stands on
                // the dash.
                const int caret = field.getCaretPosition();
                ASSERT_TRUE(text.substring(caret).startsWith("- ")) << module->name;
                // Skips "- " and stops at the first colon from the caret on: "- CORE: the voice"
                // gives "CORE". Starting the search at the caret keeps colons of earlier sections
                // out.
                const auto key = text.substring(caret + 2, text.indexOfChar(caret, ':'));
                EXPECT_TRUE(allKeys.count(key) == 1) << module->name << ": " << key;
                // Key and module name are equal but for two cases: modules whose names start with
                // "MOD " share the MOTION section, and OUTPUT STAGE opens OUTPUT.
                EXPECT_TRUE(key == module->name || (key == "MOTION" && module->name.startsWith("MOD ")) ||
                            (key == "OUTPUT" && module->name == "OUTPUT STAGE"))
                    << module->name << " opens " << key;
                // The section's heading rests at the top of the field, or, near the guide's
                // end, as high as the text lets it: in view, with the view at the end.
                const int shown = firstShownIndex();
                const int lastShown = field.getTextIndexAt(8, field.getHeight() - 8);
                // caret + 2 + key length is the heading's colon, for CORE caret + 6. A first shown
                // character beyond it would mean that the heading has scrolled out at the top.
                EXPECT_LE(shown, caret + 2 + key.length()) << module->name;
                EXPECT_GT(lastShown, caret) << module->name;
                // A heading below the top is accepted only when the view can hardly scroll
                // further: fewer than 300 characters may follow the last one shown.
                if (shown < caret)
                    EXPECT_LT(text.length() - lastShown, 300) << module->name;
                reached.insert(key);
                // The overlay covers the whole editor, so it has to close before the next "?"
                // button or tab can be clicked.
                press(escape);
                EXPECT_FALSE(help().isVisible());
            }
        }
    });
    // Equality, not just membership: a section that no button opens fails here.
    EXPECT_EQ(reached, allKeys);
}

// Two blocks on the message thread with a pause between them, because the menu's choice is
// delivered by a later message and the loop must be free to run it.
TEST_F(HelpAndAbout, TheAboutItemOpensTheCardAndItsLinksGoToTheOpener)
{
    onMessageThread([&] {
        ASSERT_NE(editor->getAboutOverlay(), nullptr);
        EXPECT_FALSE(about().isVisible());
        EXPECT_EQ(about().getBounds(), juce::Rectangle<int>(0, 0, 1440, 900));
        // Makes the menu a child of the editor instead of a window of its own, which is what lets
        // the search below find it among the editor's children.
        editor->settingsMenuParent = editor.get();
        const auto openFromMenu = [&] {
            mouse->click(editor->getHeaderBar()->button(HeaderIcon::settings));
            juce::Component* menu = nullptr;
            for (auto* child : editor->getChildren())
                if (child->getName() == "menu" && child->isVisible())
                    menu = child;
            ASSERT_NE(menu, nullptr);
            // With no item highlighted yet, Up goes to the last one.
            menu->keyPressed(juce::KeyPress(juce::KeyPress::upKey)); // the last item: About
            menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        };
        openFromMenu();
    });
    test::letMessageLoopRun(100);
    onMessageThread([&] {
        ASSERT_TRUE(about().isVisible());
        EXPECT_FALSE(editor->getUpdateOverlay()->flow.mayShowNow());
        EXPECT_EQ(about().getCloseButton().getBounds(), juce::Rectangle<int>(914, 282, 30, 30));
        const auto rows = about().rowTexts();
        EXPECT_EQ(rows[0], "VOSKAR");
        EXPECT_EQ(rows[3], juce::String("Version ") + JucePlugin_VersionString);
        EXPECT_EQ(about().getWebsiteLink().getButtonText(), buildAboutSettings.websiteText);
        EXPECT_EQ(about().getSupportLink().getButtonText(), buildAboutSettings.supportText);

        mouse->click(about().getWebsiteLink());
        mouse->click(about().getSupportLink());
        // The whole list is compared, so a link that opened twice or in the wrong order fails as
        // well.
        EXPECT_EQ(opened, juce::StringArray(buildAboutSettings.websiteUrl,
                                            buildAboutSettings.supportUrl));
        // What the desktop's own opener would be handed, it takes.
        for (const auto& target : opened)
            EXPECT_TRUE(kdv::update::isSafeDesktopTarget(target)) << target;
        EXPECT_TRUE(about().isVisible()) << "the card stays while the browser opens";

        const auto panel = about().panelArea();
        mouse->click(about(), panel.getCentre().translated(0, 40).toFloat()); // empty card area
        EXPECT_TRUE(about().isVisible());
        // The card ends at (960, 632); this click lands at (970, 642), on the dimmed editor.
        mouse->click(about(), panel.getBottomRight().translated(10, 10).toFloat());
        EXPECT_FALSE(about().isVisible());

        // Item 3 is About. Calling the handler directly skips the menu and its delay, so the card
        // is visible on return.
        Editor::settingsMenuChosen(editor.get(), 3);
        ASSERT_TRUE(about().isVisible());
        press(shiftEscape);
        EXPECT_TRUE(about().isVisible());
        press(escape);
        EXPECT_FALSE(about().isVisible());

        Editor::settingsMenuChosen(editor.get(), 3);
        mouse->click(about().getCloseButton());
        EXPECT_FALSE(about().isVisible());
        EXPECT_TRUE(editor->getUpdateOverlay()->flow.mayShowNow());
    });
}

// Where the pixels of `drawn` differ from `blank` inside `area` of both.
test::Ink inkIn(const juce::Image& drawn, const juce::Image& blank, juce::Rectangle<int> area)
{
    // Both images are clipped first, so the bounds returned count from the top left of `area`, not
    // of the image.
    return test::inkBetween(drawn.getClippedImage(area), blank.getClippedImage(area));
}

// Six rounds, each with a new editor built after language and skin are set. The guide is checked
// by the pixels its text leaves, the card by measuring each text against the width it has.
TEST_F(HelpAndAbout, SnapshotsWithEveryTextInsideItsBox)
{
    for (const int skin : {0, 1})
        for (const auto* language : {"en", "ru", "es"})
        {
            const auto where = juce::String(language) + " skin " + juce::String(skin);
            onMessageThread([&] {
                test::useLanguageAndSkin(language, skin);
                openEditor();

                // The guide at the SEQUENCER section.
                help().showGuide("SEQUENCER");
                const auto layout = helpPanelLayout(help().getWidth(), help().getHeight());
                EXPECT_EQ(layout.panel, juce::Rectangle<int>(270, 70, 900, 760));
                EXPECT_EQ(help().getTextField().getBounds(),
                          juce::Rectangle<int>(294, 124, 852, 688));
                EXPECT_LE(textWidth(uiFont(18.0f, true), help().getTitle()),
                          static_cast<float>(layout.title.getWidth() - 40))
                    << where << ": the title clears the close button";
                const auto shown = test::renderComponent(*editor);
                test::writeSnapshot(shown, "help-" + juce::String(language) + "-skin" +
                                               juce::String(skin));
                // The guide's text stays inside the field; beside it only the plate.
                auto& field = help().getTextField();
                const auto body = field.getText();
                // The same editor drawn with an empty field: what differs from the first picture
                // is the guide's text. The text is put back afterwards without notifying
                // listeners.
                field.setText({}, juce::dontSendNotification);
                const auto empty = test::renderComponent(*editor);
                field.setText(body, juce::dontSendNotification);
                const auto text = inkIn(shown, empty, layout.panel);
                // Guards the check below, which an empty difference could pass.
                EXPECT_GT(text.pixels, 20000) << where;
                // The ink counts from the panel's corner, so the field is moved there too: (294,
                // 124) less (270, 70) gives (24, 54).
                EXPECT_TRUE(field.getBounds()
                                .translated(-layout.panel.getX(), -layout.panel.getY())
                                .contains(text.bounds))
                    << where << ": " << text.bounds.toString();
                // Hidden before the card opens, or the guide would be in the card's snapshot.
                help().setVisible(false);

                about().show();
                const auto rows = about().rowTexts();
                // The label's 96 and a link's 320 make up the column's 416. A label may take 96 -
                // 6 = 90. The text on two lines is measured as one, up to 2 * 416 - 40 = 792; the
                // 40 allow for a first line that breaks early.
                const float column = 416.0f, label = 96.0f;
                const struct
                {
                    juce::String text;
                    juce::Font font;
                    float width;
                } fits[] = {
                    {rows[0], uiFont(26.0f, true), column},
                    {rows[1], uiFont(12.5f), 2.0f * column - 40.0f}, // two lines of it
                    {rows[2], uiFont(13.5f), column},
                    {rows[3], uiFont(13.5f), column},
                    {rows[4], uiFont(13.5f), label - 6.0f},
                    {rows[5], uiFont(13.5f), label - 6.0f},
                    {rows[6], uiFont(12.0f), column},
                    {about().getWebsiteLink().getButtonText(), uiFont(13.5f), 320.0f},
                    {about().getSupportLink().getButtonText(), uiFont(13.5f), 320.0f},
                };
                for (const auto& fit : fits)
                {
                    // An empty text would fit any width, so a missing translation is caught here.
                    EXPECT_TRUE(fit.text.isNotEmpty()) << where;
                    EXPECT_LE(textWidth(fit.font, fit.text), fit.width) << where << ": " << fit.text;
                }
                const auto card = test::renderComponent(*editor);
                test::writeSnapshot(card, "about-" + juce::String(language) + "-skin" +
                                              juce::String(skin));
                // The card's middle is its plate, the dimmed editor lies around it.
                const auto panel = about().panelArea();
                // The point (504, 572): left of the text column, which starts at 512, and below
                // the links, so only the plate is there.
                EXPECT_LT(test::colourDistance(card.getPixelAt(panel.getX() + 24,
                                                               panel.getBottom() - 60),
                                               palette::surface),
                          12)
                    << where;
                about().setVisible(false);
            });
        }
}

} // namespace
} // namespace voskar
