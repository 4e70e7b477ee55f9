#pragma once

// The renderer's switches in the environment.

#include <cstdlib>
#include <string_view>

namespace vantorel::gl {

/// Null when the variable is unset or empty.
inline const char* environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

inline bool environmentStartsWith(const char* name, char first) {
    const char* value = std::getenv(name);
    return value && *value == first;
}

inline bool environmentSwitch(const char* name) {
    return environmentStartsWith(name, '1');
}

/// VANTOREL_GRAPHICS=null: nothing is drawn, and the window is made without OpenGL, which then stays
/// unloaded.
inline bool graphicsSwitchedOff() {
    const char* choice = environmentText("VANTOREL_GRAPHICS");
    return choice && std::string_view(choice) == "null";
}

inline int environmentInt(const char* name, int fallback) {
    const char* value = environmentText(name);
    return value ? std::atoi(value) : fallback;
}

}  // namespace vantorel::gl
