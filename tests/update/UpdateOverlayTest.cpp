// The update overlay: its buttons per state and install kind, Escape and clicks outside the
// card, the card's geometry, what it paints, and snapshots of its states in both skins and
// every language (tests/snapshots/ui).

#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"
#include "support/MessageThread.h"
#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"

#include "ui/editor/UpdateOverlay.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/CustomLookAndFeel.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace voskar::test
{
namespace
{

using State = UpdateFlow::State;
using namespace kdv::update;

// What the fake fetch answers, and a gate that holds it back while closed.
struct Served
{
    juce::String list, signature;
    // Manual-reset and open at the start: fetches pass until a test closes it, and one signal
    // opens it for good.
    juce::WaitableEvent gate{true};
    // Counted on the fetch thread, hence atomic.
    std::atomic<int> fetches{0};
};

juce::String notesJson()
{
    return juce::String::fromUTF8(
        R"({"en": "Sharper filter at high TOXICITY. New FALLOUT type PLATE. A note held while the host resets ends at once.",)"
        R"( "ru": "Более резкий фильтр при высокой TOXICITY. Новый тип FALLOUT: PLATE. Нота, которую держали во время сброса хоста, сразу заканчивается.",)"
        R"( "es": "Filtro más nítido con TOXICITY alta. Nuevo tipo de FALLOUT: PLATE. Una nota sostenida durante un reinicio del host termina enseguida."})");
}

juce::String listFor(const char* version)
{
    ListFields fields;
    fields.version = std::string("\"") + version + "\"";
    fields.notes = notesJson().toStdString();
    // 31457280 bytes are 30 MB, so the third reported by the held download is 10 MB.
    fields.size = "31457280";
    return fields.json();
}

// The test key, a fetch that answers what `served` holds, and no real opener or launch.
void useTestFetch(UpdateFlow& flow, std::shared_ptr<Served> served)
{
    flow.currentVersion = "1.2.0";
    flow.publicKeyText = testOnlyPublicKeyText;
    flow.listPrefix = testListPrefix;
    // The lambda shares ownership of the answers, so a fetch can finish even when the driver is
    // gone. The strings are read after the gate opens, which lets a test close the gate first and
    // serve afterwards.
    flow.fetchList = [served] {
        ++served->fetches;
        served->gate.wait(10000);
        return std::make_pair(served->list, served->signature);
    };
    flow.launchInstaller = nullptr;
    flow.openProductPage = nullptr;
}

// A download that reports a third of the file and then waits until it is let go.
UpdateFlow::DownloadFile heldDownload(std::shared_ptr<juce::WaitableEvent> gate)
{
    // The size comes from the offered list. After the first report nothing more happens until the
    // gate opens or 10 seconds pass, which keeps the flow in its downloading state; the false at
    // the end means no file was fetched.
    return [gate](const juce::URL&, const juce::File&, juce::int64 size,
                  const std::function<bool(juce::int64)>& progress) {
        progress(size / 3);
        gate->wait(10000);
        return false;
    };
}

// Brings an overlay's flow into a state the way a user gets there.
class StateDriver
{
public:
    // Keeps a reference to the overlay, so a driver has to be declared after the overlay and
    // destroyed before it. The flow gets its fake fetch here; hooks that a test wants to set
    // itself come later.
    StateDriver(UpdateOverlay& o, const juce::String& folderName)
        : overlay(o)
        , tempRoot(freshTestFolder(folderName).getChildFile("VOSKAR-update"))
    {
        served->gate.signal();
        onMessageThread([this] { useTestFetch(overlay.flow, served); });
    }

    ~StateDriver()
    {
        // Both gates open first, since a held fetch would keep the wait below from ending. Then
        // the flow is dismissed and given back its install kind on the message thread.
        served->gate.signal();
        downloadGate->signal();
        waitUntil([this] { return !overlay.flow.isCheckRunning(); });
        onMessageThread([this] {
            overlay.flow.dismiss();
            overlay.flow.installKind = kindBefore;
        });
    }

    void serve(const juce::String& list)
    {
        // An empty list gets an empty signature, which the flow reports as a list that could not
        // be read.
        served->list = list;
        served->signature = list.isEmpty() ? juce::String() : signList(list);
    }

    // Fails the test when the state is not reached.
    void driveTo(int state, int installKind = plugIn)
    {
        // Starts from whatever state the previous step left: dismissing hides the overlay and
        // cancels a running download.
        onMessageThread([&] {
            overlay.flow.dismiss();
            overlay.flow.installKind = installKind;
        });
        // Dismissing does not end a fetch, and a new request would join the old one and receive
        // its answer. So the old fetch has to finish before the list is changed.
        served->gate.signal(); // a fetch still held back ends first
        ASSERT_TRUE(waitUntil([&] { return !overlay.flow.isCheckRunning(); }));
        if (state == State::checking)
        {
            // The gate closes only now that no fetch is left, so it holds back the new one and the
            // flow stays in checking.
            served->gate.reset();
            serve(listFor("1.2.0"));
        }
        else if (state == State::upToDate)
            serve(listFor("1.2.0"));
        else if (state == State::failed)
            serve({});
        else
            serve(listFor("1.3.0"));
        // A manual check shows the overlay at once and reports upToDate and failed too, which an
        // automatic one would pass over in silence.
        onMessageThread([&] { overlay.check(true); });
        if (state != State::checking)
        {
            ASSERT_TRUE(waitUntil([&] { return !overlay.flow.isCheckRunning(); }));
        }
        if (state == State::downloading)
        {
            // Downloading is reached from an offer. The kind becomes installer whatever the caller
            // passed, so a test that compares buttons has to read the kind from the flow.
            onMessageThread([&] {
                overlay.flow.installKind = installer;
                overlay.flow.tempRoot = tempRoot;
                overlay.flow.downloadFile = heldDownload(downloadGate);
                overlay.update();
            });
            // Waits for the first progress report, so that the bar and its text have a known value
            // when a test looks at them.
            ASSERT_TRUE(waitUntil([&] {
                const auto job = overlay.flow.getJob();
                return job != nullptr && job->bytesDone.load() > 0;
            }));
        }
        ASSERT_EQ(onMessageThread([&] { return overlay.flow.getState(); }), state);
        ASSERT_TRUE(onMessageThread([&] { return overlay.isVisible(); }));
    }

    UpdateOverlay& overlay;
    std::shared_ptr<Served> served = std::make_shared<Served>();
    // Manual-reset, because several cancelled downloads may still be waiting on it when the driver
    // ends; one signal frees them together.
    std::shared_ptr<juce::WaitableEvent> downloadGate = std::make_shared<juce::WaitableEvent>(true);
    juce::File tempRoot;
    int kindBefore = plugIn;
};

struct OverlayOnItsOwn
{
    std::unique_ptr<UpdateOverlay> overlay;

    // Made and destroyed on the message thread. At 1440 by 900 the card's top left corner is at
    // 480, 250, the origin of the fixed coordinates used in these tests.
    OverlayOnItsOwn()
    {
        overlay = onMessageThread([] {
            setSkin(0); // the palette's colours
            auto o = std::make_unique<UpdateOverlay>();
            o->setBounds(0, 0, 1440, 900);
            return o;
        });
    }
    ~OverlayOnItsOwn()
    {
        onMessageThread([this] { overlay.reset(); });
    }
};

TEST(UpdateOverlay, ButtonsPerStateAndInstallKind)
{
    const juce::String updateTip = "Download the new version, install it and start VOSKAR again";
    const juce::String pageTip = "Opens the VOSKAR page on the KELDORANVISTRUM website in your "
                                 "browser";
    const juce::String skipTip =
        "Do not offer this version again. The next one is offered as usual.";
    struct Row
    {
        int state, installKind;
        const char* primary; // "" hidden
        bool primaryEnabled;
        const juce::String* primaryTip;
        const char* secondary; // "" hidden
        bool skip;
    };
    // Only the installer kind can update in place; portable and plugIn are sent to the download
    // page. During a download the first button keeps its text but is disabled, and the second one
    // turns from Later into Cancel.
    const Row table[] = {
        {State::idle, plugIn, "OK", true, nullptr, "", false},
        {State::checking, installer, "", false, nullptr, "", false},
        {State::available, installer, "Update", true, &updateTip, "Later", true},
        {State::available, portable, "Download page", true, &pageTip, "Later", true},
        {State::available, plugIn, "Download page", true, &pageTip, "Later", true},
        {State::downloading, installer, "Update", false, nullptr, "Cancel", false},
        {State::downloading, plugIn, "Download page", false, nullptr, "Cancel", false},
        {State::upToDate, installer, "OK", true, nullptr, "", false},
        {State::failed, portable, "OK", true, nullptr, "", false},
    };
    for (const auto& row : table)
    {
        // Needs no overlay: the look follows from state and install kind alone, plus the language
        // set at the time of the call.
        const auto look = updateButtonsFor(row.state, row.installKind);
        const auto name = juce::String(row.state) + "/" + juce::String(row.installKind);
        EXPECT_EQ(look.primary.visible, juce::String(row.primary).isNotEmpty()) << name;
        // Text and enabled state are compared only for a visible button; the tooltip has to be
        // empty for a hidden one as well.
        if (look.primary.visible)
        {
            EXPECT_EQ(look.primary.text, row.primary) << name;
            EXPECT_EQ(look.primary.enabled, row.primaryEnabled) << name;
        }
        EXPECT_EQ(look.primary.tooltip, row.primaryTip ? *row.primaryTip : juce::String()) << name;
        EXPECT_EQ(look.secondary.visible, juce::String(row.secondary).isNotEmpty()) << name;
        if (look.secondary.visible)
        {
            EXPECT_EQ(look.secondary.text, row.secondary) << name;
            EXPECT_TRUE(look.secondary.enabled) << name;
        }
        EXPECT_EQ(look.skip.visible, row.skip) << name;
        if (row.skip)
        {
            EXPECT_EQ(look.skip.text, "Skip this version") << name;
            EXPECT_EQ(look.skip.tooltip, skipTip) << name;
        }
    }

    // "OK" reads the same in every language; the rest is translated.
    onMessageThread([] { setLanguage("ru"); });
    EXPECT_EQ(updateButtonsFor(State::failed, plugIn).primary.text, "OK");
    EXPECT_EQ(updateButtonsFor(State::available, plugIn).secondary.text,
              juce::String::fromUTF8("Позже"));
    // The language is shared, and the tests that follow compare English texts.
    onMessageThread([] { setLanguage("en"); });
}

TEST(UpdateOverlay, TheButtonsFollowTheFlowAndDoWhatTheySay)
{
    OverlayOnItsOwn rig;
    auto& overlay = *rig.overlay;
    StateDriver driver(overlay, "overlay-buttons");
    int pagesOpened = 0;
    juce::String skipped;
    // Set after the driver was made, because its constructor clears openProductPage.
    onMessageThread([&] {
        overlay.flow.openProductPage = [&] { ++pagesOpened; };
        overlay.flow.setSkipVersion = [&](const juce::String& v) { skipped = v; };
    });

    const auto buttonsShow = [&](int state) {
        return onMessageThread([&] {
            // The kind is read from the flow, as the driver may have changed it. That ties the
            // real buttons to the function checked in the table test above.
            const auto look = updateButtonsFor(state, overlay.flow.installKind);
            auto& p = overlay.getPrimaryButton();
            auto& s = overlay.getSecondaryButton();
            auto& k = overlay.getSkipButton();
            return p.isVisible() == look.primary.visible &&
                   p.getButtonText() == look.primary.text &&
                   p.isEnabled() == look.primary.enabled &&
                   p.getTooltip() == look.primary.tooltip &&
                   s.isVisible() == look.secondary.visible &&
                   s.getButtonText() == look.secondary.text && k.isVisible() == look.skip.visible &&
                   k.getTooltip() == look.skip.tooltip && overlay.getCloseButton().isVisible();
        });
    };

    // Downloading comes last so that the cancel below has a running download to work on.
    for (const int state :
         {State::checking, State::upToDate, State::failed, State::available, State::downloading})
    {
        driver.driveTo(state, portable);
        EXPECT_TRUE(buttonsShow(state)) << state;
        // The progress repaints only while a download runs.
        EXPECT_EQ(onMessageThread([&] { return overlay.isTimerRunning(); }),
                  state == State::downloading);
    }
    EXPECT_EQ(onMessageThread([&] { return overlay.getCloseButton().getTooltip(); }), "Close");
    EXPECT_TRUE(onMessageThread([&] { return overlay.getWantsKeyboardFocus(); }));

    // Downloading: the second button cancels and the offer stays.
    onMessageThread([&] { overlay.getSecondaryButton().onClick(); });
    EXPECT_FALSE(onMessageThread([&] { return overlay.isTimerRunning(); }));
    EXPECT_EQ(onMessageThread([&] { return overlay.flow.getState(); }), State::available);
    EXPECT_EQ(onMessageThread([&] { return overlay.flow.getMessage(); }),
              "The download was cancelled.");
    EXPECT_TRUE(buttonsShow(State::available));

    struct Click
    {
        const char* name;
        int installKind;
        // A function rather than a reference, so the button is fetched on the message thread at
        // the moment of the click.
        std::function<juce::Button&()> button;
        // The state expected after the click. Skipping is the one click here that gives up the
        // offer; the others hide it and leave it available.
        int state;
        int pages;
        const char* skipped;
    };
    const Click clicks[] = {
        {"Download page", portable, [&]() -> juce::Button& { return overlay.getPrimaryButton(); },
         State::available, 1, ""},
        {"Later", plugIn, [&]() -> juce::Button& { return overlay.getSecondaryButton(); },
         State::available, 0, ""},
        {"Close", plugIn, [&]() -> juce::Button& { return overlay.getCloseButton(); },
         State::available, 0, ""},
        {"Skip this version", plugIn, [&]() -> juce::Button& { return overlay.getSkipButton(); },
         State::idle, 0, "1.3.0"},
    };
    for (const auto& click : clicks)
    {
        // Drives to a new offer for each row, as the click before has hidden the overlay or
        // dropped the offer. The records are cleared after that, so they show this click alone.
        driver.driveTo(State::available, click.installKind);
        pagesOpened = 0;
        skipped = {};
        onMessageThread([&] { click.button().onClick(); });
        EXPECT_FALSE(onMessageThread([&] { return overlay.isVisible(); })) << click.name;
        EXPECT_EQ(onMessageThread([&] { return overlay.flow.getState(); }), click.state)
            << click.name;
        EXPECT_EQ(pagesOpened, click.pages) << click.name;
        EXPECT_EQ(skipped, click.skipped) << click.name;
    }

    // Up to date or failed, "OK" closes and forgets the state.
    for (const int state : {State::upToDate, State::failed})
    {
        driver.driveTo(state);
        onMessageThread([&] { overlay.getPrimaryButton().onClick(); });
        EXPECT_FALSE(onMessageThread([&] { return overlay.isVisible(); }));
        EXPECT_EQ(onMessageThread([&] { return overlay.flow.getState(); }), State::idle);
    }
}

TEST(UpdateOverlay, EscapeAndAClickOutsideTheCardDismiss)
{
    OverlayOnItsOwn rig;
    auto& overlay = *rig.overlay;
    StateDriver driver(overlay, "overlay-keys");

    struct Row
    {
        int state;
        int after;
        const char* message;
    };
    // Dismissing a check or its result returns to idle; an offer survives, and a cancelled
    // download falls back to the offer it came from.
    const Row table[] = {
        {State::checking, State::idle, ""},
        {State::available, State::available, ""},
        {State::downloading, State::available, "The download was cancelled."},
        {State::upToDate, State::idle, ""},
        {State::failed, State::idle,
         "The update list could not be read. Check the internet connection and try again."},
    };
    const auto escape = juce::KeyPress(juce::KeyPress::escapeKey);
    for (const auto& row : table)
    {
        // Each state is reached twice, once to be left by key and once by click.
        for (const bool byKey : {true, false})
        {
            driver.driveTo(row.state);
            onMessageThread([&] {
                // Escape with a modifier, another key and a press on the card leave it alone.
                for (const auto mods :
                     {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier,
                      juce::ModifierKeys::altModifier})
                    EXPECT_FALSE(overlay.keyPressed(
                        juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys(mods), 0)));
                // False means the key was not taken and is left for others to handle.
                EXPECT_FALSE(overlay.keyPressed(juce::KeyPress('a')));
                // The card covers x 480 to 959 and y 250 to 649, so the first two points are its
                // opposite corner pixels. The click further down at x 479 is one pixel outside.
                for (const auto inside :
                     {juce::Point<float>(480.0f, 250.0f), juce::Point<float>(959.0f, 649.0f),
                      juce::Point<float>(700.0f, 300.0f)})
                    overlay.mouseDown(mouseAt(overlay, inside));
                EXPECT_TRUE(overlay.isVisible()) << row.state;
                EXPECT_EQ(overlay.flow.getState(), row.state);

                if (byKey)
                    EXPECT_TRUE(overlay.keyPressed(escape));
                else
                    overlay.mouseDown(mouseAt(overlay, {479.0f, 400.0f}));
                EXPECT_FALSE(overlay.isVisible()) << row.state << " " << byKey;
                EXPECT_FALSE(overlay.flow.isShown());
                EXPECT_EQ(overlay.flow.getState(), row.after) << row.state;
                if (row.state == State::downloading)
                {
                    EXPECT_EQ(overlay.flow.getMessage(), row.message);
                }
            });
        }
    }
}

TEST(UpdateOverlay, CardGeometry)
{
    struct Row
    {
        int width, height, x0, y0;
    };
    // The corner is (width - 480) / 2, (height - 400) / 2 in whole numbers: 1441 gives 961 / 2 =
    // 480. A window smaller than the card gives a negative corner, (400 - 480) / 2 = -40; the card
    // is neither shrunk nor moved inside.
    const Row table[] = {
        {1440, 900, 480, 250}, {1441, 901, 480, 250},
        {480, 400, 0, 0},      {479, 399, 0, 0}, // -1 / 2 truncates toward zero
        {400, 300, -40, -50},  {100, 50, -190, -175},
    };
    for (const auto& row : table)
    {
        const auto layout = updateOverlayLayout(row.width, row.height);
        const int x0 = row.x0, y0 = row.y0;
        // Offsets from the card's corner are fixed. The three lower buttons run from 32 to 448
        // with gaps of 8, which is the 416 wide text column.
        EXPECT_EQ(layout.card, juce::Rectangle<int>(x0, y0, 480, 400)) << row.width;
        EXPECT_EQ(layout.close, juce::Rectangle<int>(x0 + 434, y0 + 14, 30, 30)) << row.width;
        EXPECT_EQ(layout.primary, juce::Rectangle<int>(x0 + 32, y0 + 344, 130, 34)) << row.width;
        EXPECT_EQ(layout.secondary, juce::Rectangle<int>(x0 + 170, y0 + 344, 96, 34)) << row.width;
        EXPECT_EQ(layout.skip, juce::Rectangle<int>(x0 + 274, y0 + 344, 174, 34)) << row.width;
    }

    // Over the design area, in the overlay's own children.
    OverlayOnItsOwn rig;
    onMessageThread([&] {
        auto& o = *rig.overlay;
        // Here the corner is 480, 250, so the close button lands at 480 + 434 = 914 and 250 + 14 =
        // 264.
        o.resized();
        EXPECT_EQ(o.getCloseButton().getBounds(), juce::Rectangle<int>(914, 264, 30, 30));
        EXPECT_EQ(o.getPrimaryButton().getBounds(), juce::Rectangle<int>(512, 594, 130, 34));
        EXPECT_EQ(o.getSecondaryButton().getBounds(), juce::Rectangle<int>(650, 594, 96, 34));
        EXPECT_EQ(o.getSkipButton().getBounds(), juce::Rectangle<int>(754, 594, 174, 34));
        // A new size lays the buttons out again without a call to resized(): the corner moves to
        // -40, -50 and the first button to -8, 294.
        o.setBounds(0, 0, 400, 300);
        EXPECT_EQ(o.getPrimaryButton().getBounds(), juce::Rectangle<int>(-8, 294, 130, 34));
    });
}

TEST(UpdateOverlay, ProgressTexts)
{
    // A megabyte is 1048576 bytes here, so 1572864 reads as 1.5.
    EXPECT_EQ(downloadProgressText(1572864, 3145728), "Downloading: 1.5 of 3.0 MB");
    // 52428 bytes are just under 0.05 MB and round down to 0.0.
    EXPECT_EQ(downloadProgressText(0, 52428), "Downloading: 0.0 of 0.0 MB");
    // The width is 416 * done / total, kept between 6 and 416: 10 of 1000 would be 4.16 and is
    // raised to 6, 500 gives 208, and 5000 of 1000 stops at the full width.
    EXPECT_FLOAT_EQ(downloadBarWidth(0, 1000), 6.0f);
    EXPECT_FLOAT_EQ(downloadBarWidth(10, 1000), 6.0f);
    EXPECT_FLOAT_EQ(downloadBarWidth(500, 1000), 208.0f);
    EXPECT_FLOAT_EQ(downloadBarWidth(5000, 1000), 416.0f);
    EXPECT_FLOAT_EQ(downloadBarWidth(-5, 1000), 6.0f);
    EXPECT_EQ(updateTitleFor(State::idle, "1.3.0"), "");
    EXPECT_EQ(updateTitleFor(State::downloading, "1.3.0"), "VOSKAR 1.3.0 is available");
}

TEST(UpdateOverlay, ReleaseNotesStayInTheirArea)
{
    OverlayOnItsOwn rig;
    auto& overlay = *rig.overlay;
    StateDriver driver(overlay, "overlay-notes");
    driver.driveTo(State::available);
    const auto render = [&] { return onMessageThread([&] { return renderComponent(overlay); }); };

    // The same offer without notes, then with 30 lines of them and with one long line.
    ListFields fields;
    // The baseline uses the same fields as the later lists, so the pictures differ in nothing but
    // the notes.
    fields.notes = R"({"en": ""})";
    driver.serve(fields.json());
    onMessageThread([&] { overlay.check(true); });
    ASSERT_TRUE(waitUntil([&] { return !overlay.flow.isCheckRunning(); }));
    const auto without = render();

    // Both texts stay below the limit of 1200 characters, 620 for the lines and 840 for the long
    // one, so they reach the overlay uncut and it is the painting that has to confine them.
    juce::String manyLines, longLine;
    for (int i = 0; i < 30; ++i)
        manyLines << "Line " << i << " of the notes\\n";
    for (int i = 0; i < 120; ++i)
        longLine << "filter ";
    for (const auto& notes : {manyLines, longLine})
    {
        fields.notes = ("{\"en\": \"" + notes + "\"}").toStdString();
        driver.serve(fields.json());
        onMessageThread([&] { overlay.check(true); });
        ASSERT_TRUE(waitUntil([&] { return !overlay.flow.isCheckRunning(); }));
        ASSERT_EQ(onMessageThread([&] { return overlay.flow.getState(); }), State::available);
        // The notes were written with the JSON escape for a line break, which parsing has turned
        // into a real one.
        ASSERT_EQ(onMessageThread([&] { return overlay.flow.getOffered().notesEn; }),
                  notes.replace("\\n", "\n"));
        // Compares against the picture without notes. The pixel count proves that something was
        // drawn, as an empty difference would pass the area test by itself; the area starts 32
        // right of and 126 below the card's corner.
        const auto ink = inkBetween(without, render());
        EXPECT_GT(ink.pixels, 500);
        EXPECT_TRUE(juce::Rectangle<int>(512, 376, 416, 104).contains(ink.bounds))
            << ink.bounds.toString();
    }
}

// The overlay over a real editor, as a user sees it.
class OverlayInEditor : public ProcessorTest
{
protected:
    // The base class goes first, since the editor is later built on its processor.
    void SetUp() override
    {
        ProcessorTest::SetUp();
        onMessageThread([] {
            auto settings = UiSettings::shared();
            // The settings are shared with other tests. With this off, runAutomaticCheck starts
            // nothing beside the checks a test drives, and a leftover skip of 1.3.0 would suppress
            // the automatic offer in the last test.
            settings->setUpdateAutoCheck(false);
            settings->setUpdateSkipVersion({}); // what another test may have left
        });
    }
    void TearDown() override
    {
        // The editor is destroyed before the base class tears down, as it was built on the
        // processor. Language, skin and the automatic check are put back for later tests.
        onMessageThread([this] {
            editor.reset();
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        ProcessorTest::TearDown();
    }

    // The reference is valid until the next open() or TearDown, since both destroy the editor that
    // owns the overlay. The old editor goes before language and skin change, and the new one is
    // built after.
    UpdateOverlay& open(const juce::String& language, int skin)
    {
        onMessageThread([&] {
            editor.reset();
            useLanguageAndSkin(language, skin);
            editor = std::make_unique<VoskarAudioProcessorEditor>(*processor);
        });
        return *editor->getUpdateOverlay();
    }

    std::unique_ptr<VoskarAudioProcessorEditor> editor;
};

// Pixels in the card's side margins are the card's own colour: nothing drawn spills out of the
// 416 wide text column.
bool marginsAreClear(const juce::Image& image, juce::Rectangle<int> card, juce::String& where)
{
    // Leaves out 20 rows at the top and bottom. The strips are 4 to 30 on the left and 449 to 475
    // on the right, either side of the column from 32 to 447. In the first 50 rows the right strip
    // is empty because the close button reaches into it. On failure `where` receives the first
    // offending pixel, relative to the card.
    for (int y = card.getY() + 20; y < card.getBottom() - 20; ++y)
        for (const auto& [from, to] : {std::pair<int, int>(4, 31),
                                       std::pair<int, int>(449, y < card.getY() + 50 ? 449 : 476)})
            for (int x = card.getX() + from; x < card.getX() + to; ++x)
                if (colourDistance(image.getPixelAt(x, y), palette::surface) > 6)
                {
                    where = juce::String(x - card.getX()) + "," + juce::String(y - card.getY());
                    return false;
                }
    return true;
}

TEST_F(OverlayInEditor, SnapshotsOfEveryStateInBothSkinsAndEveryLanguage)
{
    struct Shot
    {
        int state, installKind;
        const char* name;
    };
    const Shot shots[] = {
        {State::checking, plugIn, "checking"},
        {State::available, plugIn, "available, plug-in"},
        {State::downloading, installer, "downloading"},
        {State::upToDate, plugIn, "up to date"},
        {State::failed, plugIn, "failed"},
        {State::available, installer, "available, installer"},
        {State::available, portable, "available, portable"},
    };
    for (const auto* language : {"en", "ru", "es"})
        for (int skin = 0; skin < numSkins; ++skin)
        {
            // Builds a new editor in this language and skin. The driver of the previous round has
            // already ended, so it does not outlive its overlay.
            auto& overlay = open(language, skin);
            const auto context = juce::String(language) + " skin " + juce::String(skin);
            // The editor is painted once while the overlay is hidden, and serves as the background
            // of each shot in this round.
            const auto behind = onMessageThread([&] {
                EXPECT_FALSE(overlay.isVisible());
                return renderComponent(editor->getCanvas());
            });
            StateDriver driver(overlay, "overlay-snapshots");
            // Four columns and two rows: a cell is 530 by 450, the 520 by 440 picture plus a gap
            // of 10. The seven shots leave one cell free.
            SnapshotSheet sheet(4 * 530 + 10, 2 * 450 + 10, juce::Colours::black);
            for (const auto& shot : shots)
            {
                driver.driveTo(shot.state, shot.installKind);
                onMessageThread([&] {
                    // Works on a copy, so no shot shows through the half transparent layer of the
                    // next.
                    auto image = behind.createCopy();
                    {
                        // The inner block ends the Graphics object, and with it the drawing,
                        // before pixels are read.
                        juce::Graphics g(image);
                        overlay.paintEntireComponent(g, true);
                    }
                    const auto card = juce::Rectangle<int>(480, 250, 480, 400);
                    juce::String where;
                    EXPECT_TRUE(marginsAreClear(image, card, where))
                        << context << ", " << shot.name << ": ink at " << where;

                    // The dim layer over the editor, the card, the heading in the accent.
                    const auto dim = behind.getPixelAt(40, 40).overlaidWith(
                        palette::background.withAlpha(juce::uint8(0x99)));
                    EXPECT_LE(colourDistance(image.getPixelAt(40, 40), dim), 6) << context;
                    // A spot below the buttons, which end at 628, and above the card's edge at
                    // 650, where nothing but the card's colour belongs.
                    EXPECT_LE(colourDistance(image.getPixelAt(700, 640), palette::surface), 6);
                    // Counts pixels instead of comparing images: the heading's rows must hold some
                    // near the accent, the title's rows some far from the card's colour. Low
                    // limits let the check pass for different languages and text lengths.
                    int heading = 0, title = 0;
                    for (int y = 276; y < 296; ++y)
                        for (int x = 512; x < 928; ++x)
                            heading += colourDistance(image.getPixelAt(x, y), palette::accent) < 40;
                    for (int y = 302; y < 350; ++y)
                        for (int x = 512; x < 928; ++x)
                            title += colourDistance(image.getPixelAt(x, y), palette::surface) > 200;
                    EXPECT_GT(heading, 20) << context;
                    EXPECT_GT(title, 50) << context << ", " << shot.name;

                    // The download's bar: a third in the accent, the rest on the track.
                    if (shot.state == State::downloading)
                    {
                        // A third of 416 is about 139 pixels, so 100 lies inside the filled part
                        // and 200 beyond it.
                        EXPECT_LE(colourDistance(image.getPixelAt(512 + 100, 539), palette::accent),
                                  20);
                        EXPECT_GT(colourDistance(image.getPixelAt(512 + 200, 539), palette::accent),
                                  100);
                    }

                    // Every visible button's text fits its button.
                    for (auto* button : {&overlay.getPrimaryButton(), &overlay.getSecondaryButton(),
                                         &overlay.getSkipButton()})
                        if (button->isVisible())
                        {
                            auto& look = dynamic_cast<CustomLookAndFeel&>(editor->getLookAndFeel());
                            // Measured with the font this look gives for the button's real height.
                            // The text must leave 10 pixels of the width free, so the 96 wide
                            // second button has room for 86.
                            const auto font = look.getTextButtonFont(*button, button->getHeight());
                            EXPECT_LE(textWidth(font, button->getButtonText()),
                                      static_cast<float>(button->getWidth() - 10))
                                << context << ": " << button->getButtonText();
                        }
                    // Cuts out the card with 20 pixels of the dimmed editor on each side.
                    sheet.add(image.getClippedImage({460, 230, 520, 440}));
                });
            }
            writeSnapshot(sheet.image(), "update-overlay-" + juce::String(language) + "-skin" +
                                             juce::String(skin));
        }
}

TEST_F(OverlayInEditor, TheEditorsTickShowsAWaitingOffer)
{
    auto& overlay = open("en", 0);
    StateDriver driver(overlay, "overlay-tick");
    bool otherOverlayShows = true;
    driver.serve(listFor("1.3.0"));
    onMessageThread([&] {
        // Stands for another overlay being open; the flow asks it again at each attempt to show
        // the offer.
        overlay.flow.mayShowNow = [&] { return !otherOverlayShows; };
        // An automatic check, because it is its offer that waits for its turn.
        overlay.check(false);
    });
    ASSERT_TRUE(waitUntil([&] { return !overlay.flow.isCheckRunning(); }));
    onMessageThread([&] {
        EXPECT_EQ(overlay.flow.getState(), State::available);
        EXPECT_FALSE(overlay.isVisible());
        // The timer callback is called directly, so the test depends on no real timer. The first
        // tick finds the way blocked and must keep the offer pending for the second.
        editor->timerCallback();
        EXPECT_FALSE(overlay.isVisible());
        otherOverlayShows = false;
        editor->timerCallback();
        EXPECT_TRUE(overlay.isVisible());
    });
}

} // namespace
} // namespace voskar::test
