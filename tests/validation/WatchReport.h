#pragma once

// What the real-time watch counted on the audio thread, split into calls the product's own
// code made and calls made by the framework's wrapper or by the host around it.

#include <cstdint>
#include <string>
#include <vector>

namespace voskar::validation
{

// True when the watch library is preloaded into this process.
bool watchAvailable();
void watchMark(int on);
void watchClear();

struct WatchSite
{
    int kind = 0;
    int64_t count = 0;
    std::string stack; // one frame a line, innermost first
};

struct WatchSummary
{
    int64_t productCalls = 0;
    int64_t otherCalls = 0;
    std::vector<WatchSite> productSites;
};

// A call is the product's when, walking out from the call, a frame of the plug-in module
// compiled from a file under sourceDir comes before any frame of the host program.
WatchSummary summariseWatch(const std::string& moduleFile, const std::string& sourceDir);

const char* watchKindName(int kind);

} // namespace voskar::validation
