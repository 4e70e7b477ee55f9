#pragma once

// Which of the room's places hold bots, as the server last said.

#include "os/bytes.h"

namespace vantorel::bots {

struct BotSlot {
    bool present = false;
    uint8_t kind = 0;
    int16_t car = 1001;
    uint8_t level = 1;  ///< Skill, 0 to 2; anything above counts as 2.

    bool operator==(const BotSlot&) const = default;
};

/// The slot's entry; for a slot outside the room, a constant one of zeros.
const BotSlot* botInSlot(int32_t slot);
/// The room master's client drives the bots.
bool myBot(int32_t slot);

/// The server's `BotsInRoom`.
void updateBotTable(ByteSpan body);

}  // namespace vantorel::bots
