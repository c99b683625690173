/*
 * Exercises an update download from the request to the installer's launch, with fakes in place of
 * the network, the signature check and the launch. The first test calls the download job directly
 * and compares its result code with what is left on disk. The others build a flow on the message
 * thread, give it a signed list that offers the fake installer, and start it by update(). The
 * download then runs on a thread of its own and its result comes back through the message loop, so
 * the tests must keep that loop running while they wait. Flow state is read on the message thread,
 * and counters touched by the download are atomic.
 */
#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"
#include "support/MessageThread.h"

#include "platform/UpdatePlatform.h"
#include "update/UpdateSetup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace voskar::test
{
namespace
{

using namespace kdv::update;

// The same 3000 bytes on each call, so offer, download and list can each make their own copy and
// still agree on size and hash. The bytes follow from the index: 11, 48, 85 and so on, cut to
// eight bits.
juce::MemoryBlock installerBytes()
{
    juce::MemoryBlock bytes(3000);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes;
}

UpdateInfo offeredInstaller()
{
    UpdateInfo info;
    info.version = "1.3.0";
    info.file = "VOSKAR-Setup-1.3.0.exe";
    info.size = static_cast<juce::int64>(installerBytes().getSize());
    info.sha256 = sha256Hex(installerBytes());
    return info;
}

// How the fake download ends. The whole file is written in each case; what differs is its content,
// the progress reported and the value returned.
enum class Server
{
    complete,
    changedByte,
    fails,
    cancels,
};

UpdateFlow::DownloadFile fakeDownload(Server behaviour)
{
    return [behaviour](const juce::URL&, const juce::File& target, juce::int64,
                       const std::function<bool(juce::int64)>& progress) {
        auto bytes = installerBytes();
        // Flips a single bit and leaves the size at 3000, so the size cannot give the change away
        // and only the hash can.
        if (behaviour == Server::changedByte)
            bytes[100] = static_cast<char>(bytes[100] ^ 1);
        target.replaceWithData(bytes.getData(), bytes.getSize());
        // Reports 1000 bytes and then returns false whatever progress() answers. The report itself
        // matters, as the test checks the job's byte count afterwards.
        if (behaviour == Server::cancels)
            return progress(1000) && false;
        // progress() stands first so that it is called even for a failing download. The job
        // therefore counts 3000 bytes in that case too.
        return progress(static_cast<juce::int64>(bytes.getSize())) && behaviour != Server::fails;
    };
}

TEST(DownloadJob, ResultCodesAndWhatStaysOnDisk)
{
    struct Row
    {
        const char* name;
        Server server;
        int verdict; // -1: no signer test
        int code;
    };
    // The rows for a failed, changed or cancelled download have a signer that would accept. Their
    // codes can thus come only from the download or the hash, not from the signature.
    const Row table[] = {
        {"verified, no signer test", Server::complete, -1, ready},
        {"verified, signer accepted", Server::complete, accepted, ready},
        {"verified, unsigned program", Server::complete, notChecked, ready},
        {"download failed", Server::fails, accepted, downloadFailed},
        {"one byte changed", Server::changedByte, accepted, fileMismatch},
        {"signer refused", Server::complete, refused, signatureRefused},
        {"revocation unknown", Server::complete, revocationNotChecked, revocationUnchecked},
        {"cancelled", Server::cancels, accepted, cancelled},
    };
    for (const auto& row : table)
    {
        const auto root = freshTestFolder("jobs").getChildFile("VOSKAR-update");
        // A leftover of an earlier download. The job has to clear it away whatever its own result
        // is.
        root.getChildFile("old").getChildFile("left.exe").create();

        UpdateFlow::DownloadRequest request;
        request.downloadFile = fakeDownload(row.server);
        request.job = std::make_shared<UpdateFlow::Job>();
        request.offered = offeredInstaller();
        request.tempRoot = root;
        request.url = juce::URL("https://example.invalid/VOSKAR-Setup-1.3.0.exe");
        // With the verdict -1 checkSignature stays empty, and a file whose size and hash match is
        // then ready without a signer test.
        if (row.verdict >= 0)
            request.checkSignature = [v = row.verdict, job = request.job](const juce::File&) {
                return v;
            };
        // The fake returns false for a failure and for a cancel alike; this flag is what makes the
        // job report the second as cancelled. It is set before the run, yet the download is still
        // called, as the 1000 bytes counted below show.
        if (row.server == Server::cancels)
            request.job->cancelled = true;

        const auto outcome = UpdateFlow::runDownloadJob(request);
        EXPECT_EQ(outcome.code, row.code) << row.name;
        EXPECT_FALSE(root.getChildFile("old").exists()) << row.name;
        EXPECT_EQ(outcome.installerFile.getFileName(), "VOSKAR-Setup-1.3.0.exe");
        // The installer lies at root / folder / file name, and the path is filled in even when the
        // job failed and the file is gone.
        EXPECT_EQ(outcome.installerFile.getParentDirectory().getParentDirectory(), root);
        const auto folderName = outcome.installerFile.getParentDirectory().getFileName();
        // The folder name is a lower-case hexadecimal number without leading zeros, with "0" alone
        // as the one name that may start with a zero.
        EXPECT_TRUE(folderName.containsOnly("0123456789abcdef") &&
                    (folderName == "0" || !folderName.startsWith("0")))
            << folderName;
        // Only a verified installer is kept; every other result removes its folder.
        EXPECT_EQ(outcome.installerFile.existsAsFile(), row.code == ready) << row.name;
        EXPECT_EQ(outcome.installerFile.getParentDirectory().exists(), row.code == ready)
            << row.name;
        EXPECT_EQ(request.job->bytesDone.load(), row.server == Server::cancels ? 1000 : 3000)
            << row.name;
    }

    // A temporary root that cannot be made: nothing is downloaded.
    const auto blocker = freshTestFolder("jobs").getChildFile("a-file");
    // An ordinary file stands where a parent folder would be needed, so creating the temporary
    // root beneath it must fail.
    blocker.replaceWithText("x");
    UpdateFlow::DownloadRequest request;
    bool called = false;
    request.downloadFile = [&called](const juce::URL&, const juce::File&, juce::int64,
                                     const std::function<bool(juce::int64)>&) {
        called = true;
        return true;
    };
    request.job = std::make_shared<UpdateFlow::Job>();
    request.offered = offeredInstaller();
    request.tempRoot = blocker.getChildFile("VOSKAR-update");
    EXPECT_EQ(UpdateFlow::runDownloadJob(request).code, folderFailed);
    EXPECT_FALSE(called);
}

// A flow with a verified offer of the test installer, installed by the installer.
struct DownloadRig
{
    std::unique_ptr<UpdateFlow> flow;
    // Atomic, since the download function runs on the job's thread while the test reads from its
    // own. The message count below is a plain int and is read on the message thread.
    std::atomic<int> launches{0}, downloads{0}, pagesOpened{0};
    int messages = 0;

    DownloadRig(int installKind, UpdateFlow::DownloadFile download)
    {
        ListFields fields;
        // The field takes raw JSON text, so the hash brings its own quotes while the size goes in
        // as a bare number.
        fields.sha256 = "\"" + sha256Hex(installerBytes()).toStdString() + "\"";
        fields.size = std::to_string(installerBytes().getSize());
        const auto list = fields.json();
        // The signature covers exactly this text, so both must be handed over unchanged.
        const auto signature = signList(list);
        onMessageThread([&] {
            flow = std::make_unique<UpdateFlow>();
            flow->installKind = installKind;
            flow->publicKeyText = testOnlyPublicKeyText;
            flow->listPrefix = testListPrefix;
            flow->tempRoot = freshTestFolder("rig").getChildFile("VOSKAR-update");
            flow->downloadBaseUrl = "https://example.invalid/";
            // Wraps the given download only to count its calls. The lambdas stored in the flow
            // hold this rig's address, so the rig must stay in place for as long as the flow
            // lives.
            flow->downloadFile = [this, download](const juce::URL& u, const juce::File& f,
                                                  juce::int64 s, const auto& p) {
                ++downloads;
                return download(u, f, s, p);
            };
            flow->launchInstaller = [this](const juce::File& file) {
                ++launches;
                // A launch counts as successful only if the installer is still on disk at that
                // moment, so a folder removed too early would show up as a failed start.
                return file.existsAsFile();
            };
            flow->openProductPage = [this] { ++pagesOpened; };
            flow->onMessageChanged = [this] { ++messages; };
            // Comes last: the key, the list prefix and the install kind must be set before the
            // list is checked against them.
            flow->listFetched(list, signature, true);
        });
    }

    ~DownloadRig()
    {
        // The flow is destroyed on the message thread, where it was made, and before the counters
        // its callbacks refer to.
        onMessageThread([this] { flow.reset(); });
    }

    // Waits until the flow has let go of its job, which happens when the result arrives. That
    // needs a running message loop, hence short turns of it instead of a plain sleep. Gives up
    // with false after ten seconds.
    bool waitWhileDownloading()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (onMessageThread([this] { return flow->getJob() != nullptr; }))
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            letMessageLoopRun(5);
        }
        return true;
    }
};

TEST(DownloadJob, MessagesOfEachResult)
{
    struct Row
    {
        Server server;
        int verdict;
        bool launchWorks;
        const char* message;
        bool isError;
    };
    const Row table[] = {
        {Server::complete, notChecked, true,
         "The installer has started. VOSKAR closes now and starts again when it is done.", false},
        {Server::complete, accepted, false,
         "The installer could not be started. Nothing was changed.", true},
        {Server::fails, accepted, true,
         "The download did not finish. Check the internet connection and try again.", true},
        {Server::changedByte, accepted, true,
         "The downloaded file is not the one the signed list names: it was incomplete or changed "
         "on the way. Nothing was installed.",
         true},
        {Server::complete, refused, true,
         "The update is not signed by KELDORANVISTRUM: it was not installed.", true},
        {Server::complete, revocationNotChecked, true,
         "The update's signature could not be checked: Windows could not reach the certificate "
         "service. Nothing was installed. Try again later.",
         true},
    };
    for (const auto& row : table)
    {
        DownloadRig rig(installer, fakeDownload(row.server));
        // The result arrives through the message loop, so not before this call returns.
        EXPECT_EQ(onMessageThread([&] {
                      // Signer and launcher are set in the same message-thread call that starts
                      // the update, so the job cannot begin with the old ones.
                      rig.flow->checkSignature = [v = row.verdict](const juce::File&) { return v; };
                      if (!row.launchWorks)
                          rig.flow->launchInstaller = nullptr;
                      rig.flow->update();
                      return rig.flow->getState();
                  }),
                  UpdateFlow::downloading);
        ASSERT_TRUE(rig.waitWhileDownloading()) << row.message;
        // Success and failure alike lead back to the offer; only the message and its error mark
        // tell them apart.
        EXPECT_EQ(onMessageThread([&] { return rig.flow->getState(); }), UpdateFlow::available);
        EXPECT_EQ(onMessageThread([&] { return rig.flow->getMessage(); }), row.message);
        EXPECT_EQ(onMessageThread([&] { return rig.flow->isMessageError(); }), row.isError);
        // Of the six rows only the first meets all the conditions: a complete file, no refusal by
        // the signer and a working launcher.
        EXPECT_EQ(rig.launches.load(), row.launchWorks && row.verdict != refused &&
                                               row.verdict != revocationNotChecked &&
                                               row.server == Server::complete
                                           ? 1
                                           : 0);
    }

    // No folder for the download; no thread for it.
    {
        DownloadRig rig(installer, fakeDownload(Server::complete));
        const auto blocker = freshTestFolder("blocked").getChildFile("file");
        blocker.replaceWithText("x");
        onMessageThread([&] {
            rig.flow->tempRoot = blocker.getChildFile("VOSKAR-update");
            rig.flow->update();
        });
        ASSERT_TRUE(rig.waitWhileDownloading());
        EXPECT_EQ(onMessageThread([&] { return rig.flow->getMessage(); }),
                  "The update could not be saved in the temporary folder. Nothing was installed.");
    }
    {
        DownloadRig rig(installer, fakeDownload(Server::complete));
        onMessageThread([&] {
            // Refuses the thread, so the failure is known inside update() itself. That is why no
            // waiting is needed before the state is read.
            rig.flow->startThread = [](std::function<void()>) { return false; };
            rig.flow->update();
        });
        EXPECT_EQ(onMessageThread([&] { return rig.flow->getState(); }), UpdateFlow::available);
        EXPECT_EQ(onMessageThread([&] { return rig.flow->getJob() == nullptr; }), true);
        EXPECT_EQ(onMessageThread([&] { return rig.flow->getMessage(); }),
                  "The download did not finish. Check the internet connection and try again.");
    }
}

// A download that trickles until its progress says stop, and tells what it did.
struct TricklingDownload
{
    // Shared pointers, because the download may still be running on its thread after this object
    // or the rig has gone. The function takes its own copies and never refers back to the struct.
    std::shared_ptr<juce::WaitableEvent> started = std::make_shared<juce::WaitableEvent>();
    std::shared_ptr<std::atomic<bool>> stopped = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<juce::File> folder = std::make_shared<juce::File>();

    UpdateFlow::DownloadFile function() const
    {
        return [started = started, stopped = stopped,
                folder = folder](const juce::URL&, const juce::File& file, juce::int64,
                                 const std::function<bool(juce::int64)>& progress) {
            *folder = file.getParentDirectory();
            file.replaceWithText("partial");
            // Signalled only after the folder is noted and the partial file is written. Whoever
            // waits for it can rely on there being something on disk to remove.
            started->signal();
            // With a pause of at least 1 ms per round this lasts over 100 seconds unless
            // progress() says stop. That is far beyond the ten seconds of waitUntilGone(), so a
            // missed stop fails the test instead of passing as a finished download.
            for (juce::int64 done = 1; done < 100000; ++done)
            {
                if (!progress(done))
                {
                    *stopped = true;
                    return false;
                }
                juce::Thread::sleep(1);
            }
            return true;
        };
    }

    // Until the download has stopped and removed its folder.
    bool waitUntilGone() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The flag is tested first. The folder is looked at only once the download has returned,
        // by which time its path has been written.
        while (!stopped->load() || folder->exists())
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            letMessageLoopRun(10);
        }
        return true;
    }
};

TEST(DownloadJob, CancelGivesOneMessageAndRemovesTheFolder)
{
    TricklingDownload download;
    DownloadRig rig(installer, download.function());
    onMessageThread([&] { rig.flow->update(); });
    ASSERT_TRUE(download.started->wait(10000));
    // Taken after the download has started, so messages caused by update() are already in the
    // count and only those of the cancel are added.
    const int before = onMessageThread([&] { return rig.messages; });
    onMessageThread([&] { rig.flow->cancelDownload(); });
    // The message is there as soon as cancelDownload() returns, without waiting for the thread to
    // notice.
    EXPECT_EQ(onMessageThread([&] { return rig.flow->getMessage(); }),
              "The download was cancelled.");
    EXPECT_FALSE(onMessageThread([&] { return rig.flow->isMessageError(); }));

    EXPECT_TRUE(download.waitUntilGone());
    letMessageLoopRun(100); // the thread's own result (6) is dropped
    EXPECT_EQ(onMessageThread([&] { return rig.messages; }), before + 1);
    EXPECT_EQ(onMessageThread([&] { return rig.flow->getState(); }), UpdateFlow::available);
    EXPECT_EQ(rig.launches.load(), 0);
}

TEST(DownloadJob, AFlowThatGoesAwayStopsItsDownloadAndHearsNothing)
{
    TricklingDownload download;
    auto rig = std::make_unique<DownloadRig>(installer, download.function());
    onMessageThread([&] { rig->flow->update(); });
    ASSERT_TRUE(download.started->wait(10000));
    rig.reset(); // the flow is destroyed on the message thread
    // The download object is separate from the rig, so it can still tell that the thread stopped
    // and cleaned up after the flow has gone.
    EXPECT_TRUE(download.waitUntilGone());
    letMessageLoopRun(100); // its result reaches no flow
}

TEST(DownloadJob, OnThisSystemTheOfferOpensTheProductPage)
{
    DownloadRig rig(detectInstallKind("{00000000-0000-0000-0000-000000000000}"),
                    fakeDownload(Server::complete));
    onMessageThread([&] {
        connectPlatform(*rig.flow, [] { return juce::String("en"); });
        // The launcher that connectPlatform() has just set is copied into the wrapper before the
        // assignment replaces it. The wrapper must therefore come after that call, and it does not
        // call itself.
        rig.flow->launchInstaller = [&rig,
                                     launch = rig.flow->launchInstaller](const juce::File& file) {
            ++rig.launches;
            return launch(file);
        };
        // The page opener is the test's own: nothing starts a browser here.
        rig.flow->openProductPage = [&rig] { ++rig.pagesOpened; };
        rig.flow->update();
    });
    EXPECT_EQ(rig.pagesOpened.load(), 1);
    // For this kind of installation the offer leads to the page alone: nothing is fetched, no
    // launcher is called, and the notice disappears afterwards.
    EXPECT_EQ(rig.downloads.load(), 0);
    EXPECT_EQ(rig.launches.load(), 0);
    EXPECT_EQ(onMessageThread([&] { return rig.flow->getState(); }), UpdateFlow::available);
    EXPECT_FALSE(onMessageThread([&] { return rig.flow->isShown(); }));

    // Even a file handed to the system's launch is never started.
    const auto file = freshTestFolder("launch").getChildFile("VOSKAR-Setup-1.3.0.exe");
    const auto marker = file.getSiblingFile("ran");
    // A script that would leave a marker file beside itself if anything ran it. It is made
    // executable, so that a missing permission cannot be the reason why nothing happens.
    file.replaceWithText("#!/bin/sh\ntouch '" + marker.getFullPathName() + "'\n");
    file.setExecutePermission(true);
    // Tried twice: through the launcher stored in the flow and by the platform function directly.
    // Both must report failure.
    EXPECT_FALSE(onMessageThread([&] { return rig.flow->launchInstaller(file); }));
    EXPECT_FALSE(launchInstaller(file, "en"));
    // Gives a script that was started after all the time to create its marker, so that the check
    // below does not come too early.
    juce::Thread::sleep(100);
    EXPECT_FALSE(marker.exists());
}

} // namespace
} // namespace voskar::test
