#include "client/host/log.h"

#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/fixed_text.h"

#include <atomic>
#include <mutex>

namespace vantorel {
namespace {

enum class LogLevel { off, info, debug };

LogLevel logLevel() {
    static const LogLevel level = [] {
        const std::string name = lowerCase(setting("Log", "level", "info"));
        return name == "debug" ? LogLevel::debug : name == "off" ? LogLevel::off : LogLevel::info;
    }();
    return level;
}

using TimeStamp = FixedText<32>;

TimeStamp timeStamp(const os::CalendarTime& now) {
    TimeStamp stamp;
    stamp.format("%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day, now.hour, now.minute,
                 now.second);
    return stamp;
}

std::mutex logMutex;
/// Set by the first line of the run.
std::atomic<const std::string*> logPath;
/// Local time less UTC, in seconds, as of the first line.
std::atomic<int64_t> zoneOffset;

void startLog() {
    const auto* path = new std::string(gameDir() + logFileName);
    os::removeFile(gameDir() + oldLogFileName);
    os::renameFile(*path, gameDir() + oldLogFileName);
    zoneOffset = os::localOffsetSeconds();
    logPath = path;
}

void writeLog(const char* pattern, va_list values) {
    const std::string message = formatV(pattern, values);
    const std::lock_guard lock(logMutex);
    if (!logPath)
        startLog();
    os::appendFile(*logPath, asBytes(os::textMode(timeStamp(os::localTime()).c_str() + message + "\n")));
}

}  // namespace

void log(const char* pattern, ...) {
    if (logLevel() == LogLevel::off)
        return;
    va_list values;
    va_start(values, pattern);
    writeLog(pattern, values);
    va_end(values);
}

void logDebug(const char* pattern, ...) {
    if (logLevel() != LogLevel::debug)
        return;
    va_list values;
    va_start(values, pattern);
    writeLog(pattern, values);
    va_end(values);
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
