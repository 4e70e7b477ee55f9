#pragma once

#include <cstdint>

namespace vantorel {

/// The client's command line: what follows the program name in the process command line, blanks skipped.
/// A quoted name runs to the next quote, or to the end when none closes it.
const char* clientCommandLine(const char* processLine);

/// The show command the starter asked for, or the system's default.
int32_t clientShowCommand();

}  // namespace vantorel
