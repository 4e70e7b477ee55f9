#pragma once

#include <memory>

namespace vantorel::os {

template <auto Free>
struct Deleter {
    void operator()(auto* object) const { Free(object); }
};

/// A C library's object, with the function that frees it.
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

}  // namespace vantorel::os
