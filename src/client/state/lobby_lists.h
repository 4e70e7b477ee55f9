#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/runtime/cstring.h"

namespace vantorel {

inline constexpr int listRowCount = 500;
inline constexpr int friendLineCount = 100;  ///< Only so many of the friends' rows are used.
inline constexpr int boardLineCount = 7;
inline constexpr int pageRowCount = 100;
inline constexpr int clanListRowCount = 5;
inline constexpr int requestRowCount = 5;
inline constexpr int boardRowCount = 10;
inline constexpr int mailRowCount = 15;
inline constexpr int giftRowCount = 50;
inline constexpr int topMemberCount = 5;
inline constexpr int maxClanMembers = 100;

/// A player in one of the lobby's name lists.
struct LobbyListRow {
    bool inUse;
    bool marked;  ///< Cleared when a friend is added.
    bool online;
    FixedText<128> name;
    FixedText<128> clanName;
    int32_t experience;
    int32_t room;  ///< 0 for none.
    int32_t channel;
    int32_t emblemFront;
    int32_t emblemBack;
};

using ChannelUserLine = LobbyListRow;
using FriendLine = LobbyListRow;
using ClanMateLine = LobbyListRow;
using ClanMemberLine = LobbyListRow;

struct SideListState {
    int32_t scroll;  ///< The first visible row.
    int32_t count;
    bool menuOpen;  ///< The right-click menu.
    int32_t menuRow;
};

/// A mail, a board post or a request to join the clan.
struct PostRow {
    bool inUse;
    FixedText<128> name;  ///< Sender, author or applicant.
    FixedText<256> text;
    bool highlighted;  ///< The clan's notice among the board lines.
    SYSTEMTIME date;
    uint32_t id;
};

using BoardLine = PostRow;
using BoardPageRow = PostRow;
using MailPageRow = PostRow;
using RequestPageRow = PostRow;

/// A friend or a clan member in the messenger window.
struct ContactRow {
    bool inUse;
    int32_t online;
    FixedText<128> name;
    FixedText<128> clanName;  ///< Friends only.
    int32_t experience;
    int32_t clanPoints;  ///< Clan members only.
    int32_t nation;      ///< 0 none, 1 to 3; 255 unknown.
    int32_t channel;     ///< 255 for none.
    int32_t room;        ///< From 1; below that, in no room.
    SYSTEMTIME date;
};

using FriendPageRow = ContactRow;
using MemberPageRow = ContactRow;

struct ClanListRow {
    bool inUse;
    FixedText<128> name;
    FixedText<67> masterName;
    int32_t memberCount;
    uint8_t closed;  ///< Any but 0: takes no requests to join.
    int32_t points;
    FixedText<256> intro;
    int32_t emblemBack;
    int32_t emblemFront;
};

struct TopMemberLine {
    bool inUse;
    FixedText<259> name;
    int32_t points;
};

struct GiftRow {
    bool inUse;
    uint32_t key;
    int32_t period;  ///< Days.
    FixedWideText<64> itemName;
    FixedText<128> sender;
    FixedText<528> message;
};

struct RankingLine {
    int32_t rank;  ///< Only the player's own lines have one.
    cstring name;
    int32_t value;  ///< -1 hides a player's line.
};

struct Rankings {
    RankingLine topPlayers[10];
    RankingLine topClans[10];
    RankingLine ownPlayer;
    RankingLine ownClan;
    RankingLine morePlayers[3];
    RankingLine moreClans[3];
};

/// The player's clan, as the clan page and the clan popups show it.
struct ClanPage {
    FixedText<128> clanName;  ///< Empty without a clan.
    FixedText<64> masterName;
    int32_t clanMemberCount;
    SYSTEMTIME founded;
    int32_t clanScoreA;     ///< The clan's rank.
    int32_t clanScoreSum1;  ///< clanScoreB + clanScoreC.
    CLIENT_GAP(228, 232);
    int32_t clanScoreSum2;  ///< clanScoreD + clanScoreE.
    int32_t clanScoreD;
    int32_t clanScoreE;
    FixedText<256> clanIntro;
    PostRow board[boardLineCount];  ///< The notice, then the newest posts.
    int32_t clanBack;               ///< The emblem's two pictures.
    int32_t clanFront;
    CLIENT_GAP(3364, 3368);
    int32_t clanScoreB;
    int32_t clanScoreC;
    CLIENT_GAP(3376, 3380);
};

/// Two figures of the clan page and their sum.
struct ClanFigures {
    int32_t first;
    int32_t second;
    int32_t sum;
};

/// The emblem picker. Picture 0 stands for none; pages count from 1.
struct EmblemChoice {
    int32_t chosenBack;
    int32_t lastCheckedBack;  ///< The last pair sent to the server for checking.
    int32_t chosenFront;
    int32_t lastCheckedFront;
    CLIENT_GAP(5768, 5772);
    int32_t clanEmblemBack;  ///< The pair taken with Buy.
    int32_t clanEmblemFront;
    int32_t backPage;
    int32_t frontPage;
    CLIENT_GAP(5788, 5792);
    int32_t frontPages;
    int32_t backPages;
};

enum class Currency : int32_t { Points, Qiv };

/// The purchase that the shop's item card offers. Points are Reveze.
struct PurchaseCard {
    int32_t cardPeriod;  ///< Days; -1 without end, 0 while nothing is chosen.
    CLIENT_GAP(48972, 49036);
    int32_t cardRowPoints;  ///< The prices of the option row being drawn.
    int32_t cardRowQiv;
    CLIENT_GAP(49044, 49052);
    Currency cardCurrency;
    int32_t cardPointsPrice;
    int32_t cardQivPrice;
    int32_t cardItemCode;
};

}  // namespace vantorel
