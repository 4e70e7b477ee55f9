#pragma once

#include "client/host/image.h"
#include "client/state/game_client.h"

namespace vantorel {

/// Orders the clan's members by their points into clanRankMap. Equals keep the table's order.
void rankClans(CMessengerClient& messenger);
/// Orders the clan list by member count into clanEntriesBySize.
void sortByPoints(CMessengerClient& messenger);

// From the servers' answers into the lobby's ranking lines.
void copyRankings(const CGameClient& game);
void copyClanRankings(const CMessengerClient& messenger);

void describeRankings(ImageBuilder& image);

}  // namespace vantorel
