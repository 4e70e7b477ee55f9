/*
 * Makes the game's singletons: each function takes a block from the client's heap and stores its
 * address in a global at a fixed client address. Objects without a set-up go through allocate,
 * those whose set-up answers the object go through build, and the few that fit neither are put
 * together by hand. newObject runs no C++ constructor, so starting values come from the heap, from
 * a set-up or from the function itself.
 */
#include "client/startup/game_objects.h"

#include "client/engine/audio/sound.h"
#include "client/engine/characters/character_models.h"
#include "client/engine/collision/collision.h"
#include "client/engine/collision/regions.h"
#include "client/engine/effects/animated_textures.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/particles.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/engine/render/scene.h"
#include "client/engine/render/screenshots.h"
#include "client/engine/render/start_up.h"
#include "client/engine/render/view.h"
#include "client/game/chat/chat.h"
#include "client/game/driving/frames.h"
#include "client/game/hud/boost_flash.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_hud.h"
#include "client/game/hud/text_texture.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/weapon_table.h"
#include "client/game/items/word_effects.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/shell/object_set_ups.h"
#include "client/game/shop/garage_rows.h"
#include "client/game/shop/trophies.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/minimap.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/game/track/racer_slots.h"
#include "client/runtime/crash_handler.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "client/state/chat.h"
#include "client/state/clan_emblems.h"
#include "client/state/garage.h"
#include "client/state/lobby.h"
#include "client/state/map_cache.h"
#include "client/state/player_car.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "client/state/trophies.h"
#include "client/state/ui_buttons.h"
#include "client/state/weapon_list.h"

#include <array>
#include <bit>

namespace vantorel {
namespace {

/// An object that has its place among the globals, but no user.
template <size_t Size>
using Unused = Global<Ptr32<std::array<uint8_t, Size>>>;

/// The set-ups, by the client addresses that the client's initializers call.
namespace setUps {
// Inside decltype the name still means the function outside this namespace, since the constant is
// not declared until after its type. The call thus takes its signature from the function's own
// declaration, and the two cannot drift apart.
constexpr ClientFunction<0x4ad610, decltype(constructFrustum)> constructFrustum;
constexpr ClientFunction<0x417860, decltype(constructBox)> constructBox;
constexpr ClientFunction<0x4179d0, decltype(initSlots)> initSlots;
constexpr ClientFunction<0x48ef50, decltype(initFrame)> initFrame;
constexpr ClientFunction<0x417b00, decltype(constructRoomInterface)> constructRoomInterface;
constexpr ClientFunction<0x417f40, decltype(constructChat)> constructChat;
constexpr ClientFunction<0x4c5310, decltype(constructMapCache)> constructMapArray;
constexpr ClientFunction<0x4b7cc0, Garage&(Garage&)> constructGarageArray;
constexpr ClientFunction<0x4db0c0, VideoMemoryInfo&(VideoMemoryInfo&)> client_4db0c0;
constexpr ClientFunction<0x5a8b00, decltype(constructModelSet)> constructModelSet;
constexpr ClientFunction<0x48d920, decltype(constructMobiles)> constructMobiles;
// Takes and answers a pointer where build expects references, so initializeParticles calls it
// directly.
constexpr ClientFunction<0x5bd830, Particles*(Particles*)> construct5bd830;
constexpr ClientFunction<0x4adcf0, decltype(constructWeapons)> constructWeapons;
constexpr ClientFunction<0x4b6050, ItemBonuses&(ItemBonuses&)> answerItemBonuses;
constexpr ClientFunction<0x4f4490, decltype(installCrashHandler)> installCrashHandler;
constexpr ClientFunction<0x4fe660, decltype(resetTrophyPage)> resetTrophyPage;

/// Builds the pool's mesh record at +0, named "CD3DFile_Mesh".
template <Address At, class Pool>
constexpr ClientFunction<At, Pool&(Pool&)> constructNamed;
}  // namespace setUps

/// The name that the box's mesh record is given; it stays in the image.
constexpr ImageText fileMeshName{0x6b7a2c, "CD3DFile_Mesh"};

/// The client's operator new for `bytes`, as a game value. It never answers null.
uint32_t newBlock(uint32_t bytes) {
    // The heap answers a host pointer, while the game's pointers are 32-bit client addresses.
    return arenaAddress(clientNew(bytes));
}

template <class Object, uint32_t Bytes>
Object& newObject() {
    // Each call states the size as a number, so a field added to a state structure by mistake
    // stops the build here instead of changing the layout unseen.
    static_assert(sizeof(Object) == Bytes);
    return *Ptr32<Object>::fromValue(newBlock(Bytes));
}

/// An object that needs no set-up: its bytes are as the heap gives them.
template <uint32_t Bytes, class Object>
void allocate(Global<Ptr32<Object>> global) {
    global.slot() = &newObject<Object, Bytes>();
}

/// An object whose set-up answers it; that answer goes into the global.
template <uint32_t Bytes, class Object, Address At, class... More>
void build(Global<Ptr32<Object>> global, ClientFunction<At, Object&(Object&, More...)> setUp,
           std::type_identity_t<More>... more) {
    // The set-up runs before the global is written, so it must work through the reference it gets
    // and cannot find the new object through the global. The extra arguments take no part in
    // deduction and convert to the set-up's own parameter types.
    global.slot() = &setUp(newObject<Object, Bytes>(), more...);
}

}  // namespace

void initializeApp() {
    allocate<81644>(theApp);
}

void initializeFrustum() {
    // The first value is given by its bits, which keeps it exact: 0x3fbdf32a is about 1.484.
    build<96>(theFrustum, setUps::constructFrustum, std::bit_cast<float>(0x3fbdf32au), 0.75f, 1.0f, 30000.0f);
}

void initializeExplosion() {
    allocate<2928>(theExplosion);
}

void initializeLineLaser() {
    build<840024>(theLineLaser, client::buildLineLaserRows);
}

void initializeCurveLaser() {
    allocate<8412>(theCurveLaser);
}

void initializeBulletLaser() {
    build<308024>(theBulletLaser, client::buildBulletLaserRows);
}

void initializeShadows() {
    build<1612>(theShadows, client::buildShadowRows);
}

void initializeSnow() {
    allocate<7216>(theSnow);
}

void initializeBox() {
    // The object goes into theMonkeyBalls; only the function and its set-up are named for a box.
    build<479112>(theMonkeyBalls, setUps::constructBox);
}

void initializeWorld() {
    allocate<76>(theWorld);
}

void initializeTrack() {
    // Fills theShadowTarget, whatever the function's name suggests.
    allocate<284>(theShadowTarget);
}

/// A second object of the track object's kind.
void initializer6afdf0() {
    // The slot is named by its address on the spot, and is filled like the others although nothing
    // uses the object.
    allocate<284>(Unused<284>{0x9e9170});
}

void initializeRacerSlots() {
    build<13296>(theRacerSlots, setUps::initSlots);
}

void initializePlayerCar() {
    // initFrame takes the frame inside the car and not the car itself, so build does not fit. The
    // global is written last, once the frame is ready.
    PlayerCar& car = newObject<PlayerCar, 4232>();
    setUps::initFrame(car.frame);
    thePlayerCar.slot() = &car;
}

void initializeRaceHud() {
    allocate<62040>(theRaceHud);
}

void initializeRoomInterface() {
    build<696672>(theLobby, setUps::constructRoomInterface);
}

void initializeFlash() {
    allocate<52012>(theFlash);
}

void initializeIdTextures() {
    allocate<4>(theIdTextures);
}

void initializeMinimap() {
    allocate<36>(theMinimap);
}

void initializeEngineEffect() {
    allocate<1588>(theEngineEffect);
}

void initializeLightning() {
    allocate<1764>(theLightning);
}

void initializeGameItemFx() {
    allocate<352>(theGameItemFx);
}

void initializeShockWave() {
    allocate<884>(theShockWave);
}

void initializeMissile() {
    // The one pool here that is set up at 0x417db0; the other users of constructNamed share
    // 0x4180b0.
    build<5384>(theMissiles, setUps::constructNamed<0x417db0, Missiles>);
}

void initializeMissileSmoke() {
    build<28092>(theMissileSmoke, client::buildMissileSmokeRows);
}

void initializePlayerSmoke() {
    build<8844>(thePlayerSmoke, client::buildPlayerSmokeRows);
}

void initializeHits() {
    allocate<908>(theHits);
}

void initializeSmokePuffs() {
    allocate<776>(theSmokePuffs);
}

void initializeTargeting() {
    allocate<12>(Unused<12>{0x9e916c});
}

void initializeCheckpoints() {
    build<844924>(theCheckpoints, client::buildCheckpointRows);
}

void initializeChat() {
    build<99872>(theChat, setUps::constructChat);
}

void initializeUiButtons() {
    allocate<28896>(theUiButtons);
}

void initializeMap() {
    // By far the largest block here: the heap must have 5,611,344 bytes free in one piece when
    // this runs.
    build<5611344>(theMapCache, setUps::constructMapArray);
}

void initializeGarage() {
    build<268252>(theGarage, setUps::constructGarageArray);
}

void initializeAnimatedTextures() {
    allocate<5808>(theAnimatedTextures);
}

void initializeJumpPads() {
    allocate<484>(theJumpPads);
}

void initializeTextCD3DFileMesh() {
    // The naming call works on the mesh inside the object and also needs the name's client
    // address, so the steps are written out. The name comes from the image, so describeGameObjects
    // must have put it there first.
    BoostFlash& flash = newObject<BoostFlash, 712>();
    client::namedObject(flash.mesh, fileMeshName.get());
    theBoostFlash.slot() = &flash;
}

void initializeSound() {
    Sound& sound = newObject<Sound, 35672>();
    // The one field written here before the object is published; the other bytes stay as the heap
    // gave them.
    sound.freeTop = -1;
    theSound.slot() = &sound;
}

void initializeDirectDraw() {
    build<32>(theVideoMemoryInfo, setUps::client_4db0c0);
}

void initializer6b0980() {
    allocate<292>(Unused<292>{0x9e907c});
}

void initializeRegions() {
    allocate<1200>(theRegions);
}

void initializeMarks() {
    allocate<1224>(theMarks);
}

void initializeWordEffects() {
    allocate<4496>(theWordEffects);
}

void initializeItemMessages() {
    allocate<564>(theItemMessages);
}

void initializer6b0ac0() {
    allocate<1>(Unused<1>{0x9e908c});
}

void initializeMines() {
    // Seven pools of different types share the set-up at 0x4180b0. The template argument gives it
    // the pool's type, so that its signature fits build. As it works on the mesh record at +0,
    // that record must stay at the start of each pool.
    build<3768>(theMines, setUps::constructNamed<0x4180b0, MarkList>);
}

void initializeSmoke() {
    allocate<652>(theSmoke);
}

void initializeCharacterModels() {
    build<1064>(theCharacterModels, setUps::constructModelSet);
}

void initializeCoins() {
    build<52568>(theCoins, setUps::constructNamed<0x4180b0, Coins>);
}

void initializeMobiles() {
    build<16848>(theMobiles, setUps::constructMobiles);
}

void initializeMissions() {
    allocate<444>(theMissions);
}

void initializePopups() {
    allocate<66472>(thePopups);
}

void initializeSparks() {
    build<16572>(theSparks, setUps::constructNamed<0x4180b0, Sparks>);
}

/// The screenshot's back buffer, and the word after it.
void initializer6b0dc0() {
    // With no constructor run, both fields are cleared by hand before the global can lead to them.
    // Otherwise the back buffer pointer would rest on whatever bytes the heap gave.
    Screenshot& screenshot = newObject<Screenshot, 264>();
    screenshot.backBuffer = Ptr32<IDirect3DSurface9>::fromValue(0);
    screenshot.spare = 0;
    theScreenshot.slot() = &screenshot;
}

void initializeBooster() {
    allocate<1612>(theBooster);
}

void initializeLights() {
    allocate<2024>(theLights);
}

void initializeWeaponList() {
    build<960>(theWeaponList, client::initWeaponListAndZeros);
}

void initializeClanEmblems() {
    allocate<4048>(theClanEmblems);
}

void initializeTrophies() {
    // The order matters: the reset below reaches the object through theTrophies, which this call
    // fills.
    build<700>(theTrophies, client::initTrophiesAndZeros);
    // Nothing else resets the trophy page before the lobby shows it: left as zeros, the page would be drawn
    // from the screen's corner instead of its frame, at page 0, where no trophy is shown.
    setUps::resetTrophyPage(*theTrophies);
}

void initializeParticles() {
    Particles& particles = newObject<Particles, 80>();
    // The set-up's answer is stored and not the block's own address, as build does it.
    theParticles.slot() = setUps::construct5bd830(&particles);
}

void initializeBoosterItems() {
    build<5768>(theBoosterItems, setUps::constructNamed<0x4180b0, BoosterItems>);
}

void initializePiggyBanks() {
    build<3768>(thePiggyBanks, setUps::constructNamed<0x4180b0, PiggyBanks>);
}

void initializeWeaponTable() {
    build<8368>(theWeaponTable, setUps::constructWeapons);
}

void initializeItemBonuses() {
    build<1>(theItemBonuses, setUps::answerItemBonuses);
}

void initializeCrashHandler() {
    // While the set-up runs, theCrashHandler does not yet hold the new object.
    build<788>(theCrashHandler, setUps::installCrashHandler);
}

void initializeShotMarks() {
    // 3776 bytes against the 3768 of the mines and the piggy banks: the set-up is shared but the
    // size is not, so each call gives its own.
    build<3776>(theShotMarks, setUps::constructNamed<0x4180b0, ShotMarks>);
}

void initializeLightningHit() {
    allocate<1772>(theLightningHit);
}

void initializeKeyInverters() {
    build<3776>(theKeyInverters, setUps::constructNamed<0x4180b0, KeyInverters>);
}

void describeGameObjects(ImageBuilder& image) {
    // Puts the name at 0x6b7a2c, where fileMeshName.get() leads. It must be there before
    // initializeTextCD3DFileMesh runs.
    image.text(fileMeshName);
}

}  // namespace vantorel
