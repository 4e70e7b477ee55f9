#pragma once

// The key-framed properties of a bank's parts, under keys like "12 Flame Alpha".

#include "client/containers/string_map.h"

namespace vantorel {

struct LmxMesh;

// The paths are handed over, as the client passes them by value: they are destroyed here.

/// Adds the entries of a scrambled file. Of two with the same key, the first stays.
void loadStringMap(StringMap& map, stdStringValue& path);
/// Writes plain text.
void saveStringMap(const StringMap& map, stdStringValue& path);

/// Replaces what a part has at a frame by the lines "property value" of a text.
void replaceEntries(StringMap& map, std::string_view part, int32_t frame, std::string_view text);
/// Removes the entries of the parts that the mesh lacks.
void pruneEntries(StringMap& map, const LmxMesh& mesh);

}  // namespace vantorel
