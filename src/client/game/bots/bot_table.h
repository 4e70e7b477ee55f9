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

/// An empty entry for a slot outside the room.
const BotSlot& botSlot(int32_t slot);
inline bool botInSlot(int32_t slot) {
    return botSlot(slot).present;
}
/// The room master's client drives the bots.
bool myBot(int32_t slot);

/// The server's `BotsInRoom`.
void updateBotTable(ByteSpan body);

}  // namespace vantorel::bots
