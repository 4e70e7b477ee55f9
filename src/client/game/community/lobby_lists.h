#pragma once

// The lobby's screens never read the messenger's stores. These rebuild the lines that they draw instead.

#include "client/state/game_client.h"

namespace vantorel {

/// The side list of friends, those online first.
void friendsToLobby(const CMessengerClient& messenger);
/// The side list of clan mates, and the top members.
void clanListsToLobby(const CMessengerClient& messenger);
/// The member rows of the popups, and their page counts.
void clanMembersToLobby(const CMessengerClient& messenger);

// These two do nothing without a clan.

/// The clan's facts and options, and whether the player leads it.
void clanToLobby(const CMessengerClient& messenger);
/// All that the clan page shows.
void clanPageToLobby(const CMessengerClient& messenger);

}  // namespace vantorel
