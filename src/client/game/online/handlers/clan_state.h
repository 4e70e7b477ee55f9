#pragma once

#include "client/state/messenger_client.h"

namespace vantorel {

/// Ranks the members, and rebuilds everything that the lobby shows of the clan.
void showClan(CMessengerClient& messenger);
/// The player has joined or left a clan, or asked to join. Outside a clan all of it is forgotten.
void changeClanStanding(CMessengerClient& messenger, ClanStanding standing);
/// Keeps the App's clan flags, and the clan screen if it is shown, in step with the messenger.
void setClanStanding(CMessengerClient& messenger, ClanStanding standing);

}  // namespace vantorel
