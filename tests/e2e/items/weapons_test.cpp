// Weapons between two real clients, bought with coins from the track and fired from the weapon keys. Each
// acts on the other racer: one that drives ahead into the sights, or one that follows and drives onto
// what was dropped.

#include "client/game/hud/race_hud.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/lightning.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/weapons.h"
#include "client/game/shop/card_parts.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/state/button_id.h"
#include "client/state/popups.h"
#include "os/clock.h"
#include "support/player.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr int longestWait = 120;
/// Enough to own every weapon.
constexpr int experience = 20000;
/// How far the leader is ahead when the other one sets off.
constexpr float startingGap = 700;
/// A shot that has not acted by then has missed, and the next one goes.
constexpr int64_t retryMs = 8000;

struct Duel {
    RunningGame& attacker;
    RunningGame& victim;
    int32_t attackerSlot;
    int32_t victimSlot;
};

bool listsHit(RunningGame& game, const Duel& duel, int32_t kind) {
    const auto hud = game.look(theRaceHud);
    return std::ranges::any_of(hud->hits, [&](const HitListEntry& hit) {
        return hit.attacker == duel.attackerSlot && hit.victim == duel.victimSlot && hit.icon == kind;
    });
}

/// What a weapon has done, as one client sees it.
using Sight = std::function<bool(RunningGame&, const Duel&)>;
/// Where a dropped weapon lies on one client.
using Place = std::function<std::optional<Vec3>(RunningGame&, const Duel&)>;

Sight hitListed(int32_t kind) {
    return [kind](RunningGame& game, const Duel& duel) { return listsHit(game, duel, kind); };
}

template <class List>
Place firstMark(Global<Ptr32<List>> object, std::span<const TrackMark> (*marks)(const List&)) {
    return [=](RunningGame& game, const Duel& duel) -> std::optional<Vec3> {
        const auto list = game.look(object);
        for (const TrackMark& mark : marks(*list))
            if (mark.active && mark.owner == duel.attackerSlot)
                return mark.point;
        return std::nullopt;
    };
}

template <class List>
std::span<const TrackMark> marksOf(const List& list) {
    return {list.records, static_cast<size_t>(std::clamp(list.count, 0, 100))};
}

std::span<const TrackMark> trapsOf(const KeyInverters& inverters) {
    return marksOf(inverters.traps);
}

std::optional<Vec3> bombOf(RunningGame& game, const Duel& duel) {
    const auto bombs = game.look(theHits);
    for (const Bomb& bomb : bombs->entries)
        if (bomb.active && bomb.dropper == duel.attackerSlot)
            return bomb.position;
    return std::nullopt;
}

std::optional<Vec3> ballOf(RunningGame& game, const Duel& duel) {
    const auto balls = game.look(theMonkeyBalls);
    for (const MonkeyBall& ball : balls->entries)
        if (ball.active && ball.owner == duel.attackerSlot)
            return ball.centre;
    return std::nullopt;
}

/// One weapon on the first key, and what it does to the other racer.
struct Shot {
    const char* name;
    int32_t place;  ///< On the weapons page.
    int32_t icon;   ///< What its key slot holds.
    Sight acted;    ///< On the victim's client.
    /// A weapon that is fired at someone flies ahead; the victim of one that is dropped follows and drives
    /// onto it.
    Place lies = {};
    bool aimed = false;  ///< Fires only with the victim in the sights.
    Sight attackerSees = {};
    std::vector<uint32_t> bought = {};  ///< Shop items: weapons, or a kart that holds more coins.
    bool shielded = false;              ///< The victim raises its shield against it.
};

constexpr uint32_t lightningItem = 8004, keyInverterItem = 8007, roomyKart = 1007;

const Shot shots[] = {
    {"missile", 3, 3, hitListed(weaponKind::missile), {}, true, hitListed(weaponKind::missile)},
    {"strike", 4, 4, hitListed(weaponKind::strike), {}, true, hitListed(weaponKind::strike)},
    {"salvo", 6, 6, hitListed(weaponKind::missile), {}, false, hitListed(weaponKind::missile), {roomyKart}},
    {"lightning",
     10,
     7,
     [](RunningGame& game, const Duel& duel) {
         return game.look(theLightningHit)->weaponsLocked && listsHit(game, duel, weaponKind::weaponLock);
     },
     {},
     true,
     hitListed(weaponKind::weaponLock),
     {lightningItem}},
    {"cloud", 9, 11, hitListed(weaponKind::cloud)},
    // The attacker's missile against the shield on the victim's third key.
    {"shield",
     3,
     3,
     [](RunningGame& game, const Duel& duel) {
         return listsHit(game, duel, weaponKind::shield) && !listsHit(game, duel, weaponKind::missile);
     },
     {},
     true,
     hitListed(weaponKind::shield),
     {},
     true},
    {"bomb", 1, 1, hitListed(weaponKind::bomb), bombOf, false, hitListed(weaponKind::bomb)},
    {"mine", 5, 5, hitListed(weaponKind::mine), firstMark(theMines, marksOf<MarkList>), false,
     hitListed(weaponKind::mine)},
    {"key-inverter",
     10,
     9,
     [](RunningGame& game, const Duel& duel) {
         return game.look(theKeyInverters)->inverted && listsHit(game, duel, weaponKind::keyInverter);
     },
     firstMark(theKeyInverters, trapsOf),
     false,
     hitListed(weaponKind::keyInverter),
     {keyInverterItem}},
    {"booster", 7, 8,
     [](RunningGame& game, const Duel&) {
         return game.look(theBooster)->running && game.look(theShotMarks)->boosting;
     },
     firstMark(theShotMarks, marksOf<ShotMarks>)},
    {"piggy-bank", 8, 10,
     [](RunningGame& game, const Duel& duel) {
         return game.look(theApp)->coins == 0 && listsHit(game, duel, weaponKind::piggyBank);
     },
     firstMark(thePiggyBanks, marksOf<MarkList>), false, hitListed(weaponKind::piggyBank)},
    {"monkey-ball", 0, 0, hitListed(weaponKind::monkeyBall), ballOf, false,
     hitListed(weaponKind::monkeyBall)},
};

int32_t costOf(RunningGame& game, int32_t icon) {
    return game.look(theApp)->weapons[icon].cost;
}

Outcome open(RunningGame& game, ButtonId button, MainMenu screen) {
    return clickUntil(game, button, [&] { return game.look(theLobby)->mainMenu == screen; });
}

/// The shortest rental of one item on the first page of its tab, paid in Reveze.
Outcome buy(RunningGame& game, uint32_t code) {
    constexpr POINT shortestRentalInReveze{680, 288};
    const bool kart = code == roomyKart;
    const ItemKind kind = kart ? ItemKind::Vehicles : ItemKind::Extras;
    if (Outcome shop = open(game, ButtonId::MainShop, MainMenu::Shop); !shop)
        return shop;
    if (Outcome tab = clickUntil(game, kart ? ButtonId::ShopKarts : ButtonId::ShopExtras,
                                 [&] { return game.look(theGarage)->shopTab == kind; });
        !tab)
        return tab;
    std::optional<int32_t> card;
    if (Outcome found = comesTrue(game,
                                  [&] {
                                      const auto shop = game.look(theGarage);
                                      for (int32_t place = 0; place < cardSlotCount; ++place)
                                          if (const CardSlot& slot = shop->cards[place];
                                              slot.shown && shop->shop[slot.item].code == int32_t(code))
                                              card = place;
                                      return card.has_value();
                                  });
        !found)
        return found << " for item " << code;
    const POINT middle{cardCorner(*card).x + 80, cardCorner(*card).y + 100};
    if (Outcome popup = clickUntil(game, middle, [&] { return game.look(thePopups)->anyOpen; }); !popup)
        return popup;
    if (Outcome rental = clickUntil(game, shortestRentalInReveze,
                                    [&] { return game.look(thePopups)->cardOptionChosen == 1; });
        !rental)
        return rental;
    const int32_t money = game.look(theApp)->money;
    if (Outcome paid =
            clickUntil(game, ButtonId::PayDecision, [&] { return game.look(theApp)->money != money; });
        !paid)
        return paid;
    // The payment closes its popup; no notice follows.
    return comesTrue(game, [&] { return !game.look(thePopups)->anyOpen; });
}

/// On the first key through the weapons page of my room, then back to the room list.
Outcome putOnFirstKey(RunningGame& game, const Shot& shot) {
    constexpr POINT firstIcon{347, 335}, firstKey{352, 249};
    constexpr int32_t iconPitch = 69, keyPitch = 77, columns = 5;
    if (game.look(theApp)->keySlots[0] == shot.icon)
        return testing::AssertionSuccess();
    if (Outcome room = open(game, ButtonId::MainMyRoom, MainMenu::MyRoom); !room)
        return room;
    if (Outcome page = open(game, ButtonId::MyRoomWeapons, MainMenu::Weapons); !page)
        return page;
    // A weapon on a key is taken from its key.
    const auto player = game.look(theApp);
    const auto keys = std::span(player->keySlots);
    const auto key = std::ranges::find(keys, shot.icon) - keys.begin();
    const POINT from = key < std::ssize(keys) ? POINT{firstKey.x + keyPitch * int32_t(key), firstKey.y}
                                              : POINT{firstIcon.x + iconPitch * (shot.place % columns),
                                                      firstIcon.y + iconPitch * (shot.place / columns)};
    game.play(format("move %d %d\nwait 300\npress %d %d\nwait 500\nmove %d %d\nwait 300\nrelease %d %d",
                     from.x, from.y, from.x, from.y, firstKey.x, firstKey.y, firstKey.x, firstKey.y));
    if (Outcome kept = comesTrue(game, [&] { return game.look(theApp)->keySlots[0] == shot.icon; }); !kept)
        return kept << " for " << shot.name;
    keepPicture(game, std::string("weapon-keys-") + shot.name);
    return open(game, ButtonId::Back, MainMenu::RoomList);
}

/// How far ahead of the car a thrown weapon comes down: straight ahead, so off the road on a bend.
float throwOf(const Shot& shot) {
    constexpr std::pair<int32_t, float> throws[] = {{5, 3000}, {8, 1500}, {9, 4000}, {10, 3500}};
    const auto found = std::ranges::find(throws, shot.icon, &std::pair<int32_t, float>::first);
    return found == std::end(throws) ? 0 : found->second;
}

/// Near the line through the checkpoints.
bool onTheRoad(RunningGame& game, Vec3 point) {
    constexpr float halfWidth = 350, headroom = 300;
    const auto checkpoints = game.look(theCheckpoints);
    const CheckpointBlock& block =
        checkpoints->blocks[std::clamp(game.look(theApp)->mapIndex, 0, builtInMapCount - 1)];
    for (int32_t gate = 0; gate < block.count; ++gate) {
        const Vec3 from = block.records[gate].position, to = block.records[(gate + 1) % block.count].position;
        const Vec3 along{to.x - from.x, 0, to.z - from.z}, offset{point.x - from.x, 0, point.z - from.z};
        const float share = std::clamp(dot(offset, along) / std::max(dot(along, along), 1.0f), 0.0f, 1.0f);
        if (length(offset - along * share) < halfWidth &&
            std::abs(point.y - (from.y + (to.y - from.y) * share)) < headroom)
            return true;
    }
    return false;
}

float gapBetween(RunningGame& game, const Duel& duel) {
    const auto slots = game.look(theRacerSlots);
    return distance(slots->records[duel.attackerSlot].position, slots->records[duel.victimSlot].position);
}

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

class Weapons : public testing::TestWithParam<Shot> {};

TEST_P(Weapons, ActOnTheOtherRacerAndBothClientsSeeIt) {
    const Shot& shot = GetParam();
    const RunningServers servers({}, experience);
    // Bombs lie only while the rear mirror shows.
    const char* mirrorUp = "[Client]\nmirror=always\n";
    RunningGame host({.account = "Ada",
                      .servers = servers.ports,
                      .settings = mirrorUp,
                      .environment = drawingOnlyForPictures()});
    RunningGame guest({.account = "Ben",
                       .servers = servers.ports,
                       .settings = mirrorUp,
                       .environment = drawingOnlyForPictures()});
    ASSERT_TRUE(enterChannel(host, 1));
    ASSERT_TRUE(enterChannel(guest, 1));
    for (const uint32_t item : shot.bought)
        ASSERT_TRUE(buy(host, item)) << "item " << item;
    if (host.look(theLobby)->mainMenu != MainMenu::RoomList) {
        ASSERT_TRUE(open(host, ButtonId::Back, MainMenu::RoomList));
    }
    ASSERT_TRUE(putOnFirstKey(host, shot));
    ASSERT_TRUE(createRoom(host, "Duel"));
    ASSERT_TRUE(enterFirstRoom(guest));
    ASSERT_TRUE(getReady(guest));
    ASSERT_TRUE(startRace(host));
    const Duel duel{host, guest, host.look(theApp)->localSlot, guest.look(theApp)->localSlot};
    const int32_t cost = costOf(host, shot.icon);
    // The guest's third key holds the shield that every account starts with.
    const int32_t shieldCost = costOf(guest, guest.look(theApp)->keySlots[2]);

    const Goal onto = [&]() -> std::optional<Vec3> {
        return shot.lies ? shot.lies(guest, duel) : std::nullopt;
    };
    RunningGame& leader = shot.lies ? host : guest;
    RunningGame& follower = shot.lies ? guest : host;
    std::optional<Driver> ahead(std::in_place, leader), behind;
    ASSERT_TRUE(comesTrue(
        host, [&] { return gapBetween(host, duel) > startingGap; }, longestWait));
    behind.emplace(follower, &follower == &guest ? onto : Goal{});

    int64_t firedAt = 0;
    const auto ready = [&] {
        const auto attacker = host.look(theApp);
        const bool shieldUp = guest.look(theRacerSlots)->records[duel.victimSlot].shielded;
        if (shot.shielded && !shieldUp) {
            if (attacker->targetLocked && guest.look(theApp)->coins >= shieldCost && attacker->coins >= cost)
                guest.play("key D");
            return false;
        }
        const auto slots = host.look(theRacerSlots);
        const RacerRecord& me = slots->records[duel.attackerSlot];
        return attacker->coins >= cost && (!shot.aimed || attacker->targetLocked) &&
               (throwOf(shot) == 0 || onTheRoad(host, me.position + me.axes.look * throwOf(shot)));
    };
    ASSERT_TRUE(comesTrue(
        guest,
        [&] {
            if (os::steadyMilliseconds() - firedAt > retryMs && ready()) {
                host.play("key A");
                firedAt = os::steadyMilliseconds();
            }
            return shot.acted(guest, duel);
        },
        longestWait));
    keepPicture(guest, std::string("weapon-acts-") + shot.name);
    if (shot.attackerSees) {
        EXPECT_TRUE(comesTrue(host, [&] { return shot.attackerSees(host, duel); }));
        keepPicture(host, std::string("weapon-seen-") + shot.name);
    }
}

INSTANTIATE_TEST_SUITE_P(OnTheKeys, Weapons, testing::ValuesIn(shots), [](const auto& test) {
    std::string name = test.param.name;
    std::ranges::replace(name, '-', '_');
    return name;
});

}  // namespace
}  // namespace vantorel::test
