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

void resetSlot(RacerRecord& racer) {
    safeRelease(racer.nameTexture);
    safeRelease(racer.whiteNameTexture);
    const SampleRing ring = racer.signalIntervals;
    const uint32_t createdAt = racer.createdAt;
    racer = {};
    racer.signalIntervals = ring;
    racer.createdAt = createdAt;

    makeNameTexture(racer.nameTexture);
    makeNameTexture(racer.whiteNameTexture);
    startRing(racer.signalIntervals);
    racer.lastSignalAt = timeGetTime();
    racer.firstSignalPending = 1;
    racer.follower.snapDistance = 10000;
    racer.emblemBack = racer.emblemFront = -1;
    racer.wornTrophies[0] = racer.wornTrophies[1] = noTrophy;
    racer.ping = 1;
}

}  // namespace

RacerRecord& constructRacerSlot(RacerRecord& racer) {
    constexpr ClientFunction<0x5d42d0, CPositionFollower&(CPositionFollower&)> constructFollowerAt;
    racer.lastSignalAt = racer.createdAt = timeGetTime();
    racer.signalIntervals.samples = nullptr;
    constructFollowerAt(racer.follower);
    return racer;
}

RacerSlots& initSlots(RacerSlots& slots) {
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
        levelled = static_cast<int32_t>(racer.experience);
        level(app(), levelled, racer.grade, racer.tier);
    }
}

}  // namespace vantorel
