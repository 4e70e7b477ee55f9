#pragma once

#include "client/host/arena.h"

#include <type_traits>

namespace vantorel {

/// A pointer field of a client record: 32 bits wide, and otherwise used like a `T*`.
/// Point it at game memory or at host objects that stay; a handle of a local variable is a waste of a window.
template <class T>
class Ptr32 {
public:
    Ptr32() = default;
    Ptr32(T* pointer) : value_(arenaAddress(pointer)) {}

    static constexpr Ptr32 fromValue(uint32_t value) { return Ptr32(Raw{}, value); }
    constexpr uint32_t value() const { return value_; }

    T* get() const { return toPtr<T>(value_); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    std::add_lvalue_reference_t<T> operator*() const { return *get(); }

private:
    struct Raw {};
    constexpr Ptr32(Raw, uint32_t value) : value_(value) {}

    uint32_t value_;
};

}  // namespace vantorel
