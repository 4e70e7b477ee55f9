#pragma once

#include "os/bytes.h"

#include <optional>
#include <string>

/// The TrueType fonts that the programs carry, and those of the system.
namespace vantorel::os {

ByteSpan liberationSans();
ByteSpan dejaVuSansBold();

/// The file of the font that the system's font mapper picks for the face, the character height in pixels
/// and the weight (400 normal, 700 bold). None where the system maps no fonts by name for programs (Linux),
/// and none when it finds none: the caller then draws with a face of its own.
std::optional<Bytes> systemFontFile(const std::string& face, int32_t height, int32_t weight);

}  // namespace vantorel::os
