/*
 * Runs the real transfers against a loopback server that can answer fully, slowly, short, or not
 * to the end. Text fetches return what they got up to a limit, and empty text on failure;
 * downloads must bring exactly the expected size and report their progress through a callback that
 * can also stop them. The last tests cover the update threads that carry such transfers: they
 * share one process-wide count, so those tests first wait until no thread is left from before.
 */
#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"
#include "support/MessageThread.h"

#include "update/UpdateThreads.h"
#include "update/UpdateTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace voskar::test
{
namespace
{

using namespace kdv::update;
using Answer = LoopbackServer::Answer;

// Letters in steps of 7, so the body runs a, h, o, v, c and repeats after 26 bytes; lost or
// swapped pieces would mostly show. It holds no zero bytes and can be compared as text.
std::string bodyOf(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7) % 26);
    return body;
}

class Transfer : public testing::Test
{
protected:
    // Loopback requests must never go through a proxy set in the environment.
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }

    // Uses the steady clock, so a change of the system time cannot upset the limits.
    double secondsSince(std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(Transfer, FetchUrlText)
{
    LoopbackServer server;
    server.answer("/list", Answer{200, "{\"format\": 1}\n"});
    server.answer("/long", Answer{200, bodyOf(5000)});
    server.answer("/bom", Answer{200, "\xEF\xBB\xBFtext"});
    server.answer("/gone", Answer{404, "missing"});
    server.answer("/slow", Answer{200, bodyOf(600), -1, 100, 60});

    EXPECT_EQ(fetchUrlText(server.url("/list"), 1000), "{\"format\": 1}\n");
    // Text over the limit is cut to the first 1000 bytes, not refused.
    EXPECT_EQ(fetchUrlText(server.url("/long"), 1000), juce::String(bodyOf(1000)));
    // The three bytes of the UTF-8 byte order mark are dropped and do not appear as a character
    // before the text.
    EXPECT_EQ(fetchUrlText(server.url("/bom"), 1000), "text");
    // The body of an error answer is not passed on. A 404, a refused connection and an empty
    // address all give the same empty text, so a caller cannot tell them apart.
    EXPECT_EQ(fetchUrlText(server.url("/gone"), 1000), "");
    EXPECT_EQ(fetchUrlText(server.url("/slow"), 1000), juce::String(bodyOf(600)));
    EXPECT_EQ(fetchUrlText(refusedUrl(), 1000), "");
    EXPECT_EQ(fetchUrlText("", 1000), "");

    // The list and, only when there is one, its signature.
    server.answer("/list.sig", Answer{200, "c2ln"});
    EXPECT_EQ(fetchUpdateList(server.url("/list")),
              std::make_pair(juce::String("{\"format\": 1}\n"), juce::String("c2ln")));
    // The count rises by one and not two for a missing list, which shows that its signature was
    // not even asked for.
    const int before = server.requests();
    EXPECT_EQ(fetchUpdateList(server.url("/none")), std::make_pair(juce::String(), juce::String()));
    EXPECT_EQ(server.requests(), before + 1);
}

TEST_F(Transfer, TheDefaultFetchReadsTheAddressGivenWhenTheCheckBegan)
{
    LoopbackServer server;
    ListFields fields;
    const auto list = fields.json();
    server.answer("/voskar/list.json", Answer{200, list.toStdString()});
    server.answer("/voskar/list.json.sig", Answer{200, signList(list).toStdString()});

    // The flow is built and started on the message thread. The address is changed within the same
    // call, before a result could be handled there.
    auto flow = onMessageThread([&] {
        auto f = std::make_unique<UpdateFlow>();
        f->publicKeyText = testOnlyPublicKeyText;
        f->listPrefix = testListPrefix;
        f->listUrl = server.url("/voskar/list.json");
        f->check(true);
        f->listUrl = server.url("/elsewhere"); // too late for the running check
        return f;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The check needs a running message loop to finish, so the wait keeps it turning in steps of
    // 10 ms and gives up after 10 seconds.
    while (onMessageThread([&] { return flow->isCheckRunning(); }) &&
           std::chrono::steady_clock::now() < until)
        letMessageLoopRun(10);
    EXPECT_EQ(onMessageThread([&] { return flow->getState(); }), UpdateFlow::available);
    EXPECT_EQ(onMessageThread([&] { return flow->getOffered().version; }), "1.3.0");
    EXPECT_EQ(server.requests(), 2);
    // Destroyed on the message thread, where it was made and used.
    onMessageThread([&] { flow.reset(); });
}

TEST_F(Transfer, FetchThatStallsEndsAtItsTimeout)
{
    LoopbackServer server;
    server.answer("/stall", Answer{200, bodyOf(100), -1, 0, 0, true});
    const auto start = std::chrono::steady_clock::now();
    // The last argument is the timeout in milliseconds, here far shorter than the default wait.
    EXPECT_EQ(fetchUrlText(server.url("/stall"), 1000, 1000), "");
    // Leaves room for a slow machine above the 1 second asked for, yet stays below the default of
    // 10, so a timeout that was ignored would fail here.
    EXPECT_LT(secondsSince(start), 5.0);
}

TEST_F(Transfer, DownloadToFile)
{
    const size_t size = 200000;
    LoopbackServer server;
    server.answer("/exact", Answer{200, bodyOf(size)});
    server.answer("/oneMore", Answer{200, bodyOf(size + 1)});
    server.answer("/fewer", Answer{200, bodyOf(size - 1)});
    // Half of the body with the full size as its announced length: the connection ends early
    // although the header promised enough.
    server.answer("/cut", Answer{200, bodyOf(size / 2), static_cast<long long>(size)});
    server.answer("/gone", Answer{404, "missing"});
    server.answer("/slow", Answer{200, bodyOf(size), -1, 40000, 50});
    const auto folder = freshTestFolder("download");

    struct Row
    {
        const char* path;
        bool ok;
    };
    // Success takes exactly 200000 bytes: one more, one fewer or a broken-off body all fail, while
    // a slow but complete one passes.
    const Row table[] = {{"/exact", true}, {"/oneMore", false}, {"/fewer", false},
                         {"/cut", false},  {"/gone", false},    {"/slow", true}};
    for (const auto& row : table)
    {
        // The path without its slash names the file, so "/exact" becomes exact.exe and no row sees
        // what another one left behind.
        const auto target = folder.getChildFile(juce::String(row.path).substring(1) + ".exe");
        std::vector<juce::int64> progress;
        const bool ok = downloadToFile(juce::URL(server.url(row.path)), target,
                                       static_cast<juce::int64>(size), [&](juce::int64 done) {
                                           progress.push_back(done);
                                           return true;
                                       });
        EXPECT_EQ(ok, row.ok) << row.path;
        // Nothing past the size is ever written or reported.
        EXPECT_LE(target.getSize(), static_cast<juce::int64>(size)) << row.path;
        // The reports are running totals and not block sizes, so each must be larger than the one
        // before and none may pass the size.
        for (size_t i = 0; i < progress.size(); ++i)
        {
            EXPECT_LE(progress[i], static_cast<juce::int64>(size)) << row.path;
            if (i > 0)
            {
                EXPECT_GT(progress[i], progress[i - 1]) << row.path;
            }
        }
        if (row.ok)
        {
            juce::MemoryBlock written;
            target.loadFileAsData(written);
            EXPECT_EQ(written.toString(), juce::String(bodyOf(size))) << row.path;
            // Asserted first, because back() on an empty vector is undefined.
            ASSERT_FALSE(progress.empty());
            EXPECT_EQ(progress.back(), static_cast<juce::int64>(size)) << row.path;
        }
    }
    EXPECT_FALSE(
        downloadToFile(juce::URL(refusedUrl()), folder.getChildFile("refused.exe"), 10, nullptr));
}

TEST_F(Transfer, DownloadStopsAtTheFirstBlockPastTheSize)
{
    // The server offers 64 MiB for a download of 100000 bytes, so a client that read to the end
    // would be easy to tell from one that stopped.
    const size_t expected = 100000, served = 64 * 1024 * 1024;
    LoopbackServer server;
    server.answer("/huge", Answer{200, bodyOf(served), -1, 65536});
    const auto target = freshTestFolder("huge").getChildFile("huge.exe");
    juce::int64 lastReported = 0;
    EXPECT_FALSE(downloadToFile(juce::URL(server.url("/huge")), target,
                                static_cast<juce::int64>(expected), [&](juce::int64 done) {
                                    lastReported = done;
                                    return true;
                                }));
    EXPECT_LE(lastReported, static_cast<juce::int64>(expected));
    EXPECT_LE(target.getSize(), static_cast<juce::int64>(expected));
    // The client hung up long before the server could send it all.
    juce::Thread::sleep(200);
    // Half of the body is a loose limit on purpose: the server may have filled network buffers
    // with data the client never read.
    EXPECT_LT(server.bytesSent("/huge"), static_cast<long long>(served / 2));
}

TEST_F(Transfer, DownloadEndsWhenProgressSaysStop)
{
    LoopbackServer server;
    server.answer("/slow", Answer{200, bodyOf(400000), -1, 20000, 20});
    const auto target = freshTestFolder("cancel").getChildFile("cancel.exe");
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    // The first call returns true as 1 < 2, the second false, so the callback must be called
    // exactly twice and not again after its stop.
    EXPECT_FALSE(downloadToFile(juce::URL(server.url("/slow")), target, 400000,
                                [&](juce::int64) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST_F(Transfer, StoppingTheUpdateThreadsBreaksOffAStalledTransfer)
{
    ASSERT_TRUE(stopUpdateThreads(5000)); // nothing left over from earlier tests
    LoopbackServer server;
    server.answer("/stall", Answer{200, bodyOf(100), -1, 0, 0, true});
    const auto url = server.url("/stall");
    // Shared with the thread, so the value stays alive even if the test leaves early at an assert.
    // Both results start with the opposite of what is expected, which proves that the threads got
    // as far as writing them.
    auto result = std::make_shared<juce::String>("not finished");
    auto downloaded = std::make_shared<bool>(true);
    ASSERT_TRUE(launchUpdateThread([url, result] { *result = fetchUrlText(url, 1000); }));
    const auto target = freshTestFolder("stall").getChildFile("stall.exe");
    ASSERT_TRUE(launchUpdateThread([url, target, downloaded] {
        *downloaded = downloadToFile(juce::URL(url), target, 100, nullptr);
    }));
    // Time for both threads to connect and reach the point where they wait for data.
    juce::Thread::sleep(300);
    EXPECT_EQ(runningUpdateThreads(), 2);

    // The transfers would wait 10 and 15 seconds for data; the stop ends them at once.
    const auto start = std::chrono::steady_clock::now();
    // True means that all threads ended within the 3 seconds allowed. The results are read after
    // that, when no thread can still be writing them.
    EXPECT_TRUE(stopUpdateThreads(3000));
    EXPECT_LT(secondsSince(start), 2.5);
    EXPECT_EQ(runningUpdateThreads(), 0);
    EXPECT_EQ(*result, "");
    EXPECT_FALSE(*downloaded);
}

TEST_F(Transfer, TheLastUserStopsTheUpdateThreads)
{
    ASSERT_TRUE(stopUpdateThreads(5000)); // nothing left over from earlier tests
    LoopbackServer server;
    server.answer("/stall", Answer{200, bodyOf(100), -1, 0, 0, true});
    const auto url = server.url("/stall");
    // Each object stands for one user of the update threads. Destroying one of two must leave the
    // transfer running; destroying the last has to stop it.
    auto first = std::make_unique<UpdateThreadsUser>();
    auto second = std::make_unique<UpdateThreadsUser>();
    ASSERT_TRUE(launchUpdateThread([url] { fetchUrlText(url, 1000); }));
    juce::Thread::sleep(200);

    first.reset();
    juce::Thread::sleep(200);
    EXPECT_EQ(runningUpdateThreads(), 1); // another instance still lives

    const auto start = std::chrono::steady_clock::now();
    // The destructor itself waits for the threads to end, so the count is already 0 on the next
    // line without any sleep.
    second.reset();
    EXPECT_EQ(runningUpdateThreads(), 0);
    EXPECT_LT(secondsSince(start), 2.5);
}

} // namespace
} // namespace voskar::test
