// What the game does with the servers' answers and notices. docs/protocol.md gives their meaning.
#pragma once

#include "client/host/registry.h"

namespace vantorel {

void addLogonHandlers(Rows& rows);
void addChannelHandlers(Rows& rows);
void addRoomHandlers(Rows& rows);
void addRaceHandlers(Rows& rows);
void addItemHandlers(Rows& rows);
void addFriendHandlers(Rows& rows);
void addMailHandlers(Rows& rows);
void addClanHandlers(Rows& rows);
void addClanMemberHandlers(Rows& rows);

/// All of them and the handlers of the peers' messages, in the order of their registration.
Rows handlerRows();
/// Registers them unless [Patches] re_handlers is 0, leaving out those that re_handlers_off names.
void installReHandlers();
/// The functions that the handlers keep the game's state with.
void addHandlerHelpers(Rows& rows);

}  // namespace vantorel
