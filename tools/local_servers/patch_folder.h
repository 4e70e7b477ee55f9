#pragma once

#include "os/signatures.h"

#include <string>

namespace vantorel::servers {

/// Writes the folder's Update.sig, the publisher's signature over its Update.inf and every container that
/// the list names, so that Larkmoor installs them. False, after a report, for a list that is missing or
/// damaged, or a container that is missing.
bool signPatchFolder(const std::string& folder, const os::SigningKey& key);

}  // namespace vantorel::servers
