#pragma once

namespace vantorel::os {

/// Hands a text to the debugger that watches the process (OutputDebugStringW). Where the system has no such
/// output, the text goes to the standard error stream.
void OutputDebugStringW(const char16_t* text);

}  // namespace vantorel::os
