/*
 * Puts the race overlay into its starting state and gives access to its speed records and hit
 * list. raceHudInit sets up the pictures, the placeholder records and the counters; resetRaceHud
 * puts back only what a race changes. speedRecord finds its entries through theRaceHud, not
 * through a parameter, so that pointer must be set before raceHudInit runs.
 */
#include "client/game/hud/race_hud.h"

#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/language_texture.h"
#include "client/game/hud/race_course.h"
#include "client/game/hud/text_texture.h"
#include "client/game/track/map_registry.h"
#include "client/host/system.h"

#include <algorithm>

namespace vantorel {
namespace {

/// The first maps start without a holder's name; the others show a placeholder until the server answers.
constexpr int32_t mapsWithoutPlaceholder = 4;

void presetRecords() {
    for (int32_t map = 0; map < builtInMapCount; ++map) {
        for (int32_t laps = 0; laps < recordLapLists; ++laps) {
            for (int32_t rank = 0; rank < recordRanks; ++rank) {
                SpeedRecord& record = *speedRecord(map, laps, rank);
                // The time is made from the indices: map 2, laps 3, rank 1 becomes 2 minutes, 3
                // seconds and 1 sixtieth. The assignment also empties the holder, so the name is
                // set after it.
                record = {.time = {map, laps, rank}, .experience = 100};
                record.holder = map < mapsWithoutPlaceholder ? "" : "Temp";
            }
        }
    }
}

/// Three names that the set-up clears where the records first lie, wherever they are now.
void clearFirstPlaceHolders(RaceHud& hud) {
    hud.records[0][1][0].holder = "";
    hud.records[1][2][1].holder = "";
    hud.records[2][3][0].holder = "";
}

}  // namespace

void raceHudInit(RaceHud& hud, ID3DXSprite* sprite) {
    hud.recordHolderTexture = nullptr;
    // A render target has to be in the default pool, whose textures are lost when the device is
    // reset.
    D3DXCreateTexture(theDevice.get(), textTextureWidth, textTextureHeight, 1, D3DUSAGE_RENDERTARGET,
                      D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, hud.recordHolderTexture);
    presetRecords();
    clearFirstPlaceHolders(hud);

    hud.noneText = "없음";
    hud.spriteCapacity = 100;
    std::ranges::fill(hud.gap804, 0);
    std::ranges::fill(hud.sprites, HudSprite{});
    std::ranges::fill(hud.gap5956, 0);
    std::ranges::fill(hud.hits, HitListEntry{});
    std::ranges::fill(hud.gap6640, 0);
    hud.sprite = sprite;
    std::ranges::fill(hud.nameBars, NameBar{});

    QueryPerformanceFrequency(&hud.counterFrequency);
    // A sixtieth of a second in counter ticks: a frequency of 10,000,000 gives 166,666.
    hud.ticksPerFrame = static_cast<int32_t>(static_cast<uint32_t>(hud.counterFrequency) / 60);
    hud.clockRunning = false;
    hud.clock = {};

    for (const auto& [picture, width, height, path] : raceHudTextures)
        client::loadLanguageTexture(&hud, path, static_cast<float>(width), static_cast<float>(height),
                                    hud.picture(picture));

    hud.finalLapBanner = hud.modePictureShown = false;
    hud.lastHit = -1;
    hud.countdownState = countdownWaiting;
    hud.countdownSteppedAt = 0;
    hud.endCounter = secondsAfterWinner;
    hud.endSteppedAt = 0;
    hud.clockStopped = hud.raceEnded = false;
}

void resetRaceHud(RaceHud& hud) {
    hud.countdownState = countdownWaiting;
    hud.endCounter = secondsAfterWinner;
    hud.countdownSteppedAt = hud.endSteppedAt = 0;
    hud.clock = {};
    hud.clockRunning = hud.clockStopped = false;
    hud.lastSecondsShown = hud.raceEnded = hud.resultsShown = false;
    hud.finalLapBanner = hud.modePictureShown = hud.shieldStarted = false;
    hud.rowsStale = true;
    // Only the index goes back; the old entries stay in `hits` until new ones overwrite them.
    hud.lastHit = -1;
    reloadWeapons();
}

SpeedRecord* speedRecord(int32_t mapIndex, int32_t laps, int32_t rank) {
    // A map, lap count or rank beyond the table would read its entry past the table's end.
    const auto below = [](int32_t value, uint32_t limit) { return static_cast<uint32_t>(value) < limit; };
    // As unsigned, a negative value becomes huge: -1 turns into 4294967295 and fails the same
    // comparison.
    if (!below(mapIndex, recordMaps()) || !below(laps, recordLapLists) || !below(rank, recordRanks))
        return nullptr;
    // Found by a byte offset from the overlay's start, since the table may no longer lie in
    // `records`.
    auto* maps =
        reinterpret_cast<MapRecords*>(reinterpret_cast<uint8_t*>(theRaceHud.get()) + recordsOffset());
    return &maps[mapIndex][laps][rank];
}

void pushPosition(RaceHud& hud, int32_t attacker, int32_t victim, int32_t icon) {
    if (!app().rules.itemRace)
        return;
    // The list is full when lastHit is 4: the oldest entry drops out and the new one takes index
    // 4. From -1, the first hit gets index 0.
    if (hud.lastHit + 1 == std::ssize(hud.hits))
        std::shift_left(std::begin(hud.hits), std::end(hud.hits), 1);
    else
        ++hud.lastHit;
    hud.hits[hud.lastHit] = {attacker, victim, icon};
}

}  // namespace vantorel
