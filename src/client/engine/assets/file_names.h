#pragma once

#include "client/host/registry.h"

namespace vantorel {

/// The last name of a path that '/' separates, as a new text in the game heap.
char* fileNameOf(const char* path, bool keepExtension);

namespace misc {
/// Keeps what follows the text's last backslash and clears the rest of the buffer.
void stripDirectoryFromPath(char* buffer, uint32_t size);
}  // namespace misc

void addFileNameRows(Rows& rows);

}  // namespace vantorel
