#pragma once

#include <string>

namespace vantorel {

inline constexpr const char* gameTitle = "Vantorel Kesra";

/// Shows the text in an error box and ends the process with exit code 3. Log the details first.
[[noreturn]] void fatalError(const std::string& text);

}  // namespace vantorel
