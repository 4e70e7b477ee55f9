#pragma once

#include <string_view>

namespace vantorel {

/// The function that serves an import of the graphics, window or sound libraries, by its exact
/// name; null when there is none.
void* platformImport(std::string_view name);

}  // namespace vantorel
