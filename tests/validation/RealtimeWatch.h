#pragma once

// The interface of the real-time watch, a library preloaded into the validation program that
// counts allocations, frees and blocking waits on the threads the program marks as its audio
// thread, and keeps the call stack of each distinct call site.

#include <cstdint>

extern "C"
{
    enum VoskarWatchKind
    {
        voskarWatchAllocation = 0,
        voskarWatchFree = 1,
        voskarWatchLock = 2,
        voskarWatchWait = 3
    };

    // Marks (on != 0) or unmarks the calling thread; only marked threads are counted.
    void voskar_watch_mark(int on);
    // Forgets every call site counted so far.
    void voskar_watch_clear(void);
    // The number of distinct call sites counted since the last clear.
    int voskar_watch_sites(void);
    // Site `index`: its kind, how often it was reached, and up to `capacity` return addresses,
    // innermost first; returns how many were written (0 for an index out of range).
    int voskar_watch_site(int index, int* kind, int64_t* count, void** frames, int capacity);
}
