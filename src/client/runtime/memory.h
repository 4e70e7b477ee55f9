#pragma once

// The client's operator new, and typed objects and arrays on top of it.

#include "client/host/record.h"
#include "client/host/registry.h"

#include <memory>
#include <span>

namespace vantorel {

/// Answers nonzero to have the allocation tried again.
using NewHandler = int32_t(uint32_t size);
inline constexpr Global<CodePointer<NewHandler>> newHandler{0x9f1240};

/// The client's operator new: a block of the client `malloc`, not cleared. Never null: running out ends the
/// program.
void* operatorNew(uint32_t size);
/// The client `free` of the block.
void operatorDelete(void* block);
int32_t callNewHandler(uint32_t size);

/// The same straight from the game heap, for the typed views and strings, which the local servers share
/// without a client to call.
void* newGameBlock(uint32_t size);
void deleteGameBlock(void* block);

/// The client's operator new and delete by their client addresses, for code that the client calls them from.
inline constexpr ClientFunction<0x67bbe9, decltype(operatorNew)> clientNew;
inline constexpr ClientFunction<0x67bca5, decltype(operatorNew)> clientNewArray;
inline constexpr ClientFunction<0x67e7ae, decltype(operatorDelete)> clientDelete;
inline constexpr ClientFunction<0x67ecba, decltype(operatorDelete)> clientDeleteArray;

/// A cleared block for `count` items and `extra` bytes; a size beyond 32 bits counts as running out.
void* allocateCleared(size_t count, size_t size, size_t extra = 0);

/// A new object in the game heap. Whatever its constructor leaves alone is zero.
template <class T, class... Args>
T* gameNew(Args&&... args) {
    return new (allocateCleared(1, sizeof(T))) T(std::forward<Args>(args)...);
}

template <class T>
void gameDelete(T* object) {
    if (object) {
        object->~T();
        deleteGameBlock(object);
    }
}

/// Arrays whose elements have a destructor keep their count in the word before them.
template <class T>
inline constexpr size_t arrayPrefix = std::is_trivially_destructible_v<T> ? 0 : sizeof(uint32_t);

template <class T>
T* gameNewArray(size_t count) {
    auto* block = static_cast<uint8_t*>(allocateCleared(count, sizeof(T), arrayPrefix<T>));
    if constexpr (arrayPrefix<T> != 0)
        *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(count);
    T* items = reinterpret_cast<T*>(block + arrayPrefix<T>);
    std::uninitialized_value_construct_n(items, count);
    return items;
}

template <class T>
void gameDeleteArray(T* items) {
    if (!items)
        return;
    auto* block = reinterpret_cast<uint8_t*>(items) - arrayPrefix<T>;
    if constexpr (arrayPrefix<T> != 0)
        for (uint32_t i = *reinterpret_cast<uint32_t*>(block); i-- > 0;)
            items[i].~T();
    deleteGameBlock(block);
}

/// These free what a field points to and clear the field.
template <class T>
void gameDelete(Ptr32<T>& field) {
    gameDelete(field.get());
    field = nullptr;
}
template <class T>
void gameDeleteArray(Ptr32<T>& field) {
    gameDeleteArray(field.get());
    field = nullptr;
}

/// The flags of a deleting destructor, slot 0 of most virtual tables.
enum DeleteFlags : uint32_t { destroyOnly = 0, alsoFree = 1, wholeArray = 2 };

void addCallNewHandlerRow(Rows& rows);
void addOperatorNewRows(Rows& rows);
/// Stores a new client `malloc` block in the slot, or throws the out-of-memory `CAtlException`.
void allocateOrThrow(Ptr32<void>& slot, uint32_t size);

}  // namespace vantorel
