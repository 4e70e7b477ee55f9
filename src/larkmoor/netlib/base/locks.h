#pragma once

#include "os/critical_section.h"

#include <atomic>
#include <cstdint>

namespace vantorel::larkmoor::Tolva {

/// The spin count of every lock of the library.
constexpr uint32_t GetDefaultSpinCount() {
    return 0;
}

/// A recursive lock that notices being used after its destruction, as happens to global objects when the
/// process ends.
class CriticalSection {
public:
    /// The locks inside the library's objects ask for no debugging record; most process-wide guards do.
    explicit CriticalSection(uint32_t spinCount = GetDefaultSpinCount(), bool noDebugInfo = true);
    /// Throws while some thread still holds the lock.
    ~CriticalSection() noexcept(false);  // NOLINT(bugprone-exception-escape)
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    /// False, after a misuse report, when the lock has been destroyed.
    bool Lock();
    /// The same without the report.
    bool LockIfValid();
    void Unlock();

    bool IsValid() const { return m_stamp.load(std::memory_order_relaxed) == validStamp; }
    bool IsLockedByCurrentThread() const;

    /// Destruction then leaves the lock usable to the end of the process.
    void KeepAlive() { m_keepAlive = true; }

private:
    static constexpr uint32_t validStamp = 0x4c4f434b;

    std::atomic<uint32_t> m_stamp = validStamp;
    os::SystemCriticalSection m_lock;
    std::atomic<bool> m_keepAlive = false;
};

class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section, bool lockNow = true)
        : m_section(section), m_held(lockNow && section.Lock()) {}
    ~CriticalSectionLock() { Unlock(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

    void Unlock() {
        if (m_held)
            m_section.Unlock();
        m_held = false;
    }

private:
    CriticalSection& m_section;
    bool m_held;
};

}  // namespace vantorel::larkmoor::Tolva
