#include "client/startup/static_constructors.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/startup/game_objects.h"

namespace vantorel {
namespace {

struct clientInitializer {
    Address slot;         ///< In the image's initializer list.
    Address initializer;  ///< Identifies the row; never called.
    void (*port)();
    bool network = false;  ///< Belongs to the networking library, whose place our own client takes.
};

/// Later rows read what earlier ones wrote.
constexpr clientInitializer clientInitializers[] = {
    {0x9e5018, 0x6af990, initializeApp},
    {0x9e501c, 0x6af9d0, initializeFrustum},
    {0x9e5020, 0x6afa60, initializeExplosion},
    {0x9e5024, 0x6afad0, initializeLineLaser},
    {0x9e5028, 0x6afb40, initializeCurveLaser},
    {0x9e502c, 0x6afbb0, initializeBulletLaser},
    {0x9e5030, 0x6afc20, initializeShadows},
    {0x9e5034, 0x6afc90, initializeSnow},
    {0x9e5038, 0x6afd00, initializeBox},
    {0x9e503c, 0x6afd70, initializeWorld},
    {0x9e5040, 0x6afdb0, initializeTrack},
    {0x9e5044, 0x6afdf0, initializer6afdf0},
    {0x9e5048, 0x6afe30, initializeRacerSlots},
    {0x9e504c, 0x6afea0, initializePlayerCar},
    {0x9e5050, 0x6aff20, initializeRaceHud},
    {0x9e5054, 0x6affc0, initializeRoomInterface},
    {0x9e5058, 0x6b0030, initializeFlash},
    {0x9e505c, 0x6b00a0, initializeIdTextures},
    {0x9e5060, 0x6b00c0, initializeMinimap},
    {0x9e5064, 0x6b0100, initializeEngineEffect},
    {0x9e5068, 0x6b0170, initializeLightning},
    {0x9e506c, 0x6b0210, initializeGameItemFx},
    {0x9e5070, 0x6b0280, initializeShockWave},
    {0x9e5074, 0x6b02f0, initializeMissile},
    {0x9e5078, 0x6b0360, initializeMissileSmoke},
    {0x9e507c, 0x6b03d0, initializePlayerSmoke},
    {0x9e5080, 0x6b0440, initializeHits},
    {0x9e5084, 0x6b04b0, initializeSmokePuffs},
    {0x9e5088, 0x6b0520, initializeTargeting},
    {0x9e508c, 0x6b0540, initializeCheckpoints},
    {0x9e5090, 0x6b05b0, initializeChat},
    {0x9e5094, 0x6b0620, initializeUiButtons},
    {0x9e5098, 0x6b0690, initializeMap},
    {0x9e509c, 0x6b0700, initializeGarage},
    {0x9e50a0, 0x6b0770, initializeAnimatedTextures},
    {0x9e50a4, 0x6b0790, initializeJumpPads},
    {0x9e50a8, 0x6b0800, initializeTextCD3DFileMesh},
    {0x9e50ac, 0x6b0880, initializeSound},
    {0x9e50b0, 0x6b0910, initializeDirectDraw},
    {0x9e50b4, 0x6b0980, initializer6b0980},
    {0x9e50b8, 0x6b09a0, initializeRegions},
    {0x9e50bc, 0x6b09c0, initializeMarks},
    {0x9e50c0, 0x6b0a30, initializeWordEffects},
    {0x9e50c4, 0x6b0aa0, initializeItemMessages},
    {0x9e50c8, 0x6b0ac0, initializer6b0ac0},
    {0x9e50cc, 0x6b0ae0, initializeMines},
    {0x9e50d0, 0x6b0b50, initializeSmoke},
    {0x9e50d4, 0x6b0bc0, initializeCharacterModels},
    {0x9e50d8, 0x6b0c30, initializeCoins},
    {0x9e50dc, 0x6b0ca0, initializeMobiles},
    {0x9e50e0, 0x6b0d10, initializeMissions},
    {0x9e50e4, 0x6b0d30, initializePopups},
    {0x9e50e8, 0x6b0d50, initializeSparks},
    {0x9e50ec, 0x6b0dc0, initializer6b0dc0},
    {0x9e50f0, 0x6b0e20, initializeBooster},
    {0x9e50f4, 0x6b0e90, initializeLights},
    {0x9e50f8, 0x6b0f00, initializeWeaponList},
    {0x9e50fc, 0x6b0f70, initializeClanEmblems},
    {0x9e5100, 0x6b0f90, initializeTrophies},
    {0x9e5104, 0x6b1000, initializeParticles},
    {0x9e5108, 0x6b1070, initializeBoosterItems},
    {0x9e510c, 0x6b10e0, initializePiggyBanks},
    {0x9e5110, 0x6b1150, initializeWeaponTable},
    {0x9e5114, 0x6b11c0, initializeItemBonuses},
    {0x9e5118, 0x6b1230, initializeCrashHandler},
    {0x9e511c, 0x6b12a0, initializeShotMarks},
    {0x9e5120, 0x6b1310, initializeLightningHit},
    {0x9e5124, 0x6b13b0, initializeKeyInverters},
};

}  // namespace

void describeStaticConstructors(ImageBuilder& image) {
    for (const clientInitializer& row : clientInitializers)
        image.pointToCode(row.slot, row.initializer);
}

void runStaticInitializers() {
    const bool skipNetwork = groupEnabled("skip_tolvanet_inits");
    uint32_t ours = 0, skipped = 0, withoutPort = 0;
    for (const clientInitializer& row : clientInitializers) {
        if (*Global<uint32_t>{row.slot} == 0)
            continue;
        if (row.network && skipNetwork) {
            ++skipped;
        } else if (row.port) {
            row.port();
            ++ours;
        } else {
            ++withoutPort;
        }
    }
    log("own_crt: static constructors: %u ours, %u skipped (TolvaNet, own_net), %u without a port", ours,
        skipped, withoutPort);
}

}  // namespace vantorel
