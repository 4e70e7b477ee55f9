#pragma once

#include "os/system_library.h"

#include <span>

namespace vantorel::os {

/// The version, locale, code page, environment, text, clock and library functions of KERNEL32.dll that the
/// game calls.
std::span<const Export> kernelExports();

}  // namespace vantorel::os
