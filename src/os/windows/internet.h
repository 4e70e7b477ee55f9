#pragma once

#include "os/clock.h"
#include "os/windows/system.h"

#include <cstdint>

#include <wininet.h>

namespace vantorel::os {

/// A handle of the system's internet library, closed with the object. Closing it from another thread
/// ends the call that uses it.
class InternetHandle {
public:
    InternetHandle() = default;
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() { reset(); }
    InternetHandle(InternetHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    InternetHandle& operator=(InternetHandle&& other) noexcept {
        if (this != &other) {
            reset(other.handle_);
            other.handle_ = nullptr;
        }
        return *this;
    }

    explicit operator bool() const { return handle_ != nullptr; }
    HINTERNET get() const { return handle_; }
    void reset(HINTERNET handle = nullptr) {
        if (handle_)
            InternetCloseHandle(handle_);
        handle_ = handle;
    }

private:
    HINTERNET handle_ = nullptr;
};

inline void setTimeout(HINTERNET handle, DWORD option, DWORD milliseconds) {
    InternetSetOptionW(handle, option, &milliseconds, sizeof milliseconds);
}

/// Tells a transfer that has brought fewer than `bytesPerSecond` a second over the last `seconds`.
class SpeedWatch {
public:
    SpeedWatch(uint64_t bytesPerSecond, uint64_t seconds)
        : bytesPerSecond_(bytesPerSecond), seconds_(seconds) {}

    /// `received` counts every byte so far.
    bool tooSlow(uint64_t received) {
        const int64_t now = steadyMilliseconds();
        if (now - windowStart_ < int64_t(seconds_ * 1000))
            return false;
        const bool slow = received - windowBytes_ < bytesPerSecond_ * seconds_;
        windowStart_ = now, windowBytes_ = received;
        return slow;
    }

private:
    uint64_t bytesPerSecond_, seconds_;
    int64_t windowStart_ = steadyMilliseconds();
    uint64_t windowBytes_ = 0;
};

}  // namespace vantorel::os
