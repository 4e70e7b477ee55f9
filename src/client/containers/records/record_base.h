#pragma once

// A record's virtual table has one slot, its deleting destructor.

#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/runtime/cstring.h"

#include <array>

namespace vantorel {

/// "No nation" and "no channel" in the byte fields that say where a player is.
inline constexpr uint8_t nowhere = 0xff;

}  // namespace vantorel
