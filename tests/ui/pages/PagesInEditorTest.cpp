// The module pages inside the real editor: the tabs open them, their panels reach the
// backdrop, the MACROS title opens the macro map, the editor's tick keeps their texts in line,
// every automatable parameter has a control, and snapshots of every page in both skins and
// three languages with every text inside its box (tests/snapshots/ui).

#include "ui/pages/FittedButton.h"
#include "ui/pages/ModulePages.h"

#include "core/ParameterLayout.h"
#include "engine/ParameterIds.h"
#include "platform/TextCase.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Knob.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"
#include "ui/TextFit.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;
using Editor = VoskarAudioProcessorEditor;

// One editor for the whole suite: building and closing one (with its backdrop) is the slow
// part of every interface test.
class PagesInEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        processor = test::makeProcessor();
        onMessageThread([] {
            test::useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(false); // an editor here never asks the net
            editor = std::make_unique<Editor>(*processor);
            editor->setScale(1.0f);
        });
    }
    static void TearDownTestSuite()
    {
        onMessageThread([] {
            editor.reset();
            test::useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        test::destroyOnMessageThread(processor);
    }
    static ModulePages& pages() { return *editor->getModulePages(); }

    static inline std::unique_ptr<VoskarAudioProcessor> processor;
    static inline std::unique_ptr<Editor> editor;
};

TEST_F(PagesInEditor, TabsOpenThePagesAndTheirPanelsBecomePlates)
{
    for (int page = 1; page < Editor::numPages; ++page)
    {
        onMessageThread([&] {
            editor->getPageTab(page)->setToggleState(false, juce::dontSendNotification);
            editor->getPageTab(page)->triggerClick();
        });
        test::letMessageLoopRun(10);
        onMessageThread([&] {
            auto& p = pages();
            EXPECT_EQ(p.getPage(), page);
            EXPECT_TRUE(p.isVisible());
            EXPECT_EQ(p.getBounds(), juce::Rectangle<int>(24, 508, 1222, 370));
            ASSERT_FALSE(p.getPanels().empty()) << page;
            const auto& plates = editor->getCanvas().plates;
            for (const auto& panel : p.getPanels())
            {
                const auto area = panel.area + p.getPosition();
                const bool found =
                    std::any_of(plates.begin(), plates.end(), [&](const SectionHost::Plate& plate) {
                        return plate.area == area && plate.title == panel.title &&
                               plate.colour == panel.colour && plate.emphasised == !panel.inner;
                    });
                EXPECT_TRUE(found) << page << " " << panel.title;
            }
        });
    }
    onMessageThread([&] { editor->getPageTab(0)->triggerClick(); });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        EXPECT_EQ(pages().getPage(), 0);
        EXPECT_FALSE(pages().isVisible());
        for (const auto& plate : editor->getCanvas().plates)
            EXPECT_NE(plate.title, "CORE");
    });
}

TEST_F(PagesInEditor, TheMacrosTitleOpensTheMacroMapAndTheTabsGoBack)
{
    onMessageThread([&] {
        editor->showPage(2);
        auto& canvas = editor->getCanvas();
        canvas.mouseDoubleClick(test::mouseAt(canvas, {1150.0f, 330.0f}));
        EXPECT_EQ(editor->getCurrentPage(), 3);
        EXPECT_TRUE(pages().areMacrosShown());
        EXPECT_TRUE(pages().getMacrosTab()->getToggleState());
        EXPECT_EQ(editor->getCanvas().plates.back().title, "MACROS");
        pages().getModTab()->triggerClick();
    });
    test::letMessageLoopRun(10);
    onMessageThread([&] {
        EXPECT_FALSE(pages().areMacrosShown());
        EXPECT_TRUE(pages().getTargetButton(0, 0)->isVisible());
        // Elsewhere in the MACROS section (below its title strip) nothing opens.
        editor->showPage(2);
        auto& canvas = editor->getCanvas();
        canvas.mouseDoubleClick(test::mouseAt(canvas, {1150.0f, 400.0f}));
        EXPECT_EQ(editor->getCurrentPage(), 2);
    });
}

TEST_F(PagesInEditor, TheEditorsTickKeepsTheSlotsAndRoutesInLine)
{
    onMessageThread([&] {
        editor->showPage(4);
        test::setParameter(*processor, fxParamId(2, "type"), 11.0f); // PLATE
        test::setParameter(*processor, modRouteParamId(1, 5, false), 6.0f);
    });
    // The editor's 33 ms timer brings the slot in line; a loaded machine may take a while.
    for (int wait = 0; wait < 60; ++wait)
    {
        test::letMessageLoopRun(50);
        if (onMessageThread([] { return pages().getTypeButton(2)->getButtonText() == "PLATE"; }))
            break;
    }
    onMessageThread([&] {
        EXPECT_EQ(pages().getTypeButton(2)->getButtonText(), "PLATE");
        auto* decay = dynamic_cast<RotaryControl*>(pages().find(4, fxValueParamId(2, 0)));
        ASSERT_NE(decay, nullptr);
        EXPECT_EQ(decay->caption, "DECAY");
        EXPECT_TRUE(decay->isVisible());
        EXPECT_FALSE(pages().find(4, fxValueParamId(2, 4))->isVisible());
        editor->showPage(3);
    });
    test::letMessageLoopRun(100);
    onMessageThread([&] {
        EXPECT_EQ(pages().getTargetButton(1, 5)->getButtonText(), "6  DRIVE");
        test::setParameter(*processor, fxParamId(2, "type"), 0.0f);
        test::setParameter(*processor, modRouteParamId(1, 5, false), 0.0f);
        editor->showPage(0);
    });
}

// The one parameter meant for hosts alone: automation fires MUTATE through it, while the
// panel's MUTATE button runs MUTATE itself.
const std::set<juce::String> forHostsAlone{
    "seq.mut.trigger",
};

TEST_F(PagesInEditor, EveryAutomatableParameterHasAControlSomewhere)
{
    onMessageThread([&] {
        std::set<juce::String> reached;
        // Every parameter control anywhere in the editor, inside panels too, names its
        // parameter; the route amount sliders are bound by their own attachments.
        std::function<void(juce::Component&)> walk = [&](juce::Component& c) {
            for (const auto* property : {"parameterId", "extraParameterId"})
                if (const auto id = c.getProperties()[property].toString(); id.isNotEmpty())
                    reached.insert(id);
            if (auto* knob = dynamic_cast<Knob*>(&c))
                reached.insert(knob->parameter.getParameterID());
            for (auto* child : c.getChildren())
                walk(*child);
        };
        walk(*editor);
        for (int slot = 0; slot < numModulators; ++slot)
            for (int route = 0; route < numModRoutes; ++route)
                if (pages().getAmountSlider(slot, route) != nullptr)
                    reached.insert(modRouteParamId(slot, route, true));
        // The header's bypass button stands for the bypass.
        if (editor->getHeaderBar() != nullptr)
            reached.insert("main.bypass");
        for (int slot = 0; slot < numFxSlots; ++slot)
            if (pages().getTypeButton(slot) != nullptr)
                reached.insert(fxParamId(slot, "type"));
        for (int slot = 0; slot < numModulators; ++slot)
            for (int route = 0; route < numModRoutes; ++route)
                if (pages().getTargetButton(slot, route) != nullptr)
                    reached.insert(modRouteParamId(slot, route, false));

        int automatable = 0;
        for (const auto& row : parameterTable())
        {
            if (!row.automatable)
                continue;
            ++automatable;
            if (forHostsAlone.count(row.id) != 0)
            {
                EXPECT_EQ(reached.count(row.id), 0u)
                    << row.id << " has a control now: take it off the list";
                continue;
            }
            EXPECT_EQ(reached.count(row.id), 1u) << row.id << " has no control";
        }
        EXPECT_EQ(automatable, 202);
    });
}

// Every caption, button and chip text inside its box, measured with the product's fonts.
void expectPageTextsFit(ModulePages& pages, const juce::String& where)
{
    std::function<void(juce::Component&)> walk = [&](juce::Component& c) {
        if (!c.isVisible())
            return;
        const auto width = static_cast<float>(c.getWidth());
        if (auto* knob = dynamic_cast<RotaryControl*>(&c))
        {
            for (const auto& box : {knob->captionBox(), knob->valueBox()})
                EXPECT_LE(textWidth(box.font, box.text), box.box.getWidth() + 0.5f)
                    << where << " " << box.text;
            return;
        }
        if (auto* choice = dynamic_cast<ChoiceControl*>(&c))
        {
            const auto caption = platform::upperCaseText(choice->caption);
            EXPECT_LE(textWidth(uiFont(10.0f, true), caption), width + 0.5f)
                << where << " " << caption;
            return;
        }
        if (auto* chips = dynamic_cast<ChipRow*>(&c))
        {
            test::expectChipTextsFit(*chips, where);
            return;
        }
        if (auto* toggle = dynamic_cast<ToggleControl*>(&c))
        {
            test::expectToggleTextFits(*toggle, where);
            return;
        }
        if (auto* button = dynamic_cast<FittedButton*>(&c))
        {
            EXPECT_LE(textWidth(button->textFont(), button->getButtonText()), width - 8.0f + 0.5f)
                << where << " " << button->getButtonText();
            return;
        }
        if (auto* label = dynamic_cast<juce::Label*>(&c))
        {
            juce::TextLayout layout;
            juce::AttributedString text(label->getText());
            text.setFont(label->getFont());
            text.setWordWrap(juce::AttributedString::byWord);
            layout.createLayout(text, width);
            EXPECT_LE(layout.getHeight(), static_cast<float>(c.getHeight()) + 0.5f)
                << where << " " << label->getText().substring(0, 30);
            return;
        }
        for (auto* child : c.getChildren())
            walk(*child);
    };
    walk(pages);

    // Module titles end before the buttons in their header; group titles inside their strip.
    for (const auto& panel : pages.getPanels())
    {
        if (panel.title.isEmpty())
            continue;
        const auto title = tr(panel.title);
        const auto font = uiFont(panel.inner ? 10.5f : 12.5f, true).withExtraKerningFactor(0.12f);
        int right = panel.area.getRight() - 12;
        if (!panel.inner)
            for (auto* child : pages.getChildren())
                if (child->isVisible() && dynamic_cast<juce::Button*>(child) != nullptr &&
                    child->getY() < panel.area.getY() + 30 && child->getY() >= panel.area.getY() &&
                    child->getX() > panel.area.getX() && child->getRight() <= panel.area.getRight())
                    right = juce::jmin(right, child->getX() - 4);
        EXPECT_LE(textWidth(font, title), static_cast<float>(right - panel.area.getX() - 22) + 0.5f)
            << where << " title " << title;
    }
}

TEST_F(PagesInEditor, SnapshotsOfEveryPageInBothSkinsAndThreeLanguages)
{
    struct View
    {
        int page;
        const char* name;
        bool tweaks, macros;
    };
    const View views[] = {{1, "sound", false, false},        {1, "sound-tweaks", true, false},
                          {2, "sequencer", false, false},    {3, "motion", false, false},
                          {3, "motion-macros", false, true}, {4, "fallout", false, false},
                          {5, "exposure", false, false},     {6, "mutate", false, false}};
    onMessageThread([&] {
        test::setParameter(*processor, fxParamId(0, "type"), 4.0f);  // RELAY: six settings
        test::setParameter(*processor, fxParamId(1, "type"), 8.0f);  // SPECTRA
        test::setParameter(*processor, fxParamId(2, "type"), 11.0f); // PLATE
        test::setParameter(*processor, modRouteParamId(0, 0, false), 3.0f);
        test::setParameter(*processor, modRouteParamId(0, 1, false), 16.0f);
        test::setParameter(*processor, modRouteParamId(1, 0, false), 20.0f);
    });
    for (const auto* language : {"en", "ru", "es"})
        for (int skin = 0; skin < numSkins; ++skin)
            onMessageThread([&] {
                test::useLanguageAndSkin(language, skin);
                editor->rebuildInterface();
                for (const auto& view : views)
                {
                    const juce::String where =
                        juce::String(language) + " skin " + juce::String(skin) + " " + view.name;
                    editor->showPage(view.page);
                    auto& p = pages();
                    if (p.areTweaksShown() != view.tweaks)
                        p.getTweaksButton()->setToggleState(view.tweaks,
                                                            juce::sendNotificationSync);
                    if (p.areMacrosShown() != view.macros)
                        p.setMacrosShown(view.macros);
                    p.tick();
                    expectPageTextsFit(p, where);
                    const auto image = test::renderComponent(*editor);
                    test::writeSnapshot(image.getClippedImage({0, 456, 1440, 444}),
                                        "pages-" + juce::String(view.name) + "-" + language +
                                            "-skin" + juce::String(skin));
                    // The module titles are painted on the backdrop: bright text in the first
                    // module's title strip.
                    const auto title = p.getPanels().front().area + p.getPosition();
                    const auto strip =
                        image.getClippedImage({title.getX() + 22, title.getY() + 4, 80, 22});
                    int bright = 0;
                    for (int y = 0; y < strip.getHeight(); ++y)
                        for (int x = 0; x < strip.getWidth(); ++x)
                            bright += strip.getPixelAt(x, y).getBrightness() > 0.6f ? 1 : 0;
                    EXPECT_GT(bright, 15) << where;
                }
            });
    onMessageThread([&] {
        pages().getTweaksButton()->setToggleState(false, juce::sendNotificationSync);
        test::useLanguageAndSkin("en", 0);
        editor->rebuildInterface();
        editor->showPage(0);
    });
}

} // namespace
} // namespace voskar
