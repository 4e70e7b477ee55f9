#pragma once

#include "os/bytes.h"

namespace vantorel::launcher {

/// The key that signs the update manifests, as the build gives it; empty when its text is no key.
Bytes update_public_key();

}  // namespace vantorel::launcher
