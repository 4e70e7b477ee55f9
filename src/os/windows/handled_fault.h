#pragma once

#include "os/windows/system.h"

namespace vantorel::os {

/// What the system gave the fault filter that runs on this thread; null outside it.
EXCEPTION_POINTERS* handledException();

}  // namespace vantorel::os
