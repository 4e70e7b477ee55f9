#pragma once

#include <cstddef>
#include <cstdint>

namespace vantorel {

/// A place in the client's 32-bit address space.
using Address = uint32_t;

/// Where things lie in that space.
namespace layout {
inline constexpr Address firstArenaAddress = 0x10000;  ///< Below: plain small numbers.
inline constexpr Address imageStart = 0x400000;
inline constexpr Address codeStart = 0x401000;
inline constexpr Address codeEnd = 0x6b5740;
inline constexpr Address dataStart = 0x6b6000;
inline constexpr Address initialisedDataStart = 0x9b51e8;
inline constexpr Address imageEnd = 0xa00000;
inline constexpr Address heapStart = 0x1000000;
inline constexpr Address firstHandle = 0x80000000;    ///< From here: handles of host pointers.
inline constexpr Address firstNegative = 0xffff0000;  ///< From here: small negative numbers.

/// Fills the code range wherever no bytes are carried.
inline constexpr uint8_t codeFiller = 0xcc;
}  // namespace layout

/// The reservation in which every client address is valid. Made before any other static object.
struct Arena {
    uint8_t* base;
    uint64_t size;
};
extern Arena arena;

inline bool inArena(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(arena.base) < arena.size;
}

/// The host pointer behind a handle; null, and a log line, for one that was never made. Takes the handle
/// mutex.
void* handlePointer(uint32_t handle);
/// The 32-bit value of a pointer outside the arena.
uint32_t makeHandle(const void* pointer);

/// The host pointer that a 32-bit game value names.
template <class T = void>
T* toPtr(uint32_t value) {
    if (value - layout::firstArenaAddress < layout::firstHandle - layout::firstArenaAddress) [[likely]]
        return reinterpret_cast<T*>(arena.base + value);
    if (value >= layout::firstHandle && value < layout::firstNegative)
        return static_cast<T*>(handlePointer(value));
    return reinterpret_cast<T*>(intptr_t{static_cast<int32_t>(value)});
}

/// The 32-bit game value of a host pointer: its arena offset, or a handle.
inline uint32_t arenaAddress(const void* pointer) {
    if (inArena(pointer)) [[likely]]
        return static_cast<uint32_t>(static_cast<const uint8_t*>(pointer) - arena.base);
    return pointer ? makeHandle(pointer) : 0;
}

inline uint32_t toVa(const void* pointer) {
    return arenaAddress(pointer);
}

/// Report, once per call site, a value that stood where a game address belongs.
void arenaRealPointer(uint32_t value);
/// Answers whether the value is a usable host address.
bool arenaStrayAddress(uint32_t value);

}  // namespace vantorel
