#include "client/host/arena.h"

#include "client/host/fatal.h"
#include "client/host/heap.h"
#include "client/host/image.h"
#include "client/host/log.h"
#include "os/memory.h"
#include "os/poison.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>

#ifdef VANTOREL_ADDRESS_SANITIZER
/// The leak checker cannot follow handles, so it would report every host object that a record holds.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
#endif

namespace vantorel {

Arena arena;

namespace {

constexpr uint64_t megabyte = 1 << 20;
constexpr uint64_t fullSize = 2048 * megabyte;
constexpr uint64_t fourGigabytes = 4096 * megabyte;

/// With nothing mapped there, a jump to a raw client code address faults and can be caught.
void blockLowRange() {
    os::reserveFreeMemory(layout::imageStart, layout::imageEnd - layout::imageStart);
}

/// At a multiple of 4 GB the low half of an arena pointer is its client address.
Arena reserveAligned() {
    for (uintptr_t address = 0x6000'0000'0000; address >= 2 * fourGigabytes; address -= fourGigabytes)
        if (void* base = os::reserveMemoryAt(address, fullSize))
            return {static_cast<uint8_t*>(base), fullSize};
    return {};
}

Arena reserveAnywhere() {
    log("arena: no place at a multiple of 4 GB (pointers through 32-bit values will be wrong)");
    for (uint64_t size = fullSize; size >= 256 * megabyte; size -= 128 * megabyte)
        if (void* base = os::reserveMemory(size))
            return {static_cast<uint8_t*>(base), size};
    return {};
}

constexpr const char* noArena = "Vantorel Kesra: could not reserve the game's memory (2 GB).";

/// The first of the program's static objects: every later one may use client addresses, and finds the client
/// image in place.
struct ArenaSetup {
    ArenaSetup() {
        blockLowRange();
        arena = reserveAligned();
        if (!arena.base)
            arena = reserveAnywhere();
        if (!arena.base)
            fatalError(noArena);
        setGameHeapLimit(static_cast<uint32_t>(arena.size));
        if (!os::commitMemory(arena.base + layout::imageStart, layout::imageEnd - layout::imageStart))
            fatalError(noArena);
        std::memset(arena.base + layout::imageStart, layout::codeFiller,
                    layout::dataStart - layout::imageStart);
        fillImage(arena.base);
        log("arena: %u MB at %p", static_cast<uint32_t>(arena.size >> 20), arena.base);
    }
};
[[gnu::init_priority(101)]] const ArenaSetup arenaSetup;

// A handle is a window number and an offset into that 64 KB of host memory. Windows are only ever added.
constexpr uint32_t windowBits = 16;
constexpr uint32_t offsetMask = (1 << windowBits) - 1;
constexpr uint32_t maxWindows = (layout::firstNegative - layout::firstHandle) >> windowBits;

std::atomic<uintptr_t> windowBase[maxWindows];
std::atomic<uint32_t> windowCount;
std::mutex handleMutex;

/// Answers `maxWindows` when there is no room.
uint32_t findOrAddWindow(uintptr_t base, const void* caller) {
    // Never destroyed: exit functions still store pointers.
    static auto& windowOf = *new std::unordered_map<uintptr_t, uint32_t>;
    const std::lock_guard lock(handleMutex);
    if (const auto known = windowOf.find(base); known != windowOf.end())
        return known->second;

    const uint32_t window = windowCount;
    if (window == maxWindows) {
        log("arena: out of handle windows");
        return maxWindows;
    }
    windowOf.emplace(base, window);
    windowBase[window] = base;
    windowCount = window + 1;
    if (window < 64)
        logDebug("arena: handle window %u = %p (first from %p)", window, reinterpret_cast<void*>(base),
                 caller);
    else if (window % 256 == 0)
        log("arena: %u handle windows", window);
    return window;
}

/// The call sites that a report has named, each once, up to 500. The line is written under the report's
/// mutex, so that two threads' reports keep the order of their records.
class CallSites {
public:
    template <class Report>
    void reportOnce(const void* caller, Report report) {
        const std::lock_guard lock(mutex_);
        if (told_.size() < 500 && told_.insert(caller).second)
            report();
    }

private:
    std::mutex mutex_;
    std::set<const void*> told_;
};

}  // namespace

void* handlePointer(uint32_t handle) {
    const std::lock_guard lock(handleMutex);
    const uint32_t window = (handle >> windowBits) ^ (layout::firstHandle >> windowBits);
    if (window < windowCount.load(std::memory_order_relaxed)) [[likely]]
        return reinterpret_cast<void*>(windowBase[window].load(std::memory_order_relaxed) +
                                       (handle & offsetMask));
    log("arena: unknown handle 0x%x (from %p)", handle, __builtin_return_address(0));
    return nullptr;
}

uint32_t makeHandle(const void* pointer) {
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    if (address <= offsetMask || address >= ~uintptr_t{offsetMask})
        return static_cast<uint32_t>(address);
    const uint32_t window = findOrAddWindow(address & ~uintptr_t{offsetMask}, __builtin_return_address(0));
    if (window == maxWindows)
        return 0;
    return layout::firstHandle + (window << windowBits) + static_cast<uint32_t>(address & offsetMask);
}

void arenaRealPointer(uint32_t value) {
    static CallSites sites;
    const void* caller = __builtin_return_address(0);
    sites.reportOnce(caller, [&] {
        log("arena: real pointer 0x%x where a game address belongs (mended) from %p", value, caller);
    });
}

bool arenaStrayAddress(uint32_t value) {
    static CallSites sites;
    const bool real = os::isCommitted(reinterpret_cast<const void*>(uintptr_t{value}));
    const void* caller = __builtin_return_address(0);
    sites.reportOnce(caller, [&] {
        log(real ? "arena: real host pointer 0x%x where a game address belongs (mended) from %p"
                 : "arena: stray game address 0x%x (not in a used part of the arena) from %p",
            value, caller);
    });
    return real;
}

}  // namespace vantorel
