/*
 * Checks what signals from racing peers change in the racer records, and when the local car's
 * position goes out. Most tests hand a filled signal straight to its handler and then read back
 * what the fixture's client holds. The racing and sending tests set the clock by hand and depend
 * on the order of their steps, because a result is worked out from the clock, position and
 * direction left by the step before.
 */
#include "client/game/chat/chat_lines.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/peer_handlers.h"
#include "client/game/online/peer_signals.h"
#include "client/host/system.h"
#include "client/state/player_car.h"
#include "online_fixture.h"

#include <cmath>

namespace vantorel::test {
namespace {

using Peers = Online;

TEST_F(Peers, RoomSignalReachesOnlyForeignRecords) {
    const auto freeUsers = client.game.channelUserPool().freeCount();
    roomSignal signal{.keys = {7}, .emblemBack = 3, .clanName = std::u16string(100, u'c')};
    // Slots 0 to 9 get the same signal. Peer 7 counts one of them, so signals are counted by the
    // slot they carry, and the last one, for slot 9, ends as a log line.
    for (signal.slot = 0; signal.slot < 10; ++signal.slot)
        udpRoomSignal(client.game, signal);

    EXPECT_TRUE(localRacer().clanName.empty());
    EXPECT_EQ(client.game.peers[7].roomSignals, 1u);
    EXPECT_EQ(racerAt(avatarSlot).clanName.size(), 31u);
    EXPECT_EQ(racerAt(1).emblemBack, -1);
    // The key byte arrives as 7 and must be stored as 1. The bit cast reads the raw byte, where a
    // bool comparison could hide a 7.
    EXPECT_EQ(std::bit_cast<uint8_t>(racerAt(1).keys.forward), 1);
    EXPECT_EQ(client.game.channelUserPool().freeCount(), freeUsers);
    EXPECT_NE(logText().find("p2p: a signal for place 9 ignored"), std::string::npos);
}

TEST_F(Peers, SignalCopiesTakeTheirOwnTableAndShareTheTexts) {
    constexpr ClientFunction<0x509390, roomSignal&(roomSignal&, const roomSignal&)> copyRoom;
    constexpr ClientFunction<0x509e60, racingSignal&(racingSignal&, const racingSignal&)> copyRacing;
    roomSignal room{.keys = {1, 2}, .slot = 3, .medals = {4, 5, 6}, .clanName = u"clan", .hasClan = 1};
    room.table = {};  // As a zero-filled record would have it.
    alignas(roomSignal) std::array<std::byte, sizeof(roomSignal)> roomBytes{};
    roomSignal& roomCopy = copyRoom(*reinterpret_cast<roomSignal*>(roomBytes.data()), room);
    // The copy gets its type's own table, not the cleared one of its source.
    EXPECT_EQ(roomCopy.table, roomSignal().table);
    EXPECT_EQ(roomCopy.keys, room.keys);
    EXPECT_EQ(roomCopy.medals, room.medals);
    EXPECT_EQ(roomCopy.hasClan, 1);
    EXPECT_EQ(roomCopy.clanName.c_str(), room.clanName.c_str());
    EXPECT_EQ(room.clanName.referenceCount(), 2);
    // The copy was built in raw bytes, so no destructor runs by itself; this call gives back its
    // share of the text.
    std::destroy_at(&roomCopy);

    racingSignal racing{
        .position = {1, 2, 3}, .slot = 2, .note = u"n", .velocity = {4, 5, 6}, .timeStamp = 7};
    racing.table = {};
    alignas(racingSignal) std::array<std::byte, sizeof(racingSignal)> racingBytes{};
    racingSignal& racingCopy = copyRacing(*reinterpret_cast<racingSignal*>(racingBytes.data()), racing);
    EXPECT_EQ(racingCopy.table, racingSignal().table);
    EXPECT_EQ(racingCopy.position, racing.position);
    EXPECT_EQ(racingCopy.velocity, racing.velocity);
    EXPECT_EQ(racingCopy.timeStamp, 7u);
    EXPECT_EQ(racing.note.referenceCount(), 2);
    std::destroy_at(&racingCopy);
}

TEST_F(Peers, ChatFromAPeerIsNarrowedAndCut) {
    freeLines(chatState().main);
    udpChat(client.game, cstring(std::u16string(300, u'가')), 2);
    udpChat(client.game, cstring(u"unseen"), 8);
    // The sign takes three bytes, so 255 / 3 * 3 = 255 bytes hold 85 whole signs and none is
    // split.
    const std::string expected = narrowText(cstring(std::u16string(300, u'가'))).substr(0, 255 / 3 * 3);
    EXPECT_EQ(chatState().main.lines[0].text.view(), expected);
    EXPECT_EQ(chatState().main.lines[1].text.view(), "");
}

TEST_F(Peers, ChatLineIsCutBelowItsLimit) {
    for (const size_t limit : {256u, 128u}) {
        freeLines(chatState().main);
        chat(std::string(300, 'x'), chatColour::system, limit);
        EXPECT_EQ(chatState().main.lines[0].text.view(), std::string(limit - 1, 'x')) << limit;
    }
}

TEST_F(Peers, RacingSignalMovesTheRacerAndAnimatesItsDriver) {
    RacerRecord& racer = racerAt(1);
    freezeClock(1000);
    localRacingSignal(
        {.direction = {0, 0, 1}, .position = {1, 2, 3}, .slot = 1, .airborne = 1, .timeStamp = 500});
    freezeClock(1500);
    // This signal comes 500 ms after the first, hence the interval of 0.5. Its stamp 400 lies
    // before 500, so it counts as late but is still applied. The turn from +z to +x reads as the
    // right key, and airborne falling from 1 to 0 as a hard landing.
    localRacingSignal({.direction = {1, 0, 0},
                       .position = {4, 5, 6},
                       .slot = 1,
                       .speed = 2,
                       .targetSlot = 99,
                       .timeStamp = 400});
    EXPECT_EQ(racer.previousPosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(racer.lastSignalInterval, 0.5f);
    EXPECT_EQ(racer.lateSignals, 1);
    EXPECT_EQ(racer.target, 99);
    EXPECT_TRUE(racer.keys.forward && racer.keys.right && racer.keys.hardLanding);
    EXPECT_FALSE(racer.keys.backward || racer.keys.left);

    // A finished sender stands still whatever it reports, and within a millisecond there is no turn.
    racer.keys.spare[0] = true;
    localRacingSignal({.direction = {0, 0, 1}, .slot = 1, .speed = 2, .finished = 1});
    using KeyBytes = std::array<uint8_t, sizeof(CarKeys)>;
    EXPECT_EQ(std::bit_cast<KeyBytes>(racer.keys), KeyBytes{});
    freezeClock(1500);
    localRacingSignal({.direction = {1, 0, 0}, .slot = 1, .speed = 2});
    EXPECT_TRUE(racer.keys.forward);
    EXPECT_FALSE(racer.keys.left || racer.keys.right);
}

TEST_F(Peers, SignalsGoOutOnTimeOrWhenTheGuessIsOff) {
    RacerRecord& player = localRacer();
    uint32_t now = client.lastSignalTime;
    // Runs one frame of 200 ms and tells whether a signal went out; the exchange resets the
    // counter for the next frame.
    const auto frame = [&] {
        freezeClock(now += 200);
        sendPosition(client, 0.2f);
        return std::exchange(player.signalCount, 0u) != 0;
    };
    player.netPosition = player.previousPosition = thePlayerCar->frame.position = {};
    for (const bool due : {false, false, true})
        EXPECT_EQ(frame(), due);

    // The car jumps 20 units within one frame, so a signal goes out after 200 ms instead of 600,
    // with a velocity of 20 / 0.2 = 100.
    player.netPosition = thePlayerCar->frame.position = {20, 0, 0};
    EXPECT_TRUE(frame());
    EXPECT_FLOAT_EQ(client.sentVelocity.x, 100);

    player.netPosition.x = 21;
    app().sendPositionNow = true;
    // No time has passed, so no new velocity can be derived and the 100 stays. The position sent
    // is netPosition, 21, not the car's frame, still at 20.
    sendPosition(client, 0);
    EXPECT_EQ(client.sentPosition.x, 21);
    EXPECT_FLOAT_EQ(client.sentVelocity.x, 100);
}

}  // namespace
}  // namespace vantorel::test
