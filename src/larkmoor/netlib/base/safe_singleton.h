#pragma once

#include "larkmoor/netlib/base/library_objects.h"
#include "os/clock.h"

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
class CGuardedSingleton {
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

/// The client manager's holder: the first caller turns a state word from unbuilt to building, makes the
/// object and keeps one shared reference to it until the process ends; every other caller polls the word
/// until it reads built. No lock is taken.
template <class T>
class CSafeSingleton {
public:
    static std::shared_ptr<T> GetInstance() {
        for (;;) {
            int32_t seen = unbuilt;
            if (m_state.compare_exchange_strong(seen, building)) {
                try {
                    m_holder.store(new std::atomic<std::shared_ptr<T>>(std::make_shared<T>()),
                                   std::memory_order_release);
                } catch (...) {
                    // Left at building, the word would hold every later caller in the polls for ever.
                    m_state.store(unbuilt);
                    throw;
                }
                std::atexit(Destroy);
                m_state.store(built);
                break;
            }
            // A compare-exchange that changes nothing: it reads the word as the builder left it.
            seen = built;
            if (m_state.compare_exchange_strong(seen, built))
                break;
            if (seen == building)
                os::sleepMilliseconds(5);
        }
        return m_holder.load(std::memory_order_acquire)->load();
    }

private:
    static constexpr int32_t unbuilt = 0;
    static constexpr int32_t building = 1;
    static constexpr int32_t built = 2;

    /// The object goes with its last reference: a thread that holds one while the process ends keeps it.
    static void Destroy() { m_holder.load()->store(nullptr); }

    // Constant and trivially destroyed, as the guarded holders' are.
    static inline constinit std::atomic<int32_t> m_state = unbuilt;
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
