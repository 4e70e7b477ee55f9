#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "client/host/record.h"
#include "client/runtime/memory.h"
#include "client/runtime/std_string.h"

namespace vantorel {

/// A ring of blocks of four elements each. A block stays in its slot until the deque is tidied.
template <class T>
struct dequeValue {
    uint32_t allocator = 0;
    Ptr32<Ptr32<T>> map{};
    uint32_t mapSize = 0;
    uint32_t offset = 0;  ///< Of the first element, in elements from slot 0.
    uint32_t size = 0;
};

template <class T>
struct dequeIterator {
    Ptr32<dequeValue<T>> deque;
    uint32_t position;  ///< Counted like the offset, and not wrapped.
};

/// The operations of one deque type. They reach each other through `Partners`, a class derived
/// from this one, which may hide any of them with a call by client address.
template <class T, class Partners>
struct DequeAlgorithms {
    static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);

    using Deque = dequeValue<T>;

    static constexpr uint32_t blockLength = 4;
    static constexpr uint32_t smallestGrowth = 8;
    static constexpr uint32_t maxMapSize = UINT32_MAX / sizeof(T) / blockLength;

    static void lengthError() { throwLengthError("deque<T> too long"); }

    /// Where the blocks come from and go back to: the client's operator new and delete, which a registered
    /// type reaches by their client addresses.
    static void* newBlock(uint32_t size) { return newGameBlock(size); }
    static void deleteBlock(void* block) { deleteGameBlock(block); }

    static T& element(const Deque& deque, uint32_t position) {
        return blockOf(deque, position).get()[position % blockLength];
    }

    static T& dequeAt(const dequeIterator<T>& where) { return element(*where.deque, where.position); }

    static void deque_pop_front(Deque& deque) {
        if (deque.size == 0)
            return;
        ++deque.offset;
        if (--deque.size == 0 || deque.offset >= deque.mapSize * blockLength)
            deque.offset = 0;
    }

    static void deque_pop_back(Deque& deque) {
        if (deque.size > 0 && --deque.size == 0)
            deque.offset = 0;
    }

    static void dequePushBack(Deque& deque, const T& value) {
        const uint32_t position = deque.offset + deque.size;
        if (position % blockLength == 0 && deque.mapSize <= deque.size / blockLength + 1)
            Partners::dequeGrowMap(deque, 1);
        Ptr32<T>& block = blockOf(deque, position);
        if (!block)
            block = static_cast<T*>(Partners::newBlock(blockLength * sizeof(T)));
        block.get()[position % blockLength] = value;
        ++deque.size;
    }

    /// Adds at least `count` slots. Every element keeps its position.
    static void dequeGrowMap(Deque& deque, uint32_t count) {
        const uint32_t oldSize = deque.mapSize;
        if (maxMapSize - oldSize < count)
            Partners::lengthError();
        const uint32_t step = std::max(oldSize / 2, smallestGrowth);
        if (oldSize <= maxMapSize - step)
            count = std::max(count, step);

        // The blocks from the first element's on keep their slots; those that wrapped around follow them.
        const uint32_t firstSlot = deque.offset / blockLength;
        auto* map =
            static_cast<Ptr32<T>*>(Partners::newBlock(uint32_t((oldSize + count) * sizeof(Ptr32<T>))));
        const Ptr32<T>* old = deque.map.get();
        std::copy(old + firstSlot, old + oldSize, map + firstSlot);
        if (count >= firstSlot) {
            std::copy(old, old + firstSlot, map + oldSize);
            std::fill(map + oldSize + firstSlot, map + oldSize + count, nullptr);
            std::fill(map, map + firstSlot, nullptr);
        } else {
            std::copy(old, old + count, map + oldSize);
            std::copy(old + count, old + firstSlot, map);
            std::fill(map + firstSlot - count, map + firstSlot, nullptr);
        }
        const uint32_t newSize = oldSize + count;
        if (deque.map)
            Partners::deleteBlock(deque.map.get());
        deque.map = map;
        deque.mapSize = newSize;
    }

    static void dequeTidy(Deque& deque) {
        while (deque.size > 0)
            Partners::deque_pop_back(deque);
        for (uint32_t slot = deque.mapSize; slot > 0; --slot)
            if (const Ptr32<T> block = deque.map.get()[slot - 1])
                Partners::deleteBlock(block.get());
        if (deque.map)
            Partners::deleteBlock(deque.map.get());
        deque.map = nullptr;
        deque.mapSize = 0;
    }

private:
    static Ptr32<T>& blockOf(const Deque& deque, uint32_t position) {
        const uint32_t slot = position / blockLength;
        return deque.map.get()[slot < deque.mapSize ? slot : slot - deque.mapSize];
    }
};

}  // namespace vantorel
