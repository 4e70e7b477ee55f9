#pragma once

// The system's headers, for this folder alone: their macros must not reach the rest of the programs.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
// Enough for every socket that one wait watches.
#ifndef FD_SETSIZE
#define FD_SETSIZE 1024
#endif

#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>
#include <string_view>

namespace vantorel::os {

/// A UTF-8 path or text as the system's wide one.
std::wstring wide(std::string_view text);
std::string narrow(std::wstring_view text);

/// Whether a box shown now would have somebody to answer it; see message_box.cpp.
bool hasScreen();

/// A system handle, closed with the object. Null and INVALID_HANDLE_VALUE are both no handle.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    explicit operator bool() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void reset(HANDLE handle = nullptr) {
        if (*this)
            CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

/// How a file is opened to be read. The other names of a file share its sharing rules, so a reader that
/// did not let deletion share would fail while any other name of the file is being removed or replaced,
/// as when a folder of hard links to it goes away.
inline constexpr DWORD readerSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// 100-nanosecond ticks from 1601, the system's file time, against nanoseconds from 1970.
inline constexpr int64_t fileTimeAt1970 = 116'444'736'000'000'000;
inline int64_t ticksOf(FILETIME time) {
    return int64_t((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}
inline int64_t unixNanoseconds(FILETIME time) {
    return (ticksOf(time) - fileTimeAt1970) * 100;
}

}  // namespace vantorel::os
