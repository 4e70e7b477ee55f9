/*
 * Keeps friendships between accounts and passes on whispers and room invitations. A friendship
 * begins as an entry in the other player's friendRequests, made by askFriend, and turns into an
 * entry in both players' friends when answerFriend accepts it; mayBefriend judges both steps. The
 * friends set is also the audience of announceToFriends, which clan changes, logon and logoff use.
 * Whispers and room invitations store nothing here and rely on reach to tell an unknown player
 * from an offline one.
 */
#include "local_servers/messenger/messenger_service.h"

namespace vantorel::servers {
namespace {

// Describes a player as a friend sees him, from the account's present state. It works for offline
// players too, whose host is noHost.
friendInfo friendOf(const Account* player) {
    return {.room = int16_t(player->room),
            .userIndex = player->index(),
            .hostId = player->messengerHost,
            .name = player->name(),
            .look = {.character = uint16_t(player->avatar.character.item),
                     .car = uint16_t(player->avatar.car.item)},
            .nation = player->place.nation,
            .channel = player->place.channel,
            .online = player->messengerHost != noHost,
            .relation = friendInfo::accepted,
            .points = player->profile.experience,
            .date = player->lastSeen,
            .clanName = player->clanName()};
}

// The same description for a friendship that is still unanswered; only the relation differs.
friendInfo askerOf(const Account* player) {
    friendInfo asker = friendOf(player);
    asker.relation = friendInfo::awaitsAnswer;
    return asker;
}

// The null test comes first because the last check reads the other player's list.
RmiResult mayBefriend(const Account& player, Account* other) {
    if (!other)
        return result::noSuchPlayer;
    if (other == &player)
        return result::refused;
    if (player.friends.contains(other))
        return result::alreadyFriend;
    // A friendship takes a place on both sides, so the fuller list decides: if one player has 3
    // friends and the other poolSize, the answer is storeFull.
    return std::max(player.friends.size(), other->friends.size()) < friendInfo::poolSize ? result::ok
                                                                                         : result::storeFull;
}

RmiResult reach(const Account* receiver) {
    if (!receiver)
        return result::noSuchPlayer;
    return receiver->messengerHost == noHost ? result::playerOffline : result::ok;
}

}  // namespace

void MessengerService::serveFriends() {
    // The requests also name their sender; the connection decides who that is.
    const auto ask = [this](Account& player, uint32_t, const auto& who) {
        askFriend(player, world_.findAccount(who));
    };
    serve(CLMS::Add_Friend_Nick, ask);
    serve(CLMS::Add_Friend_UserID, ask);
    serve(CLMS::Add_Friend_FriendID, ask);
    serve(CLMS::Agree_Friend_Answer, &MessengerService::answerFriend);
    // Sends the friends again along with the open requests, the same pair of lists as at logon.
    serve(CLMS::Load_Agree_User, [this](Account& player, uint32_t, const cstring&) { sendFriends(player); });
    serve(CLMS::Del_Friend,
          [this](Account& player, uint32_t, uint32_t who) { dropFriend(player, world_.findAccount(who)); });
    serve(CLMS::Del_Friend_UserID,
          [this](Account& player, const cstring& who) { dropFriend(player, world_.findAccount(who)); });

    const auto whisperTo = [this](Account& player, const auto& who, const cstring& text, uint8_t kind) {
        whisper(player, world_.findAccount(who), text, kind);
    };
    serve(CLMS::Whisper_UserID, whisperTo);
    serve(CLMS::Whisper_UserIndex, whisperTo);
    serve(CLMS::Invitation, &MessengerService::invite);
    // Only a refusal is passed back to the inviter; an acceptance causes no message here.
    serve(CLMS::Invitation_Answer, [this](Account& player, const cstring& inviterName, uint8_t accepted) {
        if (const Account* inviter = world_.findAccount(inviterName); inviter && !accepted)
            tell(*inviter, MSCL::Invitation_Answer, player.name(), result::declined);
    });
}

void MessengerService::sendFriends(Account& player) {
    tell(player, MSCL::Add_Friend_Info, listOf(player.friends, friendOf), result::ok);
    tell(player, MSCL::Load_Agree_User, listOf(player.friendRequests, askerOf));
}

// The state is a parameter because it can differ from the online field of friendOf: onLoggingOff
// passes false while messengerHost is still set.
void MessengerService::announceToFriends(const Account& player, bool online) {
    for (const Account* listener : player.friends)
        tell(*listener, MSCL::Update_Friend_Info, friendOf(&player), online);
}

// Records a request with the other player. He need not be online, as sendFriends shows him his
// open requests at logon.
void MessengerService::askFriend(Account& player, Account* other) {
    const RmiResult outcome = mayBefriend(player, other);
    if (outcome != result::ok)
        return tell(player, MSCL::Insert_Friend, player.messengerHost, noHost, {}, outcome);
    tell(player, MSCL::Insert_Friend, player.messengerHost, other->messengerHost, askerOf(other), result::ok);
    // A repeated request finds its entry already there, so the other player is not notified twice,
    // although the asker is again told ok.
    if (other->friendRequests.insert(&player).second)
        tell(*other, MSCL::Agree_Friend, player.messengerHost, player.name());
}

void MessengerService::answerFriend(Account& player, const cstring& askerName, bool accepted) {
    Account* asker = world_.findAccount(askerName);
    // Erasing uses the request up for either answer, and a result of 0, also for an unknown name,
    // means that nobody asked. The rules are checked again because things may have changed: if A
    // and B asked each other and B has accepted, A's own answer now yields alreadyFriend.
    const RmiResult outcome =
        player.friendRequests.erase(asker) ? mayBefriend(player, asker) : RmiResult{result::noSuchPlayer};
    if (outcome != result::ok)
        return tell(player, MSCL::Agree_Friend_AnswerResult, {}, false, outcome);
    if (accepted) {
        // Both sets must change together, since dropFriend and the announcements take friendship
        // to be mutual.
        player.friends.insert(asker);
        asker->friends.insert(&player);
    }
    tell(player, MSCL::Agree_Friend_AnswerResult, friendOf(asker), accepted, result::ok);
    tell(*asker, MSCL::Agree_Friend_Result, player.messengerHost, player.name(), friendOf(&player), accepted,
         result::ok);
}

void MessengerService::dropFriend(Account& player, Account* other) {
    // A null player is in no set, so an unknown name is refused here too, and other is not null
    // below.
    if (!player.friends.erase(other))
        return tell(player, MSCL::Delete_Friend_UserID, {}, result::noSuchPlayer);
    other->friends.erase(&player);
    tell(player, MSCL::Delete_Friend_UserID, other->name(), result::ok);
    tell(*other, MSCL::Delete_Friend_UserID, player.name(), result::ok);
}

// The sender gets an answer in each case; the name in it is empty if the receiver does not exist.
void MessengerService::whisper(Account& player, const Account* receiver, const cstring& text, uint8_t kind) {
    if (receiver)
        tell(*receiver, MSCL::Whisper_UserIndex, player.name(), shortened(text), kind);
    tell(player, MSCL::Whisper_Answer, receiver ? receiver->name() : cstring(), reach(receiver));
}

void MessengerService::invite(Account& player, const cstring& receiverName, uint32_t room,
                              const cstring& password) {
    const Account* receiver = world_.findAccount(receiverName);
    RmiResult outcome = reach(receiver);
    // A player can invite only into the room he is in. From room 7, a request for 7 passes and one
    // for 8 gives noSuchRoom; 0 means no room and is refused even when both numbers are 0.
    if (outcome == result::ok && (room == 0 || room != player.room))
        outcome = result::noSuchRoom;
    // Each check runs only while the outcome is ok, so the receiver is known to exist here.
    if (outcome == result::ok && receiver->place != player.place)
        outcome = result::otherChannel;
    if (outcome == result::ok)
        tell(*receiver, MSCL::Invitation, player.name(), room, shortened(password));
    tell(player, MSCL::Invitation_Answer, shortened(receiverName), uint8_t(outcome));
}

}  // namespace vantorel::servers
