// Friends, whispers and invitations.
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi_handler.h"
#include "client/state/app.h"

namespace vantorel {
namespace {

/// Changes a friend's record, if the player has that friend.
void changeFriend(CMessengerClient& messenger, uint32_t userIndex, auto change) {
    // An unknown index is ignored without a redraw, so the handlers below need no check of their
    // own.
    if (friendInfo* known = findFriend(messenger, userIndex)) {
        // The change works on the stored record itself, so the lobby has to be refilled after it
        // and not before.
        change(*known);
        friendsToLobby(messenger);
    }
}

void addFriendInfo(CMessengerClient& messenger, const ClientVector<friendInfo>& friends, RmiResult outcome) {
    // A failed answer keeps the friends already loaded; a good one replaces them all.
    if (outcome != result::ok)
        return;
    clearFriends(messenger);
    for (const friendInfo& info : friends)
        addFriend(messenger, info);
    friendsToLobby(messenger);
}

void agreeFriend(CMessengerClient&, HostId, const cstring& asker) {
    // Only asks the player. The friend is stored when an agreed result arrives in
    // agreeFriendAnswerResult.
    openPopup(PopupKind::FriendRequestReceived, asker.utf8());
}

void loadAgreeUser(CMessengerClient& messenger, const ClientVector<friendInfo>& askers) {
    // Requests that were waiting take the same way as one that arrives now, so each asker gets a
    // popup.
    for (const friendInfo& asker : askers)
        agreeFriend(messenger, asker.hostId, asker.name);
}

void agreeFriendAnswerResult(CMessengerClient& messenger, const friendInfo& newFriend, bool accepted,
                             RmiResult outcome) {
    // The order matters: addFriend stands last, so it runs only for a request that was neither
    // refused nor declined. If it adds nobody, the list and the page are left as they are.
    if (refused(outcome) || !accepted || !addFriend(messenger, newFriend))
        return;
    friendsToLobby(messenger);
    friendsPage(messenger);
}

void agreeFriendResult(CMessengerClient& messenger, HostId, const cstring&, const friendInfo& newFriend,
                       bool accepted, RmiResult outcome) {
    // Both messages report the same result. The host and the name that this one carries in
    // addition are not needed, since the friend's record is enough to add him.
    agreeFriendAnswerResult(messenger, newFriend, accepted, outcome);
}

/// The messenger takes a friend request. The friend joins the list only once the request is agreed.
void insertFriend(CMessengerClient&, HostId, HostId, const friendInfo&, RmiResult) {}

void deleteFriend(CMessengerClient& messenger, const cstring& name, RmiResult outcome) {
    // The removal is tried only if the server did not refuse, and the lobby is refilled only if a
    // friend of that name was found.
    if (!refused(outcome) && removeByName529990(messenger, name.utf8()))
        friendsToLobby(messenger);
}

void updateFriendInfo(CMessengerClient& messenger, const friendInfo& changed, uint8_t online) {
    changeFriend(messenger, changed.userIndex, [&](friendInfo& known) {
        // The whole record is replaced first and the online flag set after it. In the other order
        // the flag inside the received record would overwrite the separate argument.
        known = changed;
        known.online = online != 0;
    });
}

void changeRelation(CMessengerClient& messenger, HostId, const cstring&, uint32_t userIndex,
                    uint32_t relation) {
    // The record holds the relation in a uint8_t, so the range is checked before the cast: 256
    // would otherwise be stored as 0.
    if (inRange("relation", relation, 0, UINT8_MAX))
        changeFriend(messenger, userIndex, [&](friendInfo& known) { known.relation = uint8_t(relation); });
}

void changeState(CMessengerClient& messenger, HostId host, uint32_t userIndex, uint16_t state) {
    changeFriend(messenger, userIndex, [&](friendInfo& known) {
        // The host is stored along with the state, replacing the one known before. Any state other
        // than 0 counts as online.
        known.hostId = host;
        known.online = state != 0;
    });
}

void updataFriendPoint(CMessengerClient& messenger, HostId, uint32_t userIndex, int32_t points) {
    changeFriend(messenger, userIndex, [&](friendInfo& known) { known.points = points; });
}

void changePosition(CMessengerClient& messenger, HostId, uint32_t userIndex, uint16_t room, uint8_t nation,
                    uint8_t channel) {
    // Generic, because friendInfo and clanMemberInfo are separate types that both have a room, a
    // nation and a channel.
    const auto move = [&](auto& player) {
        // A room number above highestRoomNumber is stored as 0, that is, no room. The comparison
        // is made on the unsigned value, before the cast to int16_t. The channel is treated alike:
        // numbers from channelCount upwards become nowhere.
        player.room = int16_t(room <= highestRoomNumber ? room : 0);
        player.nation = nation;
        player.channel = channel < channelCount ? channel : nowhere;
    };
    changeFriend(messenger, userIndex, move);
    // The same player can be a friend and a clan member, so both records are tried. Each has its
    // own part of the lobby to refresh: changeFriend refills the friends, and the clan page and
    // lists follow here.
    if (clanMemberInfo* member = findClanMember(messenger, userIndex)) {
        move(*member);
        clanPageToLobby(messenger);
        clanListsToLobby(messenger);
    }
}

void whisperUserIndex(CMessengerClient&, const cstring& speaker, const cstring& text, uint8_t kind) {
    const std::string line = format("From. %s : %s", speaker.utf8().c_str(), text.utf8().c_str());
    chat(line, chatColour::system);
    // A whisper of the messenger kind is shown twice, in the ordinary chat and in the messenger's
    // lines; other kinds stay in the chat alone.
    if (WhisperKind(kind) == WhisperKind::Messenger)
        addMessengerLine(chatState(), line, chatColour::system);
}

/// The sender has echoed its whisper already; the messenger's answer changes nothing shown.
void whisperAnswer(CMessengerClient&, const cstring&, RmiResult) {}

void invitation(CMessengerClient&, const cstring& inviter, uint32_t room, const cstring& password) {
    // An invitation during a race is dropped, not kept for later. Room 0 or one above
    // highestRoomNumber is dropped too. The popup entry carries the room number and the password
    // along with the inviter's name.
    if (!app().inRace && inRange("room", room, 1, highestRoomNumber))
        openPopupEntry(popups(), PopupKind::GameInvitationReceived, "", inviter.utf8(), int32_t(room),
                       password.utf8());
}

/// The inviter saw its notice when it sent the invitation; the answer changes nothing shown.
void invitationAnswer(CMessengerClient&, const cstring&, uint8_t) {}

}  // namespace

// Appends to the rows already collected. The handlers with empty bodies still get ordinary rows,
// so their messages are received and then have no effect.
void addFriendHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<MSCL::Add_Friend_Info, addFriendInfo>(),
        handlerRow<MSCL::Load_Agree_User, loadAgreeUser>(),
        handlerRow<MSCL::Agree_Friend, agreeFriend>(),
        handlerRow<MSCL::Insert_Friend, insertFriend>(),
        handlerRow<MSCL::Agree_Friend_Result, agreeFriendResult>(),
        handlerRow<MSCL::Agree_Friend_AnswerResult, agreeFriendAnswerResult>(),
        // The clan member store's removal shares the name.
        handlerRow<MSCL::Delete_Friend_UserID,
                   static_cast<void (*)(CMessengerClient&, const cstring&, RmiResult)>(deleteFriend)>(),
        handlerRow<MSCL::Update_Friend_Info, updateFriendInfo>(),
        handlerRow<MSCL::Change_Relation, changeRelation>(),
        handlerRow<MSCL::Change_State, changeState>(),
        handlerRow<MSCL::Updata_Friend_Point, updataFriendPoint>(),
        handlerRow<MSCL::Change_Position, changePosition>(),
        handlerRow<MSCL::Whisper_UserIndex, whisperUserIndex>(),
        handlerRow<MSCL::Whisper_Answer, whisperAnswer>(),
        handlerRow<MSCL::Invitation, invitation>(),
        handlerRow<MSCL::Invitation_Answer, invitationAnswer>(),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
