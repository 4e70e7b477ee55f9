#pragma once

#include "client/host/image.h"

#include <string>

namespace vantorel {

inline constexpr int32_t mostMaps = 64;

/// The number of maps on offer, as the App's set-up finds it in its code bytes.
inline constexpr CodeOperand<int32_t> initialMapCount{0x40cb4b};
/// How many maps the speed-record page shows.
inline constexpr CodeOperand<int8_t> rankingMapBound{0x46e1aa};

uint32_t mapCount();
/// Tells the game server.
void sendMapCount();

/// A file of a map's folder: `ending` "_XM.X" gives ./Media/Model/T001/T001_XM.X for index 0.
std::string mapFilePath(int32_t mapIndex, std::string_view ending);
/// The map's definition file; empty when it has none.
std::string definitionPath(int32_t mapIndex);
/// The lowest channel grade that may race the map.
int32_t tier(int32_t mapIndex);

/// Where the speed records begin in the RaceHud, and for how many maps they have room.
uint32_t recordsOffset();
uint32_t recordMaps();
/// Gives the RaceHud room for the speed records of `mostMaps`, or notes that it is still to do.
void moveRecords();
/// Runs a move that was put off because the RaceHud did not exist yet.
void moveRecordsIfPending();

void installReMaps();
void describeMaps(ImageBuilder& image);

}  // namespace vantorel
