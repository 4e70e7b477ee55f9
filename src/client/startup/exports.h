#pragma once

// The program exports its replacements as client_ADDRESS, so that a debugger or profiler can name them by
// client address. The build lists the addresses with list_exports/ and generates a jump for each.

#include "client/host/arena.h"

#include <span>
#include <vector>

namespace vantorel {

/// Runs an installer whose functions are shared or table-driven, and so get no names of their own.
void withoutExports(void (*installer)());

/// Every other registered address.
std::vector<Address> exportedAddresses();

/// The jumps of the exports, back to back in a section of their own, in the order of their addresses: each
/// is E9 and the distance from its end to the host function.
struct ExportThunks {
    std::span<const Address> addresses;
    uint8_t* code;
};
inline constexpr size_t thunkSize = 5;

/// Points each jump at the host function that is registered for its address. Answers whether every one
/// could be written.
bool bindExports(ExportThunks thunks);

}  // namespace vantorel
