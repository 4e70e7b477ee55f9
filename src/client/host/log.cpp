#include "client/host/log.h"

#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/fixed_text.h"

#include <atomic>
#include <map>
#include <mutex>

namespace vantorel {
namespace {

enum class LogLevel { off = 0, info = 1, debug = 2 };

using TimeStamp = FixedText<32>;

TimeStamp timeStamp(const os::CalendarTime& now) {
    TimeStamp stamp;
    stamp.format("%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day, now.hour, now.minute,
                 now.second);
    return stamp;
}

std::mutex logMutex;

/// Under the log mutex. The settings path does not change in a run, so the level is read at the first call.
LogLevel logLevel() {
    static std::string readFrom;
    static LogLevel level = LogLevel::info;
    std::string settings = iniPath();
    if (settings == readFrom)
        return level;
    readFrom = std::move(settings);
    constexpr size_t valueBuffer = 16;
    const std::string name = lowerCase(setting("Log", "level", "info").substr(0, valueBuffer - 1));
    level = name == "debug" ? LogLevel::debug : name == "off" ? LogLevel::off : LogLevel::info;
    return level;
}

/// Set by the first line of the run; read without the mutex by `logWithoutBlocking`.
std::atomic<const std::string*> logPath;
/// The log path whose rotation this run has done. Constant-initialised, as the arena's set-up logs before
/// this file's other statics are made.
constinit std::string started;
/// Local time less UTC, in seconds, as of the first line.
std::atomic<int64_t> zoneOffset;

/// Once a run, the previous run's log becomes the old log.
void rotate(const std::string& path) {
    if (started == path)
        return;
    started = path;
    const std::string oldName = path.substr(0, path.size() - 4) + ".old.log";
    os::removeFile(oldName);
    os::renameFile(path, oldName);
}

/// Under the log mutex.
void appendLine(const std::string& message) {
    if (!logPath) {
        zoneOffset = os::localOffsetSeconds();
        logPath = new std::string(gameDir() + logFileName);
    }
    rotate(*logPath);
    os::appendFile(*logPath, asBytes(os::textMode(timeStamp(os::localTime()).c_str() + message + "\n")));
}

constexpr int64_t minute = 60'000;

/// How deep the calling thread is in handling what another machine sent.
thread_local int remoteDepth = 0;
std::atomic<int64_t (*)()> testClock = nullptr;

int64_t boundClock() {
    const auto clock = testClock.load();
    return clock ? clock() : os::steadyMilliseconds();
}

/// One kind of line from another machine, in the minute since the first of them that was written.
struct RemoteKind {
    int64_t since = 0;
    uint32_t written = 0;
    uint64_t leftOut = 0;
};

/// Guarded by the log mutex. The patterns are the literals of the call sites, so there are only ever a few.
std::map<const char*, RemoteKind> remoteKinds;
/// Of them, those whose minute has left lines out.
size_t kindsLeavingOut = 0;

void endMinute(const char* pattern, RemoteKind& kind) {
    if (kind.leftOut > 0) {
        appendLine(format("log: %llu more lines of \"%s\" within a minute were left out",
                          static_cast<unsigned long long>(kind.leftOut), pattern));
        --kindsLeavingOut;
    }
    kind = {};
}

/// A minute that left lines out says so before the next line of the log.
void endPastMinutes(int64_t now) {
    if (kindsLeavingOut == 0)
        return;
    for (auto& [pattern, kind] : remoteKinds)
        if (kind.leftOut > 0 && now - kind.since >= minute)
            endMinute(pattern, kind);
}

bool admitRemote(const char* pattern, int64_t now) {
    RemoteKind& kind = remoteKinds[pattern];
    if (kind.written > 0 && now - kind.since >= minute)
        endMinute(pattern, kind);
    if (kind.written == 0)
        kind.since = now;
    if (kind.written < remoteLinesPerMinute) {
        ++kind.written;
        return true;
    }
    if (kind.leftOut++ == 0)
        ++kindsLeavingOut;
    return false;
}

// A line that another machine can make us repeat at will could fill the player's disk; so such lines are
// written a few times a minute and then counted.
void writeLog(const char* pattern, va_list values) {
    if (kindsLeavingOut > 0 || remoteDepth > 0) {
        const int64_t now = boundClock();
        endPastMinutes(now);
        if (remoteDepth > 0 && !admitRemote(pattern, now))
            return;
    }
    appendLine(formatV(pattern, values));
}

}  // namespace

void log(const char* pattern, ...) {
    const std::lock_guard lock(logMutex);
    if (logLevel() == LogLevel::off)
        return;
    va_list values;
    va_start(values, pattern);
    writeLog(pattern, values);
    va_end(values);
}

void logDebug(const char* pattern, ...) {
    const std::lock_guard lock(logMutex);
    if (logLevel() != LogLevel::debug)
        return;
    va_list values;
    va_start(values, pattern);
    writeLog(pattern, values);
    va_end(values);
}

RemoteInput::RemoteInput(bool bounded) : bounded_(bounded) {
    if (bounded_)
        ++remoteDepth;
}

RemoteInput::~RemoteInput() {
    if (bounded_)
        --remoteDepth;
}

void setLogClock(int64_t (*milliseconds)()) {
    testClock = milliseconds;
}

void logWithoutBlocking(const char* pattern, ...) {
    if (!logPath)
        return;
    char message[480];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(message, sizeof message, pattern, values);
    va_end(values);

    // The time zone's rules lie behind a lock, so the offset known from the first line stands in for them.
    FixedText<520> line;
    // The line end is short enough to need no allocation.
    line.format("%s%s%s", timeStamp(os::universalTime(os::unixTime() + zoneOffset)).c_str(), message,
                os::textMode("\n").c_str());
    os::appendFile(*logPath, asBytes(line));
}

}  // namespace vantorel
