#pragma once

#include <cstdint>
#include <string>

namespace vantorel {

/// The scrambled text files that place a map's objects.
enum class TrackObjectList { goldCoins, boosterItems, speedPads, jumpPads };

std::string objectListPath(TrackObjectList list, int32_t mapIndex);

/// Adds the current map's objects of one kind to their pool; false when the file cannot be read.
bool readObjectList(TrackObjectList list);

}  // namespace vantorel
