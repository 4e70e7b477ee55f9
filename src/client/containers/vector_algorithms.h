#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "client/host/calls.h"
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
/// from this one, which may hide any of them with a call by client address. Vectors of bytes and of
/// 32-bit words move their elements as bytes; the elements of any other vector are built, assigned and
/// destroyed only through the special functions that `Partners` names.
template <class T, class Partners>
struct VectorAlgorithms {
    using Element = T;
    using Vector = vectorValue<T>;

    static constexpr uint32_t maxSize = UINT32_MAX / sizeof(T);
    static constexpr bool plain = std::is_trivially_copyable_v<T> && (sizeof(T) == 1 || sizeof(T) == 4);

    /// Where the blocks come from and go back to: the client's operator new and delete, which a registered
    /// type reaches by their client addresses.
    static void* newBlock(uint32_t size) { return newGameBlock(size); }
    static void deleteBlock(void* block) { deleteGameBlock(block); }

    static void lengthError() { throwLengthError("vector<T> too long"); }

    /// The element's special functions: its copy constructor, its assignment, how an element inside the
    /// vector is destroyed, and the destructor of the insert's own copy of the value.
    static void copyConstruct(T* destination, const T& source) { std::construct_at(destination, source); }
    static void assign(T& destination, const T& source) { destination = source; }
    static void destroyElement(T& element) { std::destroy_at(&element); }
    static void destroyValue(T& value) { std::destroy_at(&value); }

    /// Half as much again, or exactly what is needed when that is more or would pass the limit.
    static constexpr uint32_t grownCapacity(uint32_t capacity, uint32_t needed) {
        const uint32_t candidate = maxSize - capacity / 2 < capacity ? 0 : capacity + capacity / 2;
        return candidate < needed ? needed : candidate;
    }

    /// For plain elements one overlapping byte move; for records a copy constructor for each element.
    static T* uninitializedCopy(const T* first, const T* last, T* destination) {
        if constexpr (plain) {
            moveBytes(first, last, destination);
            return destination + (last - first);
        } else {
            for (; first != last; ++first, ++destination)
                if (destination)
                    Partners::copyConstruct(destination, *first);
            return destination;
        }
    }

    static void uninitializedFillN(T* destination, uint32_t count, const T& value) {
        for (; count > 0; --count, ++destination)
            if (destination)
                Partners::copyConstruct(destination, value);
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
        vector.first = nullptr;
        vector.last = nullptr;
        vector.end = nullptr;
        if (count == 0)
            return false;
        if (count > maxSize)
            Partners::lengthError();
        T* block = allocate(count);
        vector.first = block;
        vector.last = block;
        vector.end = block + count;
        return true;
    }

    static Vector& vectorCopy(Vector& vector, const Vector& other) {
        if (Partners::vectorReserve(vector, other.size()))
            vector.last =
                Partners::uninitializedCopy(other.first.get(), other.last.get(), vector.first.get());
        return vector;
    }

    static void vectorTidy(Vector& vector) {
        if (vector.first) {
            destroyAll(vector);
            Partners::deleteBlock(vector.first.get());
        }
        vector.first = nullptr;
        vector.last = nullptr;
        vector.end = nullptr;
    }

    static void objectReserve(Vector& vector, uint32_t count) {
        if (count > maxSize)
            Partners::lengthError();
        if (vector.capacity() >= count)
            return;
        T* block = allocate(count);
        Partners::reserveCopy(vector.first.get(), vector.last.get(), block);
        const uint32_t size = vector.size();
        adopt(vector, block, size, count);
    }

    static void objectPushBack(Vector& vector, const T& value) {
        if (!vector.first || vector.size() >= vector.capacity()) {
            T* inserted = nullptr;
            Partners::objectInsertOne(vector, HostSlot<T>(inserted), vector.last.get(), value);
            return;
        }
        T* last = vector.last.get();
        if constexpr (plain)
            *last = value;
        else
            Partners::uninitializedFillN(last, 1, value);
        vector.last = last + 1;
    }

    static Ptr32<T>& objectInsertOne(Vector& vector, Ptr32<T>& result, T* where, const T& value) {
        const uint32_t index = vector.size() == 0 ? 0 : uint32_t(where - vector.first.get());
        Partners::objectInsertN(vector, where, 1, value);
        result = vector.first.get() + index;
        return result;
    }

    static void objectInsertN(Vector& vector, T* where, uint32_t count, const T& value) {
        if constexpr (plain) {
            // The value may be one of the elements that are about to move.
            const T copy = value;
            insertN(vector, where, count, copy);
        } else {
            alignas(T) std::byte storage[sizeof(T)];
            T* copy = reinterpret_cast<T*>(storage);
            Partners::copyConstruct(copy, value);
            if (count > 0)
                insertN(vector, where, count, *copy);
            Partners::destroyValue(*copy);
        }
    }

    static Ptr32<T>& objectErase(Vector& vector, Ptr32<T>& result, T* first, T* last) {
        if (first != last) {
            T* destination = first;
            for (T* source = last; source != vector.last.get(); ++source, ++destination)
                Partners::assign(*destination, *source);
            for (T* element = destination; element != vector.last.get(); ++element)
                Partners::destroyElement(*element);
            vector.last = destination;
        }
        result = first;
        return result;
    }

    static Ptr32<T>& objectEraseOne(Vector& vector, Ptr32<T>& result, T* where) {
        return objectErase(vector, result, where, where + 1);
    }

    static void vectorResize(Vector& vector, uint32_t count, const T& value) {
        const uint32_t size = vector.size();
        T* end = nullptr;
        if (size < count)
            Partners::objectInsertN(vector, vector.last.get(), count - size, value);
        else if (count < size)
            Partners::objectErase(vector, HostSlot<T>(end), vector.first.get() + count, vector.last.get());
    }

private:
    static void moveBytes(const T* first, const T* last, T* destination) {
        if (first != last)
            std::memmove(static_cast<void*>(destination), first, size_t(last - first) * sizeof(T));
    }

    static T* allocate(uint32_t count) {
        return static_cast<T*>(Partners::newBlock(uint32_t(count * sizeof(T))));
    }

    static void destroyAll(Vector& vector) {
        if constexpr (!plain)
            for (T* element = vector.first.get(); element != vector.last.get(); ++element)
                Partners::destroyElement(*element);
    }

    /// Destroys the old elements, frees the old block and takes the new one.
    static void adopt(Vector& vector, T* block, uint32_t size, uint32_t capacity) {
        if (vector.first) {
            destroyAll(vector);
            Partners::deleteBlock(vector.first.get());
        }
        vector.end = block + capacity;
        vector.last = block + size;
        vector.first = block;
    }

    /// Inserts `count` copies of `value`, which lies outside the vector.
    static void insertN(Vector& vector, T* where, uint32_t count, const T& value) {
        if (count == 0)
            return;
        const uint32_t size = vector.size();
        if (maxSize - size < count)
            Partners::lengthError();
        if (vector.capacity() < size + count)
            insertIntoNewBlock(vector, where, count, value);
        else if (uint32_t(vector.last.get() - where) < count)
            insertPastLast(vector, where, count, value);
        else
            insertBeforeLast(vector, where, count, value);
    }

    static void insertIntoNewBlock(Vector& vector, T* where, uint32_t count, const T& value) {
        const uint32_t size = vector.size();
        const uint32_t capacity = grownCapacity(vector.capacity(), size + count);
        T* block = allocate(capacity);
        T* placed = Partners::insertCopy(vector.first.get(), where, block);
        if constexpr (plain)
            std::fill_n(placed, count, value);
        else
            Partners::uninitializedFillN(placed, count, value);
        Partners::insertCopy(where, vector.last.get(), placed + count);
        adopt(vector, block, size + count, capacity);
    }

    /// The new elements run past the old last.
    static void insertPastLast(Vector& vector, T* where, uint32_t count, const T& value) {
        T* last = vector.last.get();
        const auto tail = uint32_t(last - where);
        if constexpr (plain) {
            moveBytes(where, last, where + count);
            std::fill_n(last, count - tail, value);
            vector.last = last + count;
            std::fill(where, last, value);
        } else {
            Partners::insertCopy(where, last, where + count);
            Partners::uninitializedFillN(last, count - tail, value);
            vector.last = last + count;
            for (T* element = where; element != last; ++element)
                Partners::assign(*element, value);
        }
    }

    /// The tail is at least as long as what is inserted.
    static void insertBeforeLast(Vector& vector, T* where, uint32_t count, const T& value) {
        T* last = vector.last.get();
        if constexpr (plain) {
            moveBytes(last - count, last, last);
            vector.last = last + count;
            moveBytes(where, last - count, where + count);
            std::fill_n(where, count, value);
        } else {
            vector.last = Partners::insertCopy(last - count, last, last);
            for (T* destination = last - 1; destination >= where + count; --destination)
                Partners::assign(*destination, *(destination - count));
            for (T* element = where; element != where + count; ++element)
                Partners::assign(*element, value);
        }
    }
};

}  // namespace vantorel
