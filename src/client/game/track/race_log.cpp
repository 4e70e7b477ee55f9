#include "client/game/track/race_log.h"

#include "client/engine/collision/collision.h"
#include "client/game/track/race_progress.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/runtime/trace.h"
#include "client/state/player_car.h"

#include <array>
#include <bit>
#include <optional>
#include <utility>

namespace vantorel {
namespace {

constexpr uint32_t tickMilliseconds = 250;
constexpr std::string_view passwordTrace = "PW->";

/// The car's last ground ray.
struct GroundNote {
    Vec3 origin;
    Vec3 direction;
    float height;
    Vec3 normal;
    uint32_t facesListed;
};

bool installed = false;
GroundNote groundNote{};
uint32_t lastTick = 0;
int32_t lastCheckpoint = -1;

void noteGround(Vec3 origin, Vec3 direction, float height, Vec3 normal, uint32_t facesListed) {
    if (carGroundQuery)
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

GroundSurvey survey(const CollisionMesh* mesh, Vec3 point) {
    // A count beyond what the mesh can hold is no count.
    const bool counted = mesh && mesh->faceCount >= 0 && mesh->faceCount <= CollisionMesh::maxFaces;
    GroundSurvey ground{.faces = counted ? mesh->faceCount : 0};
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
    if (!isRacerSlot(app().localSlot))
        return;
    const auto& [origin, direction, height, normal, facesListed] = groundNote;
    log("race_log       ray: origin %.1f %.1f %.1f dir %.2f %.2f %.2f -> ground %.1f normal %.2f %.2f %.2f, "
        "%u faces listed",
        origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, height, normal.x, normal.y,
        normal.z, facesListed);

    const PlayerCar& car = *thePlayerCar;
    const auto bits = std::bit_cast<std::array<uint32_t, 3>>(car.wallTestPosition);
    const int32_t* faces = car.nearFaces.numbers;
    log("race_log       camera+0xc0: %08x %08x %08x %08x %08x %08x %08x %08x", bits[0], bits[1], bits[2],
        car.nearFaces.count, faces[0], faces[1], faces[2], faces[3]);

    const RacerRecord& racer = localRacer();
    const Vec3& p = racer.position;
    const Vec3& up = car.groundNormal;
    const GroundSurvey ground = survey(theWorld->mesh, p);
    log("race_log       %s map %d cp %d/%d pos %.0f %.0f %.0f up %.2f %.2f %.2f; %d nearby, %d faces, "
        "%d under me, ground %.0f",
        event.c_str(), app().mapIndex, racer.checkpoint,
        theCheckpoints ? theCheckpoints->blocks[0].count : -1, p.x, p.y, p.z, up.x, up.y, up.z,
        car.nearFaces.count, ground.faces, ground.under, ground.height);
}

void raceTrace(const char* pattern, va_list values) {
    const std::string_view kind = pattern;
    if (kind == lastPlaneTrace)
        return logPosition(format("plane %d is last", va_arg(values, int)));
    if (kind == planePassedTrace)
        return logPosition(format("plane %d passed", va_arg(values, int)));
    if (kind.starts_with(passwordTrace))
        return;

    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, pattern, values);
    const std::string_view text = buffer;
    const std::string trimmed(text.substr(0, text.find_last_not_of(" \n") + 1));
    log("race_log       client: %s", trimmed.c_str());
}

}  // namespace

void installRaceLog() {
    installed = true;
    groundHook = noteGround;
    setTraceHook(raceTrace);
}

void raceLogFrame() {
    if (!installed || timeGetTime() - lastTick < tickMilliseconds)
        return;
    lastTick = timeGetTime();
    const int32_t checkpoint = localRacer().checkpoint;
    logPosition(std::exchange(lastCheckpoint, checkpoint) == checkpoint ? "tick " : "drive");
}

void logReset(bool done) {
    if (installed)
        logPosition(done ? "after reset" : "reset");
}

}  // namespace vantorel
