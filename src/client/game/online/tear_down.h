#pragma once

#include "client/host/calls.h"

#include <span>

namespace vantorel {

/// One step of a record's tear-down, run by `destroySteps`: what is done to the member at an offset.
struct TearDownStep {
    enum Kind : char {
        eachElement = 'A',   ///< The destructor a on c elements of b bytes, through the vector iterator.
        unlessNull = 'B',    ///< The function a on the member, unless the object is null.
        call = 'C',          ///< The function a on the member.
        deleteObject = 'P',  ///< Deletes what the pointer member names (slot 0, flag 1) and clears it.
    };
    Kind kind;
    uint32_t member;
    CodePointer<void(void*)> a;
    uint32_t b = 0;
    int32_t c = 0;
};

/// Runs the steps on the object in table order.
void destroySteps(void* object, std::span<const TearDownStep> steps);

}  // namespace vantorel
