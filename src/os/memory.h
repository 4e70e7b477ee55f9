#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vantorel::os {

enum class Access { readWrite, readWriteExecute };

/// Reserves address space that cannot be touched until it is committed. Null on failure.
void* reserveMemory(size_t size);
/// The same at exactly this address; null when anything lies there.
void* reserveMemoryAt(uintptr_t address, size_t size);
/// Reserves what is free of the range, so that a touch there faults, and leaves the rest as it is. Gaps
/// smaller than 64 KB may stay free.
void reserveFreeMemory(uintptr_t address, size_t size);
/// Makes reserved pages usable. They read as zero.
bool commitMemory(void* start, size_t size, Access access = Access::readWrite);

/// Lets a range of the program's own code be written, and still run, while `writable`; afterwards it only
/// runs and reads again, and the processor sees what was written.
bool setCodeWritable(void* start, size_t size, bool writable);

/// A page protection, as the system numbers it.
using Protection = uint32_t;
/// Makes the pages of the range readable, writable and executable. Answers the protection that the first of
/// them had before, or none when the system refused the change.
std::optional<Protection> setWritableAndExecutable(void* start, size_t size);
/// Gives the pages of the range that protection. Answers whether the system agreed.
bool setProtection(void* start, size_t size, Protection protection);
/// Lets the processor see code that was written to the range.
void flushInstructionCache(void* start, size_t size);

/// Whether a read at the address would succeed.
bool isReadable(const void* address);
/// Whether the address lies in committed memory, whatever its protection.
bool isCommitted(const void* address);
/// Whether the address lies in committed memory of this process's own, not in a file's image or mapping.
bool isCommittedPrivate(const void* address);

}  // namespace vantorel::os
