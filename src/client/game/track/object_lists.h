#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vantorel {

/// The scrambled text files that place a map's objects.
enum class TrackObjectList { goldCoins, boosterItems, speedPads, jumpPads };

std::string objectListPath(TrackObjectList list, int32_t mapIndex);

/// Adds the current map's objects of one kind to their pool; false when the file cannot be read.
bool readObjectList(TrackObjectList list);

/// The file of such a list: each text, its line end included, is scrambled and followed by a plain line
/// end, and "End" closes it without one.
std::string objectListFile(std::span<const std::string> lines);

}  // namespace vantorel
