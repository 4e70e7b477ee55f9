/*
 * Runs the gold coins of an item race: pays a free coin at intervals, lets the player collect
 * those on the track, and gives the coin editor its means to drop, lower and save them. Both ways
 * of earning add to app().coins, play a sound and set the display's coin spinning. The editor's
 * calls work on the same rows that the frame update draws, and saveCoins writes them to the map's
 * list.
 */
#include "client/game/items/coins.h"

#include "client/engine/audio/sound.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/game/chat/chat.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/collectables.h"
#include "client/game/items/weapons.h"
#include "client/game/track/object_lists.h"
#include "client/game/track/sound_keys.h"
#include "client/host/game_folder.h"
#include "client/runtime/c_runtime.h"

namespace vantorel {
namespace {

constexpr Global<float> coinSpin{0x9e992c};
constexpr Global<uint32_t> freeCoinPaidAt{0x9e9930};

void playCoinSound(Global<bool> key) {
    theRaceHud->coinSpinning = true;
    playPlainSound("WAV/Coin.mp3", key.get());
}

void announce(TextId text) {
    addNoticeWide(chatState(), appText(text), chatColour::announcement);
}

// Does nothing once the player has finished, or when the car has an interval of 0.
void payFreeCoin() {
    const App& game = app();
    if (game.racerFinished || game.car.coinInterval == 0)
        return;
    // Until the race runs, the last payment is moved up to now each frame, so waiting at the start
    // does not count towards the first coin.
    if (!game.raceRunning)
        *freeCoinPaidAt = timeGetTime();
    // The interval is in seconds and the clock in milliseconds: an interval of 20 pays every
    // 20000.
    if (takeStep(*freeCoinPaidAt, game.car.coinInterval * 1000)) {
        ++app().coins;
        announce(TextId::FreeCoin);
        playCoinSound(freeCoinSoundKey);
    }
}

// The car's chance, in percent, turns one coin into two; the chat announces only the doubled ones.
void collectCoin() {
    playCoinSound(coinSoundKey);
    crt::srand(timeGetTime());
    const bool doubled = rollPercent(app().car.extraCoinChance);
    if (doubled)
        announce(TextId::ExtraCoin);
    app().coins += doubled ? 2 : 1;
}

}  // namespace

void updateAndDrawCoins(Coins& coins) {
    if (!app().rules.itemRace)
        return;
    payFreeCoin();
    // With the editor on, coins are neither collected nor brought back, so a dropped coin stays
    // gone while editing.
    const bool playing = !app().coinEditor;
    const CollectablePass pass(
        {.respawnWait = 1200, .scale = 1, .takenScale = 0.5f, .collectable = playing, .respawning = playing},
        *coinSpin);
    for (TrackObjectRecord& coin : coins.rows())
        pass.run(coin, coins.model, collectCoin);
}

// The editor's drops fall on the first row when no coin is active.
void dropLastCoin(Coins& coins) {
    if (!app().rules.itemRace)
        return;
    const std::span rows = coins.rows();
    size_t last = 0;
    // The last active row by position in the list, whichever coin lies nearest: with rows 0, 1 and
    // 4 active, row 4 goes.
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].active)
            last = row;
    coins.records[last].active = false;
}

// Removes one coin, the active one closest to the player. On equal distances the earlier row wins,
// and with no active coin the choice falls on row 0.
void dropNearestCoins(Coins& coins) {
    if (!app().rules.itemRace)
        return;
    const std::span rows = coins.rows();
    size_t nearest = 0;
    float best = 99999.9f;
    for (size_t row = 0; row < rows.size(); ++row) {
        const float away = distance(rows[row].position, localRacer().position);
        if (rows[row].active && away < best) {
            best = away;
            nearest = row;
        }
    }
    coins.records[nearest].active = false;
}

void lowerCoins(Coins& coins) {
    // Moves the spawn point down along the coin's own up direction, then sets the coin to it, so
    // both stay together. Inactive rows move too, and each call lowers them further.
    for (TrackObjectRecord& coin : coins.rows())
        coin.position = coin.spawnPosition -= coin.liftDirection * *objectLiftConstant;
}

void saveCoins(Coins& coins) {
    // Any other race has loaded no coins, and would empty the list.
    if (!app().rules.itemRace || app().coinsOff)
        return;
    // A dropped coin waits to come back like a taken one, and is left out.
    std::vector<std::string> lines;
    for (const TrackObjectRecord& coin : coins.rows()) {
        // The spawn point is saved rather than the current position, along with the up direction:
        // six numbers to a line.
        const Vec3 point = coin.spawnPosition;
        const Vec3 up = coin.liftDirection;
        if (coin.active && coin.respawns)
            lines.push_back(format("%f %f %f %f %f %f \n", point.x, point.y, point.z, up.x, up.y, up.z));
    }
    const std::string path = objectListPath(TrackObjectList::goldCoins, app().mapIndex);
    // The file is written even when no coin qualifies, which leaves the map an empty list; the
    // chat line tells whether writing worked.
    const bool written = writeGameFile(path, asBytes(objectListFile(lines)));
    addChatLine(path + (written ? " saved." : " could not be written."), chatColour::system);
}

}  // namespace vantorel
