/*
 * Gives the update tests what they need to run without a real server: signed list texts, a
 * settings map and local HTTP answers. For a signature, prefix and text are hashed, openssl signs
 * the hash, and the bytes are reversed and then turned into URL-ready base64. The HTTP side runs
 * one thread that takes a connection, copies the answer set for its path and sends it, while a
 * mutex guards the answers and byte counts it shares with the test. Answers should be set before
 * the client asks, because an unknown path gets a 404.
 */
#include "UpdateTestSupport.h"

#include "TestOnlySigningKey.h"
#include "support/MessageThread.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/socket.h>

namespace voskar::test
{

// Whatever an earlier call left under the same name is deleted, so a folder's contents last only
// until that name is asked for again.
juce::File freshTestFolder(const juce::String& name)
{
    const auto folder = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", {}))
                            .getChildFile("update")
                            .getChildFile(name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

bool waitUntil(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!onMessageThread(done))
    {
        // The time is checked only after a poll that failed, so a condition that already holds
        // returns at once, and one more poll follows the last wait.
        if (std::chrono::steady_clock::now() > until)
            return false;
        letMessageLoopRun(5);
    }
    return true;
}

juce::MemoryBlock opensslSignature(const juce::String& prefix, const juce::String& text)
{
    // Calls share the "signer" folder and each one empties it. Without this lock a second thread
    // could delete the key or digest while openssl is still reading it.
    static std::mutex signing;
    const std::lock_guard<std::mutex> hold(signing);

    const auto folder = freshTestFolder("signer");
    const auto key = folder.getChildFile("test-only-key.pem");
    const auto digest = folder.getChildFile("digest.bin");
    const auto signature = folder.getChildFile("signature.bin");
    key.replaceWithText(testOnlySigningKeyPem);

    juce::MemoryBlock message;
    // The byte counts leave out the terminating zero, so the hash covers exactly prefix and text,
    // joined with nothing between them.
    message.append(prefix.toRawUTF8(), prefix.getNumBytesAsUTF8());
    message.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
    const auto hash = juce::SHA256(message).getRawData();
    digest.replaceWithData(hash.getData(), hash.getSize());

    // No digest named: openssl pads the raw 32 bytes with type-1 padding and signs them.
    juce::ChildProcess openssl;
    const bool started = openssl.start(
        juce::StringArray{"openssl", "pkeyutl", "-sign", "-inkey", key.getFullPathName(), "-in",
                          digest.getFullPathName(), "-out", signature.getFullPathName(), "-pkeyopt",
                          "rsa_padding_mode:pkcs1"});
    EXPECT_TRUE(started);
    // Reading the output to its end waits for openssl to finish, so the exit code and the
    // signature file are looked at only afterwards.
    const auto output = openssl.readAllProcessOutput();
    EXPECT_EQ(openssl.getExitCode(), 0u) << output;

    juce::MemoryBlock bytes;
    signature.loadFileAsData(bytes);
    // A 2048-bit RSA key gives 256 bytes. The expectation records a failure but does not stop the
    // function, so the caller still gets whatever was read, possibly an empty block.
    EXPECT_EQ(bytes.getSize(), 256u);
    return bytes;
}

juce::MemoryBlock reversed(const juce::MemoryBlock& bytes)
{
    // Works on a copy, so the caller's block keeps its order: 01 02 03 comes back as 03 02 01.
    juce::MemoryBlock out(bytes);
    auto* data = static_cast<char*>(out.getData());
    std::reverse(data, data + out.getSize());
    return out;
}

// The bytes FB FF encode to "+/8=" and leave here as "-_8". A 256-byte signature gives 344
// characters, of which 342 remain once the two padding signs are cut.
juce::String base64Url(const juce::MemoryBlock& bytes)
{
    return juce::Base64::toBase64(bytes.getData(), bytes.getSize())
        .replaceCharacter('+', '-')
        .replaceCharacter('/', '_')
        .trimCharactersAtEnd("=");
}

juce::String signList(const juce::String& text, const juce::String& prefix)
{
    return base64Url(reversed(opensslSignature(prefix, text)));
}

juce::String ListFields::json() const
{
    // Members are pasted in unquoted and unchecked, so a string must bring its own quotes, and a
    // test can plant malformed JSON. A non-empty setup makes file, sha256 and size irrelevant.
    const std::string setupJson = setup.empty() ? "{\"file\": " + file + ", \"sha256\": " + sha256 +
                                                      ", \"size\": " + size + "}"
                                                : setup;
    return juce::String::fromUTF8(("{\"format\": " + format + ", \"version\": " + version +
                                   ", \"date\": " + date + ", \"setup\": " + setupJson +
                                   ", \"notes\": " + notes + "}\n")
                                      .c_str());
}

juce::String sha256Hex(const juce::MemoryBlock& bytes)
{
    return juce::SHA256(bytes).toHexString();
}

juce::String MemoryStore::getText(const juce::String& key) const
{
    const auto it = values.find(key);
    return it == values.end() ? juce::String() : it->second;
}

// The fallback counts only when the key is absent. A stored value other than "1", even "true",
// reads as false.
bool MemoryStore::getFlag(const juce::String& key, bool fallback) const
{
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second == "1";
}

void MemoryStore::setText(const juce::String& key, const juce::String& value)
{
    values[key] = value;
}

namespace
{

constexpr int maxRequests = 200;

// True means that the whole range was handed to the socket, and an empty range succeeds at once. A
// partial send moves the pointer on: if 600 of 1000 bytes go out, the next round offers the
// remaining 400.
bool sendAll(juce::StreamingSocket& socket, const char* data, size_t size,
             const std::atomic<bool>& stopping)
{
    // Reading the request left the socket non-blocking: a full send buffer means wait, not
    // fail. MSG_NOSIGNAL: a client that hangs up must not kill the test with SIGPIPE.
    while (size > 0 && !stopping)
    {
        const auto n = ::send(socket.getRawSocketHandle(), data, size, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        {
            // The short wait ends even if the client never reads, so the stop flag is looked at
            // again.
            socket.waitUntilReady(false, 50);
            continue;
        }
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return size == 0;
}

} // namespace

LoopbackServer::LoopbackServer()
{
    // Port 0 lets the system pick a free port. Listening starts before the thread does, so url()
    // has a real port as soon as the constructor returns.
    EXPECT_TRUE(listener.createListener(0, "127.0.0.1"));
    thread = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer()
{
    // The order matters: the thread uses the listener until it has seen the flag and ended, so the
    // listener is closed only after the join.
    stopping = true;
    thread.join();
    listener.close();
}

void LoopbackServer::answer(const std::string& path, Answer a)
{
    const std::lock_guard<std::mutex> hold(lock);
    answers[path] = std::move(a);
}

juce::String LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + juce::String(listener.getBoundPort()) + juce::String(path);
}

long long LoopbackServer::bytesSent(const std::string& path) const
{
    // Counts body bytes only, added up over repeated requests for the path, and a piece is counted
    // once it has been sent in full.
    const std::lock_guard<std::mutex> hold(lock);
    const auto it = sent.find(path);
    return it == sent.end() ? 0 : it->second;
}

void LoopbackServer::run()
{
    while (!stopping && requestCount < maxRequests)
    {
        if (listener.waitUntilReady(true, 50) != 1)
            continue;
        std::unique_ptr<juce::StreamingSocket> client(listener.waitForNextConnection());
        if (client != nullptr)
        {
            // Counted before serving, so a connection that sends no usable request also counts
            // towards the limit.
            ++requestCount;
            serve(*client);
        }
    }
}

void LoopbackServer::serve(juce::StreamingSocket& client)
{
    std::string request;
    char buffer[1024];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (request.find("\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && !stopping)
    {
        if (client.waitUntilReady(true, 50) != 1)
            continue;
        const int n = client.read(buffer, sizeof(buffer), false);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const auto firstSpace = request.find(' ');
    const auto secondSpace = request.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return;
    // In "GET /list HTTP/1.1" the spaces are at 3 and 9, so five characters from position 4 give
    // "/list". The method is ignored, and a query string would be part of the key.
    const auto path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);

    Answer a;
    {
        // The answer is copied so that the lock is free during a slow send, and the test can still
        // call answer() or bytesSent().
        const std::lock_guard<std::mutex> hold(lock);
        const auto it = answers.find(path);
        if (it == answers.end())
            a.status = 404, a.body = "not here";
        else
            a = it->second;
    }

    // A declared length above the body's size makes the client see a download cut short. Zero is a
    // valid declaration, hence the negative default.
    const long long length =
        a.declaredLength >= 0 ? a.declaredLength : static_cast<long long>(a.body.size());
    const std::string head =
        "HTTP/1.1 " + std::to_string(a.status) + (a.status == 200 ? " OK" : " Not Found") +
        "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
        "\r\nConnection: close\r\n\r\n";
    if (!sendAll(client, head.data(), head.size(), stopping))
        return;

    if (a.stall)
    {
        // This occupies the only serving thread, so later connections wait unanswered until the
        // server is destroyed.
        while (!stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }

    // A body of 10 bytes with pieces of 4 goes out as 4, 4 and 2. An empty body makes the piece 0,
    // but then the loop is never entered.
    const size_t piece = a.pieceBytes > 0 ? static_cast<size_t>(a.pieceBytes) : a.body.size();
    for (size_t at = 0; at < a.body.size() && !stopping; at += piece)
    {
        if (a.pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(a.pauseMs));
        const size_t n = std::min(piece, a.body.size() - at);
        if (!sendAll(client, a.body.data() + at, n, stopping))
            return;
        const std::lock_guard<std::mutex> hold(lock);
        sent[path] += static_cast<long long>(n);
    }

    // A graceful end: the client reads everything before it sees the connection close (a
    // plain close could reset it and drop data still on its way).
    ::shutdown(client.getRawSocketHandle(), SHUT_WR);
    const auto drainUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!stopping && std::chrono::steady_clock::now() < drainUntil &&
           client.waitUntilReady(true, 20) >= 0)
    {
        // A read of zero or less means the client has closed or failed, which ends the wait before
        // the two seconds are up.
        if (client.waitUntilReady(true, 0) == 1 && client.read(buffer, sizeof(buffer), false) <= 0)
            break;
    }
}

juce::String refusedUrl()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    const int port = probe.getBoundPort();
    // Closing the probe frees the port the system had just picked, so a connection there is
    // refused at once instead of timing out.
    probe.close();
    return "http://127.0.0.1:" + juce::String(port) + "/nothing";
}

} // namespace voskar::test
