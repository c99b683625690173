// The real-time watch (see RealtimeWatch.h), preloaded with LD_PRELOAD. Every function here
// may run inside malloc, so nothing here allocates: the sites live in a fixed table, the
// originals are glibc's own entry points, and a thread-local guard keeps the watch from
// counting itself.

#include "RealtimeWatch.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

// These entry points reach glibc's allocator without passing through the malloc and free defined
// below, so the wrappers never call themselves and need no lookup by dlsym before the first
// allocation.
extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void __libc_free(void*);
    void* __libc_memalign(size_t, size_t);
}

namespace
{

constexpr int maxFrames = 48;
constexpr int maxSites = 512;

struct Site
{
    int kind;
    int depth;
    std::atomic<int64_t> count;
    void* frames[maxFrames];
};

Site sites[maxSites];
std::atomic<int> siteCount{0};
// A spin lock rather than a mutex, because pthread_mutex_lock is itself one of the calls replaced
// here. It guards writes to sites and shortcuts.
std::atomic_flag tableBusy = ATOMIC_FLAG_INIT;

// The initial-exec model reads the variable at a fixed offset from the thread pointer; the default
// model for a shared library may allocate on a thread's first access, which would re-enter malloc.
__thread int marked __attribute__((tls_model("initial-exec"))) = 0;
__thread int inside __attribute__((tls_model("initial-exec"))) = 0;

using MutexLock = int (*)(pthread_mutex_t*);
using CondWait = int (*)(pthread_cond_t*, pthread_mutex_t*);
using CondTimedWait = int (*)(pthread_cond_t*, pthread_mutex_t*, const struct timespec*);
MutexLock realMutexLock = nullptr;
CondWait realCondWait = nullptr;
CondTimedWait realCondTimedWait = nullptr;

// A full backtrace costs microseconds, and the framework's wrapper reaches the same few call
// sites hundreds of thousands of times a run: a call is first matched by its caller's address
// and its stack depth, and unwound only until that pair has given the same site a few times.
struct Shortcut
{
    void* caller;
    void* stack;
    int site;
    int confirmations; // -1: the pair led to different sites, always unwind
};
constexpr int shortcutSlots = 8192;
// A pair's first eight calls are unwound; the ninth finds confirmations at 8 and is counted
// without unwinding.
constexpr int trustedAfter = 8;
Shortcut shortcuts[shortcutSlots];

// Needs tableBusy held. Probes up to 16 neighbouring slots, wrapping from 8191 to 0, and claims
// the first one whose caller is null. When all 16 belong to other pairs it returns null and
// record() unwinds the call.
Shortcut* shortcutFor(void* caller, void* stack)
{
    const auto hash = (reinterpret_cast<uintptr_t>(caller) * 0x9E3779B97F4A7C15u) ^
                      (reinterpret_cast<uintptr_t>(stack) >> 3);
    for (int probe = 0; probe < 16; ++probe)
    {
        Shortcut& s = shortcuts[(hash + static_cast<uintptr_t>(probe)) % shortcutSlots];
        if (s.caller == nullptr)
        {
            s.caller = caller;
            s.stack = stack;
            s.site = -1;
            s.confirmations = 0;
            return &s;
        }
        if (s.caller == caller && s.stack == stack)
            return &s;
    }
    return nullptr;
}

// Needs tableBusy held. Kind, depth and each return address must match for a call to join an
// existing site; once 512 sites exist, a new stack gives -1 and goes uncounted.
int findOrAddSite(int kind, void** frames, int depth)
{
    const int n = siteCount.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
        if (sites[i].kind == kind && sites[i].depth == depth &&
            std::memcmp(sites[i].frames, frames, sizeof(void*) * static_cast<size_t>(depth)) == 0)
            return i;
    if (n >= maxSites)
        return -1;
    sites[n].kind = kind;
    sites[n].depth = depth;
    // voskar_watch_clear resets only siteCount, so the entry may still hold a count from before.
    sites[n].count.store(0);
    std::memcpy(sites[n].frames, frames, sizeof(void*) * static_cast<size_t>(depth));
    // Published last, so a reader that sees the new number also sees the entry filled in.
    siteCount.store(n + 1, std::memory_order_release);
    return n;
}

// Kept out of line so that it has a stack frame of its own: the two frames dropped below are this
// function and the wrapper that called it.
__attribute__((noinline)) void record(int kind, void* caller)
{
    if (marked == 0 || inside != 0)
        return;
    // Set before the lock is taken: if backtrace() allocates or locks, the nested call returns at
    // the test above instead of spinning on a lock this thread already holds.
    inside = 1;
    while (tableBusy.test_and_set(std::memory_order_acquire))
    {
    }
    Shortcut* shortcut = shortcutFor(caller, __builtin_frame_address(0));
    if (shortcut != nullptr && shortcut->confirmations >= trustedAfter && shortcut->site >= 0)
        sites[shortcut->site].count.fetch_add(1);
    else
    {
        void* frames[maxFrames + 2];
        // With 12 addresses returned, depth is 10 and the site's stack starts at frames[2]; the
        // full 50 give 48, which just fits a Site.
        const int depth = backtrace(frames, maxFrames + 2) - 2; // without record() and its caller
        const int site = depth > 0 ? findOrAddSite(kind, frames + 2, depth) : -1;
        if (site >= 0)
            sites[site].count.fetch_add(1);
        // If the first unwinding gave site 3 and a later one gives 5, the pair is set to -1 and
        // stays there until a clear. With a full table site stays -1, which the test above refuses
        // however many confirmations add up.
        if (shortcut != nullptr && shortcut->confirmations >= 0)
        {
            if (shortcut->site < 0 || shortcut->site == site)
            {
                shortcut->site = site;
                ++shortcut->confirmations;
            }
            else
                shortcut->confirmations = -1;
        }
    }
    tableBusy.clear(std::memory_order_release);
    inside = 0;
}

// backtrace() loads the unwinder on its first call, which allocates: do that before anything
// is counted. The originals of the locking calls are looked up once, by their glibc versions.
__attribute__((constructor)) void startWatch()
{
    inside = 1;
    void* frames[4];
    backtrace(frames, 4);
    realMutexLock = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    // glibc can carry two versions of the condition calls with different ideas of what a
    // pthread_cond_t holds, so the version is named rather than left to dlsym.
    realCondWait =
        reinterpret_cast<CondWait>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
    realCondTimedWait =
        reinterpret_cast<CondTimedWait>(dlvsym(RTLD_NEXT, "pthread_cond_timedwait", "GLIBC_2.3.2"));
    inside = 0;
}

} // namespace

extern "C"
{

    void voskar_watch_mark(int on)
    {
        marked = on;
    }

    void voskar_watch_clear(void)
    {
        while (tableBusy.test_and_set(std::memory_order_acquire))
        {
        }
        siteCount.store(0);
        // The shortcuts hold indexes into sites, so they must go in the same locked step; a
        // leftover one would add its calls to whichever site takes that index next. Zeroed slots
        // have a null caller, which marks them free.
        std::memset(static_cast<void*>(shortcuts), 0, sizeof(shortcuts));
        tableBusy.clear(std::memory_order_release);
    }

    int voskar_watch_sites(void)
    {
        return siteCount.load();
    }

    int voskar_watch_site(int index, int* kind, int64_t* count, void** frames, int capacity)
    {
        if (index < 0 || index >= siteCount.load())
            return 0;
        const Site& s = sites[index];
        *kind = s.kind;
        *count = s.count.load();
        const int n = s.depth < capacity ? s.depth : capacity;
        std::memcpy(frames, s.frames, sizeof(void*) * static_cast<size_t>(n));
        return n;
    }

    void* malloc(size_t size)
    {
        record(voskarWatchAllocation, __builtin_return_address(0));
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        record(voskarWatchAllocation, __builtin_return_address(0));
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, size_t size)
    {
        record(voskarWatchAllocation, __builtin_return_address(0));
        return __libc_realloc(p, size);
    }

    void free(void* p)
    {
        // Freeing null does nothing, so it is not counted.
        if (p != nullptr)
            record(voskarWatchFree, __builtin_return_address(0));
        __libc_free(p);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        record(voskarWatchAllocation, __builtin_return_address(0));
        return __libc_memalign(alignment, size);
    }

    void* memalign(size_t alignment, size_t size)
    {
        record(voskarWatchAllocation, __builtin_return_address(0));
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        record(voskarWatchAllocation, __builtin_return_address(0));
        void* p = __libc_memalign(alignment, size);
        if (p == nullptr)
            return 12; // ENOMEM
        *result = p;
        return 0;
    }

    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        record(voskarWatchLock, __builtin_return_address(0));
        return realMutexLock != nullptr ? realMutexLock(mutex) : 0;
    }

    int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
    {
        record(voskarWatchWait, __builtin_return_address(0));
        return realCondWait(condition, mutex);
    }

    int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                               const struct timespec* until)
    {
        record(voskarWatchWait, __builtin_return_address(0));
        return realCondTimedWait(condition, mutex, until);
    }

} // extern "C"

// The C++ allocation functions, counted as what they are rather than as the malloc they use.
namespace
{
// Inlined so that the return address is that of operator new's caller and just one wrapper frame
// lies between that caller and record().
inline __attribute__((always_inline)) void* allocate(size_t size)
{
    record(voskarWatchAllocation, __builtin_return_address(0));
    // Raised and lowered rather than set to 1 and 0: when this runs inside record(), the guard
    // must still be up afterwards.
    ++inside;
    // operator new must return a non-null pointer even for a size of zero.
    void* p = __libc_malloc(size == 0 ? 1 : size);
    --inside;
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
inline __attribute__((always_inline)) void release(void* p) noexcept
{
    if (p != nullptr)
        record(voskarWatchFree, __builtin_return_address(0));
    __libc_free(p);
}
} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}
void* operator new[](size_t size)
{
    return allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    record(voskarWatchAllocation, __builtin_return_address(0));
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    record(voskarWatchAllocation, __builtin_return_address(0));
    return __libc_malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, size_t) noexcept
{
    release(p);
}
