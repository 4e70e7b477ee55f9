/*
 * Works out the car's parameters from the weapon table's base car, the codes of the worn items and
 * a bonus file. applySettings lays the base values down, and the item functions then add to them,
 * so it has to run first: called later, it overwrites the additions. A code's built-in values take
 * one of two paths, addItemValues writing straight into a given car and itemValues calling setters
 * by client address. Both read the same two tables, karts and wearables. The setters registered
 * here change the car held by app(), as do addItemBonuses and addScore.
 */
#include "client/game/items/item_values.h"

#include "client/host/game_folder.h"
#include "os/ini.h"
#include "os/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantorel {
namespace {

/// How a run of karts differs from the base car.
struct KartValues {
    // Both ends belong to the run: 1014 to 1016 covers three karts.
    int32_t firstCode;
    int32_t lastCode;
    float speedBonus;
    float itemRaceSpeedBonus;
    float itemRaceShiftSlowdown;
    float speedRaceShiftTurn;
    float itemRaceShiftTurn;
    float lowGearTurn;
    float highGearTurn;
    float itemRaceTurn;
    // Goes to the gear just below the top one; the gears below that get no power change from a
    // kart.
    float fourthGearPower;
    float topGearPower;
    float itemRacePower;
    // This and the booster time replace the car's value, where the other fields are added to it.
    int32_t maxCoinsBonus;
    int32_t boosterTimeBonus;
};

// Gears 0 and 1 take lowGearTurn, the gears from 2 up highGearTurn.
constexpr int32_t lowGears = 2;

// The runs do not overlap, so a code matches one row at most. A code in none of them, such as
// 1013, changes nothing, and the maximum coins and booster time of the kart before it stay.
constexpr KartValues karts[] = {
    {1001, 1001, -4, -0.5f, 0.0035f, -0.0018f, -0.00175f, -0.127f, -0.027f, -0.14f, 0, 0.005f, -0.07f, 0, 0},
    {1002, 1002, -3, 3, 0.004f, -0.0015f, -0.0017f, -0.12f, -0.02f, -0.1f, 0, 0.009f, -0.06f, 0, 0},
    {1003, 1003, 1, 12, 0.001f, -0.003f, -0.002f, -0.165f, -0.065f, -0.31f, 0, 0.016f, -0.06f, 0, 0},
    {1004, 1004, -1, 8, 0.005f, -0.001f, -0.0016f, -0.1f, 0, 0, 0, 0.012f, -0.06f, 0, 0},
    {1005, 1005, -6, 3, 0.003f, -0.002f, -0.0018f, -0.135f, -0.035f, -0.17f, -0.03f, 0.025f, 0.08f, 0, 0},
    {1006, 1006, -5, -2, 0.007f, 0, -0.0014f, -0.06f, 0.04f, 0.2f, 0, 0.004f, -0.06f, 0, 0},
    {1007, 1007, -3, 3, 0.002f, -0.0025f, -0.0019f, -0.15f, -0.05f, -0.24f, 0, 0.009f, -0.06f, 5, 0},
    {1008, 1008, -1, 8, 0.001f, -0.003f, -0.002f, -0.165f, -0.065f, -0.31f, 0, 0.012f, -0.06f, 0, 0},
    {1009, 1009, -4, -1, 0.006f, -0.0005f, -0.0015f, -0.08f, 0.02f, 0.1f, 0, 0.005f, -0.06f, 0, 0},
    {1010, 1010, -1, 8, 0.001f, -0.003f, -0.002f, -0.165f, -0.065f, -0.31f, 0, 0.012f, -0.06f, 0, 25},
    {1011, 1011, -1, 8, 0.001f, -0.003f, -0.002f, -0.165f, -0.065f, -0.31f, 0, 0.012f, -0.06f, 5, 0},
    {1012, 1012, -1, 8, 0.001f, -0.003f, -0.002f, -0.165f, -0.065f, -0.31f, 0, 0.012f, -0.06f, 5, 0},
    {1014, 1016, 1, 12, 0.002f, -0.0025f, -0.0019f, -0.15f, -0.05f, -0.24f, 0, 0.016f, -0.06f, 0, 25},
    {1017, 1019, -1, 8, 0.003f, -0.002f, -0.0018f, -0.135f, -0.035f, -0.17f, 0, 0.012f, -0.06f, 0, 0},
    {1020, 1020, -1, 8, 0.003f, -0.002f, -0.0018f, -0.035f, -0.035f, -0.17f, 0, 0.012f, -0.06f, 0, 0},
    {1021, 1022, 1, 12, 0.001f, -0.003f, -0.002f, -0.165f, -0.065f, -0.31f, 0, 0.016f, -0.06f, 0, 0},
    {1023, 1025, -6, 3, 0.003f, -0.002f, -0.0018f, -0.135f, -0.035f, -0.17f, -0.03f, 0.025f, 0.08f, 0, 0},
    {1026, 1027, -1, 8, 0.004f, -0.0015f, -0.0017f, -0.12f, -0.02f, -0.1f, 0, 0.012f, -0.06f, 0, 0},
    {1028, 1028, -1, 8, 0.004f, -0.0015f, -0.0017f, -0.12f, -0.02f, -0.1f, 0, 0.012f, -0.06f, 0, 25},
};

// The setters of the online client's layer, by their client addresses. The float ones take the item
// bonuses object, the whole ones the weapon table.
using FloatSetter = CodePointer<void(void*, float)>;
using WholeSetter = CodePointer<void(void*, int32_t)>;
// Each of these addresses has a row in addSetterRows below. An address changed here has to change
// there too, and the argument type must agree with the function in that row, because a call
// through an address is not checked.
constexpr Address addSpeed = 0x4b6070, addItemRaceSpeed = 0x4b60a0, addTurning = 0x4b60d0,
                  addItemRaceShiftSlowdown = 0x4b6130, addSpeedRaceShiftTurn = 0x4b6160,
                  addItemRaceShiftTurn = 0x4b6190, addTurnItemGear = 0x4b62b0, addPowerItemGear = 0x4b63d0,
                  addWallBounce = 0x4b6400, addCarBounce = 0x4b6430, addMissileLuckChance = 0x4b5ef0,
                  addHitChance = 0x4b5f20, addTargetRangeLevel = 0x4b5f50, addItemBonusPercent = 0x4b5f80,
                  addCoinInterval = 0x4b5830, setMaxCoinsBonus = 0x4b5fb0, setBoosterTimeBonus = 0x4b5fd0;
// The index is the gear, so the order of the addresses matters.
constexpr Address addTurnGear[gearCount] = {0x4b61c0, 0x4b61f0, 0x4b6220, 0x4b6250, 0x4b6280};
constexpr Address addPowerGear[gearCount] = {0x4b62e0, 0x4b6310, 0x4b6340, 0x4b6370, 0x4b63a0};

// Sets the address as the pointer's value and calls through it. The two-argument form is for float
// amounts and passes the item bonuses object.
void callSetter(Address setter, float amount) {
    FloatSetter call;
    call.value = setter;
    call(theItemBonuses.get(), amount);
}

// The setter's signature takes a pointer to non-const, hence the cast. The setters registered
// below ignore that pointer and leave the table as it is.
void callSetter(Address setter, const WeaponTable& table, int32_t amount) {
    WholeSetter call;
    call.value = setter;
    call(const_cast<WeaponTable*>(&table), amount);
}

// The field serves addItemValues and the setter itemValues; both must mean the same car value, or
// the two paths would give different cars.
struct WearableValue {
    int32_t CarParameters::*field;
    Address setter;
    int32_t amount;
    // An initializer_list does not own its elements. Those of the static table below live as long
    // as the table; a copy taken from a temporary would be left pointing at nothing.
    std::initializer_list<int32_t> codes;
};

// One code may stand in several rows: 5016 gives 10 to the item bonus and 9 to the coin interval.
// The loops over this table therefore go on after a match.
const WearableValue wearables[] = {
    {&CarParameters::missileLuckChance, addMissileLuckChance, 25, {2005}},
    {&CarParameters::missileLuckChance, addMissileLuckChance, 30, {2001}},
    {&CarParameters::missileLuckChance, addMissileLuckChance, 35, {2009}},
    {&CarParameters::missileLuckChance, addMissileLuckChance, 40, {2004}},
    {&CarParameters::strikeDodgeChance, addHitChance, 35, {2002}},
    {&CarParameters::strikeDodgeChance, addHitChance, 40, {2003}},
    {&CarParameters::targetRangeLevel, addTargetRangeLevel, 1, {3003, 3004, 3005, 3007, 3008, 3009}},
    {&CarParameters::targetRangeLevel, addTargetRangeLevel, 2, {3001, 3002, 3006}},
    {&CarParameters::itemBonusPercent, addItemBonusPercent, 10, {4003, 5016}},
    {&CarParameters::itemBonusPercent, addItemBonusPercent, 20, {4002, 4006}},
    {&CarParameters::itemBonusPercent, addItemBonusPercent, 30, {4001, 4004}},
    {&CarParameters::itemBonusPercent, addItemBonusPercent, 40, {4005}},
    {&CarParameters::coinInterval, addCoinInterval, 7, {5007, 5008, 5009, 5010}},
    {&CarParameters::coinInterval, addCoinInterval, 8, {5003, 5004, 5014, 5015}},
    {&CarParameters::coinInterval, addCoinInterval, 9, {5001, 5002, 5012, 5016}},
    {&CarParameters::coinInterval, addCoinInterval, 10, {5011}},
};

/// A kart's values through the setters. The zeros change nothing; the wall bounce gets one but from karts
/// 1020 to 1026.
void setKartValues(const WeaponTable& table, const KartValues& kart, int32_t code) {
    callSetter(addSpeed, kart.speedBonus);
    callSetter(addItemRaceSpeed, kart.itemRaceSpeedBonus);
    callSetter(addItemRaceShiftSlowdown, kart.itemRaceShiftSlowdown);
    callSetter(addSpeedRaceShiftTurn, kart.speedRaceShiftTurn);
    callSetter(addItemRaceShiftTurn, kart.itemRaceShiftTurn);
    // With five gears, kart 1001 gives -0.127 to gears 0 and 1 and -0.027 to gears 2, 3 and 4.
    for (int32_t gear = 0; gear < gearCount; ++gear)
        callSetter(addTurnGear[gear], gear < lowGears ? kart.lowGearTurn : kart.highGearTurn);
    callSetter(addTurnItemGear, kart.itemRaceTurn);
    callSetter(addPowerGear[topGear - 1], kart.fourthGearPower);
    callSetter(addPowerGear[topGear], kart.topGearPower);
    callSetter(addPowerItemGear, kart.itemRacePower);
    for (const Address unchanged :
         {addTurning, addPowerGear[0], addPowerGear[1], addPowerGear[2], addCarBounce})
        callSetter(unchanged, 0.0f);
    // Tests the code itself and not the table row, since 1026 and 1027 share a row but 1027 does
    // get the call.
    if (code < 1020 || code > 1026)
        callSetter(addWallBounce, 0.0f);
    // Called for zero as well, so that a kart without these bonuses clears those of the kart
    // before.
    callSetter(setMaxCoinsBonus, table, kart.maxCoinsBonus);
    callSetter(setBoosterTimeBonus, table, kart.boosterTimeBonus);
}

// Does to the given car what setKartValues does through setters; a field added to KartValues has
// to go into both. Apart from the last two fields the amounts pile up, so a second call for the
// same kart counts them twice.
void addKartValues(CarParameters& car, const KartValues& kart) {
    car.speedBonus += kart.speedBonus;
    car.itemRaceSpeedBonus += kart.itemRaceSpeedBonus;
    car.itemRaceShiftSlowdown += kart.itemRaceShiftSlowdown;
    car.speedRaceShiftTurn += kart.speedRaceShiftTurn;
    car.itemRaceShiftTurn += kart.itemRaceShiftTurn;
    for (int32_t gear = 0; gear < gearCount; ++gear)
        car.gearTurn[gear] += gear < lowGears ? kart.lowGearTurn : kart.highGearTurn;
    car.itemRaceTurn += kart.itemRaceTurn;
    car.gearPower[topGear - 1] += kart.fourthGearPower;
    car.gearPower[topGear] += kart.topGearPower;
    car.itemRacePower += kart.itemRacePower;
    // Assigned, not added: after kart 1010 with its 25, kart 1001 brings the booster time back to
    // 0.
    car.maxCoinsBonus = kart.maxCoinsBonus;
    car.boosterTimeBonus = kart.boosterTimeBonus;
}

/// One section of the bonus file, whose keys are in the Korean code page.
class BonusSection {
public:
    // Keeps a reference to the file, which must outlive this object. The section's name is the
    // item code in decimal, so item 1003 reads section "1003".
    BonusSection(const os::IniFile& file, int32_t item) : file_(file), name_(std::to_string(item)) {}

    void add(std::u16string_view key, float& field) const { field += static_cast<float>(value(key)); }
    void add(std::u16string_view key, int32_t& field) const {
        // Converting a double beyond the range of int32_t is undefined, so the amount is limited
        // first. The cast drops the fraction towards zero: 2.9 adds 2 and -2.9 adds -2.
        field += static_cast<int32_t>(std::clamp(value(key), -1e9, 1e9));
    }

private:
    /// "nan" and "inf" read as numbers, but would spoil the car's values for good.
    double value(std::u16string_view key) const {
        const double value = leadingReal(file_.get(name_, toCodePage(CodePage::korean, key)));
        // A zero leaves the field as it was, since both add functions add the result.
        return std::isfinite(value) ? value : 0;
    }

    const os::IniFile& file_;
    std::string name_;
};

enum class BonusKind : uint32_t { real = 0, whole = 1 };

/// A key of the bonus file and the car value, by its offset, that it adds to.
struct ItemBonusKey {
    std::u16string_view name;
    // In bytes from the start of CarParameters. A change to that layout moves the fields but not
    // these numbers.
    uint32_t offset;
    // Must match the type of the field at the offset, because addItemBonuses picks its pointer
    // type by it; a wrong kind would treat the bits of a float as a whole number or the reverse.
    BonusKind kind;
};

// The names are looked up in the file as spelt here, spaces and brackets included. The gears lie
// four bytes apart: the power of gear n is at 112 + 4n, so gear 3 is at 124, and its turning is at
// 88 + 4n, so gear 3 is at 100.
constexpr ItemBonusKey itemBonusKeys[] = {
    {u"회전시주어지는값", 176, BonusKind::real},
    {u"회전복귀치", 180, BonusKind::real},
    {u"최대회전치", 172, BonusKind::real},
    {u"스피드드리", 168, BonusKind::real},
    {u"아이템드리", 164, BonusKind::real},
    {u"Gear0파워", 112, BonusKind::real},
    {u"Gear1파워", 116, BonusKind::real},
    {u"Gear2파워", 120, BonusKind::real},
    {u"Gear3파워", 124, BonusKind::real},
    {u"Gear4파워", 128, BonusKind::real},
    {u"ItemGear파워", 132, BonusKind::real},
    {u"유저들끼리 튕기는값", 64, BonusKind::real},
    {u"벽맞고 튕겨져 나오는값", 40, BonusKind::real},
    {u"Gear0회전력", 88, BonusKind::real},
    {u"Gear1회전력", 92, BonusKind::real},
    {u"Gear2회전력", 96, BonusKind::real},
    {u"Gear3회전력", 100, BonusKind::real},
    {u"Gear4회전력", 104, BonusKind::real},
    {u"ItemGear회전력", 108, BonusKind::real},
    {u"타겟범위(픽셀)", 0, BonusKind::whole},
    {u"1골드자동생성(초)", 4, BonusKind::whole},
    {u"1골드추가획득확률(%)", 12, BonusKind::whole},
    {u"추가HP", 16, BonusKind::whole},
    {u"1HP자동충전시간(초)", 24, BonusKind::whole},
    {u"HP충전속도(초)", 20, BonusKind::whole},
    {u"속력", 32, BonusKind::real},
    {u"속력(아이템)", 160, BonusKind::real},
    {u"선회", 28, BonusKind::real},
    {u"점프력", 68, BonusKind::real},
    {u"아이템전에서쉬프트눌렀을때감소되는속도량(추가)", 80, BonusKind::real},
    {u"스피드전쉬프트회전력(추가)", 72, BonusKind::real},
    {u"아이템전쉬프트회전력(추가)", 76, BonusKind::real},
};
// A key added or removed has to be matched by this number, or the build stops.
static_assert(std::size(itemBonusKeys) == 32);

// The unnamed pointer keeps the signature that callSetter calls with. Value is written out in each
// row, float or int32_t, to agree with FloatSetter or WholeSetter.
template <auto Field, class Value>
void appAdd(void*, Value amount) {
    app().car.*Field += amount;
}

// The same for one element of an array field, with the gear fixed at compile time so that each
// gear has a function, and so an address, of its own.
template <auto Field, int Gear>
void appAddGear(void*, float amount) {
    (app().car.*Field)[Gear] += amount;
}

// Replaces the value, so the last kart set decides.
template <auto Field>
void appSet(void*, int32_t value) {
    app().car.*Field = value;
}

void addSetterRows(Rows& rows) {
    using Car = CarParameters;
    addRows(rows,
            {
                row(0x4b6070, appAdd<&Car::speedBonus, float>, "appAddSpeed"),
                row(0x4b60a0, appAdd<&Car::itemRaceSpeedBonus, float>, "appAddItemRaceSpeed"),
                row(0x4b60d0, appAdd<&Car::turningBonus, float>, "appAddTurning"),
                row(0x4b6130, appAdd<&Car::itemRaceShiftSlowdown, float>, "appAddItemRaceShiftSlowdown"),
                row(0x4b6160, appAdd<&Car::speedRaceShiftTurn, float>, "appAddSpeedRaceShiftTurn"),
                row(0x4b6190, appAdd<&Car::itemRaceShiftTurn, float>, "appAddItemRaceShiftTurn"),
                row(0x4b61c0, appAddGear<&Car::gearTurn, 0>, "appAddTurnGear0"),
                row(0x4b61f0, appAddGear<&Car::gearTurn, 1>, "appAddTurnGear1"),
                row(0x4b6220, appAddGear<&Car::gearTurn, 2>, "appAddTurnGear2"),
                row(0x4b6250, appAddGear<&Car::gearTurn, 3>, "appAddTurnGear3"),
                row(0x4b6280, appAddGear<&Car::gearTurn, 4>, "appAddTurnGear4"),
                row(0x4b62b0, appAdd<&Car::itemRaceTurn, float>, "appAddTurnItemGear"),
                row(0x4b62e0, appAddGear<&Car::gearPower, 0>, "appAddPowerGear0"),
                row(0x4b6310, appAddGear<&Car::gearPower, 1>, "appAddPowerGear1"),
                row(0x4b6340, appAddGear<&Car::gearPower, 2>, "appAddPowerGear2"),
                row(0x4b6370, appAddGear<&Car::gearPower, 3>, "appAddPowerGear3"),
                row(0x4b63a0, appAddGear<&Car::gearPower, 4>, "appAddPowerGear4"),
                row(0x4b63d0, appAdd<&Car::itemRacePower, float>, "appAddPowerItemGear"),
                row(0x4b6400, appAdd<&Car::wallBounce, float>, "appAddWallBounce"),
                row(0x4b6430, appAdd<&Car::carBounce, float>, "appAddCarBounce"),
                row(0x4b5ef0, appAdd<&Car::missileLuckChance, int32_t>, "appAddMissileLuckChance"),
                row(0x4b5f20, appAdd<&Car::strikeDodgeChance, int32_t>, "appAddHitChance"),
                row(0x4b5f50, appAdd<&Car::targetRangeLevel, int32_t>, "appAddTargetRangeLevel"),
                row(0x4b5f80, appAdd<&Car::itemBonusPercent, int32_t>, "appAddItemBonusPercent"),
                row(0x4b5830, appAdd<&Car::coinInterval, int32_t>, "appAddCoinInterval"),
                row(0x4b5fb0, appSet<&Car::maxCoinsBonus>, "appSetMaxCoinsBonus"),
                row(0x4b5fd0, appSet<&Car::boosterTimeBonus>, "appSetBoosterTimeBonus"),
            });
}

}  // namespace

void applySettings(const WeaponTable& table) {
    // Word by word, so that the float fields keep their bits. Words 36, 84 and 156 are not the table's, and
    // the kart sets the maximum coins and the booster time (+8, +200), which hold until another does.
    auto* const car = reinterpret_cast<uint8_t*>(&app().car);
    const auto* const base = reinterpret_cast<const uint8_t*>(&table.car);
    // The last word copied covers bytes 196 to 199, which leaves the booster time at 200 alone.
    // With three words skipped, 41 of the 44 are copied.
    for (size_t at = 24; at <= 196; at += 4)
        if (at != 36 && at != 84 && at != 156)
            std::memcpy(car + at, base + at, 4);
    CarParameters& parameters = app().car;
    // Both working values start again from the car's own base fields, which drops what was added
    // to them since, such as the amounts from addScore.
    parameters.targetPixels = parameters.baseTargetPixels;
    parameters.hpChargeInterval = parameters.baseHpChargeInterval;
    // The word at 8 is left out on purpose of the rule above: it belongs to the kart.
    for (const size_t at : {4, 12, 16})
        std::memcpy(car + at, base + at, 4);
    // Of the word skipped in the loop, two bytes do come from the table; bytes 38 and 39 keep what
    // the car has.
    car[36] = base[36];
    car[37] = base[37];
}

// Adds on every call, so a car must start from its base values before its items are gone through,
// each once. A code known to neither table leaves the car unchanged.
void addItemValues(CarParameters& car, int32_t code) {
    for (const KartValues& kart : karts) {
        if (code >= kart.firstCode && code <= kart.lastCode)
            addKartValues(car, kart);
    }
    for (const WearableValue& value : wearables) {
        if (std::ranges::count(value.codes, code) > 0)
            car.*value.field += value.amount;
    }
}

// Takes the same steps as addItemValues, but the car it changes is the one the setters choose, not
// one given by the caller. The table goes along as the object of the whole-number setters and is
// not read here.
void itemValues(const WeaponTable& table, int32_t code) {
    for (const KartValues& kart : karts) {
        if (code >= kart.firstCode && code <= kart.lastCode)
            setKartValues(table, kart, code);
    }
    for (const WearableValue& value : wearables) {
        // Tests for presence, so a code listed twice in one row would still count once.
        if (std::ranges::count(value.codes, code) > 0)
            callSetter(value.setter, table, value.amount);
    }
}

// Reads the file again on each call, as INI text whatever its name ends in. Without the file the
// car stays as it is. Like the built-in values, the bonuses add up when an item is passed twice.
void addItemBonuses(int32_t item) {
    const std::optional<os::IniFile> file = os::IniFile::load(gamePath("./ntnop.dll"));
    if (!file)
        return;
    const BonusSection bonuses(*file, item);
    // A byte pointer, because the offsets in the table count bytes and not fields.
    std::byte* const car = reinterpret_cast<std::byte*>(&app().car);
    for (const ItemBonusKey& key : itemBonusKeys) {
        if (key.kind == BonusKind::whole)
            bonuses.add(key.name, *reinterpret_cast<int32_t*>(car + key.offset));
        else
            bonuses.add(key.name, *reinterpret_cast<float*>(car + key.offset));
    }
}

void addScore(float amount) {
    // The amount loses its fraction before it is added, so small ones do not build up: 0.9 adds
    // nothing however often it comes, and -1.5 takes off 1.
    app().car.hpChargeInterval += static_cast<int32_t>(amount);
}

// The setters and their list are private to this source, so this is the way for other code to
// register them.
void addWeaponTableRows(Rows& rows) {
    addSetterRows(rows);
}

}  // namespace vantorel
