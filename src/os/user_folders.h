#pragma once

#include <string>

namespace vantorel::os {

/// The user's documents folder, without a closing separator. It is made when it is missing.
std::string documentsFolder();

}  // namespace vantorel::os
