// Numbers that the game and its servers agree on. docs/protocol.md tells how they are used.
#pragma once

#include "client/net/rmi.h"

namespace vantorel {

/// Values of an `RmiResult`, and the reasons of a forced close.
namespace result {
enum : RmiResult {
    ok = 0,
    refused = 1,
    wrongPassword = 2,
    badName = 3,
    notEnoughQiv = 4,
    notEnoughMoney = 5,
    duplicateLogon = 6,
    wrongVersion = 7,
    wrongLevel = 8,
    noSuchRoom = 9,
    roomFull = 10,
    noRoomFree = 11,
    notAllReady = 12,
    raceRunning = 13,
    noSuchPlayer = 14,
    playerOffline = 15,
    alreadyOwned = 16,
    notOwned = 17,
    stillNeeded = 18,
    storeFull = 19,
    alreadyFriend = 20,
    noSuchClan = 21,
    needsClan = 22,
    alreadyInClan = 23,
    nameTaken = 24,
    emblemTaken = 25,
    clanFull = 26,
    masterOnly = 27,
    masterMustStay = 28,
    otherClans = 29,
    sideFull = 30,
    mapMissing = 31,
    otherChannel = 32,
    clanClosed = 33,
    declined = 34,
};
}  // namespace result

inline constexpr uint32_t gameClientVersion = 20070204;
/// International, Dutch, German and Italian.
inline constexpr uint8_t servedNationCount = 4;
inline constexpr int32_t highestRoomNumber = 500;
inline constexpr int32_t mostLaps = 9;
/// Times that are kept for each map and number of laps.
inline constexpr int32_t speedRecordPlaces = 3;

/// The shop's items that do something other than being worn.
namespace specialItem {
inline constexpr uint32_t fourthKeySlot = 8001;
inline constexpr uint32_t clanEmblem = 9001;  ///< Paid for, but never owned.
}  // namespace specialItem

}  // namespace vantorel
