#include "os/memory.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vantorel::os {
namespace {

void* reserve(void* address, size_t size, int flags) {
    void* start = mmap(address, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | flags, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

}  // namespace

void* reserveMemory(size_t size) {
    return reserve(nullptr, size, 0);
}

void* reserveMemoryAt(uintptr_t address, size_t size) {
    void* wanted = reinterpret_cast<void*>(address);
    void* start = reserve(wanted, size, MAP_FIXED_NOREPLACE);
    if (start && start != wanted) {  // Old kernels take the address as a hint.
        munmap(start, size);
        return nullptr;
    }
    return start;
}

void reserveFreeMemory(uintptr_t address, size_t size) {
    // Page by page: a reservation at a fixed address fails wherever anything lies, and each free page of
    // the range is to be taken.
    const auto piece = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (uintptr_t at = address; at < address + size; at += piece)
        reserveMemoryAt(at, std::min<uintptr_t>(piece, address + size - at));
}

bool commitMemory(void* start, size_t size, Access access) {
    return mprotect(start, size,
                    PROT_READ | PROT_WRITE | (access == Access::readWriteExecute ? PROT_EXEC : 0)) == 0;
}

bool setCodeWritable(void* start, size_t size, bool writable) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) / page * page;
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + size;
    const bool changed = mprotect(reinterpret_cast<void*>(first), end - first,
                                  PROT_READ | PROT_EXEC | (writable ? PROT_WRITE : 0)) == 0;
    if (changed && !writable)
        __builtin___clear_cache(static_cast<char*>(start), static_cast<char*>(start) + size);
    return changed;
}

namespace {

uintptr_t pageOf(const void* address) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return reinterpret_cast<uintptr_t>(address) / page * page;
}

struct Mapping {
    char rights[5];       ///< Read, write, execute, and 'p' for a private mapping.
    unsigned long inode;  ///< 0 for memory that no file backs.
};

/// The mapping that holds the address, as the kernel lists the process's mappings.
std::optional<Mapping> mappingAt(uintptr_t address) {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return std::nullopt;
    std::optional<Mapping> found;
    uintptr_t start = 0, end = 0;
    Mapping mapping{};
    while (!found && std::fscanf(maps, "%" SCNxPTR "-%" SCNxPTR " %4s %*s %*s %lu%*[^\n]", &start, &end,
                                 mapping.rights, &mapping.inode) == 4) {
        if (address >= start && address < end)
            found = mapping;
    }
    std::fclose(maps);
    return found;
}

/// The protection of the mapping that holds the address.
std::optional<Protection> protectionAt(uintptr_t address) {
    const std::optional<Mapping> mapping = mappingAt(address);
    if (!mapping)
        return std::nullopt;
    const char* rights = mapping->rights;
    return (rights[0] == 'r' ? PROT_READ : 0) | (rights[1] == 'w' ? PROT_WRITE : 0) |
           (rights[2] == 'x' ? PROT_EXEC : 0);
}

}  // namespace

std::optional<Protection> setWritableAndExecutable(void* start, size_t size) {
    const uintptr_t first = pageOf(start);
    const std::optional<Protection> old = protectionAt(first);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + size;
    if (!old ||
        mprotect(reinterpret_cast<void*>(first), end - first, PROT_READ | PROT_WRITE | PROT_EXEC) != 0)
        return std::nullopt;
    return old;
}

bool setProtection(void* start, size_t size, Protection protection) {
    const uintptr_t first = pageOf(start);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + size;
    return mprotect(reinterpret_cast<void*>(first), end - first, static_cast<int>(protection)) == 0;
}

void flushInstructionCache(void* start, size_t size) {
    __builtin___clear_cache(static_cast<char*>(start), static_cast<char*>(start) + size);
}

bool isReadable(const void* address) {
    // The kernel refuses to copy from a bad address, where we would fault.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const bool readable = write(ends[1], address, 1) == 1;
    close(ends[0]);
    close(ends[1]);
    return readable;
}

bool isCommitted(const void* address) {
    // A reservation here is a mapping without access, and every committed page can be read.
    return isReadable(address);
}

bool isCommittedPrivate(const void* address) {
    // Private memory is a mapping of no file that this process alone sees.
    const std::optional<Mapping> mapping = mappingAt(reinterpret_cast<uintptr_t>(address));
    return mapping && mapping->rights[3] == 'p' && mapping->inode == 0 && isCommitted(address);
}

}  // namespace vantorel::os
