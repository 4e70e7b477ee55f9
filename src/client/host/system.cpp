/*
 * Answers the client's clock, sleep, calendar and path calls on top of the os layer. The three
 * clock readings share one atomic: while it is negative they ask the os layer, and after
 * freezeClock has stored a time they are worked out from that instead. PathCombineW joins two
 * strings, has withoutDots tidy the result and writes to the caller's buffer only what fits.
 * ownImport gives out function addresses by name, while freezeClock points the client's clock
 * slots at the functions here, once, as soon as the imports are bound.
 */
#include "client/host/system.h"

#include "client/host/imports.h"
#include "client/host/locks.h"
#include "os/clock.h"

#include <atomic>
#include <string>
#include <vector>

namespace vantorel {
namespace {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;

constexpr size_t longestPath = 260;

// Nanoseconds at which the clocks stand still, negative while they run. Readers load it once into
// a local, so that the test and the division see the same value even when another thread steps the
// clock in between.
std::atomic<int64_t> frozenAt = -1;

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool hasDrive(std::u16string_view path) {
    return path.size() >= 2 && path[1] == u':';
}

/// Takes out "." and "..", which never climb above the root; the separators become backslashes.
std::u16string withoutDots(std::u16string_view path) {
    // A drive without a separator stays relative to that drive: "C:a" has the root "C:", is not
    // rooted and comes out as "C:a".
    const size_t rootLength = hasDrive(path) ? 2 : 0;
    const bool rooted = path.size() > rootLength && isSeparator(path[rootLength]);
    std::vector<std::u16string_view> parts;
    for (size_t at = rootLength; at < path.size();) {
        while (at < path.size() && isSeparator(path[at]))
            ++at;
        size_t end = at;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        const std::u16string_view part = path.substr(at, end - at);
        // With no part left to remove, ".." is dropped: "C:\a\..\..\b" becomes "C:\b".
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        at = end;
    }
    std::u16string result(path.substr(0, rootLength));
    if (rooted)
        result += u'\\';
    for (size_t i = 0; i < parts.size(); ++i)
        result.append(i ? u"\\" : u"").append(parts[i]);
    // A closing separator is kept only behind a part. Otherwise "C:\" would get a second
    // backslash, and "a\.." would turn from an empty relative path into the root.
    if (!path.empty() && isSeparator(path.back()) && !parts.empty())
        result += u'\\';
    return result;
}

}  // namespace

char16_t* PathCombineW(char16_t* path, const char16_t* folder, const char16_t* file) {
    if (!path)
        return nullptr;
    const std::u16string_view first = folder ? folder : u"";
    const std::u16string_view second = file ? file : u"";
    path[0] = 0;
    if (first.empty() && second.empty())
        return nullptr;
    std::u16string joined;
    if (second.empty() || !PathIsRelativeW(file))
        joined = second.empty() ? first : second;
    else if (first.empty() || isSeparator(first.back()))
        joined = std::u16string(first).append(second);
    else
        joined = std::u16string(first).append(u"\\").append(second);
    const std::u16string result = withoutDots(joined);
    // The limit counts the terminator, so 259 characters are the longest result that fits.
    if (result.size() >= longestPath)
        return nullptr;
    std::char_traits<char16_t>::copy(path, result.c_str(), result.size() + 1);
    return path;
}

int32_t PathIsRelativeW(const char16_t* path) {
    const std::u16string_view text = path ? path : u"";
    return !hasDrive(text) && !(!text.empty() && isSeparator(text[0]));
}

// The game's own code reads the clocks that the client's import slots reach, the system's: stamps taken
// here and through a slot are compared with each other (the last frame's time, set here, against the
// timer library's clock read through its slot), and two clocks would never agree.

uint32_t timeGetTime() {
    const int64_t frozen = frozenAt;
    return frozen >= 0 ? static_cast<uint32_t>(frozen / nanosecondsPerMillisecond) : os::systemMilliseconds();
}

// While running, this reads another os clock than timeGetTime; when frozen, both return the same
// number.
uint32_t GetTickCount() {
    const int64_t frozen = frozenAt;
    return frozen >= 0 ? static_cast<uint32_t>(frozen / nanosecondsPerMillisecond) : os::systemTickCount();
}

// Waits in real time even while the clocks are frozen, so sleeping does not advance them.
void Sleep(uint32_t milliseconds) {
    os::sleepMilliseconds(milliseconds);
}

int32_t QueryPerformanceCounter(int64_t* ticks) {
    // Multiplies before dividing to keep the fraction of a second: 1500 ms at 10,000,000 ticks per
    // second give 15,000,000.
    const int64_t frozen = frozenAt;
    *ticks = frozen >= 0 ? frozen / nanosecondsPerMillisecond * os::performanceFrequency() / 1000
                         : os::performanceCounter();
    return 1;
}

// Not affected by freezing, so that frozen ticks divided by it still give the frozen time.
int32_t QueryPerformanceFrequency(int64_t* ticksPerSecond) {
    *ticksPerSecond = os::performanceFrequency();
    return 1;
}

void GetLocalTime(SYSTEMTIME* time) {
    const os::CalendarTime now = os::localTime();
    const auto word = [](int value) { return static_cast<uint16_t>(value); };
    *time = {word(now.year), word(now.month),  word(now.weekday), word(now.day),
             word(now.hour), word(now.minute), word(now.second),  word(now.millisecond)};
}

void* ownImport(std::string_view name) {
    const auto host = [](auto* function) { return reinterpret_cast<void*>(function); };
    const std::pair<std::string_view, void*> functions[] = {
        {"InitializeCriticalSection", host(gameLockInit)},
        {"EnterCriticalSection", host(gameLockEnter)},
        {"LeaveCriticalSection", host(gameLockLeave)},
        {"DeleteCriticalSection", host(gameLockDelete)},
        {"PathCombineW", host(PathCombineW)},
        {"PathIsRelativeW", host(PathIsRelativeW)},
    };
    for (const auto& [known, function] : functions)
        if (known == name)
            return function;
    return nullptr;
}

void freezeClock(uint32_t milliseconds) {
    // The constant makes this a 64-bit product, so the largest argument does not overflow. The
    // result is never negative, so a frozen clock can be stepped but not set running again.
    frozenAt = milliseconds * nanosecondsPerMillisecond;
    // The client's clock slots read the stopped clock too, so that both still agree.
    static bool hooked = false;
    // The flag is set only once the imports are bound: an earlier call freezes just the functions
    // here, and a later one still hooks the slots.
    if (!hooked && importsBound()) {
        hooked = true;
        const auto host = [](auto* function) { return reinterpret_cast<void*>(function); };
        importHook("WINMM.dll", "timeGetTime", host(timeGetTime));
        importHook("KERNEL32.dll", "GetTickCount", host(GetTickCount));
        importHook("KERNEL32.dll", "QueryPerformanceCounter", host(QueryPerformanceCounter));
        importHook("KERNEL32.dll", "QueryPerformanceFrequency", host(QueryPerformanceFrequency));
    }
}

}  // namespace vantorel
