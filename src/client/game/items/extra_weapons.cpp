/*
 * Adds the cloud and the Piggy Bank by editing the client's machine code and its weapon table.
 * installItems() applies the edits as one group and keeps the outcome in groupOn, which many of
 * the later functions test first. Several queries read the code bytes back instead, so they answer
 * for what the image holds. When the player touches a bank, piggyHit() empties the player's coins
 * and sends them with sendPiggyCoins(); piggyCoins() handles such a transfer once and credits the
 * owner.
 */
#include "client/game/items/extra_weapons.h"

#include "client/engine/render/meshes.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/bots/bot_table.h"
#include "client/game/hud/language_texture.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/cloud.h"
#include "client/game/items/traps.h"
#include "client/game/items/weapon_table.h"
#include "client/game/items/weapons.h"
#include "client/game/online/peer_signals.h"
#include "client/game/shop/weapon_icons.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/platform/host_shim.h"
#include "client/state/graphics.h"
#include "client/state/player_car.h"

#include <algorithm>
#include <limits>

namespace vantorel {
namespace {

constexpr const char* group = "extra_weapons";

// The edited instructions, and the places that they lead to.
constexpr Address weaponKeysCall = 0x402432;
constexpr Address cloudBranch = 0x405cd3;
constexpr Address piggyHitCall = 0x4fa9c6;
constexpr Address piggyIconPush = 0x4fa9cb;
// What the Piggy Bank drawing reads of them: the call's operand, the address after the call, the kind pushed.
constexpr Address piggyHitOperand = 0x4fa9c7;
// The call is five bytes long, so the address after it is also piggyIconPush. The call's
// displacement counts from here.
constexpr Address afterPiggyHitCall = 0x4fa9cb;
constexpr Address piggyIconKind = 0x4fa9cc;
constexpr Address piggyFacingCode = 0x4fab38;
constexpr Address victimNameCode = 0x4338cb;
constexpr Address initWeaponsExtraEntry = 0x69f000;
constexpr Address piggyHitEntry = 0x69f010;
constexpr Address placeholder = 0x69f020;
// The displacement in the unedited jump, whose bytes cc 05 00 00 are little-endian.
constexpr uint32_t stockCloudBranch = 0x5cc;
constexpr uint8_t jump = 0xe9;

constexpr int32_t piggyBankEntry = 10;
constexpr int32_t cloudEntry = 11;

/// [Debug] piggy_facing; other values face the car.
enum class Facing : int32_t { TowardsCar, AwayFromCar, LikeOwner, Sideways };

struct AddedWeapon {
    int32_t entry;
    int32_t icon;
    int32_t key;
};
constexpr AddedWeapon addedWeapons[] = {{piggyBankEntry, weaponKind::piggyBank, 11},
                                        {cloudEntry, weaponKind::cloud, 12}};

bool groupOn = false;
Ptr32<IDirect3DTexture9> noticeTexture{};

// Each row gives an address, the bytes expected there and their replacement. The cloud's row sets
// the displacement of a conditional jump to 0, so that both outcomes continue at the next
// instruction. The icon's row changes the pushed kind from 11 to 16. The last argument of jmp()
// matches the length of the replaced bytes, as in 7 + 6 + 5 + 4 = 22.
Edits edits() {
    return {
        {weaponKeysCall, hex("e889e90f00"), call(weaponKeysCall, initWeaponsExtraEntry), {}},
        {cloudBranch, hex("0f85cc050000"), hex("0f8500000000"), {}},
        {piggyHitCall, hex("e805b40200"), call(piggyHitCall, piggyHitEntry), {}},
        {piggyIconPush, hex("6a0b"), hex("6a10"), {}},
        {piggyFacingCode,
         hex("8b940148020000 69d2c0050000 a180909e00 8d4c1034"),
         jmp(piggyFacingCode, placeholder, 22),
         {}},
        {victimNameCode,
         hex("8b840ab8190000 69c0c0050000 8b0d80909e00 8b9401ec010000 52"),
         jmp(victimNameCode, placeholder, 27),
         {}},
    };
}

// Decodes a relative call: the target is the address after its five bytes plus the operand. From
// 0x402432 to 0x69f000 the operand is 0x69f000 - 0x402437 = 0x29cbc9.
bool calls(Address site, Address target) {
    return site + 5 + *CodeOperand<uint32_t>{site + 1} == target;
}

// May run more than once: the record is written afresh each time, but logged only the first time.
void addCloudRecord() {
    theWeaponTable->weapons[cloudEntry] = {.itemNumber = weaponKind::cloud,
                                           .cost = 6,
                                           .picture = static_cast<int32_t>(HudPicture::CloudSlot),
                                           .key = 12,
                                           .reloadMs = 2000,
                                           .level = 1};
    static bool logged = false;
    if (!std::exchange(logged, true))
        log("extra_weapons: record 11 (the cloud) in the weapon table");
}

void initWeaponsExtra(WeaponList& list) {
    // This is the first write of the record if installItems() ran before the table existed, and a
    // repeat otherwise.
    if (theWeaponTable)
        addCloudRecord();
    client::initKeys(list);
    addExtraWeaponIcons(list);
}

/// Each transfer is sent twice, because the channel may lose one.
bool isNewTransfer(uint32_t event) {
    static std::array<uint32_t, 16> handled{};
    static uint32_t count = 0;
    if (std::ranges::count(handled, event) > 0)
        return false;
    // A ring of the last 16 new events; the 17th overwrites the first.
    handled[count++ % handled.size()] = event;
    return true;
}

void removeNearestBank(int32_t owner, Vec3 point) {
    // Height is left out, so a bank straight above or below the point counts as distance 0.
    const auto groundDistance = [&](const TrackMark& bank) {
        return std::hypot(bank.point.x - point.x, bank.point.z - point.z);
    };
    TrackMark* nearest = nullptr;
    for (TrackMark& bank : thePiggyBanks->marks())
        if (bank.active && bank.owner == owner &&
            (!nearest || groundDistance(bank) < groundDistance(*nearest)))
            nearest = &bank;
    if (nearest)
        nearest->active = false;
}

}  // namespace

void describeItems(ImageBuilder& image) {
    describeEdits(image, edits());
}

void installItems() {
    groupOn = vantorel::apply(group, edits());
    if (!groupOn)
        return;
    if (theWeaponTable)
        addCloudRecord();
    else
        log("extra_weapons: no weapon table yet (record 11 follows in init_game)");
    replace(group, row(0x4fa3b0, "55 8bec 51 894dfc", initPiggyPool, "init_piggy_pool"));
}

bool extraWeaponsOn() {
    return groupOn;
}

// An edited branch has displacement 0. Whatever differs from the stock displacement counts as
// switched on.
bool cloudCanFire() {
    return *CodeOperand<uint32_t>{cloudBranch + 2} != stockCloudBranch;
}

bool piggyBanksTakeCoins() {
    return afterPiggyHitCall + *CodeOperand<uint32_t>{piggyHitOperand} == piggyHitEntry;
}

bool piggyBanksFaceCar() {
    return *CodeOperand<>{piggyFacingCode} == jump;
}

// Reads the operand byte of the push: 0x0b before the edit, 0x10 after it.
int32_t piggyBankHitIcon() {
    return *CodeOperand<>{piggyIconKind};
}

// The texture is loaded by loadExtraPicturesOnce(), so the answer is null before that even with
// the edit in place.
IDirect3DTexture9* noticeAllTexture() {
    return *CodeOperand<>{victimNameCode} == jump ? noticeTexture.get() : nullptr;
}

void initWeaponKeys(WeaponList& list) {
    calls(weaponKeysCall, initWeaponsExtraEntry) ? initWeaponsExtra(list) : initKeys(list);
}

void addExtraWeaponIcons(WeaponList& list) {
    if (!groupOn)
        return;
    for (const auto& [entry, icon, key] : addedWeapons) {
        loadWeaponIcons(list, entry, icon, key);
        addListKey(list, entry, 99, 12);
    }
}

void loadExtraPicturesOnce(RaceHud& hud) {
    if (!groupOn)
        return;
    static bool piggyBankTried = false;
    const auto& [picture, width, height, path] = piggyBankSlotTexture;
    if (!piggyBankTried && !hud.picture(picture)) {
        // Set before the load, so that a missing file is looked for once and not in every frame.
        // It stays false while the slot already holds a picture.
        piggyBankTried = true;
        if (gameFileExists(path))
            loadLanguageTexture(&hud, path, width, height, hud.picture(picture));
    }
    static bool noticeLoaded = false;
    if (!std::exchange(noticeLoaded, true)) {
        // Korean is given the letter E here and so loads "[E]NoticeAll.png".
        const char letter = app().language == Language::Korean ? 'E' : languageLetter(app().language, 'E');
        D3DXCreateTextureFromFileA(
            theDevice.get(), format("./Media/Interface/[%c]NoticeAll.png", letter).c_str(), noticeTexture);
    }
}

void hudExtras(RaceHud& hud) {
    if (!groupOn)
        return;
    loadExtraPicturesOnce(hud);
    drawCloudVeil();
}

void initPiggyPool(MarkList& banks) {
    constexpr const char* piggyModel = "./Media/Model/Piggy/Piggy.X";
    // The count is the pool's full capacity, not the number of banks on the track.
    banks.count = static_cast<int32_t>(std::size(banks.records));
    loadDrawableMesh(banks.model, gameFileExists(piggyModel) ? piggyModel : "./Media/Model/Mine/Mine.x");
}

void piggyPlaced(int32_t owner, Vec3 point) {
    if (groupOn && owner != app().localSlot)
        addMarkPiggyBanks(*thePiggyBanks, owner, owner, point);
}

// The event's id holds the hitter in its top 8 bits and the low 24 bits of the tick count below:
// hitter 3 at tick 0x12345678 gives 0x03345678. Both copies carry the same id, by which
// isNewTransfer() drops the second. Offline nothing is sent, but the id is still returned.
uint32_t sendPiggyCoins(int32_t hitter, int32_t owner, uint32_t coins) {
    const uint32_t event = static_cast<uint32_t>(hitter) << 24 | (GetTickCount() & 0xffffff);
    const ItemAttack transfer{weaponKind::piggyCoins, hitter, owner, {coins, event}};
    for (int copy = 0; copy < 2 && app().netMode; ++copy)
        sendItemAttack(gameClient(), transfer);
    return event;
}

void piggyHit(int32_t owner, int32_t hitter) {
    if (!groupOn)
        return;
    // Offline too, where it reaches the item-death count.
    sendCrashReport(gameClient(), weaponKind::piggyBank, owner, hitter);
    // The coins leave the player before the transfer goes out. A player without coins still sends
    // a transfer of 0, since receiving it also removes the touched bank.
    const auto coins = static_cast<uint32_t>(std::exchange(app().coins, 0));
    sendPiggyCoins(hitter, owner, coins);
    log("extra_weapons: Piggy Bank of slot %u hit me: my %u gold coins to them", owner, coins);
}

void piggyCoins(int32_t hitter, int32_t owner, uint32_t coins, uint32_t event) {
    // A count past the client's signed gold count would turn the owner's coins negative.
    constexpr auto mostCoins = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    // isNewTransfer() has to stand last because it records the event: a transfer that an earlier
    // test refuses does not use up its id.
    if (!groupOn || !isRacerSlot(hitter) || !isRacerSlot(owner) || hitter == owner || coins > mostCoins ||
        !isNewTransfer(event))
        return;
    // The bank that the player or a bot driven here touched went off at the touch: looked for again when the
    // transfer comes back, the nearest would be another bank of the owner's, lost without a touch.
    if (hitter != app().localSlot && !bots::myBot(hitter))
        removeNearestBank(owner, racerAt(hitter).position);
    bots::giveCoins(owner, coins);
    if (owner == app().localSlot) {
        // The sum is formed in 64 bits and then capped, so 2147483647 coins plus 5 stay at
        // 2147483647 instead of overflowing.
        app().coins = static_cast<int32_t>(std::min<int64_t>(int64_t{app().coins} + coins, mostCoins));
        log("extra_weapons: %u gold coins from slot %u (my Piggy Bank)", coins, hitter);
    }
}

Vec3 piggyFacing(const Vec3& point) {
    // Read from the settings at the first call only; a later change of the file has no effect
    // until the next start.
    static const auto mode =
        static_cast<Facing>(GetPrivateProfileIntA("Debug", "piggy_facing", 0, iniPath().c_str()));
    const Vec3 car = thePlayerCar->frame.position;
    const Vec3 offset{point.x - car.x, 0, point.z - car.z};
    // Within one unit of the car the offset is too short to give a steady direction, or may be
    // zero, so a fixed +z heading stands in.
    const Vec3 away = length(offset) > 1 ? normalized(offset) : Vec3{0, 0, 1};
    // With the car at (0, 0, 0) and a bank at (3, 0, 4), away is (0.6, 0, 0.8). AwayFromCar then
    // gives (-0.6, 0, -0.8), Sideways gives (-0.8, 0, 0.6), and every other mode, LikeOwner
    // included, gives away itself.
    const Vec3 facing = mode == Facing::AwayFromCar ? -away
                        : mode == Facing::Sideways  ? Vec3{-away.z, 0, away.x}
                                                    : away;

    // Two banks of the peers' take turns in every frame: the line is bounded as what a peer sends.
    static const Vec3* lastLogged = nullptr;
    if (std::exchange(lastLogged, &point) != &point) {
        const RemoteInput bounded;
        log("piggy_facing %d: Piggy Bank (%.0f, %.0f, %.0f), my car (%.0f, %.0f, %.0f), d (%.2f, %.2f)",
            static_cast<int32_t>(mode), point.x, point.y, point.z, car.x, car.y, car.z, facing.x, facing.z);
    }
    return facing;
}

}  // namespace vantorel
