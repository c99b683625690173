#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <utility>

namespace kdv::update
{

inline constexpr int listFetchTimeoutMs = 10000;
inline constexpr int downloadTimeoutMs = 15000;
inline constexpr int maxListBytes = 262144;
inline constexpr int maxSignatureTextBytes = 4096;

// The body of a GET answered with status 200, cut at maxBytes; empty on any failure.
juce::String fetchUrlText(const juce::String& url, int maxBytes,
                          int timeoutMs = listFetchTimeoutMs);

// The list and its signature (the same address + ".sig"); both empty when the list is.
std::pair<juce::String, juce::String> fetchUpdateList(const juce::String& listUrl);

using DownloadProgress = std::function<bool(juce::int64 bytesDone)>;

// Streams a GET answered with status 200 into target; true only when exactly expectedSize
// bytes arrived. Stops at the first block past the size, and when progress returns false.
bool downloadToFile(const juce::URL& url, const juce::File& target, juce::int64 expectedSize,
                    const DownloadProgress& progress, int timeoutMs = downloadTimeoutMs);

} // namespace kdv::update
