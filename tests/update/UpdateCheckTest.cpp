/*
 * Drives an UpdateFlow through update checks with a fake fetch and an in-memory store, then reads
 * back its state, message, visibility and stored values. A typical test serves a list, starts a
 * check on the message thread, waits until the answer has arrived there and asserts. Lists are
 * signed with the test key, so offers, skips and failures pass through the flow's own verification
 * without a network. Calls on the flow go through onMessageThread while the fetch runs on a
 * separate thread, and an event decides when that fetch may answer.
 */
#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"
#include "support/MessageThread.h"

#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/UiSettings.h"
#include "update/UpdateSetup.h"
#include "update/UpdateThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace voskar::test
{
namespace
{

using kdv::update::UpdateEndpoints;

// Both texts are compared word for word. This one belongs to a list that arrived but does not
// match its signature; the one below belongs to an empty answer or a fetch thread that did not
// start.
const juce::String verifyFailure =
    "The update list on the website could not be verified, so no update is offered.";
const juce::String readFailure =
    "The update list could not be read. Check the internet connection and try again.";

juce::String listFor(const char* version)
{
    // The fields hold JSON text, so the quotes are part of the value. The fields left alone keep
    // defaults that make a valid list.
    ListFields fields;
    fields.version = std::string("\"") + version + "\"";
    return fields.json();
}

// A flow with the test key, a fetch that answers what the test sets (optionally held back
// until released) and counters for what the view was asked to do.
struct CheckRig
{
    std::unique_ptr<UpdateFlow> flow;
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    // Raised on the fetch thread and read by the test, hence atomic.
    std::atomic<int> fetches{0};
    // A manual-reset event: once signalled it stays open, so later fetches of the same rig pass
    // without another signal.
    std::shared_ptr<juce::WaitableEvent> release = std::make_shared<juce::WaitableEvent>(true);
    // The fetch reads both strings without a lock, so serve() has to come before the check() that
    // uses them.
    juce::String list, signature;
    int presents = 0, hides = 0;

    explicit CheckRig(bool holdFetch = false)
    {
        if (!holdFetch)
            release->signal();
        onMessageThread([this] {
            flow = std::make_unique<UpdateFlow>();
            flow->currentVersion = "1.2.0";
            flow->installKind = kdv::update::portable;
            flow->publicKeyText = testOnlyPublicKeyText;
            flow->listPrefix = testListPrefix;
            // The gate is captured by shared pointer, but the counter and the strings are reached
            // through the rig itself, so the rig must outlive a running fetch. The destructor sees
            // to that by waiting. A gate left closed opens by itself after 10 seconds.
            flow->fetchList = [this, gate = release] {
                ++fetches;
                gate->wait(10000);
                return std::make_pair(list, signature);
            };
            flow->onPresent = [this] { ++presents; };
            flow->onHide = [this] { ++hides; };
            // JUCE counts months from 0, so month 11 is December and a verified list is stored
            // under the day 2026-12-26.
            bindUpdateSettings(*flow, store, [] { return juce::Time(2026, 11, 26, 12, 0); });
        });
    }

    ~CheckRig()
    {
        // The order matters: a held fetch is let go first, its result is awaited while the rig's
        // members still exist, and then the flow is destroyed on the message thread where it was
        // made.
        release->signal();
        waitForResult();
        onMessageThread([this] { flow.reset(); });
    }

    void serve(const juce::String& listText, bool signedProperly = true)
    {
        // The signature is made from the untouched text. With signedProperly false the list is
        // changed afterwards, so 1.3.0 turns into 7.3.0 and the signature no longer fits. An empty
        // text stays empty either way and counts as unreadable, not as unverified.
        list = listText;
        signature = listText.isEmpty() ? juce::String() : signList(listText);
        if (!signedProperly)
            list = list.replace("1.", "7.");
    }

    void check(bool manual)
    {
        onMessageThread([&] { flow->check(manual); });
    }

    // Until the fetch's answer has reached the message thread.
    bool waitForResult()
    {
        // Gives up after 10 seconds and returns false, so a lost result fails the test instead of
        // hanging it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (onMessageThread([this] { return flow != nullptr && flow->isCheckRunning(); }))
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            // The result is delivered on the message thread, so that loop needs time to run
            // between two looks at the flow.
            letMessageLoopRun(5);
        }
        return true;
    }

    int state()
    {
        return onMessageThread([this] { return flow->getState(); });
    }
    bool shown()
    {
        return onMessageThread([this] { return flow->isShown(); });
    }
    juce::String message()
    {
        return onMessageThread([this] { return flow->getMessage(); });
    }
};

TEST(UpdateCheck, RequestsDuringOneFetchShareItAndAManualOneWins)
{
    // With the gate closed, the two automatic requests and the manual one fall within the same
    // fetch.
    CheckRig rig(true);
    rig.serve(listFor("1.2.0"));
    rig.check(false);
    rig.check(false);
    rig.check(true);
    // The manual request has already moved the flow to checking, although the fetch it joined was
    // started by an automatic one.
    EXPECT_EQ(rig.state(), UpdateFlow::checking);
    rig.release->signal();
    ASSERT_TRUE(rig.waitForResult());
    EXPECT_EQ(rig.fetches.load(), 1);
    EXPECT_EQ(rig.state(), UpdateFlow::upToDate); // an automatic result would stay idle
    EXPECT_TRUE(rig.shown());

    // The next request starts a fetch of its own.
    rig.check(false);
    ASSERT_TRUE(rig.waitForResult());
    EXPECT_EQ(rig.fetches.load(), 2);
}

TEST(UpdateCheck, AFlowThatGoesAwayDropsTheResultOfItsFetch)
{
    // Shared pointers keep the event and the flag alive for the fetch, which goes on after the
    // flow is gone.
    auto release = std::make_shared<juce::WaitableEvent>();
    auto fetched = std::make_shared<std::atomic<bool>>(false);
    auto flow = onMessageThread([&] {
        auto f = std::make_unique<UpdateFlow>();
        f->fetchList = [release, fetched] {
            release->wait(10000);
            *fetched = true;
            return std::make_pair(juce::String("x"), juce::String("y"));
        };
        // The check starts before the two hooks are set, because a manual check shows the flow and
        // changes its state at once. Set afterwards, the hooks catch only what happens later.
        f->check(true);
        f->onPresent = [] { FAIL() << "a destroyed flow was presented"; };
        f->onStateChanged = [] { FAIL() << "a destroyed flow changed its state"; };
        return f;
    });
    // The fetch is still held here, so its answer is certain to come after the flow's end.
    onMessageThread([&] { flow.reset(); });
    release->signal();
    while (!fetched->load())
        letMessageLoopRun(5);
    // The flag is raised just before the fetch returns. The extra 50 ms give a result posted after
    // that the chance to reach the message thread and trip a hook.
    letMessageLoopRun(50);
    EXPECT_EQ(kdv::update::stopUpdateThreads(3000), true);
}

TEST(UpdateCheck, OfferDecisions)
{
    struct Row
    {
        const char* name;
        const char* listed;
        const char* skip;
        bool manual;
        int state;
        bool shown;
    };
    // The installed version is 1.2.0. An automatic check stays silent for an equal version and for
    // exactly the skipped one; a manual check reports the first as up to date and offers the
    // second again. Skipping 1.3.0 does not hold back 1.3.1.
    const Row table[] = {
        {"same version, automatic", "1.2.0", "", false, UpdateFlow::idle, false},
        {"same version, manual", "1.2.0", "", true, UpdateFlow::upToDate, true},
        {"older version, manual", "1.1.0", "", true, UpdateFlow::upToDate, true},
        {"skipped, automatic", "1.3.0", "1.3.0", false, UpdateFlow::idle, false},
        {"skipped, manual", "1.3.0", "1.3.0", true, UpdateFlow::available, true},
        {"newer than skipped, automatic", "1.3.1", "1.3.0", false, UpdateFlow::available, true},
        {"newer, automatic", "1.3.0", "", false, UpdateFlow::available, true},
    };
    for (const auto& row : table)
    {
        CheckRig rig;
        rig.store->values[UpdateSettingsStore::skipVersionKey] = row.skip;
        rig.serve(listFor(row.listed));
        rig.check(row.manual);
        ASSERT_TRUE(rig.waitForResult()) << row.name;
        EXPECT_EQ(rig.state(), row.state) << row.name;
        EXPECT_EQ(rig.shown(), row.shown) << row.name;
        // The day is stored for each verified list, whether or not it leads to an offer.
        EXPECT_EQ(rig.store->getText(UpdateSettingsStore::lastCheckKey), "2026-12-26") << row.name;
        if (row.state == UpdateFlow::available)
        {
            EXPECT_EQ(onMessageThread([&] { return rig.flow->getOffered().version; }), row.listed);
        }
    }
}

TEST(UpdateCheck, AnOfferWaitsWhileAnotherOverlayShows)
{
    CheckRig rig;
    bool otherOverlayOpen = true;
    // The flow asks this before showing an offer; the flag is read anew at each question, so the
    // test can open and close the other overlay at will.
    onMessageThread([&] { rig.flow->mayShowNow = [&] { return !otherOverlayOpen; }; });
    rig.serve(listFor("1.3.0"));
    rig.check(false);
    ASSERT_TRUE(rig.waitForResult());
    // The offer is already made and only its display is postponed.
    EXPECT_EQ(rig.state(), UpdateFlow::available);
    EXPECT_FALSE(rig.shown());
    // Asking again while the other overlay is open must not use up the pending offer, or the call
    // after it closes would show nothing.
    onMessageThread([&] { rig.flow->presentIfPending(); });
    EXPECT_FALSE(rig.shown());
    otherOverlayOpen = false;
    onMessageThread([&] { rig.flow->presentIfPending(); });
    EXPECT_TRUE(rig.shown());
    EXPECT_FALSE(onMessageThread([&] { return rig.flow->isPendingShow(); }));

    // Dismissed, the offer stays; skipped, the version is remembered.
    onMessageThread([&] { rig.flow->dismiss(); });
    EXPECT_EQ(rig.state(), UpdateFlow::available);
    EXPECT_FALSE(rig.shown());
    // Skipping works on the dismissed offer too, and writes its version through the store bound in
    // the rig.
    onMessageThread([&] { rig.flow->skipThisVersion(); });
    EXPECT_EQ(rig.state(), UpdateFlow::idle);
    EXPECT_EQ(rig.store->getText(UpdateSettingsStore::skipVersionKey), "1.3.0");
}

TEST(UpdateCheck, FailuresAndTheLastCheckDay)
{
    struct Row
    {
        const char* name;
        bool empty;
        bool manual;
        // Null where no message is expected, which is the case for the automatic rows.
        const juce::String* message;
    };
    const Row table[] = {
        {"unreadable, manual", true, true, &readFailure},
        {"unverified, manual", false, true, &verifyFailure},
        {"unreadable, automatic", true, false, nullptr},
        {"unverified, automatic", false, false, nullptr},
    };
    for (const auto& row : table)
    {
        CheckRig rig;
        // Both kinds of failure come from one call: the empty text cannot be altered and is
        // unreadable, while the other list is altered after signing and fails verification.
        rig.serve(row.empty ? juce::String() : listFor("1.3.0"), false);
        rig.check(row.manual);
        ASSERT_TRUE(rig.waitForResult()) << row.name;
        // An automatic check that fails goes back to idle without showing itself; a manual one
        // owes the user an answer.
        EXPECT_EQ(rig.state(), row.manual ? UpdateFlow::failed : UpdateFlow::idle) << row.name;
        EXPECT_EQ(rig.shown(), row.manual) << row.name;
        EXPECT_EQ(rig.message(), row.message != nullptr ? *row.message : juce::String())
            << row.name;
        EXPECT_EQ(onMessageThread([&] { return rig.flow->isMessageError(); }), row.manual);
        // Only a verified list counts as a check made today.
        EXPECT_TRUE(rig.store->getText(UpdateSettingsStore::lastCheckKey).isEmpty()) << row.name;
    }
}

TEST(UpdateCheck, MessagesFollowTheInterfaceLanguage)
{
    CheckRig rig;
    rig.serve({});
    onMessageThread([] { setLanguage("ru"); });
    rig.check(true);
    ASSERT_TRUE(rig.waitForResult());
    // The text is read while Russian is still set. The language is shared by the tests, so English
    // comes back before the comparison.
    const auto message = rig.message();
    onMessageThread([] { setLanguage("en"); });
    EXPECT_EQ(message, juce::String::fromUTF8("Не удалось прочитать список обновлений. Проверьте "
                                              "подключение к интернету и попробуйте снова."));
}

TEST(UpdateCheck, TheInterfaceSettingsFileKeepsWhatTheCheckStores)
{
    CheckRig rig;
    rig.serve(listFor("1.3.0"));
    auto settings = onMessageThread([] { return UiSettings::shared(); });
    // These settings are shared, so both values are set first: a last check on an earlier day lets
    // the automatic check run, and no skipped version may suppress 1.3.0. Binding again replaces
    // the memory store of the rig with these settings.
    onMessageThread([&] {
        settings->setUpdateLastCheck("2026-12-01");
        settings->setUpdateSkipVersion("");
        bindUpdateSettings(*rig.flow, makeUpdateSettingsStore(settings),
                           [] { return juce::Time(2026, 11, 26, 12, 0); });
    });
    const auto store = makeUpdateSettingsStore(settings);
    EXPECT_TRUE(store->getFlag(UpdateSettingsStore::autoCheckKey, false)); // on by default
    // The 8:00 given here and the noon of the bound clock fall on the same day, so the stored day
    // is 2026-12-26.
    EXPECT_TRUE(onMessageThread(
        [&] { return runAutomaticCheck(*rig.flow, *store, juce::Time(2026, 11, 26, 8, 0)); }));
    ASSERT_TRUE(rig.waitForResult());
    onMessageThread([&] { rig.flow->skipThisVersion(); });
    EXPECT_EQ(onMessageThread([&] { return settings->getUpdateLastCheck(); }), "2026-12-26");
    EXPECT_EQ(onMessageThread([&] { return settings->getUpdateSkipVersion(); }), "1.3.0");
    onMessageThread([&] { settings.reset(); });
}

TEST(UpdateCheck, AThreadThatDoesNotStartIsAnUnreadableList)
{
    CheckRig rig;
    rig.serve(listFor("1.3.0"));
    onMessageThread([&] { rig.flow->startThread = [](std::function<void()>) { return false; }; });
    rig.check(true);
    // There is no wait before this line: a thread that fails to start ends the check within
    // check() itself.
    EXPECT_FALSE(onMessageThread([&] { return rig.flow->isCheckRunning(); }));
    EXPECT_EQ(rig.state(), UpdateFlow::failed);
    EXPECT_EQ(rig.message(), readFailure);
    EXPECT_EQ(rig.fetches.load(), 0);

    // Nothing is stuck: with threads back, the next check fetches.
    onMessageThread([&] { rig.flow->startThread = kdv::update::launchUpdateThread; });
    rig.check(true);
    ASSERT_TRUE(rig.waitForResult());
    EXPECT_EQ(rig.fetches.load(), 1);
    EXPECT_EQ(rig.state(), UpdateFlow::available);
}

TEST(UpdateCheck, NoCheckWhenPackagedUnconfiguredOrDownloading)
{
    {
        CheckRig rig;
        rig.serve(listFor("1.3.0"));
        // A packaged install refuses the manual request as well as the automatic one.
        onMessageThread([&] { rig.flow->installKind = kdv::update::packaged; });
        rig.check(true);
        rig.check(false);
        EXPECT_FALSE(rig.shown());
        EXPECT_EQ(rig.fetches.load(), 0);
    }
    {
        // A build without its key, prefix or list address never fetches.
        CheckRig rig;
        // The first field is the public key; leaving it empty while prefix and list address are
        // given is enough to rule out a check.
        const UpdateEndpoints partial{"", "VSKRLIST1\n", "https://example.invalid/list", "", "",
                                      ""};
        onMessageThread([&] { applyEndpoints(*rig.flow, partial); });
        rig.check(true);
        EXPECT_FALSE(rig.shown());
        EXPECT_EQ(rig.state(), UpdateFlow::idle);
        EXPECT_FALSE(canCheckForUpdates(UpdateEndpoints{}));
        const UpdateEndpoints full{
            testOnlyPublicKeyText, "VSKRLIST1\n", "https://example.invalid/list", "", "", ""};
        EXPECT_TRUE(canCheckForUpdates(full));
    }
    {
        // While downloading, a manual check only brings the flow forward.
        CheckRig rig;
        ListFields fields;
        rig.serve(fields.json());
        rig.check(true);
        ASSERT_TRUE(rig.waitForResult());
        auto gate = std::make_shared<juce::WaitableEvent>();
        onMessageThread([&] {
            // The offer was fetched as a portable install; the installer kind is set now because
            // update() is to start a download.
            rig.flow->installKind = kdv::update::installer;
            rig.flow->tempRoot = freshTestFolder("check-while-downloading");
            rig.flow->downloadFile = [gate](const juce::URL&, const juce::File&, juce::int64,
                                            const std::function<bool(juce::int64)>&) {
                gate->wait(10000);
                return false;
            };
            // Dismissing hides the offer but keeps it, so update() can still act on it.
            rig.flow->dismiss();
            rig.flow->update();
        });
        EXPECT_EQ(rig.state(), UpdateFlow::downloading);
        rig.check(true);
        // The count stays at the one fetch that produced the offer.
        EXPECT_EQ(rig.fetches.load(), 1);
        EXPECT_TRUE(rig.shown());
        EXPECT_EQ(rig.state(), UpdateFlow::downloading);
        // Ends the fake download's wait early. The download holds its own reference to the gate,
        // so it may finish after this scope.
        gate->signal();
    }
}

TEST(UpdateCheck, AutomaticCheckOncePerDay)
{
    const juce::Time today(2026, 11, 26, 9, 30);
    struct Row
    {
        const char* name;
        const char* autoCheck; // "" for a missing key
        const char* lastCheck;
        int installKind;
        bool checks;
    };
    const Row table[] = {
        {"never checked", "", "", kdv::update::portable, true},
        {"checked yesterday", "1", "2026-12-25", kdv::update::plugIn, true},
        {"checked today", "1", "2026-12-26", kdv::update::portable, false},
        {"turned off", "0", "", kdv::update::portable, false},
        {"packaged", "1", "", kdv::update::packaged, false},
    };
    for (const auto& row : table)
    {
        CheckRig rig;
        rig.serve(listFor("1.2.0"));
        // A missing key is left out of the store, and the first row expects a check: without a
        // stored choice, automatic checks are on.
        if (juce::String(row.autoCheck).isNotEmpty())
            rig.store->values[UpdateSettingsStore::autoCheckKey] = row.autoCheck;
        rig.store->values[UpdateSettingsStore::lastCheckKey] = row.lastCheck;
        onMessageThread([&] { rig.flow->installKind = row.installKind; });
        EXPECT_EQ(onMessageThread([&] { return runAutomaticCheck(*rig.flow, *rig.store, today); }),
                  row.checks)
            << row.name;
        // Returns at once in the rows where no check was started.
        ASSERT_TRUE(rig.waitForResult());
        EXPECT_EQ(rig.fetches.load(), row.checks ? 1 : 0) << row.name;
        // After a verified list, the same day asks no more.
        EXPECT_FALSE(onMessageThread([&] {
            // In the rows that checked, the day just stored now blocks the second call: the flow's
            // clock says noon and today says 9:30, but only the day counts. In the others the
            // first reason for refusing still holds.
            return runAutomaticCheck(*rig.flow, *rig.store, today);
        })) << row.name;
    }
}

} // namespace
} // namespace voskar::test
