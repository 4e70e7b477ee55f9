#pragma once

#include "os/bytes.h"

#include <optional>
#include <string>

namespace vantorel {

/// The program's folder, ending with its separator.
const std::string& gameDir();
/// For tools and tests, which work on a folder other than their own. Call it before anything is logged.
void setGameDir(std::string_view folder);

/// The file that a game path names. Game paths start from the game folder, ignore case and take either
/// separator.
std::string gamePath(std::string_view path);

std::optional<Bytes> readGameFile(std::string_view path);
bool writeGameFile(std::string_view path, ByteSpan bytes);
bool gameFileExists(std::string_view path);

}  // namespace vantorel
