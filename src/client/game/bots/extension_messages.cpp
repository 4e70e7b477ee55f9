/*
 * Passes extension messages in both directions: an outgoing one leaves under its raw number, and
 * an incoming one is handed, body unread, to the part of the game that its number belongs to.
 */
#include "client/game/bots/extension_messages.h"

#include "client/game/bots/bots.h"
#include "client/game/modes/spectate.h"
#include "client/game/modes/time_attack.h"
#include "client/game/shop/qiv_shop.h"
#include "client/game/track/map_registry.h"
#include "client/net/net_client.h"

#include <utility>

namespace vantorel {

bool sendExtension(Extension id, ByteSpan body) {
    return sendGameExtension(static_cast<uint16_t>(id), body);
}

void gameExtensionMessage(uint16_t id, ByteSpan body) {
    // Whatever its number, the first message to arrive triggers sendMapCount, once per run of the
    // program.
    static bool heardBefore = false;
    if (!std::exchange(heardBefore, true))
        sendMapCount();

    // The enum has a fixed underlying type, so any id may be cast; an unknown one reaches the
    // default and is dropped.
    switch (static_cast<Extension>(id)) {
    case Extension::BotsInRoom: return bots::updateBotTable(body);
    case Extension::RecordedLines: return bots::ghostLines(body);
    case Extension::TimeAttackOut: return timeAttack::message(body);
    // Two numbers share a handler here, so the id goes along to tell them apart.
    case Extension::WatchReply:
    case Extension::WatchOver: return spectate::message(id, body);
    case Extension::NameColourAnswer:
    case Extension::NameColourList: return qivShop::message(id, body);
    default: return;
    }
}

}  // namespace vantorel
