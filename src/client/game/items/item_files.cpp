#include "client/game/items/item_files.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "os/files.h"

#include <cstring>

namespace vantorel {
namespace {

bool save(const char* path, ByteSpan bytes) {
    const bool written = writeGameFile(path, bytes);
    if (!written)
        log("items: %s could not be written", path);
    return written;
}

/// The label carries its own "=" and spacing.
std::string line(const std::string& label, int32_t value) {
    return label + format("[%d]\n", value);
}

std::string line(const std::string& label, float value) {
    return label + format("[%3.3f]\n", value);
}

std::string separator() {
    const std::string rule = std::string(51, '=') + '\n';
    return rule + rule + rule;
}

std::string healthLines(const CarParameters& car) {
    return line("추가HP최대치 = ", car.maxExtraHp) + line("기본HP충전속도(초) = ", car.baseHpChargeInterval) +
           line("기본HP =  ", car.baseHp) + line("타겟기본픽셀 =  ", car.baseTargetPixels) +
           format("HP충전될때 충전되는양 =  %d\n", car.hpPerCharge);
}

std::string bounceLines(const CarParameters& car) {
    return line("벽맞고 튕겨져 나오는값 =  ", car.wallBounce) +
           line("유저들끼리 튕기는값 =  ", car.carBounce);
}

std::string gearLines(const CarParameters& car) {
    std::string text = line("아이템전쉬프트회전력 =", car.itemRaceShiftTurn) +
                       line("스피드전쉬프트회전력 = ", car.speedRaceShiftTurn) +
                       line("아이템전에서쉬프트눌렀을때감소되는속도량 = ", car.itemRaceShiftSlowdown);
    for (int gear = 0; gear < gearCount; ++gear)
        text += line(format("Gear%d회전력 = %s", gear, gear == 0 ? "" : " "), car.gearTurn[gear]);
    text += line("ItemGear회전력 =  ", car.itemRaceTurn);
    for (int gear = 0; gear < gearCount; ++gear)
        text += line(format("Gear%d파워 = ", gear), car.gearPower[gear]);
    return text + line("ItemGear파워 = ", car.itemRacePower);
}

std::string steeringLines(const CarParameters& car) {
    return line("스피드드리 = ", car.speedDrift) + line("아이템드리 =  ", car.itemDrift) +
           line("최대회전치 =  ", car.maxTurn) + line("회전복귀치 =  ", car.turnReturn) +
           line("회전시주어지는값 = ", car.turnStep);
}

std::string damageLines(const WeaponDamage& damage) {
    return line("미사일 =  ", damage.missile) + line("얼음벽 = ", damage.bomb) +
           line("지뢰 =  ", damage.mine) + line("번개 =  ", damage.strike) +
           line("원숭이공 = ", damage.monkeyBall);
}

std::string itemBonusLines(const CarParameters& car) {
    return line("1골드자동생성(초) = ", car.coinInterval) +
           line("1골드추가획득확률(%) = ", car.extraCoinChance) + line("추가HP= ", car.extraHp) +
           line("1HP자동충전시간(초) = ", car.autoHpInterval) +
           line("HP충전속도(초) = ", car.hpChargeInterval);
}

std::string kartBonusLines(const CarParameters& car) {
    return line("속력 = ", static_cast<int32_t>(car.speedBonus)) +
           line("속력(아이템) = ", static_cast<int32_t>(car.itemRaceSpeedBonus)) +
           line("선회 = ", static_cast<int32_t>(car.turningBonus));
}

}  // namespace

void saveItems(const WeaponTable& table) {
    std::string text;
    for (int entry = 0; const WeaponRecord& weapon : table.weapons)
        text += format("[%d]\nItemNum = %d\nCost  = %d\nImageNum  = %d\nRespawnTime = %d\n\n", entry++,
                       weapon.itemNumber, weapon.cost, weapon.picture, weapon.reloadMs);
    save("Item1.txt", asBytes(os::textMode(text)));
}

void saveItemOptions() {
    const CarParameters& car = app().car;
    const std::string jump = line("점프력 = ", car.jumpPower);
    const std::string base = healthLines(car) + bounceLines(car) + jump + gearLines(car) +
                             steeringLines(car) + damageLines(car.damage);
    const std::string kart =
        kartBonusLines(car) + gearLines(car) + bounceLines(car) + line("추가HP= ", car.extraHp) + jump;
    save("ItemOption.txt",
         asBytes(os::textMode(base + separator() + itemBonusLines(car) + separator() + kart)));
}

bool loadItems(WeaponFileRecords& records, const char* path) {
    const std::optional<Bytes> file = readGameFile(path);
    if (!file)
        return false;
    if (!file->empty())
        std::memcpy(records.loaded, file->data(), std::min(file->size(), sizeof records.saved));
    for (WeaponEntry* entry = app().weapons; const WeaponRecord& weapon : records.loaded) {
        *entry = {weapon.cost, weapon.itemNumber, weapon.picture, entry->key, weapon.reloadMs};
        ++entry;
    }
    return true;
}

bool saveOptions(const WeaponFileRecords& records, const char* path) {
    return save(path, {reinterpret_cast<const uint8_t*>(records.saved), sizeof records.saved});
}

}  // namespace vantorel
