/*
 * Keeps the accounts and clans that the servers share, all in memory. A first logon with a new
 * name creates the account with its starting items, and later logons are checked against its
 * salted hash. Lookups hand out pointers into the maps, which stay good while the entry exists.
 * The free functions prepare names, texts, dates and rankings for replies.
 */
#include "local_servers/world.h"

#include "os/clock.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

constexpr int32_t startingMoney = 10000;
constexpr int32_t startingQiv = 1000;
constexpr int32_t startingCharacter = 0;
constexpr int32_t startingKart = 1001;
/// The missile, the bomb and the shield.
constexpr std::array<int32_t, 4> startingWeapons{3, 1, 2, WornItem::nothing};

// Counted in UTF-8 bytes, not characters: ten characters of three bytes each fit, eleven do not.
constexpr size_t longestNameBytes = 31;
constexpr size_t longestText = 200;
constexpr size_t topRanks = 10;
constexpr size_t nearbyRanks = 3;

// Hashes the salt followed by the password, so the salt must be filled in before the first call
// and never change afterwards.
os::Sha256Digest hashOf(const Account& account, const cstring& password) {
    return os::sha256(ByteWriter().write(account.salt).append(asBytes(password.utf8())).bytes());
}

template <class Map>
typename Map::mapped_type* findIf(Map& map, auto matches) {
    for (auto& [key, value] : map)
        if (matches(value))
            return &value;
    return nullptr;
}

}  // namespace

cstring Account::clanName() const {
    return clan ? clan->info.name : cstring();
}

RmiResult World::authenticate(const cstring& name, const cstring& password) {
    // A known name is settled by its password alone; the rules for names and for empty passwords
    // apply only when an account would be created.
    if (const Account* account = findAccount(name))
        return hashOf(*account, password) == account->passwordHash ? result::ok : result::wrongPassword;
    if (!isGoodName(name))
        return result::badName;
    if (password.empty())
        return result::wrongPassword;
    createAccount(name, password);
    return result::ok;
}

void World::createAccount(const cstring& name, const cstring& password) {
    Account& account = accounts[name];
    os::randomBytes(account.salt);
    account.passwordHash = hashOf(account, password);
    // The new entry already counts in size(), so the first account gets index 1. Indices stay
    // unique only as long as no account is erased.
    account.profile = {.userIndex = uint32_t(accounts.size()),
                       .name = name,
                       .experience = startingExperience,
                       .money = startingMoney,
                       .qiv = startingQiv,
                       .keySlots = startingWeapons,
                       .comment = name,
                       .mustChooseCharacter = characterChoice};

    // Enters the item in the inventory and returns the worn form with the same serial, which ties
    // the two together.
    const auto give = [&](int32_t code) {
        const uint32_t serial = nextId();
        account.items[serial].code = uint32_t(code);
        return WornItem{int32_t(serial), code};
    };
    account.avatar.userIndex = account.index();
    account.avatar.character = give(startingCharacter);
    account.avatar.car = give(startingKart);
    account.avatar.accessories.fill({WornItem::nothing, WornItem::nothing});
    account.avatar.selected = 1;
}

Account* World::findAccount(const cstring& name) {
    const auto found = accounts.find(name);
    return found == accounts.end() ? nullptr : &found->second;
}

Account* World::findAccount(uint32_t userIndex) {
    // Accounts are keyed by name, so a search by index walks through them all.
    return findIf(accounts, [&](const Account& account) { return account.index() == userIndex; });
}

Clan* World::findClan(const cstring& name) {
    return findIf(clans, [&](const Clan& clan) { return clan.info.name == name; });
}

Clan* World::findClan(uint32_t clanIndex) {
    const auto found = clans.find(clanIndex);
    return found == clans.end() ? nullptr : &found->second;
}

bool isGoodName(const cstring& name) {
    const std::string text = name.utf8();
    return !text.empty() && text.size() <= longestNameBytes && trim(text) == text &&
           std::ranges::none_of(name.view(), [](char16_t unit) { return unit < u' '; });
}

cstring shortened(const cstring& text) {
    // Room for 200 units and the closing zero.
    char16_t field[longestText + 1];
    setText(field, text.view());
    return field;
}

cstring dateText() {
    const os::CalendarTime now = os::localTime();
    return cstring::fromUtf8(format("%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                                    now.minute, now.second));
}

Ranking rankByPoints(std::vector<rankInfo> entries, uint32_t ownIndex) {
    // Entries with equal points keep the order they came in, yet each gets a position of its own.
    std::ranges::stable_sort(entries, std::greater(), &rankInfo::points);
    Ranking ranking;
    for (int16_t position = 0; rankInfo & entry : entries) {
        entry.position = ++position;
        if (entry.index == ownIndex)
            ranking.ownRank = position;
    }
    // Positions start at 1, so rank 5 skips three entries and shows 4, 5 and 6. Rank 1, and 0 for
    // an asker who is not listed, start at the top; the last of ten sees only 9 and 10.
    const size_t firstNearby = size_t(std::max(ranking.ownRank - 2, 0));
    ranking.top = listOf(entries | std::views::take(topRanks));
    ranking.nearby = listOf(entries | std::views::drop(firstNearby) | std::views::take(nearbyRanks));
    return ranking;
}

}  // namespace vantorel::servers
