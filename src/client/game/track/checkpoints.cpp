/*
 * Loads a map's checkpoint file, puts the car back at a checkpoint and finds the racer's
 * checkpoint again from the position. The three jobs each choose their block through currentBlock,
 * with a stride read from the client's own code. Lookups rely on count, which loadCheckpoints
 * sets, and on recordAt to keep the index within it.
 */
#include "client/game/track/checkpoints.h"

#include "client/game/track/map_registry.h"
#include "client/game/track/race_log.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/runtime/trace.h"
#include "client/state/player_car.h"

#include <algorithm>

namespace vantorel {
namespace {

/// A count that cannot be read, or more records than the block holds, would have the lookups read past
/// them. A short file leaves the records beyond its end as they were.
bool readBlock(CheckpointBlock& block, ByteSpan file) {
    ByteReader reader(file);
    const auto lastIndex = reader.read<uint32_t>();
    // The file starts with the last index, not the count: 39 announces 40 records. Refusing it
    // before adding 1 also keeps 0xffffffff from wrapping to a count of 0.
    if (!reader.ok() || lastIndex >= CheckpointBlock::capacity)
        return false;
    for (CheckpointRecord& record : std::span(block.records, lastIndex + 1))
        if (!reader.read(record))
            break;
    block.count = static_cast<int32_t>(lastIndex + 1);
    return true;
}

/// Two checkpoints of one map lie under its road. The lift is not added to the stored record, as the game
/// did: each put-back there would have lifted the car higher.
float putBackLift(int32_t mapIndex, int32_t checkpoint) {
    if (mapIndex != 3)
        return 0;
    return checkpoint == 37 ? 400 : checkpoint == 38 ? 200 : 0;
}

}  // namespace

const CheckpointRecord& CheckpointBlock::recordAt(int32_t index) const {
    // With 40 records, index 45 gives record 39 and -1 gives record 0. The inner max keeps the
    // upper bound from falling below the lower one in an empty block, which clamp does not allow.
    return records[std::clamp(index, 0, std::max(count - 1, 0))];
}

CheckpointBlock& currentBlock(Checkpoints& checkpoints, CodeOperand<uint32_t> stride) {
    // Computed in 64 bits, so a large stride cannot overflow. A stride of one block gives map 3
    // block 3, and one of two blocks gives it block 6. An offset that is negative, beyond the
    // blocks or between two of them falls back to block 0.
    const int64_t offset = int64_t{*stride} * app().mapIndex;
    const bool inside = offset >= 0 && offset % sizeof(CheckpointBlock) == 0 &&
                        offset / int64_t{sizeof(CheckpointBlock)} < std::ssize(checkpoints.blocks);
    return checkpoints.blocks[inside ? offset / int64_t{sizeof(CheckpointBlock)} : 0];
}

std::string checkpointPath(int32_t mapIndex) {
    return format("./Media/CheckPointData/CheckPointData%d.txt", mapIndex);
}

void resetCheckpoints(Checkpoints& checkpoints) {
    // Clears keepLoaded as well, so the next load reads the file again.
    std::memset(&checkpoints, 0, sizeof checkpoints);
}

bool loadCheckpoints(Checkpoints& checkpoints) {
    CheckpointBlock& block = currentBlock(checkpoints, loaderStride);
    if (block.keepLoaded)
        return true;
    const std::string path = checkpointPath(app().mapIndex);
    const std::optional<Bytes> file = readGameFile(path);
    if (!file || !readBlock(block, *file)) {
        log("race: %s is %s; checkpoints are off", path.c_str(), file ? "damaged" : "missing");
        // readBlock may have refused the file before touching the block, so an older count could
        // still stand here.
        block.count = 0;
        checkpoints.on = false;
        return false;
    }
    Sleep(100);
    traceConsole("%d 개의 체크포인트 데이터를 로드 (0포함) \n", block.count);
    return true;
}

void resetToCheckpoint(Checkpoints& checkpoints) {
    if (resetHook)
        resetHook(0);
    RacerRecord& racer = localRacer();
    const CheckpointRecord& gate = currentBlock(checkpoints, putBackStride).recordAt(racer.checkpoint);
    const Vec3 position = gate.position + Vec3{0, putBackLift(app().mapIndex, racer.checkpoint), 0};

    PlayerCar& car = *thePlayerCar;
    car.airborne = car.blownUp = false;
    car.speed = car.fallSpeed = car.bounceSpeed = 0;
    car.bounceDirection = {0, 1, 0};
    // The frame takes right, up, look, while the racer's axes below take look, up, right.
    car.frame = {gate.right, gate.up, gate.look, position};
    car.lastPosition = position;
    app().gear = 0;

    racer.axes = racer.netAxes = {gate.look, gate.up, gate.right};
    // The racer sits 40 above the car: at checkpoint 38 of map 3 the car is lifted by 200 and the
    // racer by 240. The net copies are set too, so both pairs agree.
    racer.position = racer.netPosition = position + Vec3{0, 40, 0};
    if (resetHook)
        resetHook(1);
}

void resyncCheckpoint(Checkpoints& checkpoints) {
    constexpr int32_t mostSkipped = 10;
    const CheckpointBlock& block = currentBlock(checkpoints, resyncStride);
    RacerRecord& racer = localRacer();
    const int32_t current = racer.checkpoint;
    const int32_t count = block.count;
    int32_t nearest = 0;
    if (count >= 1) {
        // The first gate counts only early in a lap, and the last one only later.
        const float toFirst = distance(racer.position, block.records[0].position);
        float nearestDistance =
            toFirst < 99999996.0 && current >= 1 && current < mostSkipped && count != 1 ? toFirst : 1e8f;
        for (int32_t index = 1; index < count; ++index) {
            const float away = distance(racer.position, block.records[index].position);
            if (away >= nearestDistance)
                continue;
            if (current <= 0) {
                // From checkpoint 0 the answer stays 0, however near another gate is.
                nearest = 0;
            } else if (index != count - 1 || current > mostSkipped) {
                // The last gate is passed over while current is 10 or less, so a car that has just
                // crossed the start is not sent to the lap's end.
                nearest = index;
                nearestDistance = away;
            }
        }
    }
    // A jump of ten or more is not believed: from 25 the racer can move to 30, but a nearest gate
    // of 40 leaves 25.
    if (std::abs(current - nearest) < mostSkipped)
        racer.checkpoint = nearest;
}

}  // namespace vantorel
