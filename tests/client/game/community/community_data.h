/*
 * Fills the messenger with friends, clans, mails, posts, requests and a clan of the player's own.
 * Names, points and dates are worked out from a running number that starts at 1, so a test can
 * tell what an entry holds from its number alone. The functions first add their entries and then,
 * where the lobby shows pages, sort or fill those, since a page filled earlier would lack what was
 * added later. foundClan also changes the global account.
 */
#pragma once

// Plausible contents for the messenger's stores.

#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/community/rankings.h"
#include "client/state/lobby.h"

namespace vantorel::test {

inline cstring numbered(std::string_view stem, int32_t number) {
    return wideString(std::string(stem) + std::to_string(number));
}

/// Later numbers are later dates.
inline cstring dateNumber(int32_t number) {
    // Minutes run from ten o'clock, so 75 gives 11:15:00. Up to 839, which is 23:59, the result is
    // a real time of day.
    return wideString(format("2011-03-05 %02d:%02d:00", 10 + number / 60, number % 60));
}

/// "Friend1" and on; those with an odd number are online.
inline void addFriends(CMessengerClient& messenger, int32_t count) {
    // Small remainders vary the fields: friend 3 is in room 0 on channel 3, online, with 9300
    // points and in Clan6.
    for (int32_t n = 1; n <= count; ++n)
        addFriend(messenger, {.room = int16_t(n % 3),
                              .userIndex = uint32_t(n),
                              .name = numbered("Friend", n),
                              .nation = uint8_t(n % 4),
                              .channel = uint8_t(n % 6),
                              .online = uint8_t(n % 2),
                              .relation = friendInfo::accepted,
                              .points = 3100 * n,
                              .date = dateNumber(n),
                              .clanName = numbered("Clan", 2 * n)});
}

// The caller's function sets the size of each clan from its number, so a test can have full, small
// or empty ones.
inline void addClans(CMessengerClient& messenger, int32_t count, int32_t (*members)(int32_t number)) {
    // The front emblem stays within 1 to 78 and the back one within 1 to 8, whatever the count. No
    // two clans have the same points, so sorting meets no ties.
    for (int32_t n = 1; n <= count; ++n)
        addClanListEntry(messenger, {.clanIndex = uint32_t(n),
                                     .memberCount = members(n),
                                     .points = 170 * n,
                                     .emblemFront = int16_t(n % 78 + 1),
                                     .emblemBack = int16_t(n % 8 + 1),
                                     .name = numbered("Clan", n),
                                     .masterName = numbered("Master", n),
                                     .introduction = u"We race every evening.",
                                     .closed = 0});
    // Has to come before the page is filled, or the page would show the clans in the order they
    // were added.
    sortByPoints(messenger);
    fillClanPage(messenger);
}

/// As the mail handlers store a received mail.
inline void storeMail(CMessengerClient& messenger, const messageInfo& mail) {
    // When makeMail returns no record, nothing is stored. Despite its name, addClan takes the mail
    // record here.
    if (messageInfo* record = makeMail(messenger, mail, mail.flag))
        addClan(messenger, *record);
}

/// Mails, board posts and requests to join, numbered from 1.
inline void addPosts(CMessengerClient& messenger, int32_t count) {
    // Mail, post and request n share one id, and the mail and the post also share their text and
    // date.
    for (int32_t n = 1; n <= count; ++n) {
        const auto id = uint32_t(n);
        const cstring text = numbered("See you on track ", n);
        storeMail(messenger,
                  {.id = id, .senderName = numbered("Sender", n), .text = text, .date = dateNumber(n)});
        addBoardPost(messenger,
                     {.id = id, .author = numbered("Member", n), .text = text, .date = dateNumber(n)});
        addJoinUser(messenger, {.userIndex = id, .name = numbered("Applicant", n), .text = u"May I join?"});
    }
    // Once, after the last entry, so that the pages are built from the complete lists.
    fillListPage(messenger);
    fillMailPage(messenger);
    fillRequestPage(messenger);
}

/// Makes the player, "Member1", the master of a clan.
inline void foundClan(GameClient& client, int32_t members) {
    CMessengerClient& messenger = client.messenger;
    app().account = "Member1";
    app().hasClan = true;
    messenger.hasClan = ClanStanding::Member;
    // The same index, 1, stands in the logon, as the clan's master and on the first member below,
    // which is what makes the player the master. With fewer than one member, the player would be
    // missing from the list.
    messenger.self.userIndex = client.game.logon.userIndex = 1;
    messenger.clan = {.clanIndex = 4,
                      .masterIndex = 1,
                      .memberCount = members,
                      .itemRaces = {820, 31, 12},
                      .speedRaces = {415, 17, 9},
                      .emblemFront = 5,
                      .emblemBack = 2,
                      .clanRaceWins = 48,
                      .clanRaceLosses = 21,
                      .name = u"Drifters",
                      .masterName = u"Member1",
                      .introduction = u"Sideways is faster.",
                      .welcomeText = u"Welcome aboard!",
                      .valid = 1,
                      .optionA = 1};
    // Every fourth member is offline. Member 4, for one, has 36,000 points, 160 clan points and
    // room 1.
    for (int32_t n = 1; n <= members; ++n) {
        const cstring name = numbered("Member", n);
        addClanMember(messenger, {.userIndex = uint32_t(n),
                                  .name = name,
                                  .points = 9000 * n,
                                  .clanPoints = 40 * n,
                                  .nation = 0,
                                  .channel = uint8_t(n % 2),
                                  .room = int16_t(n % 3),
                                  .date = dateNumber(n),
                                  .online = uint8_t(n % 4 != 0)});
        // Repeats the index, name and clan points of the member just added, so list and table
        // agree. The table needs room for all members, as the index is not checked here.
        messenger.clanRankTable[n - 1] = {uint32_t(n), 0, 40 * n, name, true};
    }
    // Ranking needs the complete table, and the lobby is given the clan only after that.
    rankClans(messenger);
    clanToLobby(messenger);
    clanPageToLobby(messenger);
}

}  // namespace vantorel::test
