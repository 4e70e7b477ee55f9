/*
 * Keeps one table that pairs the client's static initializers with the ports that replace them,
 * and uses it in three ways. While the image is being described, each row's slot is tied to its
 * initializer's address. At startup the walk goes through the same rows in order, looks at the
 * slots in memory and calls the ports, passing over networking rows when the settings say so. A
 * lookup by initializer address serves callers that want a single port. The table is constant and
 * checked at compile time, so an edit that breaks its size, its order or its tallies does not
 * build.
 */
#include "client/startup/static_constructors.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/startup/game_objects.h"
#include "client/startup/runtime_statics.h"

#include <algorithm>

namespace vantorel {
namespace {

// A row needs only its first three values; `network` then stays false. The slot is read at run
// time, while the initializer address serves only for describing the image and for lookups.
struct clientInitializer {
    Address slot;         ///< In the image's initializer list.
    Address initializer;  ///< Identifies the row; the walk calls the port instead.
    // May be null: the walk then counts the row and goes on, and `portOf` returns the null as it
    // is.
    void (*port)();
    bool network = false;  ///< Belongs to the networking library, whose place our own client takes.
};

// Lets a flagged row end in a readable word instead of a bare `true`. It is separate from the
// field of the same name, which the assertion below reaches as `&clientInitializer::network`.
constexpr bool network = true;

/// Later rows read what earlier ones wrote.
constexpr clientInitializer clientInitializers[] = {
    {0x9e5004, 0x68c3f0, nullptr},
    {0x9e5008, 0x6b433e, initializeAtlBaseModule},
    {0x9e500c, 0x6b436a, initializeSlotGetProcessHeap},
    {0x9e5010, 0x6b4392, initializeAtlStringManager},
    {0x9e5014, 0x6af970, initializeAtlModule},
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
    {0x9e5128, 0x6b1420, initializer6b1420},
    {0x9e523c, 0x6b2a80, initializeConnectionParamLock},
    {0x9e5240, 0x6b2d80, initializeEmptyText},
    {0x9e5244, 0x6b2dd0, initializer6b2dd0},
    {0x9e5248, 0x6b2df0, initializeSlotGetTickCount},
    {0x9e524c, 0x6b2e00, initializeLastIdleHousekeepingTime},
    {0x9e5260, 0x6b2e60, initializePointer9e5948},
    {0x9e5264, 0x6b2e70, initializePointer9e5a3c},
    {0x9e5268, 0x6b2e80, initializePointer9e5a50},
    {0x9e526c, 0x6b2e90, initializePointer9e5b4c},
    {0x9e5270, 0x6b2ea0, initializePointer9e5b58},
    {0x9e5274, 0x6b2eb0, initializePointer9e5b5c},
    {0x9e5278, 0x6b2ec0, initializePointer9e5c50},
    {0x9e527c, 0x6b2ed0, initializePointer9e5c64},
    {0x9e5280, 0x6b2ee0, initializePointer9e5d2c},
    {0x9e5284, 0x6b2ef0, initializePointer9e5d38},
    {0x9e52b0, 0x6b37a0, initializeDouble0x9e5ff0},
    {0x9e52b4, 0x6b37c0, initializeDouble0x9e6048},
    {0x9e52b8, 0x6b37e0, initializeDouble0x9e60a0},
    {0x9e52bc, 0x6b3800, initializeDouble0x9e60f8},
    {0x9e52c0, 0x6b3820, initializeDouble0x9e6150},
    {0x9e52c4, 0x6b3840, initializeDouble0x9e61a8},
    {0x9e52c8, 0x6b3860, initializeDouble0x9e6200},
    {0x9e52cc, 0x6b3890, initializer6b3890, network},
    {0x9e52d0, 0x6b38a0, initializer6b38a0, network},
    {0x9e52d4, 0x6b38b0, initializer6b38b0, network},
    {0x9e52d8, 0x6b38c0, initializer6b38c0, network},
    {0x9e5308, 0x6b3910, initializePointerToEmptyText2, network},
    {0x9e530c, 0x6b3920, initializePointerToEmptyText22, network},
    {0x9e5310, 0x6b3930, initializePointerToEmptyText23, network},
    {0x9e5314, 0x6b3940, initializePointerToEmptyText24, network},
    {0x9e5328, 0x6b3970, initializer6b3970, network},
    {0x9e533c, 0x6b3990, initializeTolvaKernelFunctions},
    {0x9e5340, 0x6b39a0, initializer6b39a0, network},
    {0x9e5348, 0x6b39c0, initializer6b39c0},
    {0x9e5350, 0x6b39e0, initializer6b39e0},
    {0x9e5354, 0x6b3a00, initializer6b3a00},
    {0x9e5358, 0x6b3a20, initializer6b3a20},
    {0x9e535c, 0x6b3a30, initializer6b3a30},
    {0x9e5368, 0x6b3a50, initializer6b3a50, network},
    {0x9e5374, 0x6b3a70, initializer6b3a70, network},
    {0x9e5378, 0x6b3a90, initializeDouble0x9ea5c0, network},
    {0x9e537c, 0x6b3ab0, initializeDouble0x9ea5c8, network},
    {0x9e5380, 0x6b3ad0, initializeDouble0x9ea5d0, network},
    {0x9e5384, 0x6b3af0, initializer6b3af0},
    {0x9e5388, 0x6b3b10, initializer6b3b10, network},
    {0x9e538c, 0x6b3b30, initializer6b3b30, network},
    {0x9e5390, 0x6b3b60, initializer6b3b60, network},
    {0x9e5398, 0x6b3b80, initializer6b3b80, network},
    {0x9e53a0, 0x6b3be0, initializer6b3be0, network},
    {0x9e53a4, 0x6b3c00, initializer6b3c00},
    {0x9e53a8, 0x6b3c20, initializer6b3c20},
    {0x9e53ac, 0x6b3c60, initializeEmptyTolvaString, network},
    {0x9e53b0, 0x6b3cd0, initializeEmptyTolvaStringcd0, network},
    {0x9e53b4, 0x6b3d70, initializePointer9e6fdc, network},
    {0x9e53b8, 0x6b3d80, initializePointer9e7000},
    {0x9e53bc, 0x6b3d90, initializePointer9e7008, network},
    {0x9e53c0, 0x6b3da0, initializePointer9e702c, network},
    {0x9e53d4, 0x6b3dd0, initializer6b3dd0, network},
    {0x9e53e8, 0x6b3e30, initializer6b3e30, network},
    {0x9e53f0, 0x6b3eb0, initializer6b3eb0, network},
    {0x9e53f4, 0x6b3ef0, initializer6b3ef0},
    {0x9e53f8, 0x6b3f40, initializer6b3f40, network},
    {0x9e53fc, 0x6b3f80, initializer6b3f80},
    {0x9e5400, 0x6b3fa0, initializer6b3fa0, network},
    {0x9e5408, 0x6b4020, initializeEmptyCString, network},
    {0x9e5410, 0x6b4100, initializePointerToEmptyText25, network},
    {0x9e5414, 0x6b4110, initializePointerToEmptyText26, network},
    {0x9e5420, 0x6b4140, initializer6b4140, network},
    {0x9e542c, 0x6b4160, initializer6b4160, network},
    {0x9e5430, 0x6b4180, initializer6b4180, network},
    {0x9e5434, 0x6b41b0, initializer6b41b0, network},
    {0x9e5438, 0x6b41f0, initializer6b41f0},
    {0x9e5440, 0x6b4250, initializer6b4250},
    {0x9e5444, 0x6b43d0, initializer6b43d0},
};
// The bound of the walk in `runStaticInitializers`. The assertion ties it to the table, so adding
// or removing a row means changing this number too.
constexpr uint32_t clientInitializerCount = 148;
static_assert(std::size(clientInitializers) == clientInitializerCount);
// Counts the rows whose flag is true, which is also the highest number the walk can report as
// skipped. A row that gains or loses the flag by mistake stops the build here.
static_assert(std::ranges::count(clientInitializers, true, &clientInitializer::network) == 37);
// The one row without a port is the first, 0x68c3f0. A second null, such as a port left out of a
// new row, does not compile.
static_assert(std::ranges::count(clientInitializers, nullptr, &clientInitializer::port) == 1);
// The walk goes by array index, so this check is what makes it run in ascending slot order. Gaps
// are fine, as between 0x9e5128 and 0x9e523c; a new row has to go where its slot address falls,
// not at the end.
static_assert(std::ranges::is_sorted(clientInitializers, {}, &clientInitializer::slot));

}  // namespace

// Covers every row, including the networking ones and the one without a port, because whether a
// row is skipped is decided only when the walk runs. The slots must hold their final values before
// `runStaticInitializers` reads them.
void describeStaticConstructors(ImageBuilder& image) {
    describeGameObjects(image);
    describeRuntimeStatics(image);
    for (const clientInitializer& row : clientInitializers)
        image.pointToCode(row.slot, row.initializer);
}

// Searches from the front because the table is ordered by slot, not by initializer: 0x6b4392
// stands before 0x6af970, so a binary search on this address would miss rows. For 0x6af990 it
// returns `initializeApp`. The `network` flag plays no part, so a networking row gives its port
// even when the walk would skip it.
InitializerPort portOf(Address initializer) {
    for (const clientInitializer& row : clientInitializers)
        if (row.initializer == initializer)
            return row.port;
    // An unknown address gives the same null as the known row without a port, so a caller cannot
    // tell the two apart by the result.
    return nullptr;
}

// Each port returns before the next row is looked at, which is what lets a row depend on those
// above it. Nothing here marks a row as done, so a second call would go through all the ports
// again.
void runStaticInitializers() {
    // Read once before the loop, so that one answer holds for all the networking rows.
    const bool skipNetwork = groupEnabled("skip_tolvanet_inits");
    uint32_t ours = 0, skipped = 0, withoutPort = 0;
    for (uint32_t index = 0; index < clientInitializerCount; ++index) {
        const clientInitializer& row = clientInitializers[index];
        // Looks at the word in memory, not at the table. Only zero matters: the value is not
        // compared with `row.initializer`. A row with an empty slot is not run and enters none of
        // the three counts.
        if (*Ptr32<const uint32_t>::fromValue(row.slot) == 0)
            continue;
        // Tested before the port, since the networking rows have ports as well; the other way
        // round they would run despite the setting.
        if (row.network && skipNetwork) {
            ++skipped;
        } else if (row.port) {
            row.port();
            ++ours;
        } else {
            ++withoutPort;
        }
    }
    // With every slot filled, the counts are 110, 37 and 1 when networking is skipped, and 147, 0
    // and 1 when it is not. A sum below 148 means that some slots were zero.
    log("own_crt: static constructors: %u ours, %u skipped (TolvaNet, own_net), %u without a port", ours,
        skipped, withoutPort);
}

}  // namespace vantorel
