#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "client/host/record.h"
#include "client/runtime/memory.h"
#include "client/runtime/std_string.h"

namespace vantorel {

/// A vector without a block (`first` null) is empty whatever its other fields hold.
template <class T>
struct vectorValue {
    uint32_t allocator = 0;
    Ptr32<T> first{};
    Ptr32<T> last{};
    Ptr32<T> end{};

    uint32_t size() const { return first ? uint32_t(last.get() - first.get()) : 0; }
    uint32_t capacity() const { return first ? uint32_t(end.get() - first.get()) : 0; }
};

/// The operations of one vector type. They reach each other through `Partners`, a class derived
/// from this one, which may hide any of them with a call by client address.
template <class T, class Partners>
struct VectorAlgorithms {
    using Element = T;
    using Vector = vectorValue<T>;

    static constexpr uint32_t maxSize = UINT32_MAX / sizeof(T);

    /// Where the blocks come from and go back to: the client's operator new and delete, which a registered
    /// type reaches by their client addresses.
    static void* newBlock(uint32_t size) { return newGameBlock(size); }
    static void deleteBlock(void* block) { deleteGameBlock(block); }

    static void lengthError() { throwLengthError("vector<T> too long"); }

    /// Half as much again, or exactly what is needed when that is more or would pass the limit.
    static constexpr uint32_t grownCapacity(uint32_t capacity, uint32_t needed) {
        const bool fits = maxSize - capacity / 2 >= capacity;
        return std::max(fits ? capacity + capacity / 2 : 0, needed);
    }

    static T* uninitializedCopy(const T* first, const T* last, T* destination) {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (first != last)
                std::memmove(destination, first, size_t(last - first) * sizeof(T));
            return destination + (last - first);
        } else {
            return std::uninitialized_copy(first, last, destination);
        }
    }

    static void uninitializedFillN(T* destination, uint32_t count, const T& value) {
        std::uninitialized_fill_n(destination, count, value);
    }

    /// The range copies that the reserve and the insert call; a type may register each apart.
    static T* reserveCopy(const T* first, const T* last, T* destination) {
        return Partners::uninitializedCopy(first, last, destination);
    }
    static T* insertCopy(const T* first, const T* last, T* destination) {
        return Partners::uninitializedCopy(first, last, destination);
    }

    /// Sets up an unconstructed vector, empty, with room for `count` elements.
    static bool vectorReserve(Vector& vector, uint32_t count) {
        vector.first = vector.last = vector.end = nullptr;
        if (count > 0)
            adopt(vector, allocate(count), 0, count);
        return count > 0;
    }

    static Vector& vectorCopy(Vector& vector, const Vector& other) {
        if (Partners::vectorReserve(vector, other.size()))
            vector.last =
                Partners::uninitializedCopy(other.first.get(), other.last.get(), vector.first.get());
        return vector;
    }

    static void vectorTidy(Vector& vector) {
        if (vector.first) {
            std::destroy(vector.first.get(), vector.last.get());
            Partners::deleteBlock(vector.first.get());
        }
        vector.first = vector.last = vector.end = nullptr;
    }

    static void objectReserve(Vector& vector, uint32_t count) {
        if (vector.capacity() >= count)
            return;
        T* block = allocate(count);
        const uint32_t size = vector.size();
        Partners::reserveCopy(vector.first.get(), vector.first.get() + size, block);
        adopt(vector, block, size, count);
    }

    static void objectPushBack(Vector& vector, const T& value) {
        if (!vector.first || vector.last == vector.end) {
            Ptr32<T> inserted{};
            Partners::objectInsertOne(vector, inserted, vector.last.get(), value);
            return;
        }
        T* last = vector.last.get();
        Partners::uninitializedFillN(last, 1, value);
        vector.last = last + 1;
    }

    static Ptr32<T>& objectInsertOne(Vector& vector, Ptr32<T>& result, T* where, const T& value) {
        const uint32_t index = indexOf(vector, where);
        Partners::objectInsertN(vector, where, 1, value);
        result = vector.first.get() + index;
        return result;
    }

    static void objectInsertN(Vector& vector, T* where, uint32_t count, const T& value) {
        // The value may be one of the elements that are about to move.
        const T copy = value;  // NOLINT(performance-unnecessary-copy-initialization)
        if (count == 0)
            return;
        const uint32_t size = vector.size();
        if (maxSize - size < count)
            Partners::lengthError();
        if (vector.capacity() < size + count)
            insertIntoNewBlock(vector, indexOf(vector, where), count, copy);
        else
            insertInPlace(vector, where, count, copy);
    }

    static Ptr32<T>& objectErase(Vector& vector, Ptr32<T>& result, T* first, T* last) {
        if (first != last) {
            T* newLast = std::move(last, vector.last.get(), first);
            std::destroy(newLast, vector.last.get());
            vector.last = newLast;
        }
        result = first;
        return result;
    }

    static Ptr32<T>& objectEraseOne(Vector& vector, Ptr32<T>& result, T* where) {
        return objectErase(vector, result, where, where + 1);
    }

    static void vectorResize(Vector& vector, uint32_t count, const T& value) {
        const uint32_t size = vector.size();
        Ptr32<T> end{};
        if (size < count)
            Partners::objectInsertN(vector, vector.last.get(), count - size, value);
        else if (count < size)
            Partners::objectErase(vector, end, vector.first.get() + count, vector.last.get());
    }

private:
    static uint32_t indexOf(const Vector& vector, const T* element) {
        return vector.size() == 0 ? 0 : uint32_t(element - vector.first.get());
    }

    static T* allocate(uint32_t count) {
        if (count > maxSize)
            Partners::lengthError();
        return static_cast<T*>(Partners::newBlock(uint32_t(count * sizeof(T))));
    }

    static void adopt(Vector& vector, T* block, uint32_t size, uint32_t capacity) {
        vectorTidy(vector);
        vector.first = block;
        vector.last = block + size;
        vector.end = block + capacity;
    }

    static void insertIntoNewBlock(Vector& vector, uint32_t index, uint32_t count, const T& value) {
        const uint32_t size = vector.size();
        const uint32_t capacity = grownCapacity(vector.capacity(), size + count);
        const T* old = vector.first.get();
        T* block = allocate(capacity);
        Partners::insertCopy(old, old + index, block);
        Partners::uninitializedFillN(block + index, count, value);
        Partners::insertCopy(old + index, old + size, block + index + count);
        adopt(vector, block, size + count, capacity);
    }

    static void insertInPlace(Vector& vector, T* where, uint32_t count, const T& value) {
        T* last = vector.last.get();
        const uint32_t overwritten = std::min(count, uint32_t(last - where));
        Partners::insertCopy(last - overwritten, last, last + count - overwritten);
        Partners::uninitializedFillN(last, count - overwritten, value);
        std::move_backward(where, last - overwritten, last);
        std::fill_n(where, overwritten, value);
        vector.last = last + count;
    }
};

}  // namespace vantorel
