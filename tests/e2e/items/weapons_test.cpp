// Weapons between two real clients, bought with coins from the track and fired with the stock keys.

#include "client/game/hud/race_hud.h"
#include "client/game/items/bombs.h"
#include "client/game/items/weapons.h"
#include "support/player.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr int longestWait = 120;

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

bool listsHit(RunningGame& game, const Duel& duel, int32_t kind) {
    const auto hud = game.look(theRaceHud);
    return std::ranges::any_of(hud->hits, [&](const HitListEntry& hit) {
        return hit.attacker == duel.attackerSlot && hit.victim == duel.victimSlot && hit.icon == kind;
    });
}

bool shielded(RunningGame& game, int32_t slot) {
    return game.look(theRacerSlots)->records[slot].shielded;
}

/// One weapon of the stock keys: what the victim sees of it, and what the attacker sees afterwards.
struct Shot {
    const char* name;
    const char* key;
    int32_t cost;
    bool aimed;  ///< Fires only with the victim in the sights.
    std::function<bool(const Duel&)> reachesVictim;
    std::function<bool(const Duel&)> attackerSees;
};

const Shot shots[] = {
    {"bomb", "S", 3, false, [](const Duel& duel) { return bombsOf(duel.victim, duel.attackerSlot) == 1; },
     [](const Duel& duel) { return bombsOf(duel.attacker, duel.attackerSlot) == 1; }},
    {"missile", "A", 2, true,
     [](const Duel& duel) { return listsHit(duel.victim, duel, weaponKind::missile); },
     [](const Duel& duel) { return listsHit(duel.attacker, duel, weaponKind::missile); }},
    {"shield", "D", 2, false, [](const Duel& duel) { return shielded(duel.victim, duel.attackerSlot); },
     [](const Duel& duel) { return shielded(duel.attacker, duel.attackerSlot); }},
};

TEST(Weapons, EachStockWeaponReachesThePeerAndBothSeeWhatItDoes) {
    const RunningServers servers;
    RunningGame host({.account = "Ada", .servers = servers.ports});
    RunningGame guest({.account = "Ben", .servers = servers.ports});
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(enterChannel(guest));
    ASSERT_TRUE(createRoom(host, "Duel"));
    ASSERT_TRUE(enterFirstRoom(guest));
    ASSERT_TRUE(getReady(guest));
    ASSERT_TRUE(startRace(host));
    const Duel duel{host, guest, host.look(theApp)->localSlot, guest.look(theApp)->localSlot};

    // The guest waits on the grid, where the host finds it again after a lap of collecting coins.
    const Driver driver(host);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        ASSERT_TRUE(comesTrue(
            host, [&] { return host.look(theApp)->coins >= shot.cost; }, longestWait));
        ASSERT_TRUE(comesTrue(
            guest,
            [&] {
                if (!shot.attackerSees(duel) && (!shot.aimed || host.look(theApp)->targetLocked))
                    host.play(std::string("key ") + shot.key);
                return shot.reachesVictim(duel);
            },
            longestWait));
        keepPicture(guest, std::string("peer-hit-by-") + shot.name);
        EXPECT_TRUE(comesTrue(host, [&] { return shot.attackerSees(duel); }));
    }
}

}  // namespace
}  // namespace vantorel::test
