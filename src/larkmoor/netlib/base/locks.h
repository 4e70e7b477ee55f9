#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace vantorel::larkmoor::Tolva {

/// A recursive lock that notices being used after its destruction, as happens to global objects when the
/// process ends.
class CriticalSection {
public:
    CriticalSection() = default;
    /// Throws while some thread still holds the lock.
    ~CriticalSection() noexcept(false);  // NOLINT(bugprone-exception-escape)

    /// False, after a misuse report, when the lock has been destroyed.
    bool Lock();
    /// The same without the report.
    bool LockIfValid();
    void Unlock();

    bool IsValid() const { return m_stamp.load(std::memory_order_relaxed) == validStamp; }
    bool IsLockedByCurrentThread() const {
        return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

private:
    static constexpr uint32_t validStamp = 0x4c4f434b;

    std::atomic<uint32_t> m_stamp = validStamp;
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner;
    uint32_t m_depth = 0;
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
