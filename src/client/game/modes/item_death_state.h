#pragma once

// What the files of the item-death mode share.

#include "client/game/bots/bot_hits.h"
#include "client/game/bots/bot_table.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/mode_texts.h"
#include "client/state/racers.h"

namespace vantorel::itemDeath {

using bots::myBot;
using bots::nobody;

/// Times are timeGetTime stamps.
struct Fighter {
    float startHp;
    float slotHp;        ///< Of a bot driven here; the player's are in the racer record.
    uint32_t downSince;  ///< 0 while up.
    uint32_t healedAt;
    int32_t revengeLeft;
    int32_t revengeTarget;
    uint32_t revengeNextAt;
};

struct Fight {
    bool raceStarted;
    float baseHp = 40;
    Fighter fighters[racerSlotCount];
    uint32_t respawnedAt;  ///< Of the player; 0 while no revenge is on offer.
    uint32_t lastHealAt;
    uint32_t lastCrashAt;
    bool droneFlying;
};
extern Fight fight;

inline int32_t me() {
    return app().localSlot;
}

/// A line of the mode's own in the main chat window.
inline void say(const FixedText<128>& text, uint32_t colour) {
    addChatLine(text.view(), colour);
}

/// Null for a racer whose hit points another client keeps.
float* hitPointsKeptHere(int32_t slot);

/// The racer who is furthest ahead and has not finished, or `nobody`.
int32_t leader(int32_t except = nobody);
/// Who hit the racer last, or else the leader; `nobody` when there is no one left to aim at.
int32_t revengeTargetOf(int32_t slot);

void knockOutMine(int32_t slot);
/// Burns the wrecks, and brings their racers back when it is time.
void serveKnockedOut();
void revenge(int32_t slot);
void fireRevengeMissiles();

bool droneAllowed();

}  // namespace vantorel::itemDeath
