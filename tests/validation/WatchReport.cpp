/*
 * Turns the call sites recorded by a preloaded watch library into a summary that separates the
 * product's calls from the rest. The library's functions are found by name at run time, so nothing
 * links against it, and without it marking and clearing do nothing and the summary stays zero. The
 * summary is built in two passes: the first copies each site and collects the addresses inside the
 * module, the second names them from one symboliser run and decides whose call each was. The
 * Windows branch keeps the same functions with empty answers.
 */
#include "WatchReport.h"

#include "RealtimeWatch.h"

#ifdef _WIN32

// The real-time watch is a library preloaded with the Linux loader; a Windows run validates
// without it.
namespace voskar::validation
{

bool watchAvailable()
{
    return false;
}

void watchMark(int) {}

void watchClear() {}

WatchSummary summariseWatch(const std::string&, const std::string&)
{
    return {};
}

const char* watchKindName(int)
{
    return "";
}

} // namespace voskar::validation

#else

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace voskar::validation
{
namespace
{

template<typename Function>
Function watchFunction(const char* name)
{
    // RTLD_DEFAULT searches the libraries already loaded into the process, preloaded ones
    // included. The result is null when none defines the name, and every caller tests for that
    // before calling.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

std::string realPath(const char* path)
{
    // Resolving links and relative parts gives each file one spelling, so that paths can be
    // compared as strings. A null or unresolvable path becomes an empty string.
    char resolved[PATH_MAX];
    return path != nullptr && realpath(path, resolved) != nullptr ? std::string(resolved)
                                                                  : std::string();
}

struct Frame
{
    enum class Where
    {
        module,
        host,
        other
    } where = Where::other;
    std::string function, file, library;
    uintptr_t offset = 0;
};

// Function and file:line of each offset into the module, from its debug information.
std::map<uintptr_t, std::pair<std::string, std::string>>
symbolise(const std::string& module, const std::vector<uintptr_t>& offsets)
{
    std::map<uintptr_t, std::pair<std::string, std::string>> names;
    // With no address on its command line, addr2line would read them from standard input and wait
    // there.
    if (offsets.empty())
        return names;
    // With -f it prints two lines for each address, the function and then file:line; -C demangles
    // the function name.
    std::string command = "addr2line -f -C -e '" + module + "'";
    for (const auto o : offsets)
    {
        char text[32];
        std::snprintf(text, sizeof(text), " 0x%lx", static_cast<unsigned long>(o));
        command += text;
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[4096];
    // The answers come in the order the offsets were passed, so the loop must walk the same
    // vector. An offset that occurs twice is asked twice and overwrites its entry with the same
    // answer.
    for (const auto o : offsets)
    {
        std::string function, file;
        if (std::fgets(line, sizeof(line), pipe) != nullptr)
            function = line;
        if (std::fgets(line, sizeof(line), pipe) != nullptr)
            file = line;
        for (auto* s : {&function, &file})
            while (!s->empty() && (s->back() == '\n' || s->back() == '\r'))
                s->pop_back();
        names[o] = {function, file};
    }
    pclose(pipe);
    return names;
}

// Debug information names files relative to the folder they were compiled in, and the shared
// compiler cache may hand over objects compiled in another clone: a frame is the product's when
// its file, taken from its last "source" folder on, is a file of this tree's source folder.
bool isUnder(const std::string& fileAndLine, const std::string& folder)
{
    const auto colon = fileAndLine.rfind(':');
    const std::string file =
        std::filesystem::path(fileAndLine.substr(0, colon)).lexically_normal().string();
    const auto at = file.rfind("/source/");
    if (at == std::string::npos || file.find("/juce/modules/") != std::string::npos)
        return false;
    std::error_code error;
    // 8 is the length of "/source/", so the example leaves "dsp/Osc.cpp". It must not keep a
    // leading slash: joining an absolute path would discard the folder. The error_code overload
    // makes a failed lookup answer false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / file.substr(at + 8),
                                            error);
}

} // namespace

bool watchAvailable()
{
    return watchFunction<void (*)(int)>("voskar_watch_mark") != nullptr;
}

void watchMark(int on)
{
    // Looked up on the first call and kept, so later calls skip the symbol search.
    static const auto mark = watchFunction<void (*)(int)>("voskar_watch_mark");
    if (mark != nullptr)
        mark(on);
}

void watchClear()
{
    static const auto clear = watchFunction<void (*)()>("voskar_watch_clear");
    if (clear != nullptr)
        clear();
}

const char* watchKindName(int kind)
{
    switch (kind)
    {
    case voskarWatchAllocation:
        return "allocation";
    case voskarWatchFree:
        return "free";
    case voskarWatchLock:
        return "mutex lock";
    case voskarWatchWait:
        return "condition wait";
    default:
        return "call";
    }
}

WatchSummary summariseWatch(const std::string& moduleFile, const std::string& sourceDir)
{
    WatchSummary summary;
    const auto count = watchFunction<int (*)()>("voskar_watch_sites");
    const auto site = watchFunction<int (*)(int, int*, int64_t*, void**, int)>("voskar_watch_site");
    // This zero summary looks the same as a run that recorded nothing; watchAvailable() tells the
    // two apart.
    if (count == nullptr || site == nullptr)
        return summary;

    const std::string module = realPath(moduleFile.c_str());
    const std::string host = realPath("/proc/self/exe");

    // One site as the first pass leaves it, held until the symboliser has answered for all of
    // them.
    struct Raw
    {
        int kind;
        int64_t count;
        std::vector<Frame> frames;
    };
    std::vector<Raw> sites;
    std::vector<uintptr_t> offsets;
    const int n = count();
    for (int i = 0; i < n; ++i)
    {
        // Room for the 64 innermost frames; the same limit is passed to the call below.
        void* addresses[64];
        Raw raw{};
        const int depth = site(i, &raw.kind, &raw.count, addresses, 64);
        for (int f = 0; f < depth; ++f)
        {
            Frame frame;
            Dl_info info{};
            if (dladdr(addresses[f], &info) != 0 && info.dli_fname != nullptr)
            {
                const std::string library = realPath(info.dli_fname);
                frame.library = library;
                // A return address points after its call: look up the call itself.
                frame.offset = reinterpret_cast<uintptr_t>(addresses[f]) -
                               reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
                // Only the module's own offsets go to the symboliser, because it reads that one
                // file. Other frames keep the symbol name dladdr finds, if there is one.
                if (library == module)
                {
                    frame.where = Frame::Where::module;
                    offsets.push_back(frame.offset);
                }
                else if (library == host)
                    frame.where = Frame::Where::host;
                if (info.dli_sname != nullptr)
                    frame.function = info.dli_sname;
            }
            raw.frames.push_back(frame);
        }
        sites.push_back(std::move(raw));
    }

    // One run for all sites saves starting a process for each frame.
    const auto names = symbolise(module, offsets);
    for (auto& raw : sites)
    {
        bool product = false;
        std::string stack;
        for (auto& frame : raw.frames)
        {
            if (frame.where == Frame::Where::module)
            {
                const auto it = names.find(frame.offset);
                if (it != names.end())
                {
                    frame.function = it->second.first;
                    frame.file = it->second.second;
                }
            }
            char offset[32];
            std::snprintf(offset, sizeof(offset), "+0x%lx",
                          static_cast<unsigned long>(frame.offset));
            stack += "    " + (frame.function.empty() ? std::string("?") : frame.function) + "  " +
                     (frame.file.empty() ? frame.library + offset : frame.file) + "\n";
        }
        // Walks outwards from the call. Module frames compiled from framework files are passed
        // over, so an allocation in the framework called from a product file still counts as the
        // product's. Reaching the host first ends the search, since product frames beyond it did
        // not lead directly to the call.
        for (const auto& frame : raw.frames)
        {
            if (frame.where == Frame::Where::host)
                break;
            if (frame.where == Frame::Where::module && isUnder(frame.file, sourceDir))
            {
                product = true;
                break;
            }
        }
        // Setting this variable, to any value, prints every site, including those that stay out of
        // productSites.
        if (std::getenv("VOSKAR_VALIDATION_SITES") != nullptr)
            std::printf("%s %lld%s:\n%s", watchKindName(raw.kind),
                        static_cast<long long>(raw.count), product ? " (product)" : "",
                        stack.c_str());
        if (product)
        {
            // Adds calls, not sites: one site hit 40 times adds 40 here and one entry below.
            summary.productCalls += raw.count;
            summary.productSites.push_back({raw.kind, raw.count, stack});
        }
        else
            summary.otherCalls += raw.count;
    }
    return summary;
}

} // namespace voskar::validation

#endif
