/*
 * Writes the weapon table and the car's parameters as text, and moves weapon records between
 * binary files and memory. The parameter list is driven by optionLines, which pairs each printed
 * line with a byte offset in CarParameters and a way to print the value found there;
 * saveItemOptions() passes its rows to printOption(). loadItems() also copies the records into the
 * app's live weapon entries. If a file cannot be opened, the text writers return silently and the
 * binary functions answer false.
 */
#include "client/game/items/item_files.h"

#include "client/host/calls.h"
#include "client/runtime/c_runtime.h"
#include "os/text.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vantorel {
namespace {

/// How a line of "ItemOption.txt" prints its car parameter.
enum class OptionValue : uint16_t {
    i32,
    f32,
    wholeF32,  ///< A percent kept as a float, printed as a whole number.
    none,
};

struct OptionLine {
    const char* format;  ///< Holds one conversion, its last "%".
    uint16_t offset;     ///< In CarParameters.
    OptionValue value;
};

/// A row of the list: the field's offset, and how it prints.
#define CAR_LINE(format, field, value) OptionLine(format, offsetof(CarParameters, field), OptionValue::value)
// The macro must suit the field's type, because the value is later read from raw bytes: a float
// 1.0 listed with I32 would print as 1065353216.
#define I32(format, field) CAR_LINE(format, field, i32)
#define F32(format, field) CAR_LINE(format, field, f32)
#define WHOLE(format, field) CAR_LINE(format, field, wholeF32)

// The offset 0xffff is a filler that is not read: for OptionValue::none printOption() prints the
// format alone.
constexpr OptionLine separator{"===================================================", 0xffff,
                               OptionValue::none};

/// The tuners' list, in their order; lines 9 to 23 come twice.
constexpr OptionLine optionLines[] = {
    I32("추가HP최대치 = [%d]", maxExtraHp),
    I32("기본HP충전속도(초) = [%d]", baseHpChargeInterval),
    I32("기본HP =  [%d]", baseHp),
    I32("타겟기본픽셀 =  [%d]", baseTargetPixels),
    I32("HP충전될때 충전되는양 =  %d", hpPerCharge),
    F32("벽맞고 튕겨져 나오는값 =  [%3.3f]", wallBounce),
    F32("유저들끼리 튕기는값 =  [%3.3f]", carBounce),
    F32("점프력 = [%3.3f]", jumpPower),
    F32("아이템전쉬프트회전력 =[%3.3f]", itemRaceShiftTurn),
    F32("스피드전쉬프트회전력 = [%3.3f]", speedRaceShiftTurn),
    F32("아이템전에서쉬프트눌렀을때감소되는속도량 = [%3.3f]", itemRaceShiftSlowdown),
    F32("Gear0회전력 = [%3.3f]", gearTurn[0]),
    F32("Gear1회전력 =  [%3.3f]", gearTurn[1]),
    F32("Gear2회전력 =  [%3.3f]", gearTurn[2]),
    F32("Gear3회전력 =  [%3.3f]", gearTurn[3]),
    F32("Gear4회전력 =  [%3.3f]", gearTurn[4]),
    F32("ItemGear회전력 =  [%3.3f]", itemRaceTurn),
    F32("Gear0파워 = [%3.3f]", gearPower[0]),
    F32("Gear1파워 = [%3.3f]", gearPower[1]),
    F32("Gear2파워 = [%3.3f]", gearPower[2]),
    F32("Gear3파워 = [%3.3f]", gearPower[3]),
    F32("Gear4파워 = [%3.3f]", gearPower[4]),
    F32("ItemGear파워 = [%3.3f]", itemRacePower),
    F32("스피드드리 = [%3.3f]", speedDrift),
    F32("아이템드리 =  [%3.3f]", itemDrift),
    F32("최대회전치 =  [%3.3f]", maxTurn),
    F32("회전복귀치 =  [%3.3f]", turnReturn),
    F32("회전시주어지는값 = [%3.3f]", turnStep),
    F32("미사일 =  [%3.3f]", damage.missile),
    F32("얼음벽 = [%3.3f]", damage.bomb),
    F32("지뢰 =  [%3.3f]", damage.mine),
    F32("번개 =  [%3.3f]", damage.strike),
    F32("원숭이공 = [%3.3f]", damage.monkeyBall),
    separator,
    separator,
    separator,
    I32("1골드자동생성(초) = [%d]", coinInterval),
    I32("1골드추가획득확률(%) = [%d]", extraCoinChance),
    I32("추가HP= [%d]", extraHp),
    I32("1HP자동충전시간(초) = [%d]", autoHpInterval),
    I32("HP충전속도(초) = [%d]", hpChargeInterval),
    separator,
    separator,
    separator,
    WHOLE("속력 = [%d]", speedBonus),
    WHOLE("속력(아이템) = [%d]", itemRaceSpeedBonus),
    WHOLE("선회 = [%d]", turningBonus),
    F32("아이템전쉬프트회전력 =[%3.3f]", itemRaceShiftTurn),
    F32("스피드전쉬프트회전력 = [%3.3f]", speedRaceShiftTurn),
    F32("아이템전에서쉬프트눌렀을때감소되는속도량 = [%3.3f]", itemRaceShiftSlowdown),
    F32("Gear0회전력 = [%3.3f]", gearTurn[0]),
    F32("Gear1회전력 =  [%3.3f]", gearTurn[1]),
    F32("Gear2회전력 =  [%3.3f]", gearTurn[2]),
    F32("Gear3회전력 =  [%3.3f]", gearTurn[3]),
    F32("Gear4회전력 =  [%3.3f]", gearTurn[4]),
    F32("ItemGear회전력 =  [%3.3f]", itemRaceTurn),
    F32("Gear0파워 = [%3.3f]", gearPower[0]),
    F32("Gear1파워 = [%3.3f]", gearPower[1]),
    F32("Gear2파워 = [%3.3f]", gearPower[2]),
    F32("Gear3파워 = [%3.3f]", gearPower[3]),
    F32("Gear4파워 = [%3.3f]", gearPower[4]),
    F32("ItemGear파워 = [%3.3f]", itemRacePower),
    F32("벽맞고 튕겨져 나오는값 =  [%3.3f]", wallBounce),
    F32("유저들끼리 튕기는값 =  [%3.3f]", carBounce),
    I32("추가HP= [%d]", extraHp),
    F32("점프력 = [%3.3f]", jumpPower),
};
// A row added or dropped by accident stops the build; change the number together with the list.
static_assert(std::size(optionLines) == 66);

#undef CAR_LINE
#undef I32
#undef F32
#undef WHOLE

template <class Value>
Value valueAt(const CarParameters& car, uint16_t offset) {
    // Copies the bytes because the field is known only by its offset at run time; memcpy needs
    // neither alignment nor a matching pointer type. Value must have the field's real type and
    // size.
    Value value;
    std::memcpy(&value, reinterpret_cast<const char*>(&car) + offset, sizeof value);
    return value;
}

/// The tuners' Korean names go in the Korean code page, as the client's own texts are. A "%" that is no
/// conversion, as in "(%)", prints as it stands.
std::string optionFormat(const OptionLine& line) {
    const std::string_view pattern = line.format;
    // The last "%" is taken as the conversion, so "(%) = [%d]" becomes "(%%) = [%d]". A line
    // without a value has no conversion, and there every "%" would be doubled.
    const size_t conversion = line.value == OptionValue::none ? std::string_view::npos : pattern.rfind('%');
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        text += pattern[at];
        if (pattern[at] == '%' && at != conversion)
            text += '%';
    }
    return toCodePage(CodePage::korean, toUtf16(text + '\n'));
}

void printOption(crt::File* file, const OptionLine& line, const CarParameters& car) {
    const std::string pattern = optionFormat(line);
    switch (line.value) {
    case OptionValue::i32:
        formattedCall(crt::fprintf, file, pattern.c_str(), valueAt<int32_t>(car, line.offset));
        break;
    case OptionValue::f32:
        // "%3.3f" reads a double, so the float is widened first; 1.5 prints as 1.500.
        formattedCall(crt::fprintf, file, pattern.c_str(), double(valueAt<float>(car, line.offset)));
        break;
    case OptionValue::wholeF32:
        // The cast cuts towards zero: 12.9 prints as 12. It is needed because "%d" reads an
        // integer, not a floating-point value.
        formattedCall(crt::fprintf, file, pattern.c_str(),
                      static_cast<int32_t>(valueAt<float>(car, line.offset)));
        break;
    case OptionValue::none: formattedCall(crt::fprintf, file, pattern.c_str()); break;
    }
}

}  // namespace

void saveItems(const WeaponTable& table) {
    // Text mode, so on Windows each "\n" reaches the file as a carriage return and a line feed.
    crt::File* file = crt::fopen("Item1.txt", "wt");
    if (!file)
        return;
    // Entries are numbered from 0 in table order. A record's key and level are not written, so
    // this text does not describe a record in full.
    for (int32_t entry = 0; const WeaponRecord& weapon : table.weapons) {
        formattedCall(crt::fprintf, file, "[%d]\n", entry++);
        formattedCall(crt::fprintf, file, "ItemNum = %d\n", weapon.itemNumber);
        formattedCall(crt::fprintf, file, "Cost  = %d\n", weapon.cost);
        formattedCall(crt::fprintf, file, "ImageNum  = %d\n", weapon.picture);
        formattedCall(crt::fprintf, file, "RespawnTime = %d\n", weapon.reloadMs);
        formattedCall(crt::fprintf, file, "\n");
    }
    crt::fclose(file);
}

void saveItemOptions() {
    crt::File* file = crt::fopen("ItemOption.txt", "wt");
    if (!file)
        return;
    // The values are those in app().car at the time of the call, so a field that is listed twice
    // prints the same value both times.
    for (const OptionLine& line : optionLines)
        printOption(file, line, app().car);
    crt::fclose(file);
}

bool loadItems(WeaponFileRecords& records, const char* path) {
    crt::File* file = crt::fopen(path, "rb");
    if (!file)
        return false;
    // The file is a plain image of WeaponRecord structures, opened in binary mode so that no byte
    // is translated. Changing the structure's size or field order would change the file format
    // too.
    crt::fread(records.loaded, sizeof(WeaponRecord), WeaponFileRecords::recordsInFile, file);
    // Both arrays are walked in step, so app().weapons needs at least as many entries as
    // records.loaded. Each entry keeps its own key, since the record's key and level are not
    // copied. The initialiser follows the entry's field order, with the cost before the item
    // number.
    for (WeaponEntry* entry = app().weapons; const WeaponRecord& weapon : records.loaded) {
        *entry = {weapon.cost, weapon.itemNumber, weapon.picture, entry->key, weapon.reloadMs};
        ++entry;
    }
    crt::fclose(file);
    return true;
}

bool saveOptions(const WeaponFileRecords& records, const char* path) {
    crt::File* file = crt::fopen(path, "wb");
    if (!file)
        return false;
    // Writes the saved array as one block. It is a different member from the loaded array that
    // loadItems() fills, so loading a file does not by itself change what is written here.
    crt::fwrite(records.saved, sizeof records.saved, 1, file);
    crt::fclose(file);
    return true;
}

}  // namespace vantorel
