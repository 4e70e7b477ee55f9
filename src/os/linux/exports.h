#pragma once

#include "os/critical_section.h"
#include "os/system_library.h"

#include <span>

namespace vantorel::os {

/// The version, locale, code page, environment, text and library functions of KERNEL32.dll that the game
/// calls.
std::span<const Export> kernelExports();

/// kernel32's optional way of setting up a lock, which the networking library looks up by name.
int32_t InitializeCriticalSectionEx(SystemCriticalSection* lock, uint32_t spinCount, uint32_t flags);

}  // namespace vantorel::os
