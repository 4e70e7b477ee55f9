#pragma once

#include "os/bytes.h"

#include <optional>

/// Keeps small secrets, such as a remembered password, from everybody but the current user.
namespace vantorel::os {

/// Empty when the user's key can be neither read nor made.
std::optional<Bytes> protectBytes(ByteSpan plain);
/// Empty for a blob that is damaged or another user's.
std::optional<Bytes> unprotectBytes(ByteSpan blob);

}  // namespace vantorel::os
