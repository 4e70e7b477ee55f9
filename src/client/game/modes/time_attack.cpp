/*
 * Puts the racer in last place out at fixed intervals until one is left, and finishes the race for
 * that one. `raceFrame` starts the clock and, on the room master's machine, picks the slowest
 * racer when the time has come. The choice goes to the server and comes back through `message`; if
 * it cannot be sent, it is applied locally at once. Both ways end in `eliminate`, which updates
 * the shared `state` before it asks who is left.
 */
#include "client/game/modes/time_attack.h"

#include "client/game/bots/bots.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/modes/mode_texts.h"
#include "client/game/modes/watching.h"
#include "client/game/modes/wrecks.h"
#include "client/game/track/race_progress.h"
#include "client/host/log.h"
#include "client/platform/window/user32.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/lobby.h"

#include <functional>

namespace vantorel::timeAttack {
namespace {

constexpr uint32_t eliminationInterval = 30'000;

constexpr ModeText isOutText{{u"%s is out!", u"%s ligt eruit!", u"%s ist raus!", u"%s e' eliminato!"}};

// Cleared as a whole by `reset`. A `clockStart` of 0 means that the countdown has not begun, and
// `waitingForServer` keeps the master from sending the same choice again each frame.
struct Eliminations {
    bool outSlots[racerSlotCount];
    uint32_t outTimes[racerSlotCount];  ///< With the lowest bit set, so never 0.
    uint32_t outCount;
    uint32_t clockStart;
    uint32_t myOutTime;
    bool waitingForServer;
};
Eliminations state;

/// Of equals, the lowest slot.
template <class Before>
int32_t firstBy(Before before) {
    int32_t found = nobody;
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (in(slot) && (found == nobody || before(racerAt(slot).progressKey, racerAt(found).progressKey)))
            found = slot;
    return found;
}

// Due times count from the start of the clock, not from the last elimination, so a late answer
// does not shift the later ones. With two racers out, the next is due at 2 * 30,000 + 30,000 =
// 90,000 ms.
void eliminateLastWhenDue() {
    if (state.waitingForServer || inCount() <= 1 ||
        timeGetTime() - state.clockStart < state.outCount * eliminationInterval + eliminationInterval)
        return;
    const int32_t slowest = last();
    if (slowest < 0)
        return;
    const uint8_t body[] = {static_cast<uint8_t>(slowest)};
    state.waitingForServer = sendExtension(Extension::TimeAttackOut, body);
    if (!state.waitingForServer)
        eliminate(slowest);
}

void stopMyCar() {
    app().mayDrive = false;
    app().cameraMode = CameraMode::AfterFinish;
    state.myOutTime = timeGetTime();
    // This also runs the latches once, but they skip the key state while the player is typing or
    // the window is in the background. The loop below reads it in those cases too.
    stopWatching();
    // Presses made before the elimination are no new ones.
    for (const int32_t key : {VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        GetAsyncKeyState(key);
}

// Finishes the winner only where it is driven: the player's own car or a bot of this client. For
// another winner nothing is done here.
void crown(int32_t winner) {
    if (winner == app().localSlot)
        finishMe();
    else if (bots::myBot(winner))
        bots::finishNow(winner);
}

}  // namespace

bool on() {
    return isTimeAttack(lobby().room.type);
}

bool in(int32_t slot) {
    return isRacerSlot(slot) && racerAt(slot).inUse && !racerAt(slot).finished && !out(slot);
}

// The marks count only in a time attack room, so in other modes `in` rests on the racer record
// alone.
bool out(int32_t slot) {
    return isRacerSlot(slot) && state.outSlots[slot] && on();
}

int32_t inCount() {
    int32_t count = 0;
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        count += in(slot);
    return count;
}

int32_t leader() {
    return firstBy(std::greater());
}

int32_t last() {
    return firstBy(std::less());
}

// The cast makes an overdue time negative instead of huge. With one racer out and 58,500 ms gone,
// 60,000 - 58,500 leaves 1,500.
std::optional<int32_t> millisecondsToNextOut() {
    if (state.clockStart == 0)
        return std::nullopt;
    return static_cast<int32_t>(state.clockStart + (state.outCount + 1) * eliminationInterval -
                                timeGetTime());
}

uint32_t millisecondsSinceMyOut() {
    return timeGetTime() - state.myOutTime;
}

void reset() {
    state = {};
    resetWatching();
}

// Clearing in each waiting room frame means that a new race starts without marks from the one
// before.
void roomFrame() {
    reset();
}

void raceFrame() {
    if (!on())
        return;
    // Comes before the check for the player's own finish, so that wrecks go on burning on screen
    // after it.
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (out(slot) && racerAt(slot).inUse)
            wreck(slot, state.outTimes[slot]);
    if (app().racerFinished)
        return;
    if (state.clockStart == 0)
        state.clockStart = app().raceRunning ? timeGetTime() : 0;
    else if (localRacer().roomMaster)
        eliminateLastWhenDue();
}

void message(ByteSpan body) {
    if (!body.empty() && on())
        eliminate(body[0]);
}

void eliminate(int32_t slot) {
    if (!isRacerSlot(slot) || state.outSlots[slot])
        return;
    // The mark has to be set before `leader` and `inCount` are asked below, or the racer who is
    // out would still count. It also makes a repeated message for the same slot do nothing.
    state.outSlots[slot] = true;
    state.outTimes[slot] = timeGetTime() | 1;
    ++state.outCount;
    state.waitingForServer = false;

    blowUp(slot);
    addChatLine(isOutText(racerAt(slot).name), modeColour::bad);
    log("time_attack: %s (slot %d) is out", racerAt(slot).name.c_str(), slot);
    if (slot == app().localSlot)
        stopMyCar();
    if (watchingNow() && app().watchedSlot == slot)
        watch(leader());
    if (inCount() == 1)
        crown(leader());
}

}  // namespace vantorel::timeAttack
