#pragma once

#include <string_view>

#include "client/net/rmi/messenger_server.h"
#include "client/state/game_client.h"
#include "wire/protocol.h"

namespace vantorel {

// Requests about clans. One that the player's standing does not allow is dropped.

/// The messenger's sends of a text, and of a text and a value, without a check: one instance for each
/// request that takes them (Find_Clan, Clan_To_User_Invitation and Clan_Kick_Out; Clan_Answer and
/// Clan_To_User_Invitation_Answer).
template <const auto& Request>
bool messengerText(GameClient& client, std::string_view text);
template <const auto& Request>
bool messengerTextValue(GameClient& client, std::string_view text, uint8_t value);

bool sendClanInfoRequest(GameClient& client);
/// Asks for the clan list.
void showMessenger(GameClient& client);
bool sendFindClanIndex(GameClient& client, uint32_t clanIndex);
void sendFindUserClan(GameClient& client, ClientVector<cstring> names);

// Founding, joining and leaving

void sendCheckClanName(GameClient& client, std::string_view name);
bool sendCheckClanEmblem(GameClient& client, int32_t front, int32_t back);
void sendCreateClan(GameClient& client, std::string_view name, std::string_view introduction, int32_t back,
                    int32_t front, uint32_t value = 0);
void sendJoinClan(GameClient& client, uint32_t clanIndex, std::string_view message);
void sendJoinClanName(GameClient& client, std::u16string_view clanName, std::string_view message);
/// Also takes back a request to join.
void sendSecedeClan(GameClient& client);
void sendDissolveClan(GameClient& client);

// Among the members

/// The clan chat.
void roomText(GameClient& client, std::string_view text);
/// Shows a line of the clan chat, unless it comes from outside the clan's peer group.
/// The clan chat's handler, in the stub slot's form: the messenger's clan chat stub part, the sender and the
/// context, and the line.
bool showText(Tolva::IRmiStub& clanChatStub, HostId sender, const Tolva::RmiContext& context,
              const cstring& text);
void sendClanBoard(GameClient& client, std::string_view text);
bool sendDeleteClanBoard(GameClient& client, uint32_t postId);
void sendClanRaceResult(GameClient& client, std::string_view winners, std::string_view losers,
                        int32_t winnersPoints, int32_t losersPoints);
/// Answers the master's offer to hand over the clan.
bool sendClanMandateSelected(GameClient& client, uint32_t clanIndex, uint32_t masterIndex, bool accepted);

// The master's

/// Changes the clan's notice.
void roomTextIfAllowed(GameClient& client, std::string_view text);
/// Fills `record` with the messenger's own clan, but for the previous rank, the speed-race results and the
/// grade, which keep the reset's zeros. Answers the record's state byte.
uint8_t readClanInfo(const CMessengerClient& messenger, clanInfo& record);
/// The two plain numbers are not read; the client's callers pass them all the same. Of the three options
/// only the low bytes are kept.
void saveClanAdmin(GameClient& client, std::string_view introduction, int32_t back, int32_t front,
                   uint32_t unread1, uint32_t optionA, uint32_t optionB, uint32_t optionC, uint32_t unread2,
                   std::string_view welcomeText);
void sendClanToMemberMessage(GameClient& client, std::string_view text);
/// Offers the clan to a member; a notice says how that went.
void clanTransfer(GameClient& client, std::string_view name);

}  // namespace vantorel
