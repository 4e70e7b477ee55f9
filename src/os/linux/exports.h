#pragma once

#include "os/critical_section.h"
#include "os/system_library.h"

#include <cstdint>
#include <span>

namespace vantorel::os {

/// The version, locale, code page, environment, text, clock and library functions of KERNEL32.dll that the
/// game calls.
std::span<const Export> kernelExports();

/// kernel32's optional way of setting up a lock, which the networking library looks up by name.
int32_t InitializeCriticalSectionEx(SystemCriticalSection* lock, uint32_t spinCount, uint32_t flags);

/// kernel32's completion-port functions, served over the overlapped sockets (`OverlappedSocket`): a socket
/// joins a port by its handle, and a completion points at the socket's record of the operation.
void* CreateIoCompletionPort(void* file, void* existingPort, uintptr_t key, uint32_t threads);
int32_t GetQueuedCompletionStatus(void* port, uint32_t* bytes, uintptr_t* key, void** overlapped,
                                  uint32_t milliseconds);
/// One entry of GetQueuedCompletionStatusEx, in the players' system's layout.
struct OverlappedEntry {
    uintptr_t key;
    void* overlapped;
    uintptr_t status;  ///< 0, or the error of the failed operation.
    uint32_t bytes;
};
int32_t GetQueuedCompletionStatusEx(void* port, OverlappedEntry* entries, uint32_t count, uint32_t* removed,
                                    uint32_t milliseconds, int32_t alertable);
int32_t PostQueuedCompletionStatus(void* port, uint32_t bytes, uintptr_t key, void* overlapped);

/// The C runtime's swprintf, without a count: its characters are 16 bits wide, and "%s" takes a wide text.
int32_t formatWide16(char16_t* buffer, const char16_t* format, ...);

/// The functions of WS2_32.dll with which the game finds its own address and shows addresses.
std::span<const Export> socketExports();

}  // namespace vantorel::os
