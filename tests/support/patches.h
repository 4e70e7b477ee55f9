#pragma once

#include "os/signatures.h"

#include <map>
#include <string>
#include <string_view>

namespace vantorel::test {

/// What the patch server delivers. A name or an extension that fills its field gets no terminator.
Bytes patchContainer(std::string name, std::string extension, std::string_view content);
/// An Update.inf of these entry lines.
std::string patchList(const std::vector<std::string>& entries, std::string_view lineEnd = "\r\n");
/// The Update.sig of served files, by their paths from the folder of the login, such as "\\a.zip".
std::string patchSignature(const std::map<std::string, Bytes>& files, const os::SigningKey& key);

}  // namespace vantorel::test
