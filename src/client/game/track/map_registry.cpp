/*
 * Raises the number of maps the client offers from its built-in 12 to as many as 64 by rewriting
 * constants in its machine code, and answers where a map's files lie and which tier it needs.
 * installReMaps settles the count, patches the code and then replaces the map set-ups. Counts
 * above 12 also need shared checkpoint blocks and a larger RaceHud for the speed records. That
 * enlargement waits while no RaceHud exists, and moveRecordsIfPending finishes it. The record
 * offset and capacity change only once the code patch has been applied.
 */
#include "client/game/track/map_registry.h"

#include "client/game/bots/extension_messages.h"
#include "client/game/hud/race_hud.h"
#include "client/game/track/map_definitions.h"
#include "client/game/track/race_log.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/net/net_client.h"
#include "client/runtime/memory.h"
#include "os/ini.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantorel {
namespace {

// The map count is this instruction's last four bytes: 0x40cb45 + 6 is 0x40cb4b, the address of
// initialMapCount.
constexpr Address mapCountInstruction = 0x40cb45;
constexpr const char* mapCountCode = "c780b4010000 0c000000";
constexpr uint32_t recordBytesPerMap = 4320;
/// The longest full path the client takes.
constexpr size_t longestPath = 260;

uint32_t offeredMaps = builtInMapCount;
uint32_t speedRecordsOffset = 6704;
uint32_t speedRecordMaps = builtInMapCount;
bool movePending = false;

constexpr Address checkpointMultiplies[] = {
    0x404a04, 0x404fdd, 0x40573f, 0x405d49, 0x4231d7, 0x42328a, 0x4a6750, 0x4a67b2, 0x4a6803,
    0x4a6863, 0x4a687c, 0x4a68d0, 0x4a6920, 0x4a6974, 0x4a69c8, 0x4a6a2a, 0x4a6a91, 0x4a6af8,
    0x4a6b5a, 0x4a6bc4, 0x4a6c2e, 0x4a6c93, 0x4a6e0a, 0x4a6e85, 0x4a6eaa, 0x4a6ec8, 0x4a6eec,
    0x4a6f30, 0x4a6f5c, 0x4a7030, 0x4a770b, 0x4a7772, 0x4a7d9b, 0x4a7e36, 0x4a7f1a, 0x4a7fb5,
    0x4a805e, 0x4a8167, 0x4a823d, 0x4a82f6, 0x4a8396, 0x4a84db, 0x4a8e4c, 0x4a8e73, 0x4a8f5f};

constexpr Address recordAddressLoads[] = {
    0x411e4b, 0x411e93, 0x411ed8, 0x411f24, 0x41f459, 0x41f48d, 0x41f4c1, 0x41f4f5, 0x41f528,
    0x41f5c5, 0x41f5fa, 0x41f62e, 0x41f661, 0x41f695, 0x435bae, 0x435c01, 0x435c4c, 0x435c95,
    0x435ce8, 0x435d33, 0x435d7c, 0x435dcf, 0x435e1a, 0x4362a4, 0x458511, 0x45855c, 0x4585a7,
    0x458755, 0x468b8d, 0x46ea27, 0x46ea80, 0x46eab8, 0x46eaf0, 0x46ebd0, 0x46ec3f, 0x46ec77,
    0x46ecaf, 0x46ed88, 0x51bd0c, 0x51bd88, 0x51bdfa, 0x51be6c, 0x51bede, 0x51c147, 0x51c1c3,
    0x51c235, 0x51c2a7, 0x51c319, 0x51c547, 0x51c5c3, 0x51c635, 0x51c6a7, 0x51c719};

/// One instruction's edit of its 32-bit constant: the opcode and the operand bytes that follow it
/// (registers, addressing) stay as the client has them.
struct ConstantEdit {
    uint8_t opcode;
    size_t operandBytes;
    uint32_t expected;
    uint32_t patched;
};

/// Every multiplication by the size of a checkpoint block becomes one by 0.
constexpr ConstantEdit sharedCheckpoint{0x69, 1, 70408, 0};
/// Every address of the speed records moves behind the end of the RaceHud.
constexpr ConstantEdit movedRecords{0x8d, 2, 6704, 62040};

// Lays out the opcode, the operands and then the constant in the last four bytes: 0x69, c0 and
// 70408 give 69 c0 08 13 01 00.
Bytes instruction(uint8_t opcode, ByteSpan operands, uint32_t constant) {
    Bytes bytes(1 + operands.size() + 4);
    bytes[0] = opcode;
    std::ranges::copy(operands, bytes.begin() + 1);
    std::ranges::copy(u32(constant), bytes.end() - 4);
    return bytes;
}

Edits constantEdits(std::span<const Address> addresses, const ConstantEdit& change) {
    Edits edits;
    for (const Address address : addresses) {
        // Taking the operands from the client itself keeps its registers in both forms, so these
        // differ only in the constant.
        const ByteSpan operands(clientBytes(address + 1), change.operandBytes);
        edits.push_back({address,
                         instruction(change.opcode, operands, change.expected),
                         instruction(change.opcode, operands, change.patched),
                         {}});
    }
    return edits;
}

/// The image's own form of these instructions, with the operands the shipped client uses.
void describeConstants(ImageBuilder& image, std::span<const Address> addresses, const ConstantEdit& change,
                       std::string_view operands) {
    for (const Address address : addresses)
        image.bytes(address, instruction(change.opcode, hex(operands), change.expected));
}

// The bound is a signed byte at 0x46e1a8 + 2, so a count has to stay at 127 or below; mostMaps
// keeps it at 64.
Edits rankingBoundEdits(int32_t count) {
    return {{0x46e1a8, hex("83f90c"), {0x83, 0xf9, static_cast<uint8_t>(count)}, {}}};
}

/// A gap in the numbers ends the count.
int32_t countMapFolders() {
    // Folders 1 to 12 are taken as present. The search starts at T013: finding T013 and T014 but
    // no T015 gives 14.
    int32_t count = builtInMapCount;
    for (int32_t number = count + 1;
         number <= mostMaps && gameFileExists(format("Media\\Model\\T%03d\\T%03d_XM.X", number, number));
         ++number)
        count = number;
    return count;
}

void applyMapCount() {
    const int32_t folders = countMapFolders();
    const int32_t count = settingInt("Client", "map_count", folders);
    if (count < 1 || count > mostMaps)
        return log("%-14s [Client] map_count=%d: only 1..%d possible", "map_count", count, mostMaps);
    if (count == builtInMapCount)
        return;
    // Checked before the first write, so with other bytes here this function changes neither
    // offeredMaps nor the client's code.
    if (!holds(mapCountInstruction, hex(mapCountCode)))
        return log("%-14s unknown client, maps stay 12", "map_count");

    offeredMaps = static_cast<uint32_t>(count);
    write(initialMapCount.address, u32(offeredMaps));
    log("%-14s %d maps (%d folders)", "map_count", count, folders);
    if (count > builtInMapCount) {
        // Times 0, each block index leads to the first block: index 3 gave offset 211224 and now
        // gives 0, so maps past 12 need no blocks of their own.
        vantorel::apply("shared_checkpoints", constantEdits(checkpointMultiplies, sharedCheckpoint));
        moveRecords();
        vantorel::apply("ranking_maps", rankingBoundEdits(count));
    }
}

void replaceMapSetUps() {
    if (settingInt("Patches", "re_maps", 1) == 0)
        return log("%-14s off", "re_maps");
    // The commas at both ends let only whole numbers match: ",1," is not found in ",11,". A space
    // after a comma hides the entry behind it.
    const std::string leftOut = format(",%s,", setting("Patches", "re_maps_off", "").c_str());
    int replaced = 0;
    for (int32_t index = 0; index < presetMapCount; ++index) {
        if (leftOut.find(format(",%d,", index)) != leftOut.npos)
            log("%-14s map %d stays the client's", "re_maps", index);
        else if (replaceQuiet(presetSetUpRow(index)))
            ++replaced;
    }
    log("%-14s %d of %d map setups replaced", "re_maps", replaced, presetMapCount);
}

}  // namespace

uint32_t mapCount() {
    return offeredMaps;
}

void sendMapCount() {
    const uint8_t payload[] = {static_cast<uint8_t>(offeredMaps)};
    if (sendGameExtension(static_cast<uint16_t>(Extension::MapCount), payload))
        log("%-14s told the game server: %d maps", "maps", offeredMaps);
}

std::string mapFilePath(int32_t mapIndex, std::string_view ending) {
    return format("./Media/Model/T%03d/T%03d", mapIndex + 1, mapIndex + 1).append(ending);
}

std::string definitionPath(int32_t mapIndex) {
    const std::string path = format("Media\\Model\\T%03d\\T%03d.ini", mapIndex + 1, mapIndex + 1);
    if (!gameFileExists(path))
        return {};
    std::string full = gamePath(path);
    return full.size() <= longestPath ? full : std::string();
}

int32_t tier(int32_t mapIndex) {
    if (mapIndex < 0)
        return 1;
    if (mapIndex < builtInMapCount)
        return app().mapTiers[mapIndex];
    // From index 12 on the definition file is read again at each call; without a file or an entry
    // the tier is 1.
    const std::string path = definitionPath(mapIndex);
    const auto file = path.empty() ? std::nullopt : os::IniFile::load(path);
    return file ? file->getInt("Map", "tier", 1) : 1;
}

uint32_t recordsOffset() {
    return speedRecordsOffset;
}

uint32_t recordMaps() {
    return speedRecordMaps;
}

void moveRecords() {
    movePending = !theRaceHud;
    if (movePending)
        return;
    // One block holds the RaceHud and, right behind it, 64 * 4320 = 276480 bytes of records.
    constexpr uint32_t recordBytes = mostMaps * recordBytesPerMap;
    auto* larger = static_cast<uint8_t*>(clientNew(sizeof(RaceHud) + recordBytes));
    RaceHud* moved = new (larger) RaceHud(*theRaceHud);
    // The new area starts at zero: records already in the old place are not carried over to it.
    std::memset(larger + sizeof(RaceHud), 0, recordBytes);
    // The code is patched before the slot changes, so a refusal leaves the old RaceHud, offset and
    // capacity in use together.
    if (!vantorel::apply("map_records", constantEdits(recordAddressLoads, movedRecords))) {
        // A copy that nothing uses would be lost; what it points to stays the old object's.
        clientDelete(larger);
        return;
    }
    theRaceHud.slot() = moved;
    speedRecordsOffset = sizeof(RaceHud);
    speedRecordMaps = mostMaps;
    log("%-14s speed records for %u maps", "map_records", speedRecordMaps);
}

// The flag is cleared before the call because moveRecords sets it again while there is still no
// RaceHud.
void moveRecordsIfPending() {
    if (std::exchange(movePending, false))
        moveRecords();
}

void installReMaps() {
    applyMapCount();
    if (settingInt("Debug", "race_log", 0) != 0)
        installRaceLog();
    replaceMapSetUps();
}

void describeMaps(ImageBuilder& image) {
    image.code(mapCountInstruction, mapCountCode);
    describeConstants(image, checkpointMultiplies, sharedCheckpoint, "c0");
    describeConstants(image, recordAddressLoads, movedRecords, "8401");
    // With the count 12 the expected and the patched bytes are the same, 83 f9 0c.
    describeEdits(image, rankingBoundEdits(builtInMapCount));
}

}  // namespace vantorel
