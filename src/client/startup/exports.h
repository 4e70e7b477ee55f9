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

/// What an exported name jumps through.
struct ExportSlot {
    uint64_t address;
    void* target;
};
void bindExports(std::span<ExportSlot> slots);

}  // namespace vantorel
