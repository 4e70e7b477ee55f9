#pragma once

#include <span>
#include <string>

namespace vantorel {

/// Runs the game until its window closes, and answers the exit code. The arguments are the account, the
/// password and the launch key.
int runGame(std::span<const std::string> arguments);

}  // namespace vantorel
