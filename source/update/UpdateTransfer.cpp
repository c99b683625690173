/*
 * Performs HTTP GETs, reading either a short text into memory or an installer straight to disk.
 * Both paths connect through OpenedGet, then read in blocks and test updateThreadShouldStop along
 * the way, so a stop takes effect during a blocking read as well as between reads. Failure is
 * reported only as empty text or false, without a reason.
 */
#include "update/UpdateTransfer.h"

#include "update/UpdateThreads.h"

#include <memory>

namespace kdv::update
{
namespace
{

constexpr int readBlockBytes = 65536;
constexpr size_t writeBufferBytes = 16384;

// A GET and whether it was answered with status 200. While it lives, a stop of the update
// threads breaks the transfer off from outside.
struct OpenedGet
{
    std::unique_ptr<juce::WebInputStream> stream;
    std::unique_ptr<ScopedStopAction> stopAction; // declared after stream: it goes first
    bool ok = false;

    OpenedGet(const juce::URL& url, int timeoutMs)
        : stream(std::make_unique<juce::WebInputStream>(url, false))
    {
        stream->withConnectionTimeout(timeoutMs).withNumRedirectsToFollow(5);
        // Registered before connecting so that a stop can also break off the connection attempt.
        // The raw pointer stays valid because stopAction is destroyed before the stream.
        stopAction = std::make_unique<ScopedStopAction>([web = stream.get()] { web->cancel(); });
        ok =
            !updateThreadShouldStop() && stream->connect(nullptr) && stream->getStatusCode() == 200;
    }

    OpenedGet(const OpenedGet&) = delete;
    OpenedGet& operator=(const OpenedGet&) = delete;
};

} // namespace

juce::String fetchUrlText(const juce::String& url, int maxBytes, int timeoutMs)
{
    if (url.isEmpty() || maxBytes <= 0)
        return {};
    OpenedGet get(juce::URL(url), timeoutMs);
    if (!get.ok)
        return {};

    juce::MemoryBlock body;
    juce::HeapBlock<char> buffer(readBlockBytes);
    while (static_cast<int>(body.getSize()) < maxBytes && !updateThreadShouldStop())
    {
        // Each read is limited to the room left: with maxBytes 100000 and a first block of 65536,
        // the next asks for at most 34464. A longer body is cut at the limit, not refused.
        const int wanted = juce::jmin(readBlockBytes, maxBytes - static_cast<int>(body.getSize()));
        const int got = get.stream->read(buffer.get(), wanted);
        if (got <= 0)
            break;
        body.append(buffer.get(), static_cast<size_t>(got));
        if (get.stream->isExhausted())
            break;
    }
    // A stop may have ended the loop early, so the partial text is dropped instead of being
    // returned as a complete answer.
    if (updateThreadShouldStop())
        return {};
    return juce::String::createStringFromData(body.getData(), static_cast<int>(body.getSize()));
}

std::pair<juce::String, juce::String> fetchUpdateList(const juce::String& listUrl)
{
    auto list = fetchUrlText(listUrl, maxListBytes);
    if (list.isEmpty())
        return {};
    // Asked for only once the list has arrived. If this request fails, the list is returned with
    // an empty signature.
    auto signature = fetchUrlText(listUrl + ".sig", maxSignatureTextBytes);
    return {std::move(list), std::move(signature)};
}

bool downloadToFile(const juce::URL& url, const juce::File& target, juce::int64 expectedSize,
                    const DownloadProgress& progress, int timeoutMs)
{
    // Connecting comes before opening the target, so a refused request leaves an existing file
    // untouched.
    OpenedGet get(url, timeoutMs);
    if (!get.ok)
        return false;

    juce::FileOutputStream out(target, writeBufferBytes);
    // JUCE opens an existing file for appending, so the position is reset and the old content cut
    // off; otherwise leftovers would stay in the new download.
    if (!out.openedOk() || !out.setPosition(0) || out.truncate().failed())
        return false;

    juce::HeapBlock<char> buffer(readBlockBytes);
    juce::int64 total = 0;
    while (!get.stream->isExhausted())
    {
        if (updateThreadShouldStop())
            return false;
        const int got = get.stream->read(buffer.get(), readBlockBytes);
        if (got <= 0)
            break;
        // Counted before writing, so the block that would pass the listed size is rejected whole.
        // Returning false here or below can leave a partial file at target, which this function
        // does not delete.
        total += got;
        // Nothing past the listed size is ever written.
        if (total > expectedSize || !out.write(buffer.get(), static_cast<size_t>(got)))
            return false;
        if (progress && !progress(total))
            return false;
    }
    out.flush();
    // The flush must come first, because buffered data may only fail to write at that point and
    // show up in the status. A connection that ended early is caught by the total falling short.
    return total == expectedSize && out.getStatus().wasOk() && !updateThreadShouldStop();
}

} // namespace kdv::update
