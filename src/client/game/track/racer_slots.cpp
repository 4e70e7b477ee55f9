/*
 * Builds, resets and frees the table of racer records, and works out grades and tiers again when
 * experience changes. initSlots constructs the records and leaves each ring without samples;
 * resetSlots follows at a game start and needs a live device, since it creates render-target
 * textures; releaseSlots frees whatever samples the rings still hold. updateLevels runs apart from
 * these and remembers, slot by slot, the experience it last used.
 */
#include "client/game/track/racer_slots.h"

#include "client/game/hud/text_texture.h"
#include "client/game/online/level.h"
#include "client/host/locks.h"
#include "client/host/system.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/memory.h"
#include "client/runtime/trace.h"

#include <array>

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

/// The experience that each slot's level was last worked out from.
constexpr Global<std::array<int32_t, racerSlotCount>> levelledExperience{0x9e9b90};

void makeNameTexture(Ptr32<IDirect3DTexture9>& slot) {
    D3DXCreateTexture(theDevice.get(), textTextureWidth, textTextureHeight, 1, D3DUSAGE_RENDERTARGET,
                      D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, slot);
}

void startRing(SampleRing& ring) {
    ringInit(ring);
    gameLockInit(&ring.lock);
}

// What a game start clears in each record; the rest is the race set-up's and the modes' to reset.
struct Cleared {
    uint16_t offset;
    uint16_t size;
};
// Byte offsets from the start of a RacerRecord, grouped by the width to clear. They are tied to
// the record's layout: a field that moves without its number here keeps stale data, and whatever
// takes its place is zeroed.
constexpr uint16_t clearedWords[] = {
    340,  344,  348,  356,  360,  364,  368,  372,  376,  416,  420,  424,  428,  432,  436, 452,
    624,  636,  640,  644,  648,  652,  656,  660,  664,  668,  672,  676,  680,  688,  692, 696,
    700,  704,  708,  712,  716,  720,  728,  732,  736,  900,  904,  908,  912,  920,  924, 928,
    932,  936,  940,  948,  952,  956,  960,  964,  968,  972,  976,  980,  988,  992,  996, 1004,
    1012, 1016, 1024, 1028, 1032, 1040, 1044, 1052, 1060, 1064, 1068, 1072, 1076, 1096, 1100};
constexpr uint16_t clearedBytes[] = {0,   456,  488,  496,  560,  628,  684,  685,  686,  724,  884,  916,
                                     984, 1000, 1001, 1010, 1020, 1036, 1048, 1056, 1080, 1092, 1104, 1136};
constexpr uint16_t clearedHalfWords[] = {944, 1008};
constexpr uint16_t clearedVectors[] = {4, 16, 28, 40, 52, 100, 124, 136, 212, 392, 404, 440};
// Offset and length: {740, 72} zeroes bytes 740 to 811, and {812, 72} goes on from there to 883.
constexpr Cleared clearedRuns[] = {{112, 11}, {740, 72}, {812, 72}};

void clearFields(RacerRecord& racer) {
    auto* const bytes = reinterpret_cast<uint8_t*>(&racer);
    const auto clear = [&](uint16_t offset, size_t size) { std::memset(bytes + offset, 0, size); };
    for (const uint16_t offset : clearedWords)
        clear(offset, sizeof(uint32_t));
    for (const uint16_t offset : clearedBytes)
        clear(offset, 1);
    for (const uint16_t offset : clearedHalfWords)
        clear(offset, sizeof(uint16_t));
    for (const uint16_t offset : clearedVectors)
        clear(offset, sizeof(Vec3));
    for (const auto [offset, size] : clearedRuns)
        clear(offset, size);
}

void resetSlot(RacerRecord& racer) {
    // Made anew at every game start: the textures of the last one would leak.
    safeRelease(racer.nameTexture);
    safeRelease(racer.whiteNameTexture);
    makeNameTexture(racer.nameTexture);
    makeNameTexture(racer.whiteNameTexture);
    startRing(racer.signalIntervals);
    racer.lastSignalAt = timeGetTime();
    racer.firstSignalPending = 1;
    racer.follower.snapDistance = 10000;
    // Fields set above this call keep their values only while their offsets stay out of the
    // tables. The non-zero defaults below come after it, so that no table entry can wipe them.
    clearFields(racer);
    racer.emblemBack = racer.emblemFront = -1;
    racer.wornTrophies[0] = racer.wornTrophies[1] = noTrophy;
    racer.ping = 1;
}

}  // namespace

RacerRecord& constructRacerSlot(RacerRecord& racer) {
    constexpr ClientFunction<0x5d42d0, CPositionFollower&(CPositionFollower&)> constructFollowerAt;
    racer.lastSignalAt = racer.createdAt = timeGetTime();
    // A null pointer marks a ring without samples, so releaseMember130 has nothing to free on a
    // record that was never reset.
    racer.signalIntervals.samples = nullptr;
    constructFollowerAt(racer.follower);
    return racer;
}

RacerSlots& initSlots(RacerSlots& slots) {
    // The vector helper takes the constructor as a client address; 0x417a40 is the one under which
    // track_rows.cpp registers constructRacerSlot.
    constexpr Address constructRacerSlotAt = 0x417a40;
    constructVector(slots.records, sizeof(RacerRecord), std::size(slots.records), constructRacerSlotAt);
    slots.frameTimes.samples = nullptr;
    slots.updatedAt = slots.createdAt = timeGetTime();
    return slots;
}

void releaseMember130(RacerRecord& racer) {
    if (racer.signalIntervals.samples)
        clientDeleteArray(racer.signalIntervals.samples);
}

void releaseSlots(RacerSlots& slots) {
    constexpr Address releaseMember130At = 0x416160;
    if (slots.frameTimes.samples)
        clientDeleteArray(slots.frameTimes.samples);
    destroyVector(slots.records, sizeof(RacerRecord), std::size(slots.records), releaseMember130At);
}

void resetSlots(RacerSlots& slots) {
    for (RacerRecord& racer : std::span(slots.records).first<racerSlotCount>())
        resetSlot(racer);
    startRing(slots.frameTimes);
}

void updateLevels() {
    for (RacerRecord& racer : racers()) {
        int32_t& levelled = (*levelledExperience)[static_cast<size_t>(slotOf(racer))];
        // The experience comes from the network; a value that a 32-bit integer cannot hold, or NaN,
        // would make the conversion undefined.
        if (!racer.inUse || !(std::abs(racer.experience) < 2e9f) || double{racer.experience} == levelled)
            continue;
        traceConsole("%d 번 플레이어의 계급좌표를 알아냈다. \n", slotOf(racer));
        // Truncates towards zero and is stored first, as level works from the integer. With 1500
        // in the record and 0 remembered, this becomes 1500, and the next call finds both equal
        // and skips the slot.
        levelled = static_cast<int32_t>(racer.experience);
        level(app(), levelled, racer.grade, racer.tier);
    }
}

}  // namespace vantorel
