// Weapons between two real clients, bought with coins from the track and fired from the weapon keys.

#include "client/game/hud/race_hud.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/lightning.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/weapons.h"
#include "client/state/button_id.h"
#include "support/player.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr int longestWait = 120;
/// Enough to own every weapon.
constexpr int experience = 20000;

struct Duel {
    RunningGame& attacker;
    RunningGame& victim;
    int32_t attackerSlot;
    int32_t victimSlot;
};

ptrdiff_t bombsOf(RunningGame& game, int32_t dropper) {
    const auto bombs = game.look(theHits);
    return std::ranges::count_if(
        bombs->entries, [&](const Bomb& bomb) { return bomb.placedAt != 0 && bomb.dropper == dropper; });
}

ptrdiff_t marksOf(std::span<const TrackMark> marks, int32_t owner) {
    return std::ranges::count_if(marks,
                                 [&](const TrackMark& mark) { return mark.active && mark.owner == owner; });
}

bool listsHit(RunningGame& game, const Duel& duel, int32_t kind) {
    const auto hud = game.look(theRaceHud);
    return std::ranges::any_of(hud->hits, [&](const HitListEntry& hit) {
        return hit.attacker == duel.attackerSlot && hit.victim == duel.victimSlot && hit.icon == kind;
    });
}

bool shielded(RunningGame& game, int32_t slot) {
    return game.look(theRacerSlots)->records[slot].shielded;
}

bool rollsABall(RunningGame& game, int32_t slot) {
    const auto balls = game.look(theMonkeyBalls);
    return std::ranges::any_of(balls->launchers, [&](const BallLauncher& launcher) {
        return launcher.slot == slot && launcher.launches > 0;
    });
}

using Sight = std::function<bool(RunningGame&, const Duel&)>;

/// What a weapon leaves that either client can see.
Sight hitListed(int32_t kind) {
    return [kind](RunningGame& game, const Duel& duel) { return listsHit(game, duel, kind); };
}

/// One weapon on one key: what the victim's client sees of it, and what the attacker's sees.
struct Shot {
    const char* name;
    int32_t place;  ///< On the weapons page.
    int32_t icon;   ///< What its key slot holds.
    bool aimed;     ///< Fires only with the victim in the sights.
    Sight seen;
    bool attackerSeesIt = true;  ///< A cloud shows only where it falls.
};

template <class List>
Sight markDropped(Global<Ptr32<List>> object, auto marks) {
    return [=](RunningGame& game, const Duel& duel) {
        const auto list = game.look(object);
        return marksOf(marks(*list), duel.attackerSlot) > 0;
    };
}

std::span<const TrackMark> firstMarks(const TrackMark* records, int32_t count) {
    return {records, static_cast<size_t>(std::clamp(count, 0, 100))};
}

const Shot missile{"missile", 3, 3, true, hitListed(weaponKind::missile)};
const Shot bomb{"bomb", 1, 1, false,
                [](RunningGame& game, const Duel& duel) { return bombsOf(game, duel.attackerSlot) > 0; }};
const Shot shield{"shield", 2, 2, false,
                  [](RunningGame& game, const Duel& duel) { return shielded(game, duel.attackerSlot); }};
const Shot strike{"strike", 4, 4, true, hitListed(weaponKind::strike)};
const Shot mine{"mine", 5, 5, false, markDropped(theMines, [](const MarkList& list) {
                    return firstMarks(list.records, list.count);
                })};
const Shot booster{"booster", 7, 8, false, markDropped(theShotMarks, [](const BoosterPickups& list) {
                       return firstMarks(list.records, list.count);
                   })};
const Shot monkeyBall{"monkey-ball", 0, 0, false, [](RunningGame& game, const Duel& duel) {
                          return rollsABall(game, duel.attackerSlot);
                      }};
const Shot piggyBank{"piggy-bank", 8, 10, false, markDropped(thePiggyBanks, [](const MarkList& list) {
                         return firstMarks(list.records, list.count);
                     })};
const Shot cloud{"cloud", 9, 11, false, hitListed(weaponKind::cloud), false};

/// The weapons on the keys A, S and D in one race; the first are those that every account starts with.
using Loadout = std::vector<const Shot*>;
const Loadout loadouts[] = {
    {&missile, &bomb, &shield},
    {&strike, &mine, &booster},
    {&monkeyBall, &piggyBank, &cloud},
};

int32_t costOf(RunningGame& game, const Shot& shot) {
    return game.look(theApp)->weapons[shot.icon].cost;
}

/// On the weapons page of my room, then back to the room list.
Outcome putOnKeys(RunningGame& game, const Loadout& loadout) {
    constexpr POINT firstIcon{347, 335}, firstKey{352, 249};
    constexpr int32_t iconPitch = 69, keyPitch = 77, columns = 5;
    const auto onKeys = [&] {
        const auto player = game.look(theApp);
        return std::ranges::equal(loadout, std::span(player->keySlots, loadout.size()), {}, &Shot::icon);
    };
    if (onKeys())
        return testing::AssertionSuccess();
    if (Outcome open = clickUntil(game, ButtonId::MainMyRoom,
                                  [&] { return game.look(theLobby)->mainMenu == MainMenu::MyRoom; });
        !open)
        return open;
    if (Outcome open = clickUntil(game, ButtonId::MyRoomWeapons,
                                  [&] { return game.look(theLobby)->mainMenu == MainMenu::Weapons; });
        !open)
        return open;
    for (int32_t key = 0; key < std::ssize(loadout); ++key) {
        const Shot& shot = *loadout[key];
        const POINT from{firstIcon.x + iconPitch * (shot.place % columns),
                         firstIcon.y + iconPitch * (shot.place / columns)};
        const POINT to{firstKey.x + keyPitch * key, firstKey.y};
        game.play(format("move %d %d\nwait 300\npress %d %d\nwait 500\nmove %d %d\nwait 300\nrelease %d %d",
                         from.x, from.y, from.x, from.y, to.x, to.y, to.x, to.y));
        if (Outcome kept = comesTrue(game, [&] { return game.look(theApp)->keySlots[key] == shot.icon; });
            !kept)
            return kept << " for " << shot.name;
    }
    keepPicture(game, "weapon-keys");
    return clickUntil(game, ButtonId::Back,
                      [&] { return game.look(theLobby)->mainMenu == MainMenu::RoomList; });
}

class Weapons : public testing::TestWithParam<Loadout> {};

TEST_P(Weapons, ReachThePeerAndBothClientsSeeWhatTheyDo) {
    const Loadout& loadout = GetParam();
    const RunningServers servers({}, experience);
    RunningGame host({.account = "Ada", .servers = servers.ports});
    RunningGame guest({.account = "Ben", .servers = servers.ports});
    ASSERT_TRUE(enterChannel(host, 1));
    ASSERT_TRUE(enterChannel(guest, 1));
    ASSERT_TRUE(putOnKeys(host, loadout));
    ASSERT_TRUE(createRoom(host, "Duel"));
    ASSERT_TRUE(enterFirstRoom(guest));
    ASSERT_TRUE(getReady(guest));
    ASSERT_TRUE(startRace(host));
    const Duel duel{host, guest, host.look(theApp)->localSlot, guest.look(theApp)->localSlot};

    // The guest waits on the grid, where the host finds it again after a lap of collecting coins.
    const Driver driver(host);
    for (int32_t key = 0; key < std::ssize(loadout); ++key) {
        const Shot& shot = *loadout[key];
        SCOPED_TRACE(shot.name);
        ASSERT_TRUE(comesTrue(
            host, [&] { return host.look(theApp)->coins >= costOf(host, shot); }, longestWait));
        ASSERT_TRUE(comesTrue(
            guest,
            [&] {
                if ((!shot.attackerSeesIt || !shot.seen(host, duel)) &&
                    (!shot.aimed || host.look(theApp)->targetLocked))
                    host.play(std::string("key ") + "ASD"[key]);
                return shot.seen(guest, duel);
            },
            longestWait));
        keepPicture(guest, std::string("peer-hit-by-") + shot.name);
        if (shot.attackerSeesIt) {
            EXPECT_TRUE(comesTrue(host, [&] { return shot.seen(host, duel); }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OnTheKeys, Weapons, testing::ValuesIn(loadouts), [](const auto& test) {
    std::string name;
    for (const Shot* shot : test.param)
        name += std::string(shot->name) + "_";
    std::ranges::replace(name, '-', '_');
    return name.substr(0, name.size() - 1);
});

}  // namespace
}  // namespace vantorel::test
