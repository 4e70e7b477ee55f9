#include "larkmoor/netlib/base/locks.h"

#include "larkmoor/netlib/base/exceptions.h"

namespace vantorel::larkmoor::Tolva {

// NOLINTNEXTLINE(bugprone-exception-escape): a lock destroyed while held is the caller's error to catch.
CriticalSection::~CriticalSection() noexcept(false) {
    if (m_owner.load() != std::thread::id())
        throw Exception("Critical section is still in use! Destruction may cause problems!");
    m_stamp = 0;
}

bool CriticalSection::Lock() {
    if (LockIfValid())
        return true;
    ShowUserMisuseError("Lock invalid critical section is prohibited! NOTE: This may be solved by manually "
                        "destroying TolvaNet related objects if they are defined as Global Objects.");
    return false;
}

bool CriticalSection::LockIfValid() {
    if (!IsValid())
        return false;
    if (!IsLockedByCurrentThread()) {
        m_mutex.lock();
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    ++m_depth;
    return true;
}

void CriticalSection::Unlock() {
    if (--m_depth > 0)
        return;
    m_owner.store({}, std::memory_order_relaxed);
    m_mutex.unlock();
}

}  // namespace vantorel::larkmoor::Tolva
