#pragma once

// The client's import slots.

#include "client/host/arena.h"
#include "os/faults.h"

#include <span>
#include <string>

namespace vantorel {

struct importRow {
    /// What the function answers when it fails.
    enum class Failure { zero, minusOne, result };

    Address slot;
    std::string dll;
    std::string name;
    uint16_t ordinal;  ///< 0 for an import by name.
    Failure failure;
};

std::span<const importRow> importRows();

/// Whether the platform layer stands in for the library.
bool isServedDll(std::string_view dll);

/// Fills every import slot, asking `served` for the functions of the served libraries, and catches jumps
/// to raw client code addresses from here on.
void prepareImage(void* (*served)(std::string_view name));

/// Whether `prepareImage` has filled the slots.
bool importsBound();

/// Whether the fault is such a jump.
bool isStrayCall(const os::Fault& fault);

/// Whether an import slot leads to a real function, rather than to the stub that fails in its stead.
bool isServedImport(Address slot);

/// Puts `hook` into the slot of an import by name. Answers what was there, or null when there is no such
/// slot.
void* importHook(std::string_view dll, std::string_view name, void* hook);
inline void* iatHook(std::string_view dll, std::string_view name, void* hook) {
    return importHook(dll, name, hook);
}

}  // namespace vantorel
