/*
 * Turns friend, whisper, invitation and mail actions into messages for the messenger server. An
 * action first passes whatever checks it has, such as own name, known friend or same channel, and
 * then goes through `request`, which sends while `messengerConnected` is set and returns that
 * flag. A true result therefore speaks of the connection, not of an answer from the server.
 * `sendBoth` also writes to the game server.
 */
#include "client/game/online/messenger_requests.h"

#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/popups/popup_layer.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/runtime/trace.h"

namespace vantorel {
namespace {

/// Answers whether the messenger is connected.
bool request(GameClient& client, const auto& rmi, const auto&... arguments) {
    if (*messengerConnected)
        rmi.send(client.messenger.proxy, arguments...);
    return *messengerConnected;
}

bool isOwnName(const GameClient& client, std::string_view name) {
    return client.game.logon.name == wideString(name);
}

bool mayInvite(const GameClient& client, const cstring& name, Invitee invitee) {
    switch (invitee) {
    case Invitee::Anybody: return true;
    case Invitee::Friend: return inPlayersChannel(client, findFriendByName(client.messenger, name));
    case Invitee::ClanMember: return inPlayersChannel(client, clanMemberByName(client.messenger, name).get());
    }
    // Reached just by a value outside the enumeration, which `sendInvitation` answers before it
    // calls here.
    return true;
}

}  // namespace

// An existing friend gives true as well, with the notice in place of a request. False means that
// the messenger is not connected or that the name is the player's own.
bool addFriendByUserId(GameClient& client, std::string_view name) {
    if (!*messengerConnected || isOwnName(client, name))
        return false;
    if (hasName(client.messenger, name))
        showNotice(TextId::AlreadyFriend);
    else
        request(client, CLMS::Add_Friend_UserID, client.game.logon.userIndex, wideString(name));
    return true;
}

// Makes the same checks as `addFriendByUserId` but opens no notice, so an existing friend gives
// false here.
bool sendAddFriendNick(GameClient& client, std::string_view name) {
    return *messengerConnected && !isOwnName(client, name) && !hasName(client.messenger, name) &&
           request(client, CLMS::Add_Friend_Nick, client.game.logon.userIndex, wideString(name));
}

// A refusal is sent too: `accepted` travels as an argument and does not decide whether anything
// goes.
bool sendAgreeFriendAnswer(GameClient& client, std::string_view name, bool accepted) {
    return request(client, CLMS::Agree_Friend_Answer, wideString(name), accepted);
}

bool sendDelFriendUserId(GameClient& client, std::string_view name) {
    if (!*messengerConnected || !hasName(client.messenger, name))
        return false;
    traceConsole("%s를 친구목록에서 제거 요청을 합니다.. \n", std::string(name).c_str());
    return request(client, CLMS::Del_Friend_UserID, wideString(name));
}

// An index that is not in the messenger's map sends nothing and gives false.
bool sendDelFriend(GameClient& client, uint32_t friendIndex) {
    return *messengerConnected && mapHas(client.messenger, friendIndex) &&
           request(client, CLMS::Del_Friend, client.game.logon.userIndex, friendIndex);
}

bool sendWhisperUserId(GameClient& client, std::string_view name, std::string_view text, WhisperKind kind) {
    // The kind travels as a single byte, 1 for the main chat and 2 for the messenger window.
    return request(client, CLMS::Whisper_UserID, wideString(name), wideString(text),
                   static_cast<uint8_t>(kind));
}

bool sendWhisperUserIndex(GameClient& client, uint32_t userIndex, std::string_view text, WhisperKind kind) {
    return request(client, CLMS::Whisper_UserIndex, userIndex, wideString(text), static_cast<uint8_t>(kind));
}

bool sendInvitation(GameClient& client, std::string_view name, uint32_t room, std::string_view password,
                    Invitee invitee) {
    if (!*messengerConnected)
        return false;
    cstring receiver, text;
    cstringFromAnsi(receiver, name);
    cstringFromAnsi(text, password);
    if (invitee > Invitee::ClanMember)  // Answered as sent, though nothing goes.
        return true;
    // The channel check comes first, so false can mean a receiver elsewhere as well as a lost
    // connection.
    return mayInvite(client, receiver, invitee) && request(client, CLMS::Invitation, receiver, room, text);
}

void sendGetMessage(GameClient& client, uint16_t page) {
    request(client, CLMS::Get_Message, page);
}

void sendClanText(GameClient& client, std::string_view receiver, std::string_view text) {
    if (text.empty())
        return;
    // The match is exact and case-sensitive: "ClanMaster" takes the message without a receiver,
    // while "clanmaster" is sent as an ordinary name.
    if (receiver == clanMasterRecipient)
        request(client, CLMS::Clan_To_ClanMaster_Message, wideString(text));
    else
        request(client, CLMS::Send_Message_Id, wideString(receiver), wideString(text));
}

void sendMessageToUser(GameClient& client, uint32_t userIndex, std::string_view text) {
    request(client, CLMS::Send_Message, userIndex, wideString(text));
}

void sendMessageToId(GameClient& client, int32_t row, std::string_view text) {
    // A negative row means that there is no mail to reply to.
    if (row < 0)
        return;
    const cstring message = wideString(text);
    uint32_t mailId = 0;
    cstring recipient;  // An empty entry leaves it empty, and the server is asked all the same.
    mailRecipient(client.messenger, row, mailId, recipient);
    request(client, CLMS::Send_Message_Id, recipient, message);
}

void sendDeleteMessage(GameClient& client, int32_t mailId) {
    // Id 0 is still sent. A negative id has to stop here, as the cast would turn -1 into
    // 4294967295.
    if (mailId >= 0)
        request(client, CLMS::Delete_Message, static_cast<uint32_t>(mailId));
}

void sendBoth(GameClient& client) {
    // This request uses the game proxy and does not depend on `messengerConnected`; the one after
    // it does.
    CLGS::RankInfo_Request.send(client.game.proxy);
    request(client, CLMS::RankInfo_Request);
}

}  // namespace vantorel
