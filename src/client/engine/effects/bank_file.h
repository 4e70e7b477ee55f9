#pragma once

// What the readers of an effect bank's files share.

#include "client/engine/ui/scrambled_text.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

/// When the file is missing, a message box with that caption says so.
std::optional<Bytes> readBankFile(const char* path, const char* caption);

/// A node's number, which is passed over, and its matrix row by row.
Matrix readNodeMatrix(ScrambledReader& file);

}  // namespace vantorel
