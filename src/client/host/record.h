#pragma once

// What the declaration of a client record needs.

#include "client/host/ptr32.h"
#include "os/fixed_text.h"

#include <cstddef>

/// Pins a field of a client record to its offset.
#define CLIENT_OFFSET(Record, field, offset)                                                                 \
    static_assert(offsetof(Record, field) == (offset), #Record "::" #field " has moved")

#define CLIENT_SIZE(Record, size) static_assert(sizeof(Record) == (size), #Record " has changed its size")

/// The bytes of a record from one offset up to another, which nothing uses.
#define CLIENT_GAP(from, to) uint8_t gap##from[(to) - (from)]

namespace vantorel {

/// A variable of the client image. Used like a pointer to it: `*zoomTarget += step`.
template <class T>
struct Global {
    Address address;

    T* get() const { return reinterpret_cast<T*>(arena.base + address); }
    T& operator*() const { return *get(); }
    T* operator->() const { return get(); }
};

/// A global that points to an object leads straight to it: `thePlayerCar->speed`.
template <class T>
struct Global<Ptr32<T>> {
    Address address;

    /// The pointer itself, for storing into.
    Ptr32<T>& slot() const { return *reinterpret_cast<Ptr32<T>*>(arena.base + address); }

    T* get() const { return slot(); }
    std::add_lvalue_reference_t<T> operator*() const { return *get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return slot().value() != 0; }
};

}  // namespace vantorel
