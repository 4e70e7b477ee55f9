#include "larkmoor/netlib/base/locks.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "larkmoor/netlib/base/kernel_functions.h"
#include "os/faults.h"

#include <cstring>

namespace vantorel::larkmoor::Tolva {

CriticalSection::CriticalSection(uint32_t spinCount, bool noDebugInfo) {
    if (os::processorCount() == 1)
        spinCount = 0;
    void* const initializeEx = GetKernelFunctions().m_InitializeCriticalSectionEx;
    if (noDebugInfo && initializeEx) {
        if (!os::initializeCriticalSectionEx(initializeEx, m_lock, spinCount, os::criticalSectionNoDebugInfo))
            throw Exception(u"InitializeCriticalSectionEx Failure!");
    } else if (spinCount == 0) {
        os::initializeCriticalSection(m_lock);
    } else if (!os::initializeCriticalSectionAndSpinCount(m_lock, spinCount)) {
        throw Exception(u"InitializeCriticalSectionEx Failure!");
    }
}

// NOLINTNEXTLINE(bugprone-exception-escape): a lock destroyed while held is the caller's error to catch.
CriticalSection::~CriticalSection() noexcept(false) {
    if (m_keepAlive)
        return;
    const intptr_t owner = os::criticalSectionOwner(m_lock);
    if (owner != 0 && owner != -1)
        throw Exception(u"Critical section is still in use! Destruction may cause problems!");
    os::deleteCriticalSection(m_lock);
    m_stamp = 0;
    std::memset(&m_lock, 0, sizeof m_lock);
}

bool CriticalSection::Lock() {
    if (LockIfValid())
        return true;
    ShowUserMisuseError(u"Lock invalid critical section is prohibited! NOTE: This may be solved by manually "
                        "destroying TolvaNet related objects if they are defined as Global Objects.");
    return false;
}

bool CriticalSection::LockIfValid() {
    if (!IsValid())
        return false;
    os::enterCriticalSection(m_lock);
    return true;
}

void CriticalSection::Unlock() {
    os::leaveCriticalSection(m_lock);
}

bool CriticalSection::IsLockedByCurrentThread() const {
    return os::criticalSectionOwner(m_lock) == static_cast<intptr_t>(os::currentThreadId());
}

}  // namespace vantorel::larkmoor::Tolva
