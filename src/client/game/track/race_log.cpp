#include "client/game/track/race_log.h"

#include "client/engine/collision/collision.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/race_progress.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/registry.h"
#include "client/runtime/trace.h"
#include "client/state/player_car.h"
#include "os/memory.h"
#include "os/threads.h"

#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace vantorel {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view passwordTrace = "PW->";
constexpr uint8_t tracePrologue[] = {0x55, 0x8b, 0xec, 0x81, 0xec, 0x0c, 0x04, 0x00, 0x00};
constexpr Address clientTracePrint = 0x4f7920;
/// The face records start at face number 1.
constexpr int32_t mostSurveyedFaces = CollisionMesh::maxFaces;

/// The last ground ray over a face list, as the ground hook saw it.
struct GroundNote {
    Vec3 origin;
    Vec3 direction;
    float height;
    Vec3 normal;
    uint32_t facesListed;
};

// The hooks write the note on the main thread; the log thread reads it.
std::mutex groundNoteLock;
GroundNote groundNote{};

/// Reads that the log thread makes while the main thread plays: a region that is not committed or not
/// readable counts as absent, so no read faults.
bool readable(const void* start, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(start);
    return start && os::isReadable(bytes) && os::isReadable(bytes + size - 1);
}

template <class T>
const T* readableObject(const Global<Ptr32<T>>& global) {
    const T* object = global.get();
    return readable(object, sizeof(T)) ? object : nullptr;
}

void noteGround(Vec3 origin, Vec3 direction, float height, Vec3 normal, uint32_t facesListed) {
    if (!carGroundQuery)
        return;
    const std::scoped_lock lock(groundNoteLock);
    groundNote = {origin, direction, height, normal, facesListed};
}

/// The height of a face straight above or below a point.
std::optional<float> heightOf(const CollisionFace& face, Vec3 point) {
    const Vec3 &a = face.v0, &b = face.v1, &c = face.v2;
    const float determinant = (a.x - c.x) * (b.z - c.z) + (a.z - c.z) * (c.x - b.x);
    if (std::abs(determinant) < 1e-6f)
        return std::nullopt;
    const float first = ((b.z - c.z) * (point.x - c.x) + (c.x - b.x) * (point.z - c.z)) / determinant;
    const float second = ((c.z - a.z) * (point.x - c.x) + (a.x - c.x) * (point.z - c.z)) / determinant;
    const float third = 1 - first - second;
    if (first < 0 || second < 0 || third < 0)
        return std::nullopt;
    return first * a.y + second * b.y + third * c.y;
}

/// Found without the engine's queries, so that the log shows where those and the mesh disagree.
struct GroundSurvey {
    int32_t faces = 0;
    int32_t under = 0;
    float height = -1e30f;
};

GroundSurvey survey(Vec3 point) {
    const World* world = readableObject(theWorld);
    const CollisionMesh* mesh = world ? world->mesh.get() : nullptr;
    GroundSurvey ground;
    if (!readable(mesh, offsetof(CollisionMesh, faces)))
        return {.height = 0};
    // A count beyond the faces the record holds is no count: the last would be read from what follows.
    const int32_t count = mesh->faceCount;
    if (count > 0 && count <= mostSurveyedFaces && readable(&mesh->faces[1], count * sizeof(CollisionFace)))
        ground.faces = count;
    for (int32_t number = 1; number <= ground.faces; ++number) {
        if (const auto height = heightOf(mesh->faces[number], point)) {
            ++ground.under;
            if (*height <= point.y + 50)
                ground.height = std::max(ground.height, *height);
        }
    }
    if (ground.under == 0)
        ground.height = 0;
    return ground;
}

void logPosition(const std::string& event) {
    const App* game = readableObject(theApp);
    const RacerSlots* slots = readableObject(theRacerSlots);
    if (!game || !slots || !isRacerSlot(game->localSlot))
        return;
    const RacerRecord& racer = slots->records[game->localSlot];
    const Vec3 p = racer.position;
    const GroundSurvey ground = survey(p);
    const Checkpoints* checkpoints = readableObject(theCheckpoints);
    const int32_t checkpointCount = checkpoints ? checkpoints->blocks[0].count : -1;

    const PlayerCar* car = thePlayerCar.get();
    Vec3 up{};
    int32_t nearby = -1;
    if (readable(car, offsetof(PlayerCar, nearFaces) + sizeof(int32_t))) {
        up = car->groundNormal;
        nearby = car->nearFaces.count;
        const GroundNote note = [] {
            const std::scoped_lock lock(groundNoteLock);
            return groundNote;
        }();
        const auto& [origin, direction, height, normal, facesListed] = note;
        log("race_log       ray: origin %.1f %.1f %.1f dir %.2f %.2f %.2f -> ground %.1f normal %.2f %.2f "
            "%.2f, %u faces listed",
            origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, height, normal.x, normal.y,
            normal.z, facesListed);
        const auto* wallTest = reinterpret_cast<const uint8_t*>(&car->wallTestPosition);
        if (std::array<uint32_t, 8> words{}; readable(wallTest, sizeof words)) {
            std::memcpy(words.data(), wallTest, sizeof words);
            log("race_log       camera+0xc0: %08x %08x %08x %08x %08x %08x %08x %08x", words[0], words[1],
                words[2], words[3], words[4], words[5], words[6], words[7]);
        }
    }
    log("race_log       %s map %d cp %d/%d pos %.0f %.0f %.0f up %.2f %.2f %.2f; %d nearby, %d faces, "
        "%d under me, ground %.0f",
        event.c_str(), game->mapIndex, racer.checkpoint, checkpointCount, p.x, p.y, p.z, up.x, up.y, up.z,
        nearby, ground.faces, ground.under, ground.height);
}

void logReset(uint32_t flag) {
    logPosition((flag & 0xff) != 0 ? "after reset" : "reset");
}

void raceTrace(const char* pattern, va_list values) {
    if (!readable(pattern, 1))
        return;
    const std::string_view kind = pattern;
    // Such a trace carries the password in the clear.
    if (kind.starts_with(passwordTrace))
        return;
    va_list planeValues;
    va_copy(planeValues, values);
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, pattern, values);
    const auto logPlane = [&](const char* what) {
        const int plane = va_arg(planeValues, int);
        va_end(planeValues);
        logPosition(format(what, plane));
    };
    if (kind == lastPlaneTrace)
        return logPlane("plane %d is last");
    if (kind == planePassedTrace)
        return logPlane("plane %d passed");
    va_end(planeValues);
    const std::string_view text = buffer;
    const std::string trimmed(text.substr(0, text.find_last_not_of(" \n") + 1));
    log("race_log       client: %s", trimmed.c_str());
}

/// Stands in for the client's trace print when nothing else has replaced it: it only feeds the log.
void traceForward(const char* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    raceTrace(pattern, values);
    va_end(values);
}

void raceLogThread(std::stop_token stop) {
    os::nameCurrentThread("race_log");
    std::mutex sleeping;
    std::condition_variable_any woken;
    int32_t lastCheckpoint = -1;
    for (;;) {
        std::unique_lock lock(sleeping);
        if (woken.wait_for(lock, stop, 250ms, [] { return false; }) || stop.stop_requested())
            return;
        const App* game = readableObject(theApp);
        const RacerSlots* slots = readableObject(theRacerSlots);
        if (!game || !slots || !readableObject(theWorld) || !isRacerSlot(game->localSlot))
            continue;
        const int32_t checkpoint = slots->records[game->localSlot].checkpoint;
        logPosition(std::exchange(lastCheckpoint, checkpoint) == checkpoint ? "tick " : "drive");
    }
}

}  // namespace

void installRaceLog() {
    resetHook = logReset;
    groundHook = noteGround;
    setTraceHook(raceTrace);
    // The containers' own replacement of the trace print calls the hook itself.
    if (!isRegistered(clientTracePrint))
        replaceQuiet(clientTracePrint, tracePrologue, reinterpret_cast<void*>(&traceForward));
    // Made after the installers have logged, so that it stops before the log's statics go.
    static std::jthread thread(raceLogThread);
}

}  // namespace vantorel
