#pragma once

#include "client/state/lobby.h"

namespace vantorel {

void rankingsPage(Lobby& lobby);
void speedRecordsPage(Lobby& lobby);
void clanPage(Lobby& lobby);
/// Counts the player's speed records into the App's medals.
void countMyRecords(Lobby& lobby);

}  // namespace vantorel
