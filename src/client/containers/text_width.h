#pragma once

#include "client/host/calls.h"

#include <string_view>

namespace vantorel::client {

/// In pixels of the UI font. The engine serves it; a racer's slot is set up with it.
inline constexpr ClientFunction<0x4f8ce0, int32_t(std::string_view text)> measureTextWidth;

}  // namespace vantorel::client
