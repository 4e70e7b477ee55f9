/*
 * Holds the game's English texts and writes them to the language file, together with the list of
 * words the chat should not contain. The table pairs each text with its TextId, and that id, taken
 * as a number, is the text's place in the file. englishText() reads the same table directly, so
 * code that needs a text while the sample game is being made sees the wording that the file gets.
 * An id without a line in the table is no error: it yields an empty text in both.
 */
#include "sample_game/texts/texts.h"

#include "client/game/shell/language_texts.h"

#include <algorithm>
#include <array>

namespace vantorel::sample {
namespace {

using enum TextId;

// One entry of the table. The pointer refers to a string literal, so views made from it stay valid
// for the whole run of the program.
struct Line {
    // Both the key that englishText() searches for and, as a number, the index that writeTexts()
    // files the text under.
    TextId id;
    const char* text;
};

// The order of the lines is free, since each carries its id; Character1 stands before Character0,
// for example. An id should appear once: on a duplicate, englishText() would return the first text
// while writeTexts() would keep the last. The %s and %d are filled in by the game, so a new
// wording must keep the same placeholders in the same order. A line break is written as \\n, which
// puts a backslash and an "n" into the text and not a real newline, because the language file
// gives each text a single line.
constexpr Line english[] = {
    // Leaving
    {ConfirmExit, "Do you want to leave the game?"},
    {ConfirmExitNow, "Quit to the desktop?"},
    {TeamRaceNoLeave1, "Your team needs you!"},
    {TeamRaceNoLeave2, "A team race cannot be left early."},
    {LeavePenalty, "Leaving costs %d EXP."},
    {LeaveRace1, "Do you want to leave the race?"},
    {LeaveRace2, "Enter: leave     Esc: race on"},

    // Channels and rooms
    {ClanSideFull, "Your clan's half of this room is full."},
    {MessengerUnreachable, "The messenger server cannot be reached."},
    {NoRecommendationsLeft, "You have no recommendations left."},
    {RaceStarting, "The race is about to start."},
    {RoomInvitation, "%s invites you to a room."},
    {ConfirmKickFromRoom, "Remove %s from the room?"},
    {TeamsUnequal, "Both teams need the same number of players."},
    {ChatBlocked, "Easy! The chat is blocked for 30 seconds."},
    {ChatUnblocked, "You may chat again."},
    {RoomTitleMissing, "Enter a title for the room."},
    {BadWord, "Please choose friendlier words."},
    {ConfirmCharacter, "Play as %s?"},
    {WrongLevel, "This is not open to your level."},
    {ClanRaceNeedsClan, "Only clan members may enter a clan race."},
    {ClanRaceOtherClans, "Two other clans race in this room."},
    {ClanRaceNeedsPlayers, "A clan race needs at least four players."},

    // The race
    {FreeCoin, "Your item gave you a gold coin."},
    {ExtraCoin, "Your item doubled that coin."},
    {ReverseView, "Looking back. Press C to look ahead."},

    // Items and gifts
    {ConfirmDefaultItems, "Take everything off and use\\nthe default items?"},
    {ConfirmDeleteItem, "Delete this item?"},
    {ItemDeleted, "The item was deleted."},
    {ItemExpired, "has expired."},
    {ItemNotOwned, "You do not own this item."},
    {NotEnoughMoney, "You do not have enough Reveze."},
    {NotSoldForMoney, "This item is not sold for Reveze."},
    {NotSoldForQiv, "This item is not sold for QIV."},
    {GiftToSelf, "You cannot send a gift to yourself."},
    {ConfirmUseGift, "Use this gift?"},
    {GiftUsed1, "The gift is yours now."},
    {GiftUsed2, "You will find it in My Room."},

    // Friends and mail
    {AlreadyFriend, "This player is your friend already."},
    {FriendRequest, "%s wants to be your friend."},
    {ConfirmDeleteFriend, "Remove %s from your friends?"},
    {ConfirmAddFriend, "Add %s to your friends?"},
    {MessageMissing, "Enter a message."},
    {RecipientMissing, "Enter the recipient's name."},
    {MailTextMissing, "Enter the mail's text."},

    // Clans
    {ClanMasterOnly, "Only the clan master may do this."},
    {AlreadyInClan, "You are in a clan already."},
    {ClanNotFound, "There is no clan of this name."},
    {ClanInvitation, "The clan %s invites you."},
    {ConfirmKickFromClan, "Expel %s from the clan?"},
    {ClanMessageSent, "The message was sent to all members."},
    {ClanFieldsMissing, "Enter the clan's name and its introduction."},
    {ClanNoticeChanged, "The clan notice was changed."},
    {ConfirmCancelJoinRequest, "Withdraw your request to join?"},
    {ClanNameFree, "This clan name is free."},
    {ClanNameTaken, "This clan name is taken."},
    {ClanMasterLevelTooLow, "A clan master needs more than 10000 EXP."},
    {ConfirmAcceptJoin, "Accept this request to join?"},
    {ConfirmRefuseJoin, "Refuse this request to join?"},
    {JoinRefused, "%s was refused."},
    {JoinAccepted, "%s has joined the clan."},
    {ConfirmLeaveClan, "Leave the clan %s?"},
    {ConfirmDisbandClan, "Disband your clan?"},
    {NoSuchMember, "The clan has no member of this name."},
    {MastershipOffered1, "%s was asked to lead the clan."},
    {MastershipOffered2, "%s takes over on accepting."},
    {ConfirmMastership, "Become the master of the clan %s?"},
    {ExpelledMail, "You were expelled from the clan %s."},
    {ClanFull, "The clan %s has its 100 members."},
    {DefaultClanWelcome, "Welcome to the clan! See you on the track."},
    {MemberExpelled, "%s was expelled."},
    {JoinRequestSent, "Your request to join was sent."},
    {ClanDisbandedMail, "Your clan was disbanded."},
    {ClanNameUnchecked, "First check that the name is free."},

    // The shop items' names
    {Character1, "Momo"},
    {Character0, "Pip"},
    {Character2, "Juno"},
    {Character3, "Luna"},
    {Kart1002, "Sprout"},
    {Kart1003, "Comet"},
    {Kart1001, "Rookie"},
    {Kart1004, "Bumblebee"},
    {Kart1005, "Riptide"},
    {Kart1006, "Ember"},
    {Kart1007, "Glacier"},
    {Goggles3001, "Classic Goggles"},
    {Goggles3002, "Ocean Shades"},
    {Goggles3003, "Sunny Specs"},
    {Goggles3004, "Violet Goggles"},
    {Scarf4001, "Candy Wings"},
    {Scarf4002, "Blue Propeller"},
    {Scarf4003, "Meadow Wings"},
    {Helmet2001, "Rally Cap"},
    {Helmet2002, "Blue Top Hat"},
    {Helmet2003, "Golden Crown"},
    {Helmet2004, "Violet Cap"},
    {Helmet2005, "Teal Top Hat"},
    {Suit5001, "Club Suit"},
    {Suit5002, "Ocean Suit"},
    {Suit5003, "Sunny Suit"},
    {Suit5004, "Plum Suit"},
    {Goggles3005, "Lagoon Shades"},
    {Kart1009, "Nightjar"},
    {Goggles3006, "Scholar Specs"},
    {Kart1008, "Dune Hopper"},
    {Kart1010, "Tangerine"},
    {Suit5007, "Candy Suit"},
    {Suit5008, "Arctic Suit"},
    {Suit5010, "Blaze Suit"},
    {Suit5009, "Forest Suit"},
    {Scarf4005, "Sky Wings"},
    {Scarf4004, "Violet Propeller"},
    {Kart1011, "Thunderclap"},
    {Kart1012, "Minnow"},
    {Helmet2006, "Iron Crown"},
    {Helmet2007, "Candy Cap"},
    {Helmet2008, "Gala Top Hat"},
    {Extra8001, "Fourth Key"},
    {Suit5012, "Citrus Suit"},
    {Suit5013, "Midnight Suit"},
    {Kart1014, "Jackrabbit"},
    {Kart1015, "Peppermint"},
    {Kart1016, "Wildfire"},
    {Kart1017, "Moonbeam"},
    {Kart1018, "Sandstorm"},
    {Kart1019, "Kingfisher"},
    {Kart1020, "Bulldog"},
    {Suit5014, "Silver Suit"},
    {Helmet2009, "Jade Crown"},
    {Scarf4006, "Storm Propeller"},
    {Extra8004, "Weapon Lock"},
    {Extra8007, "Key Reverser"},
    {Kart1021, "Zephyr"},
    {Kart1022, "Blue Streak"},
    {Kart1023, "Firefly"},
    {Kart1024, "Tornado"},
    {Kart1025, "Aurora"},
    {Kart1026, "Black Pearl"},
    {Kart1027, "Meteor"},
    {Suit5015, "Ranger Suit"},
    {Suit5016, "Legend Suit"},
    {Goggles3007, "Rosy Goggles"},
    {Goggles3008, "Arctic Shades"},
    {Goggles3009, "Mint Specs"},
    {Kart1028, "Golden Arrow"},
};

}  // namespace

// Returns a view of the table's literal, so the caller has nothing to free and may keep it. The
// result is empty for an id that has no line.
std::string_view englishText(TextId id) {
    // The projection &Line::id makes the search compare ids alone, so no Line has to be built as a
    // key. It runs through the table from the start, as the lines are not sorted by id.
    const auto line = std::ranges::find(english, id, &Line::id);
    // The end check must come first, because a failed search points past the last line and may not
    // be read.
    return line == std::end(english) ? "" : line->text;
}

void writeTexts(const Folder& folder) {
    // One word in brackets on each line, closed by [End]. The lines end in \r\n here, unlike those
    // of the language file below, which end in \n.
    folder.write("CurseList.hfs", "[idiot]\r\n[moron]\r\n[stupid]\r\n[End]\r\n");
    // One slot for each number the language file can hold. The views start out empty, and slots
    // that no line fills stay so.
    std::array<std::string_view, languageTextCount> texts;
    // Sorts the texts into place by number. at() throws for an id outside the array, so a TextId
    // beyond languageTextCount stops the writing and does not damage memory.
    for (const auto& [id, text] : english)
        texts.at(static_cast<size_t>(id)) = text;

    // The doubled backslash puts the two characters \n into the heading, where they show how a
    // text asks for a new line; the single \n at the end really closes the line.
    std::string file = "; [number] text. %s and %d are filled in by the game; \\n starts a new line.\n";
    // Every number gets its line, even without a text, so line and number keep step: number 5
    // gives "[5] Some text" when filled and a bare "[5]" when empty. The text is appended after
    // format() and not passed through it, so its own %s and %d reach the file unchanged. The copy
    // into a std::string is there because a string and a string_view cannot be joined with +
    // directly.
    for (size_t number = 0; number < texts.size(); ++number)
        file +=
            format("[%zu]%s", number, texts[number].empty() ? "" : " ") + std::string(texts[number]) + '\n';
    // The path comes from the client's own header, so the file is named by the same function that
    // the client provides for it.
    folder.write(languageFilePath(Language::English), file);
}

}  // namespace vantorel::sample
