#pragma once

// The messages that this game and its server exchange beside the protocol's own calls.

#include "client/game/shop/qiv_shop.h"
#include "os/bytes.h"

namespace vantorel {

enum class Extension : uint16_t {
    BotsInRoom = 0xfcd0,
    BotRequest = 0xfcd1,
    FastestLap = 0xfcd2,
    RecordedLines = 0xfcd3,
    MapCount = 0xfcd5,
    TimeAttackOut = 0xfcd6,
    WatchRequest = 0xfcda,
    WatchReply = 0xfcdb,
    WatchOver = 0xfcdc,
    // The QIV shop's own.
    NameColourAnswer = qivShop::NameColourAnswer,
    NameColourList = qivShop::NameColourList,
};

/// False without a game connection.
bool sendExtension(Extension id, ByteSpan body = {});
/// Ends the log line of a message that could not be sent.
inline constexpr const char* noConnectionNote = " (no connection to the game server)";

/// Hands a message of the server to whom it concerns.
void gameExtensionMessage(uint16_t id, ByteSpan body);

}  // namespace vantorel
