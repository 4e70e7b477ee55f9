#pragma once

#include <cstdint>

namespace vantorel {

/// The lines of the language files. Format arguments are wide texts (%s) unless a line says %d.
enum class TextId : int32_t {
    // Leaving
    ConfirmExit = 27,        ///< Do you want to leave the game?
    ConfirmExitNow = 35,     ///< Quit to the desktop?
    TeamRaceNoLeave1 = 182,  ///< A team race cannot be left ...
    TeamRaceNoLeave2 = 183,  ///< ... before it is over.
    LeavePenalty = 184,      ///< Leaving costs %d EXP.
    LeaveRace1 = 185,        ///< Do you want to leave the race?
    LeaveRace2 = 186,        ///< Enter leaves, Escape goes on.

    // Channels and rooms
    ClanSideFull = 49,           ///< Your clan's half of this room is full.
    MessengerUnreachable = 65,   ///< The messenger server cannot be reached.
    NoRecommendationsLeft = 81,  ///< You have no recommendations left.
    RaceStarting = 84,           ///< The race is about to start.
    RoomInvitation = 129,        ///< %s (player) invites you to a room.
    ConfirmKickFromRoom = 132,   ///< Remove %s (player) from the room?
    TeamsUnequal = 133,          ///< Both teams need the same number of players.
    ChatBlocked = 136,           ///< You wrote too much; the chat is blocked for a while.
    ChatUnblocked = 137,         ///< You may chat again.
    RoomTitleMissing = 148,      ///< Enter a title for the room.
    BadWord = 149,               ///< The text holds a word that is not allowed.
    ConfirmCharacter = 151,      ///< Play as %s (character)?
    WrongLevel = 154,            ///< Your level does not allow this channel, map or item.
    ClanRaceNeedsClan = 234,     ///< Only clan members may enter a clan race.
    ClanRaceOtherClans = 235,    ///< Two other clans race in this room.
    ClanRaceNeedsPlayers = 236,  ///< A clan race needs at least four players.

    // The race
    FreeCoin = 82,      ///< Your item gave you a gold coin.
    ExtraCoin = 83,     ///< Your item doubled that coin.
    ReverseView = 156,  ///< You are looking backwards; C switches back.

    // Items and gifts
    ConfirmDefaultItems = 28,  ///< Take everything off and use the default items?
    ConfirmDeleteItem = 29,    ///< Delete this item?
    ItemDeleted = 56,          ///< The item was deleted.
    ItemExpired = 63,          ///< "has expired."; follows the item's name.
    ItemNotOwned = 75,         ///< You do not own this item.
    NotEnoughMoney = 76,       ///< You do not have enough Reveze.
    NotSoldForMoney = 159,     ///< This item is not sold for Reveze.
    NotSoldForQiv = 160,       ///< This item is not sold for QIV.
    GiftToSelf = 237,          ///< You cannot send a gift to yourself.
    ConfirmUseGift = 242,      ///< Use this gift?
    GiftUsed1 = 243,           ///< The gift is yours now.
    GiftUsed2 = 244,           ///< You find it in your room.

    // Friends and mail
    AlreadyFriend = 80,         ///< This player is your friend already.
    FriendRequest = 128,        ///< %s (player) wants to be your friend.
    ConfirmDeleteFriend = 130,  ///< Remove %s (player) from your friends?
    ConfirmAddFriend = 131,     ///< Add %s (player) to your friends?
    MessageMissing = 139,       ///< Enter a message.
    RecipientMissing = 144,     ///< Enter the recipient's name.
    MailTextMissing = 145,      ///< Enter the mail's text.

    // Clans
    ClanMasterOnly = 105,            ///< Only the clan master may do this.
    AlreadyInClan = 106,             ///< You are in a clan already.
    ClanNotFound = 111,              ///< There is no clan of this name.
    ClanInvitation = 118,            ///< The clan %s invites you.
    ConfirmKickFromClan = 119,       ///< Expel %s (member) from the clan?
    ClanMessageSent = 140,           ///< The message was sent to all members.
    ClanFieldsMissing = 141,         ///< Enter the clan's name and its introduction.
    ClanNoticeChanged = 147,         ///< The clan notice was changed.
    ConfirmCancelJoinRequest = 209,  ///< Withdraw your request to join?
    ClanNameFree = 210,              ///< This clan name is free.
    ClanNameTaken = 211,             ///< This clan name is taken.
    ClanMasterLevelTooLow = 212,     ///< A clan master needs more than 10000 EXP.
    ConfirmAcceptJoin = 213,         ///< Accept this request to join?
    ConfirmRefuseJoin = 214,         ///< Refuse this request to join?
    JoinRefused = 215,               ///< %s (applicant) was refused.
    JoinAccepted = 216,              ///< %s (applicant) has joined the clan.
    ConfirmLeaveClan = 217,          ///< Leave the clan %s?
    ConfirmDisbandClan = 218,        ///< Disband your clan?
    NoSuchMember = 219,              ///< The clan has no member of this name.
    MastershipOffered1 = 220,        ///< %s (member) was asked to lead the clan.
    MastershipOffered2 = 221,        ///< %s (member) takes over on accepting.
    ConfirmMastership = 222,         ///< Become the master of the clan %s?
    ExpelledMail = 223,              ///< You were expelled from the clan %s.
    ClanFull = 225,                  ///< The clan %s has its 100 members.
    DefaultClanWelcome = 226,        ///< A new clan's welcome mail.
    MemberExpelled = 227,            ///< %s (member) was expelled.
    JoinRequestSent = 228,           ///< Your request to join was sent.
    ClanDisbandedMail = 231,         ///< Your clan was disbanded.
    ClanNameUnchecked = 232,         ///< Check first that the name is free.

    // The shop items' names, by item code
    Character1 = 0,
    Character0 = 1,
    Character2 = 2,
    Character3 = 3,
    Kart1002 = 4,
    Kart1003 = 5,
    Kart1001 = 6,
    Kart1004 = 7,
    Kart1005 = 8,
    Kart1006 = 9,
    Kart1007 = 10,
    Goggles3001 = 11,
    Goggles3002 = 12,
    Goggles3003 = 13,
    Goggles3004 = 14,
    Scarf4001 = 15,
    Scarf4002 = 16,
    Scarf4003 = 17,
    Helmet2001 = 18,
    Helmet2002 = 19,
    Helmet2003 = 20,
    Helmet2004 = 21,
    Helmet2005 = 22,
    Suit5001 = 23,
    Suit5002 = 24,
    Suit5003 = 25,
    Suit5004 = 26,
    Goggles3005 = 87,
    Kart1009 = 88,
    Goggles3006 = 90,
    Kart1008 = 91,
    Kart1010 = 94,
    Suit5007 = 97,
    Suit5008 = 98,
    Suit5010 = 99,
    Suit5009 = 100,
    Scarf4005 = 101,
    Scarf4004 = 102,
    Kart1011 = 164,
    Kart1012 = 165,
    Helmet2006 = 166,
    Helmet2007 = 167,
    Helmet2008 = 168,
    Extra8001 = 169,
    Suit5012 = 170,
    Suit5013 = 171,
    Kart1014 = 172,
    Kart1015 = 173,
    Kart1016 = 174,
    Kart1017 = 175,
    Kart1018 = 176,
    Kart1019 = 177,
    Kart1020 = 178,
    Suit5014 = 179,
    Helmet2009 = 180,
    Scarf4006 = 181,
    Extra8004 = 189,
    Extra8007 = 192,
    Kart1021 = 194,
    Kart1022 = 195,
    Kart1023 = 196,
    Kart1024 = 197,
    Kart1025 = 198,
    Kart1026 = 199,
    Kart1027 = 200,
    Suit5015 = 201,
    Suit5016 = 202,
    Goggles3007 = 203,
    Goggles3008 = 204,
    Goggles3009 = 205,
    Kart1028 = 233,
};

}  // namespace vantorel
