/*
 * Serves separate heaps from the C library's allocator: a block is a header followed by the
 * caller's memory, and the headers of one heap form a circular list. Allocating links a header,
 * resizing takes it out and links it again wherever it ends up, and freeing unlinks it. The heap's
 * mutex guards that list, but destroying a heap takes no lock, so no other thread may still be
 * using it.
 */
#include "os/heaps.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace vantorel::os {

/// Every block the heap holds, in one list, so that destroying the heap frees them and validating it can
/// look at each one's bookkeeping.
struct Heap {
    // The alignment rounds the header's size up too, so the memory right behind it suits any
    // ordinary type, as malloc's own result does.
    struct alignas(std::max_align_t) Block {
        uint32_t stamp;
        size_t size;
        Block* previous;
        Block* next;
    };
    static constexpr uint32_t liveStamp = 0x48454150;

    // The anchor starts out pointing at itself, so linking and unlinking need no case for an empty
    // list.
    explicit Heap(bool raising) : raises(raising) { blocks.previous = blocks.next = &blocks; }

    void link(Block* block) {
        block->previous = &blocks;
        block->next = blocks.next;
        blocks.next->previous = block;
        blocks.next = block;
    }
    static void unlink(Block* block) {
        block->previous->next = block->next;
        block->next->previous = block->previous;
    }
    static Block* blockOf(void* memory) { return static_cast<Block*>(memory) - 1; }

    const bool raises;
    std::mutex lock;
    Block blocks{};  ///< The list's anchor.
};

Heap* processHeap() {
    static Heap* const heap = new Heap(false);
    return heap;
}

Heap* createHeap() {
    return new (std::nothrow) Heap(true);
}

void destroyHeap(Heap* heap) {
    if (!heap || heap == processHeap())
        return;
    // The step to the next block comes before the free, since a freed header can't be read.
    for (Heap::Block* block = heap->blocks.next; block != &heap->blocks;)
        std::free(std::exchange(block, block->next));
    delete heap;
}

bool useLowFragmentation(Heap*) {
    // The C library's allocator already keeps small blocks in size classes.
    return true;
}

void* heapAllocate(Heap* heap, size_t size) {
    auto* block = static_cast<Heap::Block*>(std::malloc(sizeof(Heap::Block) + size));
    if (!block) {
        if (heap->raises)
            throw std::bad_alloc();
        return nullptr;
    }
    block->stamp = Heap::liveStamp;
    block->size = size;
    const std::lock_guard lock(heap->lock);
    heap->link(block);
    return block + 1;
}

void* heapReallocate(Heap* heap, void* memory, size_t size) {
    if (!memory)
        return nullptr;
    const std::lock_guard lock(heap->lock);
    Heap::Block* block = Heap::blockOf(memory);
    // Out of the list first: realloc may move the header, and its neighbours would keep pointing
    // at the old place.
    Heap::unlink(block);
    auto* moved = static_cast<Heap::Block*>(std::realloc(block, sizeof(Heap::Block) + size));
    if (!moved) {
        // A failed realloc leaves the old block as it was, so it returns to the list and the
        // caller's memory stays valid.
        heap->link(block);
        if (heap->raises)
            throw std::bad_alloc();
        return nullptr;
    }
    moved->size = size;
    heap->link(moved);
    return moved + 1;
}

bool heapFree(Heap* heap, void* memory) {
    if (!memory)
        return true;
    Heap::Block* block = Heap::blockOf(memory);
    {
        const std::lock_guard lock(heap->lock);
        if (block->stamp != Heap::liveStamp)
            return false;
        block->stamp = 0;
        Heap::unlink(block);
    }
    std::free(block);
    return true;
}

bool heapValidate(Heap* heap) {
    const std::lock_guard lock(heap->lock);
    for (const Heap::Block* block = heap->blocks.next; block != &heap->blocks; block = block->next)
        if (block->stamp != Heap::liveStamp || block->next->previous != block)
            return false;
    return true;
}

}  // namespace vantorel::os
