#include "client/host/system.h"

#include "client/host/locks.h"
#include "os/clock.h"

#include <atomic>
#include <string>
#include <vector>

namespace vantorel {
namespace {

constexpr int64_t nanosecondsPerMillisecond = 1'000'000;

constexpr size_t longestPath = 260;

std::atomic<int64_t> frozenAt = -1;

int64_t nanoseconds() {
    // The game takes a stamp of 0 for "long ago", so the clock starts well after it.
    constexpr int64_t headStart = 600'000 * nanosecondsPerMillisecond;
    static const int64_t start = os::steadyNanoseconds() - headStart;
    const int64_t frozen = frozenAt;
    return frozen >= 0 ? frozen : os::steadyNanoseconds() - start;
}

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool hasDrive(std::u16string_view path) {
    return path.size() >= 2 && path[1] == u':';
}

/// Takes out "." and "..", which never climb above the root; the separators become backslashes.
std::u16string withoutDots(std::u16string_view path) {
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
    if (result.size() >= longestPath)
        return nullptr;
    std::char_traits<char16_t>::copy(path, result.c_str(), result.size() + 1);
    return path;
}

int32_t PathIsRelativeW(const char16_t* path) {
    const std::u16string_view text = path ? path : u"";
    return !hasDrive(text) && !(!text.empty() && isSeparator(text[0]));
}

uint32_t timeGetTime() {
    return static_cast<uint32_t>(nanoseconds() / nanosecondsPerMillisecond);
}

uint32_t GetTickCount() {
    return timeGetTime();
}

void Sleep(uint32_t milliseconds) {
    os::sleepMilliseconds(milliseconds);
}

bool QueryPerformanceCounter(int64_t* ticks) {
    *ticks = nanoseconds() / 100;
    return true;
}

bool QueryPerformanceFrequency(int64_t* ticksPerSecond) {
    *ticksPerSecond = 10'000'000;
    return true;
}

void GetLocalTime(SYSTEMTIME* time) {
    const os::CalendarTime now = os::localTime();
    const auto word = [](int value) { return static_cast<uint16_t>(value); };
    *time = {word(now.year), word(now.month),  word(now.weekday), word(now.day),
             word(now.hour), word(now.minute), word(now.second),  word(now.millisecond)};
}

void* systemImport(std::string_view name) {
    const auto host = [](auto* function) { return reinterpret_cast<void*>(function); };
    const std::pair<std::string_view, void*> functions[] = {
        {"timeGetTime", host(timeGetTime)},
        {"GetTickCount", host(GetTickCount)},
        {"Sleep", host(Sleep)},
        {"QueryPerformanceCounter", host(QueryPerformanceCounter)},
        {"QueryPerformanceFrequency", host(QueryPerformanceFrequency)},
        {"GetLocalTime", host(GetLocalTime)},
    };
    for (const auto& [known, function] : functions)
        if (known == name)
            return function;
    return nullptr;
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
    frozenAt = milliseconds * nanosecondsPerMillisecond;
}

}  // namespace vantorel
