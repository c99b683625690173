#pragma once

// Helpers of the update tests: an openssl signer with the test-only key, list texts, an
// in-memory settings store and a loopback HTTP server.

#include "update/UpdateSetup.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace voskar::test
{

// Ten bytes ending in a line feed, as the signing side puts them before the list.
inline const juce::String testListPrefix{"VSKRLIST1\n"};

// A folder for one test inside the test home (never the real one), emptied first.
juce::File freshTestFolder(const juce::String& name);

// The signature bytes of prefix + text made by openssl with the test-only key, most
// significant byte first as openssl writes them.
juce::MemoryBlock opensslSignature(const juce::String& prefix, const juce::String& text);

juce::MemoryBlock reversed(const juce::MemoryBlock& bytes);
juce::String base64Url(const juce::MemoryBlock& bytes); // "-", "_", no "="

// The signature text the product expects: least significant byte first, base64url.
juce::String signList(const juce::String& text, const juce::String& prefix = testListPrefix);

// A list text with every field valid; each member holds the JSON of its value.
struct ListFields
{
    std::string format = "1";
    std::string version = "\"1.3.0\"";
    std::string date = "\"2026-12-01\"";
    std::string setup; // replaces the whole setup object when set
    std::string file = "\"VOSKAR-Setup-1.3.0.exe\"";
    std::string sha256 = "\"" + std::string(64, 'a') + "\"";
    std::string size = "4096";
    std::string notes = R"({"en": "Sharper filter.", "ru": "", "es": "Filtro más nítido."})";

    juce::String json() const;
};

juce::String sha256Hex(const juce::MemoryBlock& bytes);

class MemoryStore : public UpdateSettingsStore
{
public:
    std::map<juce::String, juce::String> values;

    juce::String getText(const juce::String& key) const override;
    bool getFlag(const juce::String& key, bool fallback) const override;
    void setText(const juce::String& key, const juce::String& value) override;
};

// Serves fixed answers on 127.0.0.1 to at most a bounded number of requests, one at a time.
class LoopbackServer
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        long long declaredLength = -1; // Content-Length; -1: the body's length
        int pieceBytes = 0;            // > 0: the body is sent in pieces this long
        int pauseMs = 0;               // pause before every piece
        bool stall = false;            // headers only, then silence until stopped
    };

    LoopbackServer();
    ~LoopbackServer();

    void answer(const std::string& path, Answer a);
    juce::String url(const std::string& path) const;
    int requests() const { return requestCount; }
    long long bytesSent(const std::string& path) const;

private:
    juce::StreamingSocket listener;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<int> requestCount{0};
    mutable std::mutex lock;
    std::map<std::string, Answer> answers;
    std::map<std::string, long long> sent;

    void run();
    void serve(juce::StreamingSocket& client);
};

// An address on 127.0.0.1 where nothing listens.
juce::String refusedUrl();

// Polls `done` on the message thread, letting the loop run between polls; false when it is
// still not true after ten seconds.
bool waitUntil(const std::function<bool()>& done);

} // namespace voskar::test
