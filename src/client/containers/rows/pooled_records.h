#pragma once

#include "client/containers/records/community_records.h"
#include "client/containers/rows/families.h"

namespace vantorel {

/// What a range delete does with each pointer it meets.
inline void discard(DeletableObject* object) {
    deleteObject(object);
}

/// A join request lies inside its pool's array, which is freed as a whole: it only lets go of its texts.
inline void discard(clanJoinUser* request) {
    if (request)
        request->reset();
}

}  // namespace vantorel
