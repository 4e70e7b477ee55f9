#pragma once

#include "larkmoor/netlib/base/errors.h"

#include <deque>
#include <mutex>

namespace vantorel::larkmoor::Tolva {

/// The latest lines of a client's log, kept for a dump. Any thread may use it.
class KeptLog {
public:
    void Add(LogCategory category, const std::string& text, size_t mostLines);
    bool DumpToFile(const std::string& path);

private:
    struct Line {
        uint64_t serial;
        LogCategory category;
        int64_t time;
        std::string text;
    };

    std::mutex m_lock;
    std::deque<Line> m_lines;
    uint64_t m_nextSerial = 0;
};

}  // namespace vantorel::larkmoor::Tolva
