#pragma once

#include "client/host/calls.h"

namespace vantorel::client {

/// In pixels of the UI font. The engine serves it; a racer's slot is set up with it.
inline constexpr ClientFunction<0x4f8ce0, int32_t(const char* text)> measureTextWidth;

}  // namespace vantorel::client
