#pragma once

#include <thread>

namespace vantorel {

/// Sets the App's quit flag.
void beginQuitting();

/// Ends the process when it is still there five seconds after the quit flag was set.
std::jthread startQuitWatch();

}  // namespace vantorel
