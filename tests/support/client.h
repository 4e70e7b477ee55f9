#pragma once

#include "os/bytes.h"

#include <string>
#include <string_view>

namespace vantorel::test {

/// Brings the client up to where `runGame` would begin (image, registry, static objects; no window), in
/// a private game folder that links to the sample data. Client tests start like this; benchmarks and
/// fuzz targets call it themselves. Later calls do nothing.
void prepareClientOnce();

/// Puts a file into the private game folder, in place of the sample of that name.
void putGameFile(std::string_view path, ByteSpan bytes);
void putGameFile(std::string_view path, std::string_view text);
void removeGameFile(std::string_view path);

/// Everything logged so far.
std::string logText();
/// How often `part` stands in `text`.
int countOf(std::string_view text, std::string_view part);

}  // namespace vantorel::test
