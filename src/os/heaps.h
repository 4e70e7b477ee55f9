#pragma once

#include <cstddef>

namespace vantorel::os {

/// A heap of the system's kind: the process heap, or a private one that grows as it is used.
struct Heap;

/// The heap that the process starts with. It is never destroyed.
Heap* processHeap();
/// A private heap, or null when none could be made. An allocation that fails in it raises the system's
/// out-of-memory fault instead of answering null.
Heap* createHeap();
/// Frees every block the heap still holds, and the heap. The process heap stays.
void destroyHeap(Heap* heap);
/// Asks for the allocator that keeps small blocks in size classes, so that a long-lived heap does not
/// fragment. False when the system cannot switch it on.
bool useLowFragmentation(Heap* heap);

/// Null on failure, unless the heap raises.
void* heapAllocate(Heap* heap, size_t size);
/// Moves the block when it must grow; null, with the block unchanged, on failure.
void* heapReallocate(Heap* heap, void* block, size_t size);
bool heapFree(Heap* heap, void* block);
/// Whether every block's bookkeeping is intact.
bool heapValidate(Heap* heap);

}  // namespace vantorel::os
