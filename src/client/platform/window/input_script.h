#pragma once

// Replays the input script that VANTOREL_INPUT names. See docs/formats/input_scripts.md.

#include <cstdint>
#include <string_view>

namespace vantorel::window {

/// The virtual key of a script's key name; 0 when it names none.
int32_t vkByName(std::string_view name);
/// Appends the steps in `text`, one a line, to the script.
void queueInputScript(std::string_view text);
/// Takes in the file's new steps, then runs the steps that are due.
void runInputScript();

}  // namespace vantorel::window
