#pragma once

#include "larkmoor/netlib/base/library_objects.h"

#include <atomic>
#include <cstdlib>
#include <memory>

namespace vantorel::larkmoor::Tolva {

/// The first access of a process-wide object: `build` runs once, however many threads ask at once, and
/// registers the object's end at exit itself. Until the first build has ended every ask takes the guard,
/// once a valid lock; later asks take no lock at all. A build that throws leaves the object to be built by
/// the next ask.
template <class Build>
void BuildOnFirstAccess(CriticalSection& guard, std::atomic<bool>& firstAccessPending, bool& built,
                        Build&& build) {
    CriticalSectionLock lock(guard, firstAccessPending.load(std::memory_order_acquire) && guard.IsValid());
    if (!built) {
        built = true;
        try {
            build();
        } catch (...) {
            built = false;
            throw;
        }
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    firstAccessPending.store(false, std::memory_order_release);
}

/// Builds one `T` for the process at the first ask, behind its guard lock, and keeps a shared reference to
/// it until the process ends; empty after that.
template <class T, CriticalSection& (*Guard)()>
class CSafeSingleton {
public:
    static std::shared_ptr<T> GetInstance() {
        BuildOnFirstAccess(Guard(), m_firstAccessPending, m_built, [] {
            m_holder.store(new std::atomic<std::shared_ptr<T>>(std::make_shared<T>()),
                           std::memory_order_release);
            std::atexit(Destroy);
        });
        const std::atomic<std::shared_ptr<T>>* holder = m_holder.load(std::memory_order_acquire);
        return holder ? holder->load() : nullptr;
    }

private:
    /// The object goes with its last reference: a thread that holds one while the process ends keeps it.
    static void Destroy() { m_holder.load()->store(nullptr); }

    // Constant and trivially destroyed, so that the object is ended by `Destroy` alone, however early in
    // the program's start it was first asked for. The holder itself stays, so that a thread that asks while
    // the process ends gets the object or nothing, never a freed one.
    static inline constinit std::atomic<bool> m_firstAccessPending = true;
    static inline constinit bool m_built = false;
    static inline constinit std::atomic<std::atomic<std::shared_ptr<T>>*> m_holder = nullptr;
};

/// The same for an object that stays until the process is gone: at exit it is only ended (`T::End`), never
/// destroyed, so that a late caller finds it ended rather than freed. `Make`, when given, makes the object.
template <class T, CriticalSection& (*Guard)(), T* (*Make)() = nullptr>
class CLastingSingleton {
public:
    static T* GetInstance() {
        BuildOnFirstAccess(Guard(), m_firstAccessPending, m_built, [] {
            if constexpr (Make != nullptr)
                m_instance = Make();
            else
                m_instance = new T;
            std::atexit(End);
        });
        return m_instance;
    }

private:
    static void End() { m_instance->End(); }

    static inline constinit std::atomic<bool> m_firstAccessPending = true;
    static inline constinit bool m_built = false;
    static inline constinit T* m_instance = nullptr;
};

}  // namespace vantorel::larkmoor::Tolva
