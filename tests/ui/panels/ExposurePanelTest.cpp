// The EXPOSURE panel over a real processor: the lock and what it turns off, REROLL, PASTE,
// AUTHOR with its undo step, a lock restored from elsewhere, and the layout thresholds.

#include "ui/panels/ExposurePanel.h"

#include "engine/SeedCodes.h"
#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/panels/PanelHost.h"
#include "ui/toolkit/ParameterControls.h"

namespace voskar::test
{
namespace
{

using Panel = ExposurePanel;
using ExposurePanels = PanelTest;

TEST_F(ExposurePanels, TheLockTurnsOffEveryChangeButCopyStillCopies)
{
    onMessageThread([&] {
        processor->isotopeLocked = false;
        processor->authorIsotopeCode = 0x1111111111ull;
        HostedPanel<Panel> host(260, 240, *processor);
        auto& p = host.panel;
        EXPECT_TRUE(p.button(Panel::reroll).isEnabled());
        EXPECT_TRUE(p.button(Panel::paste).isEnabled());
        EXPECT_TRUE(p.button(Panel::author).isEnabled());
        EXPECT_EQ(p.button(Panel::author).getTooltip(),
                  "Hear the preset exactly as its author did: use the author's ISOTOPE " +
                      formatCode(0x1111111111ull));

        host.mouse.click(p.button(Panel::lock));
        EXPECT_TRUE(processor->isotopeLocked.load());
        struct Case
        {
            int button;
            const char* tooltip;
        };
        for (const auto c : {Case{Panel::reroll, "Reroll is off while Lock is on"},
                             Case{Panel::paste, "Paste is off while Lock is on"},
                             Case{Panel::author, "AUTHOR is off while Lock is on"}})
        {
            EXPECT_FALSE(p.button(c.button).isEnabled()) << c.tooltip;
            EXPECT_EQ(p.button(c.button).getTooltip(), c.tooltip);
        }
        EXPECT_EQ(p.button(Panel::lock).getTooltip(), "Lock is on: the code cannot change");

        const uint64_t code = processor->isotopeCode.load();
        host.mouse.click(p.button(Panel::reroll));
        juce::SystemClipboard::copyTextToClipboard("VK-ABCD-EFGH");
        host.mouse.click(p.button(Panel::paste));
        host.mouse.click(p.button(Panel::author));
        EXPECT_EQ(processor->isotopeCode.load(), code) << "disabled buttons change nothing";
        host.mouse.click(p.button(Panel::copy));
        EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), formatCode(code));

        host.mouse.click(p.button(Panel::lock));
        EXPECT_FALSE(processor->isotopeLocked.load());
        EXPECT_EQ(p.button(Panel::lock).getTooltip(), "Lock the code, so nothing can change it");
        EXPECT_EQ(p.button(Panel::reroll).getTooltip(), "A new random ISOTOPE code for this copy");
    });
}

TEST_F(ExposurePanels, RerollAndPasteWriteTheCodeAndTheBoxShowsIt)
{
    onMessageThread([&] {
        HostedPanel<Panel> host(260, 240, *processor);
        auto& p = host.panel;
        const uint64_t before = processor->isotopeCode.load();
        host.mouse.click(p.button(Panel::reroll));
        const uint64_t rerolled = processor->isotopeCode.load();
        EXPECT_NE(rerolled, before);
        EXPECT_NE(rerolled, 0u);
        EXPECT_EQ(rerolled & ~codeMask, 0u);

        struct Case
        {
            const char* clipboard;
            const char* code; // nullptr: refused
        };
        for (const auto c : {Case{"vk-abcd-efgh", "VK-ABCD-EFGH"}, Case{"2345 6789", "VK-2345-6789"},
                             Case{"VK-ABCD-EFGI", nullptr}, Case{"hello", nullptr}})
        {
            processor->isotopeCode = rerolled;
            juce::SystemClipboard::copyTextToClipboard(c.clipboard);
            host.mouse.click(p.button(Panel::paste));
            EXPECT_EQ(formatCode(processor->isotopeCode.load()),
                      c.code != nullptr ? juce::String(c.code) : formatCode(rerolled))
                << c.clipboard;
        }
        // Neither is undoable.
        EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 0);

        // The code box shows the code in its own box.
        processor->isotopeCode = 0x0123456789ull;
        p.tick();
        const auto image = host.render();
        const auto box = p.getCodeArea().withTrimmedLeft(60);
        const auto withCode = image.getClippedImage(box);
        processor->isotopeCode = 0x0987654321ull;
        p.tick();
        const auto other = host.render().getClippedImage(box);
        EXPECT_GT(inkBetween(withCode, other).pixels, 40);
    });
}

TEST_F(ExposurePanels, AuthorIsOneUndoStepThatALockSetMeanwhileKeeps)
{
    onMessageThread([&] {
        const uint64_t own = processor->isotopeCode.load();
        const uint64_t author = own ^ 0x5555555555ull;
        processor->authorIsotopeCode = 0;
        HostedPanel<Panel> host(260, 240, *processor);
        auto& p = host.panel;
        EXPECT_FALSE(p.button(Panel::author).isEnabled());
        EXPECT_EQ(p.button(Panel::author).getTooltip(),
                  "The loaded preset has no ISOTOPE of its author");

        // A preset brings an author code: the next tick offers it.
        processor->authorIsotopeCode = author;
        p.tick();
        ASSERT_TRUE(p.button(Panel::author).isEnabled());
        host.mouse.click(p.button(Panel::author));
        EXPECT_EQ(processor->isotopeCode.load(), author);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "ISOTOPE of the author");
        EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 1);
        EXPECT_FALSE(p.button(Panel::author).isEnabled()) << "the author's code is current";

        processor->undoManager.undo();
        EXPECT_EQ(processor->isotopeCode.load(), own);
        p.tick();
        EXPECT_TRUE(p.button(Panel::author).isEnabled());

        processor->undoManager.redo();
        host.mouse.click(p.button(Panel::lock));
        processor->undoManager.undo();
        EXPECT_EQ(processor->isotopeCode.load(), author) << "the lock holds against undo";
    });
}

TEST_F(ExposurePanels, ALockRestoredFromElsewhereShowsWithinOneTick)
{
    onMessageThread([&] {
        HostedPanel<Panel> host(260, 240, *processor);
        auto& p = host.panel;
        processor->isotopeLocked = false;
        p.tick();
        auto state = processor->createStateXml();
        processor->isotopeLocked = true;
        auto locked = processor->createStateXml();
        processor->isotopeLocked = false;
        p.tick();
        ASSERT_FALSE(p.button(Panel::lock).getToggleState());

        const int codeRepaints = p.getCodeRepaints();
        processor->restoreState(*locked);
        ASSERT_TRUE(processor->isotopeLocked.load());
        EXPECT_FALSE(p.button(Panel::lock).getToggleState()) << "not before the tick";
        p.tick();
        EXPECT_TRUE(p.button(Panel::lock).getToggleState());
        EXPECT_EQ(p.getCodeRepaints(), codeRepaints) << "the same code is not drawn again";
        EXPECT_FALSE(p.button(Panel::reroll).isEnabled());
        EXPECT_FALSE(p.button(Panel::paste).isEnabled());

        processor->restoreState(*state);
        p.tick();
        EXPECT_FALSE(p.button(Panel::lock).getToggleState());
        EXPECT_TRUE(p.button(Panel::reroll).isEnabled());

        // A code from elsewhere (a preset that brings its own) shows, once.
        processor->isotopeCode = processor->isotopeCode.load() ^ 0x77ull;
        p.tick();
        p.tick();
        EXPECT_EQ(p.getCodeRepaints(), codeRepaints + 1);
    });
}

TEST_F(ExposurePanels, TheKnobGoesLeftBelow190AndTheLabelGetsItsRowBelow220)
{
    struct Case
    {
        int width, height;
        bool knobOnTop, labelRow;
    };
    for (const auto c : {Case{300, 202, true, false}, Case{300, 201, false, true},
                         Case{232, 240, true, false}, Case{231, 240, true, true},
                         Case{500, 150, false, false}, Case{300, 150, false, true}})
    {
        const auto l = exposurePanelLayout(c.width, c.height);
        const juce::String at = juce::String(c.width) + "x" + juce::String(c.height);
        EXPECT_EQ(l.knob.getY() == 6 && l.knob.getWidth() == c.width - 12, c.knobOnTop) << at;
        if (c.knobOnTop)
        {
            EXPECT_EQ(l.knob.getHeight(), juce::jmin(100, (c.height - 12) / 2)) << at;
        }
        else
        {
            EXPECT_EQ(l.knob.getWidth(), juce::jmin(96, (c.width - 12) / 3)) << at;
        }
        EXPECT_EQ(!l.labelArea.isEmpty(), c.labelRow) << at;
        if (c.labelRow)
        {
            EXPECT_EQ(l.labelArea.getHeight(), 14) << at;
            EXPECT_EQ(l.codeArea.getY(), l.labelArea.getBottom()) << at;
        }
        EXPECT_EQ(l.codeArea.getHeight(), 28) << at;
        // REROLL | LOCK, COPY | PASTE, AUTHOR, under the code.
        EXPECT_EQ(l.buttons[Panel::reroll].getY(), l.codeArea.getBottom() + (c.labelRow ? 2 : 4) + 1)
            << at;
        EXPECT_EQ(l.buttons[Panel::lock].getY(), l.buttons[Panel::reroll].getY());
        EXPECT_EQ(l.buttons[Panel::copy].getY(), l.buttons[Panel::reroll].getBottom() + 1 + 4 + 1);
        EXPECT_EQ(l.buttons[Panel::author].getWidth(), l.codeArea.getWidth() - 4) << at;
        EXPECT_FALSE(l.knob.intersects(l.codeArea)) << at;
    }
}

TEST_F(ExposurePanels, SnapshotsInBothSkinsAndThreeLanguages)
{
    onMessageThread([&] {
        processor->authorIsotopeCode = 0x2222222222ull;
        for (const int skin : {0, 1})
            for (const char* language : {"en", "ru", "es"})
            {
                useLanguageAndSkin(language, skin);
                SnapshotSheet sheet(760, 450, palette::background);
                struct Size
                {
                    int w, h;
                };
                for (const auto size : {Size{260, 240}, Size{210, 240}, Size{420, 150}})
                {
                    HostedPanel<Panel> host(size.w, size.h, *processor);
                    host.panel.tick();
                    const auto image = host.render();
                    sheet.add(image);
                    // The code is drawn inside its box, and every button's text fits.
                    const auto box = host.panel.getCodeArea();
                    juce::Image blank(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
                    juce::Graphics(blank).fillAll(palette::background);
                    const auto ink = inkBetween(image, blank);
                    EXPECT_TRUE(ink.bounds.intersects(box)) << language;
                    for (int b = 0; b < 5; ++b)
                        EXPECT_TRUE(host.textFits(host.panel.button(b))) << language << size.w;
                }
                writeSnapshot(sheet.image(), "exposure-panel-skin" + juce::String(skin) + "-" +
                                                 language);
            }
        useLanguageAndSkin("en", 0);
    });
}

} // namespace
} // namespace voskar::test
