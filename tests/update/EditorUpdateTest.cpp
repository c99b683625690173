// The editor's side of the update checker: where its overlay lies, the install kind, the
// hooks into the interface settings and the desktop, and the once-a-day check, here against
// the loopback server.

#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"
#include "support/MessageThread.h"
#include "support/ProcessorFixture.h"

#include "platform/UpdatePlatform.h"
#include "ui/editor/EditorUpdate.h"
#include "ui/editor/SettingsMenuModel.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/UiSettings.h"
#include "update/UpdateTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace voskar::test
{
namespace
{

using State = UpdateFlow::State;
using namespace kdv::update;
using Answer = LoopbackServer::Answer;

const juce::String productPage = "https://keldoranvistrum.example/voskar";

// JUCE paints the last child in front of its siblings, so this asks whether nothing lies over the
// child. Without the test for n > 0, a parent with no children and a null child would match,
// because getChildComponent(-1) returns null.
bool isLastChild(const juce::Component& parent, const juce::Component* child)
{
    const int n = parent.getNumChildComponents();
    return n > 0 && parent.getChildComponent(n - 1) == child;
}

// Opens whole editors on the processors of the base fixture. The interface settings are shared
// between tests, so the switch that SetUp turns off has to be turned on again in TearDown.
class EditorUpdate : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        // Done before a test opens its editor, so that no automatic check can mix with the state
        // the test looks at.
        onMessageThread([] { UiSettings::shared()->setUpdateAutoCheck(false); });
    }
    void TearDown() override
    {
        // The editor is a JUCE component and goes on the message thread. It also has to go before
        // the base class's TearDown, since an editor must not outlive its processor.
        onMessageThread([this] {
            editor.reset();
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        ProcessorTest::TearDown();
    }

    // Keeps the new editor in the fixture and returns a reference that holds until the next open()
    // or editor.reset().
    VoskarAudioProcessorEditor& open(VoskarAudioProcessor& p)
    {
        onMessageThread([&] { editor = std::make_unique<VoskarAudioProcessorEditor>(p); });
        return *editor;
    }

    std::unique_ptr<VoskarAudioProcessorEditor> editor;
};

TEST_F(EditorUpdate, TheOverlayLiesHiddenOnTopOfTheDesignArea)
{
    auto& e = open(*processor);
    onMessageThread([&] {
        // The second round repeats every check on the overlay that rebuildInterface() left behind.
        // The pointer is fetched anew each round, because a rebuild may have replaced the overlay.
        for (int build = 0; build < 2; ++build)
        {
            auto* overlay = e.getUpdateOverlay();
            ASSERT_NE(overlay, nullptr);
            EXPECT_FALSE(overlay->isVisible());
            EXPECT_EQ(overlay->getParentComponent(), &e.getCanvas());
            EXPECT_EQ(overlay->getBounds(), juce::Rectangle<int>(0, 0, 1440, 900));
            EXPECT_TRUE(isLastChild(e.getCanvas(), overlay)) << "after everything else";
            EXPECT_EQ(e.getUpdateInstallKind(), plugIn);
            EXPECT_EQ(overlay->flow.installKind, plugIn);
            // Asserted before the call below, since calling an empty hook would throw instead of
            // failing the expectation. The assert leaves just the lambda, not the whole test.
            ASSERT_TRUE(overlay->flow.mayShowNow) << "no other overlay shows";
            EXPECT_TRUE(overlay->flow.mayShowNow());
            e.rebuildInterface();
            EXPECT_NE(e.getUpdateOverlay(), nullptr);
        }
    });
}

TEST_F(EditorUpdate, TheHooksReadAndWriteTheInterfaceSettings)
{
    auto& e = open(*processor);
    onMessageThread([&] {
        auto settings = UiSettings::shared();
        // The last-check day lives in the shared settings, so it is kept here and written back at
        // the end.
        const auto lastBefore = settings->getUpdateLastCheck();
        auto& flow = e.getUpdateOverlay()->flow;
        settings->setUpdateSkipVersion("1.4.0");
        ASSERT_TRUE(flow.getSkipVersion);
        EXPECT_EQ(flow.getSkipVersion(), "1.4.0");
        flow.setSkipVersion("1.5.0");
        EXPECT_EQ(settings->getUpdateSkipVersion(), "1.5.0");
        // An old day first: if today's date already stood there, the comparison after onChecked()
        // would pass even when the hook wrote nothing.
        settings->setUpdateLastCheck("2001-01-01");
        flow.onChecked();
        EXPECT_EQ(settings->getUpdateLastCheck(), dayStamp(juce::Time::getCurrentTime()));
        settings->setUpdateSkipVersion({});
        settings->setUpdateLastCheck(lastBefore);
    });
}

TEST_F(EditorUpdate, AnUnconfiguredBuildNeverChecksNorOffers)
{
    // A configured build would have a fetch hook, and the checks below would go out to its real
    // address, so the test is skipped there.
    if (canCheckForUpdates(buildEndpoints))
        GTEST_SKIP() << "this build has its update settings";
    auto& e = open(*processor);
    onMessageThread([&] {
        auto& overlay = *e.getUpdateOverlay();
        EXPECT_FALSE(overlay.flow.fetchList);
        EXPECT_FALSE(overlay.flow.openProductPage);
        // Once as a manual check and once as an automatic one. With no fetch hook neither may
        // leave a trace: the overlay stays hidden, the state idle, and no check runs.
        e.checkForUpdates(true);
        e.checkForUpdates(false);
        EXPECT_FALSE(overlay.isVisible());
        EXPECT_EQ(overlay.flow.getState(), State::idle);
        EXPECT_FALSE(overlay.flow.isCheckRunning());
    });
}

TEST_F(EditorUpdate, TheStandaloneProgramAsksTheSystemForItsInstallKind)
{
    auto standalone = makeStandaloneProcessor();
    auto& e = open(*standalone);
    // The first comparison ties the editor to detectInstallKind() with the build's own id. The
    // second pins the value, so that both sides cannot be wrong in the same way.
    EXPECT_EQ(onMessageThread([&] { return e.getUpdateInstallKind(); }),
              detectInstallKind(buildEndpoints.installerAppId));
    EXPECT_EQ(onMessageThread([&] { return e.getUpdateInstallKind(); }), portable)
        << "a copy of its own on this system";
    // The processor is local to this test and is destroyed on the next line, so the editor cannot
    // wait for TearDown.
    onMessageThread([&] { editor.reset(); });
    destroyOnMessageThread(standalone);
}

// The editor's set-up with the test key and addresses on the loopback server.
class EditorUpdateSetup : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loopback requests must never go through a proxy set in the environment.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        serve("1.3.0");
        overlay = onMessageThread([] { return std::make_unique<UpdateOverlay>(); });
        // The pointers come from strings that are members of the fixture, so they stay valid for
        // the whole test as long as those strings are not changed.
        setup.endpoints = {testOnlyPublicKeyText, prefix.c_str(),          listUrl.c_str(),
                           downloadUrl.c_str(),   productPageText.c_str(), ""};
        setup.store = store;
        // JUCE counts months from 0, so 11 is December and the day stamp of this clock is
        // 2026-12-26. The expected dates in the tests below depend on it.
        setup.clock = [] { return juce::Time(2026, 11, 26, 10, 0); };
        // Notes the address instead of opening a browser, and reports success to the flow.
        setup.openUrl = [this](const juce::String& url) {
            opened.add(url);
            return true;
        };
    }
    void TearDown() override
    {
        // Waits first, so that a check still under way does not lose its overlay or the server it
        // is talking to. An overlay that a test already removed counts as finished.
        waitForCheck();
        onMessageThread([this] { overlay.reset(); });
    }

    // Puts up a list for this version together with a fresh signature, because the signature
    // covers the list's exact text. The version is wrapped in quotes as the field holds raw JSON.
    // A later call replaces both answers, which is how a test publishes another version.
    void serve(const char* version)
    {
        ListFields fields;
        fields.version = std::string("\"") + version + "\"";
        const auto list = fields.json();
        server.answer("/list", Answer{200, list.toStdString()});
        server.answer("/list.sig", Answer{200, signList(list).toStdString()});
    }

    // Called by the tests themselves; gtest calls SetUp, which differs in one letter's case.
    // Changes to the setup or the store that the overlay should start with belong before this
    // call.
    void setUp(bool standalone)
    {
        setup.standalone = standalone;
        onMessageThread([this] { setUpUpdateOverlay(*overlay, setup); });
    }

    // True once no check is running, false if waitUntil gave up first. Callers assert on it before
    // they read the state, as the result comes in asynchronously.
    bool waitForCheck()
    {
        return waitUntil([this] { return overlay == nullptr || !overlay->flow.isCheckRunning(); });
    }

    int state()
    {
        return onMessageThread([this] { return overlay->flow.getState(); });
    }
    bool visible()
    {
        return onMessageThread([this] { return overlay->isVisible(); });
    }

    // Must stay ahead of the address strings: members are initialised in the order of declaration,
    // and listUrl and downloadUrl ask the server for their text.
    LoopbackServer server;
    std::string prefix = testListPrefix.toStdString();
    std::string listUrl = server.url("/list").toStdString();
    std::string downloadUrl = server.url("/files/").toStdString();
    std::string productPageText = productPage.toStdString();
    // The same store object is handed to the setup, so a test can prepare values here and read
    // back what the overlay wrote.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    UpdateOverlaySetup setup;
    juce::StringArray opened;
    std::unique_ptr<UpdateOverlay> overlay;
};

TEST_F(EditorUpdateSetup, TheAutomaticCheckRunsOnceADay)
{
    struct Row
    {
        const char* name;
        const char* autoCheck; // nullptr: the key is missing
        // A day stamp to compare with the fixture's clock, or empty for no check so far.
        const char* lastCheck;
        bool checks;
    };
    const Row table[] = {
        {"never checked, no automatic setting", nullptr, "", true},
        {"checked yesterday", "1", "2026-12-25", true},
        {"checked today", "1", "2026-12-26", false},
        {"checked today, no automatic setting", nullptr, "2026-12-26", false},
        {"turned off", "0", "", false},
    };
    // The server counts over all rows, so the expected number is a running total: 2 after the
    // first row, 4 after the second, and still 4 after the last three.
    int requests = 0;
    for (const auto& row : table)
    {
        // A new overlay per row, because an offer found in one row would leave the old one visible
        // and in the available state.
        onMessageThread([this] {
            overlay = std::make_unique<UpdateOverlay>();
            overlay->setBounds(0, 0, 1440, 900);
        });
        // Emptied so that the day stamp written by the row before is gone and a missing automatic
        // setting is really missing.
        store->values.clear();
        if (row.autoCheck != nullptr)
            store->values[UpdateSettingsStore::autoCheckKey] = row.autoCheck;
        store->values[UpdateSettingsStore::lastCheckKey] = row.lastCheck;
        setUp(false);
        // The return value says whether a check was started, not whether an update was found.
        EXPECT_EQ(onMessageThread([this] { return startAutomaticUpdateCheck(*overlay, setup); }),
                  row.checks)
            << row.name;
        ASSERT_TRUE(waitForCheck()) << row.name;
        requests += row.checks ? 2 : 0; // the list and its signature
        EXPECT_EQ(server.requests(), requests) << row.name;
        EXPECT_EQ(state(), row.checks ? State::available : State::idle) << row.name;
        EXPECT_EQ(visible(), row.checks) << row.name;
        // A check that ran stamps the clock's day. A row without a check must keep its old text,
        // so the empty stamp of the turned-off row stays empty.
        EXPECT_EQ(store->getText(UpdateSettingsStore::lastCheckKey),
                  row.checks ? "2026-12-26" : row.lastCheck)
            << row.name;
    }
}

TEST_F(EditorUpdateSetup, OnThisSystemTheOfferOpensTheProductPageAndNothingIsRun)
{
    for (const bool standalone : {true, false})
    {
        onMessageThread([this] { overlay = std::make_unique<UpdateOverlay>(); });
        opened.clear();
        setUp(standalone);
        int launches = 0;
        onMessageThread([&] {
            auto& flow = overlay->flow;
            EXPECT_EQ(flow.installKind, standalone ? portable : plugIn);
            // The capture copies the flow's own launcher before the assignment replaces it, so the
            // wrapper counts the call and then passes it on without calling itself.
            flow.launchInstaller = [&launches, launch = flow.launchInstaller](const juce::File& f) {
                ++launches;
                return launch(f);
            };
            overlay->check(true);
        });
        ASSERT_TRUE(waitForCheck());
        ASSERT_EQ(state(), State::available);
        onMessageThread([&] {
            EXPECT_EQ(overlay->getPrimaryButton().getButtonText(), "Download page");
            // Calling onClick directly runs the handler at once, within this lambda;
            // triggerClick() would post a message and return before anything had happened.
            overlay->getPrimaryButton().onClick();
        });
        EXPECT_EQ(opened, juce::StringArray(productPage)) << standalone;
        EXPECT_EQ(launches, 0);
        EXPECT_FALSE(visible());
        // Two requests a round, the list and its signature, make 2 and then 4. A download from the
        // files address would add to the count.
        EXPECT_EQ(server.requests(), 2 * (standalone ? 1 : 2)) << "nothing was downloaded";
    }
}

TEST_F(EditorUpdateSetup, SkippedVersionsAndAnotherOverlay)
{
    store->values[UpdateSettingsStore::skipVersionKey] = "1.3.0";
    bool otherOverlayShows = true;
    // Reads the local flag at each call, so the test can let the other overlay vanish later
    // without setting the hook again.
    setup.mayShowNow = [&] { return !otherOverlayShows; };
    setUp(false);

    // The skipped version stays silent for the automatic check, and the day counts as checked.
    EXPECT_TRUE(onMessageThread([this] { return startAutomaticUpdateCheck(*overlay, setup); }));
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(state(), State::idle);
    EXPECT_FALSE(visible());
    EXPECT_EQ(store->getText(UpdateSettingsStore::lastCheckKey), "2026-12-26");

    // A newer one waits while another overlay shows.
    serve("1.3.1");
    // Back to yesterday, since the check above stamped 2026-12-26 and a second automatic check on
    // that day would not start.
    store->values[UpdateSettingsStore::lastCheckKey] = "2026-12-25";
    EXPECT_TRUE(onMessageThread([this] { return startAutomaticUpdateCheck(*overlay, setup); }));
    ASSERT_TRUE(waitForCheck());
    // The offer has been found and is kept, but mayShowNow() holds it back: available and hidden
    // at the same time.
    EXPECT_EQ(state(), State::available);
    EXPECT_FALSE(visible());
    onMessageThread([&] {
        // Tried once while the hook still says no, which must change nothing, and once after the
        // flag is cleared.
        overlay->presentIfPending();
        EXPECT_FALSE(overlay->isVisible());
        otherOverlayShows = false;
        overlay->presentIfPending();
        EXPECT_TRUE(overlay->isVisible());
        // Skipping stores the offered version, so 1.3.1 takes the place of the 1.3.0 set at the
        // start.
        overlay->getSkipButton().onClick();
    });
    EXPECT_EQ(store->getText(UpdateSettingsStore::skipVersionKey), "1.3.1");
    EXPECT_FALSE(visible());
}

TEST_F(EditorUpdateSetup, TheSettingsMenusCheckReachesTheOverlay)
{
    auto processor = makeProcessor();
    auto editor = onMessageThread([&] {
        // This fixture does not touch the shared settings in its SetUp, so the test turns the
        // automatic check off before it builds the editor, and on again at the end.
        UiSettings::shared()->setUpdateAutoCheck(false);
        return std::make_unique<VoskarAudioProcessorEditor>(*processor);
    });
    // Owned by the editor; the pointer is good until editor.reset() below.
    auto* shown = editor->getUpdateOverlay();
    onMessageThread([&] {
        setUpUpdateOverlay(*shown, setup);
        // This build's own settings took the fetch away; the test's addresses bring it back.
        shown->flow.fetchList = [url = shown->flow.listUrl] { return fetchUpdateList(url); };
        EXPECT_TRUE(editor->getSettingsMenuState().updatesConfigured)
            << "with addresses the menu offers the checks";
    });

    // An automatic check that finds nothing new stays hidden; a manual one shows checking,
    // then its result, and after a dismissal the offer again.
    serve("1.2.0");
    onMessageThread([&] { editor->checkForUpdates(false); });
    ASSERT_TRUE(waitUntil([&] { return !shown->flow.isCheckRunning(); }));
    EXPECT_FALSE(onMessageThread([&] { return shown->isVisible(); }));
    EXPECT_EQ(server.requests(), 2);

    serve("1.3.0");
    for (int round = 0; round < 2; ++round)
    {
        // Check and look happen in one call, so nothing else queued for the message thread can run
        // between them and move the state on from checking. The -1 stands for a hidden overlay and
        // matches no expected state.
        EXPECT_EQ(onMessageThread([&] {
                      editor->checkForUpdates(true);
                      return shown->isVisible() ? shown->flow.getState() : -1;
                  }),
                  State::checking);
        ASSERT_TRUE(waitUntil([&] { return !shown->flow.isCheckRunning(); }));
        EXPECT_EQ(onMessageThread([&] {
                      // Read before dismiss(), which hides the overlay so that the second round
                      // starts like the first.
                      const int state = shown->isVisible() ? shown->flow.getState() : -1;
                      shown->dismiss();
                      return state;
                  }),
                  State::available)
            << "round " << round;
    }
    onMessageThread([&] {
        editor.reset();
        UiSettings::shared()->setUpdateAutoCheck(true);
    });
    destroyOnMessageThread(processor);
}

TEST_F(EditorUpdateSetup, WithoutItsSettingsABuildOffersNothing)
{
    setup.endpoints = buildEndpoints;
    setup.endpoints.listUrl = listUrl.c_str(); // an address alone is not enough
    setUp(true);
    onMessageThread([this] {
        EXPECT_FALSE(overlay->flow.fetchList);
        overlay->check(true);
        EXPECT_FALSE(overlay->isVisible());
    });
    // Fails only if a check was reported as started and is also still running. The return value
    // alone does not decide, and the request count below covers the rest.
    EXPECT_FALSE(onMessageThread([this] { return startAutomaticUpdateCheck(*overlay, setup); }) &&
                 onMessageThread([this] { return overlay->flow.isCheckRunning(); }));
    // Gives a request that was started in spite of everything 50 ms to reach the server before the
    // count is read.
    letMessageLoopRun(50);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(state(), State::idle);
}

} // namespace
} // namespace voskar::test
