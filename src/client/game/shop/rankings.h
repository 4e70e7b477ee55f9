#pragma once

#include "client/state/lobby.h"

namespace vantorel {

inline constexpr int32_t recordMapsPerPage = 15;
/// The sheet holds the pictures of the first maps, one under another.
inline constexpr int32_t recordMapsOnSheet = 14;
inline constexpr SIZE recordMapSize{128, 48};

/// A number as the client's sprintf writes it with "%d".
FixedText<16> printedNumber(int32_t number);

void rankingsPage(Lobby& lobby);
void speedRecordsPage(Lobby& lobby);
void turnRecordMaps(Lobby& lobby, int32_t pages);
void clanPage(Lobby& lobby);
/// Counts the player's speed records into the App's medals, every few seconds.
void countMyRecords(Lobby& lobby);

}  // namespace vantorel
