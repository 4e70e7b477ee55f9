#pragma once

#include <string_view>

namespace vantorel::os {

/// Writes to the program's console, first opening one where the system gives a windowed program none.
void writeConsole(std::string_view text);

}  // namespace vantorel::os
