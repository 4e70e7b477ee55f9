/*
 * Brings the game to a running practice race and steps it frame by frame on a clock that the tests
 * advance. The game is loaded once per process; each start then enters a room, seats the rivals,
 * sets the rules and passes the countdown before it places the rivals. Places on the road are
 * measured from the player's car.
 */
#include "support/item_race.h"

#include "client/engine/characters/model_entries.h"
#include "client/engine/collision/collision.h"
#include "client/game/driving/car.h"
#include "client/game/hud/name_textures.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/time_attack.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/language_texts.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/race_frame.h"
#include "client/game/shell/start_game.h"
#include "client/state/shell_globals.h"
#include "support/client.h"
#include "support/scene.h"

namespace vantorel::test {
namespace {

void loadGameOnce() {
    static bool loaded = false;
    // The flag is set before the loading, so a load that fails is not tried again.
    if (std::exchange(loaded, true))
        return;
    prepareClientOnce();
    appSettings(app());
    loadLanguageTexts(app());
    // A copy, because the field of view from before startScene is put back after it.
    const App settings = app();
    startScene();
    app().fieldOfView = settings.fieldOfView;
    app().netMode = false;
    *windowActive = true;
    startGame();
    initGame();
    startPractice();
}

}  // namespace

void seatRivals(int32_t rivals, const char* nameFormat) {
    for (int32_t slot = 1; slot < racerSlotCount; ++slot) {
        RacerRecord& rival = racerAt(slot);
        rival.inUse = slot <= rivals;
        rival.outfit = localRacer().outfit;
        // Slots 1 to 4 get the characters 1, 2, 3 and 0, then it starts over.
        rival.outfit.codes[characterSlot] = slot % 4;
        rival.name.format(nameFormat, slot);
        rival.nameTextureMade = false;
    }
}

void startItemRace(int32_t rivals, RoomType type) {
    loadGameOnce();
    App& game = app();
    // Watching a race elsewhere leaves the place that the spectator had there.
    game.localSlot = *ownRoomSlot = 0;
    enterPracticeRoom(1, type, "Test");
    // The waiting room's frame, where the modes forget the last race.
    timeAttack::roomFrame();
    itemDeath::roomFrame();
    seatRivals(rivals, "Rival %d");
    updateAvatars(*theRacerSlots);
    updateNameTextures(*theRacerSlots);
    game.rules = {};
    game.rules.itemRace = !isTimeAttack(type);
    game.rules.teamRace = type == RoomType::ItemTeam;
    game.rules.boosterPickups = isItemDeath(type) || isTimeAttack(type);
    game.mapIndex = 0;
    game.laps = 3;
    game.switchToRace();
    startRace();

    for (RacerRecord& racer : racers())
        racer.mapLoaded = racer.alive = racer.inUse;
    constexpr int32_t longestCountdown = 30;
    // Each round jumps a whole second and runs one frame; the limit keeps a race that never starts
    // from hanging the test.
    for (int32_t second = 0; second < longestCountdown && !game.raceRunning; ++second) {
        advanceClock(1000);
        restartFrameCount();
        runFrames(1);
    }
    // They stand 120 apart across the road: slot 1 at -360, slot 4 at 0, slot 7 at 360.
    for (int32_t slot = 1; slot <= rivals; ++slot)
        placeRival(slot, onRoad(2400, static_cast<float>(slot - 4) * 120));
    advanceClock(1000);
    restartFrameCount();
    runFrames(10);
}

void runFrames(int32_t count) {
    for (int32_t frame = 0; frame < count; ++frame) {
        // In whole milliseconds, 17 + 17 + 16 make 50 for three frames, so 60 frames take exactly
        // a second.
        advanceClock(frame % 3 == 2 ? 16 : 17);
        raceFrame();
    }
}

Vec3 onRoad(float ahead, float right) {
    const Frame& car = thePlayerCar->frame;
    const Vec3 point = car.position + car.look * ahead + car.right * right;
    // The search for the ground starts 400 above the point, so that a road that climbs ahead is
    // still found below it.
    return {point.x, groundBelow(*theWorld, point + Vec3{0, 400, 0}), point.z};
}

void placeRival(int32_t slot, Vec3 position) {
    RacerRecord& rival = racerAt(slot);
    rival.position = rival.netPosition = rival.previousPosition = position;
    rival.follower.place(position);
}

void placePlayer(Vec3 position) {
    placeCar(*thePlayerCar, position);
    restCar(*thePlayerCar);
}

}  // namespace vantorel::test
