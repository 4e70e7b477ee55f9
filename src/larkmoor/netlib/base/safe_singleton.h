#pragma once

#include "os/clock.h"

#include <atomic>
#include <memory>

namespace vantorel::larkmoor::Tolva {

/// Builds one `T` for the process at the first ask, however many threads ask at once, and keeps a shared
/// reference to it until the process ends.
template <class T>
class CSafeSingleton {
public:
    static std::shared_ptr<T> GetInstance() {
        int32_t expected = unbuilt;
        if (m_state.compare_exchange_strong(expected, building)) {
            try {
                // Made here, so that it is destroyed at exit in its turn among the process's other objects.
                static const std::shared_ptr<T> holder = std::make_shared<T>();
                m_holder = &holder;
            } catch (...) {
                // Left at `building`, the word would hold every later caller in the wait below for ever.
                m_state = unbuilt;
                throw;
            }
            m_state = built;
        } else {
            while (m_state.load() != built) {
                if (m_state.load() == unbuilt)
                    return GetInstance();
                os::sleepMilliseconds(5);
            }
        }
        return *m_holder;
    }

private:
    static constexpr int32_t unbuilt = 0;
    static constexpr int32_t building = 1;
    static constexpr int32_t built = 2;

    static inline std::atomic<int32_t> m_state = unbuilt;
    static inline const std::shared_ptr<T>* m_holder = nullptr;
};

}  // namespace vantorel::larkmoor::Tolva
