/*
 * Moves players between nations and channels, lists the channels and their users, and passes chat
 * on. serveChannels() ties each request to its handler. A player's place, a nation and a channel,
 * is the shared state: at() picks the players of one place out of a list of accounts, so no
 * channel has a member list to keep in step. A departure must therefore be announced before the
 * place changes and an arrival after it, as moveToChannel() does with the help of leaveChannel().
 */
#include "local_servers/game/game_service.h"

#include <algorithm>
#include <limits>

namespace vantorel::servers {
namespace {

struct ChannelRule {
    uint8_t grade;
    int32_t leastExperience;
    int32_t mostExperience;
};

constexpr int32_t anyExperience = std::numeric_limits<int32_t>::max();
// The limits meet without a gap: 10000 still counts as a beginner, 10001 is advanced.
constexpr ChannelRule beginners{0, 0, 10000};
constexpr ChannelRule advanced{1, 10001, anyExperience};
constexpr ChannelRule everybody{3, 0, anyExperience};
// A channel's number is its position here, so channel 3 is the advanced one.
constexpr ChannelRule channelRules[] = {beginners, everybody, everybody, advanced, everybody, everybody};
constexpr int32_t channelCapacity = 100;

channelUser channelUserOf(const Account& player, uint8_t state) {
    return {.name = player.name(),
            .userIndex = int32_t(player.index()),
            .clanIndex = player.clan ? player.clan->info.clanIndex : 0,
            .experience = player.profile.experience,
            .hostId = player.gameHost,
            .room = player.room,
            .state = state,
            .clanName = player.clanName()};
}

auto at(Place place) {
    // The place is copied into the filter, because callers pass temporaries and the view is walked
    // later.
    return std::views::filter([place](const Account* player) { return player->place == place; });
}

/// Every line begins with its true speaker, so none can pass for another's or for the server's.
cstring spokenBy(const Account& player, const cstring& text) {
    cstring line = player.name();
    line.append(u": ");
    // For a player called Anna, "hi" becomes "Anna: hi", while "Anna: hi" stays as it is.
    return shortened(text.view().starts_with(line.view()) ? text : line += text);
}

}  // namespace

void GameService::serveChannels() {
    serve(CLGS::Enter_Lobby, [this](Account& player) { tell(player, GSCL::Enter_Lobby, result::ok); });
    serve(CLGS::Enter_Nation, [this](Account& player, uint8_t nation) {
        tell(player, GSCL::Enter_Nation, nation, moveToNation(player, nation));
    });
    serve(CLGS::Change_Nation, [this](Account& player, uint8_t nation) {
        tell(player, GSCL::Change_Nation, nation, moveToNation(player, nation));
    });
    serve(CLGS::Enter_Channel, [this](Account& player, uint8_t channel) {
        tell(player, GSCL::Enter_Channel, channel, moveToChannel(player, channel));
    });
    serve(CLGS::Change_Channel, [this](Account& player, uint8_t channel) {
        tell(player, GSCL::Change_Channel, channel, moveToChannel(player, channel));
    });
    serve(CLGS::Leave_Channel, [this](Account& player) {
        leaveChannel(player);
        tell(player, GSCL::Leave_Channel, result::ok);
    });
    serve(CLGS::Channel_List, &GameService::listChannels);
    serve(CLGS::Channel_UserList_Request, &GameService::listChannelUsers);
    serve(CLGS::Update_Gs_UserClanInfo, [this](Account& player) {
        announceInChannel(player);
        awardTrophies(player);
    });

    serve(CLGS::Lobby_Chat, &GameService::lobbyChat);
    serve(CLGS::Room_Chat, [this](Account& player, const cstring& text) { roomChat(player, text, false); });
    serve(CLGS::Team_Chat, [this](Account& player, const cstring& text) { roomChat(player, text, true); });
    serve(CLGS::Cry, [this](Account& player, const cstring& text) {
        // Goes to all players, whatever their place, unlike the chats above.
        for (const Account* listener : players())
            tell(*listener, GSCL::Cry, spokenBy(player, text));
    });
}

RmiResult GameService::moveToNation(Account& player, uint8_t nation) {
    if (nation >= servedNationCount)
        return result::refused;
    if (nation != player.place.nation) {
        // Leaving comes first, while the old nation still finds the listeners. A request for the
        // current nation changes nothing, and the channel is kept.
        leaveChannel(player);
        player.place.nation = nation;
    }
    return result::ok;
}

RmiResult GameService::moveToChannel(Account& player, uint8_t channel) {
    if (channel >= std::size(channelRules) || player.room != 0)
        return result::refused;
    const ChannelRule& rule = channelRules[channel];
    // An experience of 10000 is turned away from channel 3 and one of 10001 from channel 0, both
    // with wrongLevel.
    if (player.profile.experience < rule.leastExperience || player.profile.experience > rule.mostExperience)
        return result::wrongLevel;
    if (std::ranges::distance(players() | at({player.place.nation, channel})) >= channelCapacity)
        return result::refused;

    // The refusals all come before this point, so a player who is turned away keeps the old
    // channel.
    leaveChannel(player);
    player.place.channel = channel;
    announceInChannel(player);
    awardTrophies(player);  // Those that the clan earned while the player was away.
    return result::ok;
}

void GameService::leaveChannel(Account& player) {
    leaveRoom(player);
    // The notice needs the old place, so it must go out before the channel is cleared.
    announceInChannel(player, channelUser::gone);
    player.place.channel = nowhere;
}

void GameService::listChannels(Account& player) {
    ClientVector<channelInfo> channels;
    for (const ChannelRule& rule : channelRules) {
        // The list's length so far is the number of the channel being added.
        const Place place{player.place.nation, uint8_t(channels.size())};
        channels.push_back({.players = int32_t(std::ranges::distance(players() | at(place))),
                            .capacity = channelCapacity,
                            .rooms = int32_t(roomsAt(place).size()),
                            .minExperience = rule.leastExperience,
                            .maxExperience = rule.mostExperience,
                            .open = 1,
                            .nation = place.nation,
                            .number = place.channel,
                            .grade = rule.grade});
    }
    tell(player, GSCL::Channel_List, channels);
}

void GameService::listChannelUsers(Account& player) {
    if (player.place.channel == nowhere)
        return tell(player, GSCL::Channel_UserList_Answer, player.gameHost, {}, result::refused, nowhere);
    const auto users = listOf(players() | at(player.place),
                              [](const Account* user) { return channelUserOf(*user, channelUser::present); });
    tell(player, GSCL::Channel_UserList_Answer, player.gameHost, users, result::ok, player.place.channel);
}

void GameService::announceInChannel(const Account& player, uint8_t state) {
    // Without this, players of the same nation who are in no channel would be told about each
    // other.
    if (player.place.channel == nowhere)
        return;
    for (const Account* listener : players() | at(player.place))
        tell(*listener, GSCL::Channel_UserList_Notify, {channelUserOf(player, state)});
}

void GameService::lobbyChat(Account& player, const cstring& text) {
    // Players in a room still belong to the channel but hear no lobby chat.
    for (const Account* listener : players() | at(player.place))
        if (listener->room == 0)
            tell(*listener, GSCL::Lobby_Chat, player.gameHost, spokenBy(player, text));
}

void GameService::roomChat(Account& player, const cstring& text, bool teamOnly) {
    Room* room = roomOf(player);
    if (!room)
        return;
    // Taken from the speaker's own seat; it matters only for team chat.
    const int32_t team = room->seatOf(player)->member.team;
    // The speaker's seat is not left out, so the line comes back to its author in the same form
    // that the others see.
    for (const Seat& seat : room->playerSeats())
        if (!teamOnly || seat.member.team == team)
            tell(*seat.player, GSCL::Room_Chat, player.gameHost, spokenBy(player, text));
}

}  // namespace vantorel::servers
