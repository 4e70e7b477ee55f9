#pragma once

#include "os/bytes.h"

#include <optional>
#include <string>

namespace vantorel {

/// Two lower-case digits for each byte.
std::string toHex(ByteSpan bytes);
/// Takes either case. Empty for an odd length or a character that is no digit.
std::optional<Bytes> fromHex(std::string_view text);

}  // namespace vantorel
