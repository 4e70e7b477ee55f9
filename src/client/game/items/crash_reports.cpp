/*
 * Turns a crash report, a kind with an attacker's and a victim's slot, into chat lines,
 * explosions, damage and race HUD entries. receiveCrashReport() first drops reports with an
 * invalid slot, because the helpers look racers up by slot. Knock-outs and laser hits are offered
 * to itemDeath, and the ordinary handling runs only when that answers false.
 */
#include "client/engine/audio/sound.h"
#include "client/engine/effects/smoke.h"
#include "client/game/chat/chat.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/attacks.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/handlers/notices.h"

namespace vantorel {
namespace {

// Taken whole from one store: energy 25 falls to 5, while energy 20 stays as it is and hitPoints
// lose the 20.
constexpr float laserDamage = 20;
constexpr uint32_t attackedColour = 0xfffbaf5d;
constexpr size_t reportLimit = 128;

void showKnockOut(int32_t attacker, int32_t victim) {
    RacerRecord& loser = racerAt(victim);
    addEffectAt(*theSmoke, loser.position);
    explodeAt(loser.position);
    playWreckSound(loser.position);
    loser.alive = false;

    const bool byPlayer = attacker == app().localSlot;
    localRacer().knockOuts += byPlayer;
    // When the local player knocks out somebody else, neither branch applies and no chat line
    // appears.
    if (attacker == victim)
        chat(format("%s 님이 자폭하셨습니다.", loser.name.c_str()), chatColour::announcement, reportLimit);
    else if (!byPlayer)
        chat(format("%s 님이 %s 님을 격추시켰습니다.", racerAt(attacker).name.c_str(), loser.name.c_str()),
             chatColour::announcement, reportLimit);
}

void takeLaserHit(int32_t attacker) {
    RacerRecord& me = localRacer();
    if (!me.alive)
        return;
    explodeAt(me.position);
    (me.energy > laserDamage ? me.energy : me.hitPoints) -= laserDamage;
    me.lastAttacker = attacker;
    chat(format("%s 님에게 공격당했습니다.", racerAt(attacker).name.c_str()), attackedColour, reportLimit);
}

}  // namespace

void receiveCrashReport(uint32_t kind, int32_t attacker, int32_t victim) {
    if (!isRacerSlot(attacker) || !isRacerSlot(victim))
        return;
    const int32_t me = app().localSlot;
    switch (kind) {
    case crashKind::unreported: break;
    case crashKind::gunHit:
        if (attacker != me)
            chat(format("%s 님가 쏜 총에 맞음.", racerAt(attacker).name.c_str()), chatColour::announcement,
                 reportLimit);
        break;
    case crashKind::knockOut:
        if (!itemDeath::knockedOut(victim, attacker))
            showKnockOut(attacker, victim);
        break;
    case crashKind::laserHit:
        // The damage is applied only where the victim is the local player; a laser hit on another
        // racer changes nothing here.
        if (!itemDeath::laserHit(victim, attacker) && victim == me)
            takeLaserHit(attacker);
        break;
    default:
        client::pushPosition(*theRaceHud, attacker, victim, static_cast<int32_t>(kind));
        if (attacker == me)
            addItemMessage(*theItemMessages, static_cast<int32_t>(kind), victim);
    }
}

}  // namespace vantorel
