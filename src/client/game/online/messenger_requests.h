#pragma once

#include <string_view>

#include "client/state/game_client.h"

namespace vantorel {

// Friends, whispers, invitations and mail. Nothing is sent while the messenger is not connected.

/// Opens a notice when the player is a friend already. False for the player's own name.
bool addFriendByUserId(GameClient& client, std::string_view name);
bool sendAddFriendNick(GameClient& client, std::string_view name);
bool sendAgreeFriendAnswer(GameClient& client, std::string_view name, bool accepted);
bool sendDelFriendUserId(GameClient& client, std::string_view name);
bool sendDelFriend(GameClient& client, uint32_t friendIndex);

/// The chat window in which the receiver sees a whisper.
enum class WhisperKind : uint8_t { MainChat = 1, Messenger = 2 };
bool sendWhisperUserId(GameClient& client, std::string_view name, std::string_view text, WhisperKind kind);
bool sendWhisperUserIndex(GameClient& client, uint32_t userIndex, std::string_view text, WhisperKind kind);

/// Friends and clan members must be in the player's channel.
enum class Invitee : uint32_t { Anybody, Friend, ClanMember };
bool sendInvitation(GameClient& client, std::string_view name, uint32_t room, std::string_view password,
                    Invitee invitee);

/// As the receiver of a mail, this stands for the master of the player's clan.
inline constexpr std::string_view clanMasterRecipient = "ClanMaster";

void sendGetMessage(GameClient& client, uint16_t page);
/// Sends a mail.
void sendClanText(GameClient& client, std::string_view receiver, std::string_view text);
void sendMessageToUser(GameClient& client, uint32_t userIndex, std::string_view text);
/// Replies to the mail in a row of the mailbox page.
void sendMessageToId(GameClient& client, int32_t row, std::string_view text);
void sendDeleteMessage(GameClient& client, int32_t mailId);

/// Asks for the player ranking and the clan ranking.
void sendBoth(GameClient& client);

}  // namespace vantorel
