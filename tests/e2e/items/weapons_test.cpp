// Weapons between two real clients, bought with coins from the track and fired with the stock keys.

#include "client/game/hud/race_hud.h"
#include "client/game/items/bombs.h"
#include "client/game/items/weapons.h"
#include "support/player.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr int longestWait = 120;

ptrdiff_t bombsOf(RunningGame& game, int32_t dropper) {
    const auto bombs = game.look(theHits);
    return std::ranges::count_if(
        bombs->entries, [&](const Bomb& bomb) { return bomb.placedAt != 0 && bomb.dropper == dropper; });
}

bool listsMissileHit(RunningGame& game, int32_t attacker, int32_t victim) {
    const auto hud = game.look(theRaceHud);
    return std::ranges::any_of(hud->hits, [&](const HitListEntry& hit) {
        return hit.attacker == attacker && hit.victim == victim && hit.icon == weaponKind::missile;
    });
}

TEST(Weapons, ReachThePeerOnceAndItsHitIsReportedBack) {
    const RunningServers servers;
    RunningGame host({.account = "Ada", .servers = servers.ports});
    RunningGame guest({.account = "Ben", .servers = servers.ports});
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(enterChannel(guest));
    ASSERT_TRUE(createRoom(host, "Duel"));
    ASSERT_TRUE(enterFirstRoom(guest));
    ASSERT_TRUE(getReady(guest));
    ASSERT_TRUE(startRace(host));
    const int32_t hostSlot = host.look(theApp)->localSlot;
    const int32_t guestSlot = guest.look(theApp)->localSlot;

    // The guest waits on the grid, where the host finds it again after a lap of collecting coins.
    const Driver driver(host);
    ASSERT_TRUE(comesTrue(
        host, [&] { return host.look(theApp)->coins >= 3; }, longestWait));
    ASSERT_TRUE(comesTrue(host, [&] { return bombsOf(host, hostSlot) > 0 || !host.play("key S"); }));
    ASSERT_TRUE(comesTrue(guest, [&] { return bombsOf(guest, hostSlot) == 1; }));

    ASSERT_TRUE(comesTrue(
        host,
        [&] {
            if (host.look(theApp)->targetLocked)
                host.play("key A");
            return listsMissileHit(guest, hostSlot, guestSlot);
        },
        longestWait));
    keepPicture(guest, "hit-by-a-peer");
    EXPECT_TRUE(comesTrue(host, [&] { return listsMissileHit(host, hostSlot, guestSlot); }));
    EXPECT_EQ(bombsOf(host, hostSlot), 1);
}

}  // namespace
}  // namespace vantorel::test
