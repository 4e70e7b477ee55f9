#pragma once

#include "client/game/shell/dates.h"
#include "client/host/image.h"

#include <cstdint>

namespace vantorel {

// A file of the racers' positions, frame by frame. Written only with [Patches] network_log = 0.

/// Names a new file after the map, the player's slot and the time.
void netLogOpen();
void netLogFrame();
void closeLogFile();

/// Seconds since 1970 as a local date; invalid where the time cannot be converted.
OleDate& dateFromFileTime(OleDate& date, const int64_t& time);

/// The file name's and the lines' formats, which the image holds.
void describeNetworkLog(ImageBuilder& image);

}  // namespace vantorel
