// "/CreateCheckPoint": the lap that is driven next becomes the map's checkpoint file.
#include "client/game/chat/chat_lines.h"
#include "client/game/track/checkpoints.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr float gateSpacing = 1000;
/// Before this many gates, a car near the start has not been round yet.
constexpr size_t leastGates = 52;

/// Kept in memory, so that a lap that is given up leaves the old file as it was.
struct Recording {
    int32_t mapIndex;
    Vec3 start;
    std::vector<CheckpointRecord> gates;

    int lastIndex() const { return static_cast<int>(gates.size()) - 1; }

    void addGate() {
        const RacerRecord& racer = localRacer();
        const Frame& car = thePlayerCar->frame;
        gates.push_back({gateAt(racer.position, racer.axes.look), car.up, car.look, car.right, car.position});
        lastPoint = racer.position;
    }

    Vec3 lastPoint{};
};

std::optional<Recording> recording;

void say(const std::string& text) {
    addLine(chatState(), text, chatColour::system);
}

bool save(const Recording& lap) {
    ByteWriter file;
    file.write(static_cast<uint32_t>(lap.lastIndex()));
    for (const CheckpointRecord& gate : lap.gates)
        file.write(gate);
    return writeGameFile(checkpointPath(lap.mapIndex), file.bytes());
}

void finish(Checkpoints& checkpoints, bool saved) {
    if (saved) {
        say(format("%d 개를 저장  체크포인트 저장 종료\n", recording->lastIndex()));
    } else {
        const std::string problem = checkpointPath(recording->mapIndex) + " was not written";
        log("race: %s", problem.c_str());
        say(problem);
    }
    checkpoints.recording = false;
    recording.reset();
}

}  // namespace

void recordCheckpoints(Checkpoints& checkpoints) {
    const Vec3 carPosition = thePlayerCar->frame.position;
    if (!recording || recording->mapIndex != app().mapIndex) {
        recording = Recording{app().mapIndex, carPosition, {}};
        Sleep(100);
    }
    Recording& lap = *recording;

    const Vec3 position = localRacer().position;
    if (lap.gates.empty() || distance(position, lap.lastPoint) > gateSpacing) {
        lap.addGate();
        say(format("%d 번째 체크포인트 저장. \n", lap.lastIndex()));
    }

    // The loader refuses a longer list, so the map would be left with no checkpoints.
    if (lap.gates.size() >= CheckpointBlock::capacity) {
        finish(checkpoints, false);
    } else if (lap.gates.size() >= leastGates && distance(carPosition, lap.start) < gateSpacing &&
               lap.gates.front().distancePast(position) > 0) {
        lap.addGate();
        finish(checkpoints, save(lap));
    }
}

}  // namespace vantorel
