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

/// The C runtime's swprintf, without a count: its characters are 16 bits wide, and "%s" takes a wide text.
int32_t formatWide16(char16_t* buffer, const char16_t* format, ...);

/// The functions of WS2_32.dll with which the game finds its own address and shows addresses.
std::span<const Export> socketExports();

}  // namespace vantorel::os
