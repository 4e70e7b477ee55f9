// What the three servers know together. It lasts as long as the program.
#pragma once

#include "client/containers/client_vector.h"
#include "client/containers/records/records.h"
#include "client/net/rmi/results.h"
#include "os/crypto.h"

#include <functional>
#include <map>
#include <ranges>
#include <set>
#include <vector>

namespace vantorel::servers {

/// No race earns or costs more experience, money or points.
inline constexpr int32_t greatestReward = 10000;

struct Clan;

/// A channel of a nation; `channel` is nowhere at the channel choice.
struct Place {
    uint8_t nation = 0;
    uint8_t channel = nowhere;

    bool operator==(const Place&) const = default;
};

struct OwnedItem {
    uint32_t code = 0;
    int64_t expiry = 0;  ///< Unix time; 0 for never.
};

struct Account {
    /// The player's numbers, in the form of the logon answer. The name is `profile.name`.
    logonInfo profile;
    std::array<uint8_t, 16> salt{};
    os::Sha256Digest passwordHash{};

    HostId gameHost = noHost;
    HostId messengerHost = noHost;
    Place place;
    uint16_t room = 0;
    uint8_t roomRows = 8;   ///< Of a page of the room list.
    uint8_t mapCount = 12;  ///< In the player's game folder.

    std::map<uint32_t, OwnedItem> items;  ///< By serial.
    std::map<uint32_t, giftInfo> gifts;   ///< By key.
    avatarInfo avatar;
    uint32_t ownedColours = 0;
    uint8_t nameColour = 0;
    int32_t itemWins = 0;
    int32_t speedWins = 0;

    std::set<Account*> friends;
    std::set<Account*> friendRequests;  ///< Those who wait for this player's answer.
    std::map<uint32_t, messageInfo> mails;
    cstring lastSeen;
    Clan* clan = nullptr;
    Clan* appliedTo = nullptr;
    std::map<uint32_t, clanInvitation> clanInvitations;  ///< By clan index.
    cstring joinedClan;
    int32_t clanPoints = 0;

    uint32_t index() const { return profile.userIndex; }
    const cstring& name() const { return profile.name; }
    cstring clanName() const;
};

struct Clan {
    clanInfo info;
    HostId group = noHost;  ///< On the messenger server, for the clan's chat.
    std::vector<Account*> members;
    Account* master = nullptr;
    Account* heir = nullptr;                      ///< Asked to become the master.
    std::map<uint32_t, clanJoinUser> applicants;  ///< By user index.
    clanBoardInfo notice;
    std::map<uint32_t, clanBoardInfo> posts;

    int32_t points() const { return info.itemRaces.points + info.speedRaces.points; }
};

class World {
public:
    int32_t startingExperience = 0;
    /// New players are shown the character choice.
    bool characterChoice = false;

    std::map<cstring, Account> accounts;  ///< By name.
    std::map<uint32_t, Clan> clans;       ///< By index.

    /// Makes the account when its name is new; afterwards the password must be the same.
    RmiResult authenticate(const cstring& name, const cstring& password);

    /// Null when there is none.
    Account* findAccount(const cstring& name);
    Account* findAccount(uint32_t userIndex);
    Clan* findClan(const cstring& name);
    Clan* findClan(uint32_t clanIndex);

    /// Serials, keys and ids all come from here; none is 0.
    uint32_t nextId() { return ++lastId_; }

private:
    void createAccount(const cstring& name, const cstring& password);

    uint32_t lastId_ = 0;
};

/// Whether a player or a clan may be called so.
bool isGoodName(const cstring& name);
/// A player's text, cut to what the game's windows can show.
cstring shortened(const cstring& text);
/// The time in the messenger's form, 2011-03-05 14:07:09.
cstring dateText();

/// The top ten, and the three lines around the asker, of some players or clans.
struct Ranking {
    ClientVector<rankInfo> top;
    ClientVector<rankInfo> nearby;
    int32_t ownRank = 0;  ///< 0 when the asker is not among the entries.
};
Ranking rankByPoints(std::vector<rankInfo> entries, uint32_t ownIndex);

/// An RMI's array, made from a range.
template <class Range, class Make = std::identity>
auto listOf(Range&& range, Make make = {}) {
    ClientVector<std::remove_cvref_t<decltype(make(*std::ranges::begin(range)))>> list;
    for (auto&& element : range)
        list.push_back(make(element));
    return list;
}

}  // namespace vantorel::servers
