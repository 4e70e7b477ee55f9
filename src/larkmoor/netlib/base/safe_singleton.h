#pragma once

#include "larkmoor/netlib/base/locks.h"

#include <atomic>
#include <cstdlib>
#include <memory>

namespace vantorel::larkmoor::Tolva {

/// Builds one `T` for the process at the first ask, however many threads ask at once, and keeps a shared
/// reference to it until the process ends. Once the first build has succeeded no access takes a lock.
template <class T>
class CSafeSingleton {
public:
    static std::shared_ptr<T> GetInstance() {
        // The guard is a static object of its own: asked before it is built, it is not valid and not taken.
        CriticalSectionLock guard(m_guard,
                                  m_firstAccessPending.load(std::memory_order_acquire) && m_guard.IsValid());
        if (!m_built) {
            m_built = true;
            try {
                m_instance = std::make_shared<T>();
                std::atexit(Destroy);
            } catch (...) {
                m_built = false;
                throw;
            }
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_firstAccessPending.store(false, std::memory_order_release);
        return m_instance;
    }

private:
    static void Destroy() { m_instance.reset(); }

    static inline CriticalSection m_guard{GetDefaultSpinCount(), false};
    static inline constinit std::atomic<bool> m_firstAccessPending = true;
    static inline bool m_built = false;
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace vantorel::larkmoor::Tolva
