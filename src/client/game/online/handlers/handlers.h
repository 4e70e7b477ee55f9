// What the game does with the servers' answers and notices. docs/protocol.md gives their meaning.
#pragma once

#include "client/host/registry.h"
#include "client/net/rmi_handler.h"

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

/// Create_Avatar, Ready_Game_Notify, Change_Nation and User_Logon: read and dropped, answering false.
bool ignoreMessage(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext& context);
/// Start_Game_Answer, Start_Game_Notify and EnableRoom: read and dropped, answering false.
bool ignoreStartMessage(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext& context);
/// Clan2User_Invitation_Answer_Answer, Clan2User_Invitation and Find_User_Clan_Answer: read and dropped,
/// answering true.
bool ignoreClanMessage(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext& context);
/// Buy_Clan_Item_Answer: read and dropped, answering true.
bool buyClanItemAnswer(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext& context);

/// All of them and the handlers of the peers' messages, in the order of their registration.
Rows handlerRows();
/// Registers them unless [Patches] re_handlers is 0, leaving out those that re_handlers_off names.
void installReHandlers();
/// The functions that the handlers keep the game's state with.
void addHandlerHelpers(Rows& rows);

}  // namespace vantorel
