#include "larkmoor/netlib/client/kept_log.h"

#include "os/clock.h"
#include "os/files.h"

namespace vantorel::larkmoor::Tolva {
namespace {

std::string LongTimeText(int64_t unixSeconds) {
    static constexpr const char* weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
    static constexpr const char* months[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    const os::CalendarTime time = os::localTime(unixSeconds);
    return format("%s, %s %d, %d, %02d:%02d:%02d", weekdays[time.weekday], months[time.month - 1], time.day,
                  time.year, time.hour, time.minute, time.second);
}

}  // namespace

void KeptLog::Add(LogCategory category, const std::string& text, size_t mostLines) {
    const std::lock_guard lock(m_lock);
    m_lines.push_back({m_nextSerial++, category, os::unixTime(), text});
    while (m_lines.size() > mostLines)
        m_lines.pop_front();
}

bool KeptLog::DumpToFile(const std::string& path) {
    std::unique_lock lock(m_lock);
    std::u16string text = u"\ufeff";
    for (const Line& line : m_lines)
        text += toUtf16(format("[%s] [%s] %s\r\n", GetLogCategoryName(line.category),
                               LongTimeText(line.time).c_str(), line.text.c_str()));
    const uint64_t firstUnwritten = m_nextSerial;

    lock.unlock();
    // The lines go only once they are in the file: a dump that fails would otherwise lose them.
    if (!os::writeFile(path, wire::Text(text).units))
        return false;
    lock.lock();
    std::erase_if(m_lines, [&](const Line& line) { return line.serial < firstUnwritten; });
    return true;
}

}  // namespace vantorel::larkmoor::Tolva
