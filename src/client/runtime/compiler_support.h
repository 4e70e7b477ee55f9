#pragma once

// What compiled code expects of its runtime: array iterators, deleting destructors, the stack cookie.

#include "client/host/image.h"
#include "client/runtime/memory.h"

namespace vantorel {

/// These call the client function at an address on each element: the first in rising order, the others
/// from the last element to the first.
void constructVector(void* first, uint32_t size, int32_t count, Address constructor);
void destroyVector(void* first, uint32_t size, int32_t count, Address destructor);
void unwindVector(void* end, uint32_t size, int32_t count, Address destructor);

namespace client {
inline constexpr ClientFunction<0x67edb1, decltype(constructVector)> constructEach;
inline constexpr ClientFunction<0x67ec5a, decltype(destroyVector)> destroyEach;
}  // namespace client

/// How a deleting destructor ends, once the object is destroyed.
template <class T>
T* freeIfAsked(T* object, uint32_t flags) {
    if (flags & alsoFree)
        clientDelete(object);
    return object;
}

inline constexpr Global<uint32_t> securityCookie{0x9e7e28};

/// Gives the cookie a value of this run, once.
void initSecurityCookie();
/// Ends the program unless the value is the cookie.
void vantorelCheckCookie(uint32_t value);

void addCompilerSupportRows(Rows& rows);
/// PathCombineW and PathIsRelativeW, through their import slots.
void addPathRows(Rows& rows);
void describeCompilerSupport(ImageBuilder& image);

}  // namespace vantorel
