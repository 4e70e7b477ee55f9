/*
 * Keeps one entry per racer slot with what the server said about bots, and answers lookups from
 * it. Each message that is not empty replaces the whole table, so a slot that it leaves out
 * becomes empty.
 */
#include "client/game/bots/bot_table.h"

#include "client/host/log.h"
#include "client/state/racers.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantorel::bots {
namespace {

using BotTable = std::array<BotSlot, racerSlotCount>;
BotTable table;

}  // namespace

const BotSlot* botInSlot(int32_t slot) {
    static constexpr BotSlot none{false, 0, 0, 0};
    return isRacerSlot(slot) ? &table[slot] : &none;
}

bool myBot(int32_t slot) {
    return botInSlot(slot)->present && slot != app().localSlot && localRacer().roomMaster;
}

void updateBotTable(ByteSpan body) {
    if (body.empty())
        return;
    ByteReader reader(body);
    BotTable listed;
    for (int count = reader.read<uint8_t>(); count > 0; --count) {
        const auto slot = reader.read<uint8_t>();
        const BotSlot bot{true, reader.read<uint8_t>(), reader.read<int16_t>(), reader.read<uint8_t>()};
        // Entries cut off by the end of the message or outside the room are dropped.
        if (reader.ok() && isRacerSlot(slot))
            listed[slot] = bot;
    }
    // Puts in the new table and compares it with the old one, so only a change is logged.
    if (listed != std::exchange(table, listed))
        log("bots: %d in the room", static_cast<int>(std::ranges::count(table, true, &BotSlot::present)));
}

}  // namespace vantorel::bots
