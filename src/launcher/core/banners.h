#pragma once

#include "launcher/core/backend.h"

namespace vantorel::launcher::core {

/// Makes the pictures of the "Banners" folder those that the service lists, and answers how many it wrote.
/// Whatever fails leaves the old picture.
int sync_banners(backend& backend, const std::string& site, const std::string& game_dir);

}  // namespace vantorel::launcher::core
