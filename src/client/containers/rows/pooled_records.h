#pragma once

#include "client/containers/records/community_records.h"
#include "client/containers/rows/families.h"

namespace vantorel {

/// What a range delete does with each pointer it meets.
inline void discard(DeletableObject* object) {
    deleteObject(object);
}

/// A join request is destroyed by its destructor and not freed: it lies inside its pool's array, and
/// freeing it alone would hand the heap a pointer into the middle of that block.
inline void discard(clanJoinUser* request) {
    constexpr ClientFunction<0x67aef0, void*(void*)> destructor;
    if (request)
        destructor(request);
}

}  // namespace vantorel
