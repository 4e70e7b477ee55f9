#pragma once

// Replays the input script that VANTOREL_INPUT names. See docs/formats/input_scripts.md.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantorel::window {

/// The most that one line of a script file holds: a longer line is read as several.
inline constexpr size_t longestScriptLine = 511;

/// The virtual key of a script's key name; 0 when it names none.
int32_t vkByName(std::string_view name);
/// Appends the step of one line of a script file, unless the line is empty or a comment.
void queueScriptLine(std::string_view line);
/// Appends the steps in `text`, one a line, to the script.
void queueInputScript(std::string_view text);
/// Whether every step of the script has run.
bool inputScriptEmpty();
/// Called on each of the pump's runs: the first takes in the script file, which is not read again.
void loadInputScript();
/// Runs the steps that are due.
void runInputScript();

}  // namespace vantorel::window
