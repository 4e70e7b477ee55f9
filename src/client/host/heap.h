#pragma once

// The game heap: the only source of memory that has a 32-bit address. Any thread may use it.

#include <cstddef>
#include <cstdint>

namespace vantorel {

/// Aligned to 16 bytes and not cleared. Null, and a log line, when the arena is full.
void* gameAlloc(size_t size);
/// A pointer that is no live allocation is logged and left alone.
void gameFree(void* block);
void* gameRealloc(void* block, size_t size);
/// The block's real room, which may be more than was asked for.
size_t gameAllocSize(const void* block);

struct HeapUse {
    size_t blocks;
    size_t bytes;
    uint64_t allocations;  ///< Since the start.
};
HeapUse gameHeapUse();
/// The heap ends here, at the arena's size. Set once by the arena's set-up.
void setGameHeapLimit(uint32_t limit);
/// The bytes that large blocks can still have: the arena above its top, and the free runs below.
uint64_t gameHeapRoom();

}  // namespace vantorel
