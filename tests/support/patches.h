#pragma once

#include "os/bytes.h"

#include <string>

namespace vantorel::test {

/// What the patch server delivers. A name or an extension that fills its field gets no terminator.
Bytes patchContainer(std::string name, std::string extension, std::string_view content);
/// An Update.inf of these entry lines.
std::string patchList(const std::vector<std::string>& entries);

}  // namespace vantorel::test
