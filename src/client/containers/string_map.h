#pragma once

// The property maps of the effect files.

#include "client/containers/client_map.h"
#include "client/runtime/std_string.h"

namespace vantorel {

/// The value that one property of an effect part has at one frame.
struct threeStrings {
    int32_t frame = 0;
    stdStringValue part{};
    stdStringValue property{};
    stdStringValue value{};
};
CLIENT_SIZE(threeStrings, 88);

using StringMap = ClientMap<stdStringValue, threeStrings>;

/// One line "property value" for each entry of that part and frame, in key order, stepping and comparing with
/// the client's functions.
stdStringValue stringLookup(const StringMap& map, const stdStringValue& part, int32_t frame);

}  // namespace vantorel
