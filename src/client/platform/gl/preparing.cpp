// What the loading of a race sends to the driver and builds, so that no frame of the race does.

#include <algorithm>
#include <cstring>
#include <set>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/background.h"
#include "client/platform/gl/context.h"
#include "client/platform/gl/objects.h"
#include "client/platform/gl/program.h"
#include "os/clock.h"

namespace vantorel {
namespace gl {
namespace {

/// A skinned draw's program depends on the weight slots of its vertices, which only its draws tell.
struct PreparedSkins {
    // Skinned keys announced by backendPrepareDraw, each kept once. buildWithSlots replaces their
    // weightSlots before a program is built.
    std::vector<ProgramKey> kinds;
    // The weightSlots values that skinned draws have used so far; none is ever removed.
    std::set<uint8_t> slotsDrawn;
};

PreparedSkins& preparedSkins() {
    static PreparedSkins skins;
    return skins;
}

void buildWithSlots(ProgramKey key, uint8_t weightSlots) {
    key.weightSlots = weightSlots;
    programOf(key);
}

}  // namespace

// Returns the key's own program in every case. The first skinned draw with a new weightSlots value
// also builds all recorded kinds with it: with A and B recorded, a first draw with 4 builds both
// for 4. If C is announced later, backendPrepareDraw builds it for 4 at once, so the order of the
// two does not matter.
Program& programOfDraw(const ProgramKey& key) {
    PreparedSkins& skins = preparedSkins();
    if (key.effectMode == d3d::Technique::Skinned && skins.slotsDrawn.insert(key.weightSlots).second)
        for (const ProgramKey& kind : skins.kinds)
            buildWithSlots(kind, key.weightSlots);
    return programOf(key);
}

}  // namespace gl

void backendPrepareResources(uint64_t since) {
    if (!gl::running())
        return;
    const int64_t start = os::steadyNanoseconds();
    gl::drawHeldBack();
    // The counters may already hold earlier work, so the log prints the difference from this copy.
    const FrameWork before = frameWork;
    for (const d3d::Texture* texture : d3d::liveTextures(since))
        gl::prepareTexture(*texture);
    for (const d3d::BufferContents* buffer : d3d::liveBuffers(since))
        gl::prepareBuffer(*buffer);
    log("graphics: %u textures (%llu KB) and %u buffers (%llu KB) sent to the driver in %.0f ms",
        frameWork.texturesMade - before.texturesMade,
        static_cast<unsigned long long>((frameWork.textureBytes - before.textureBytes) / 1024),
        frameWork.buffersMade - before.buffersMade,
        static_cast<unsigned long long>((frameWork.bufferBytes - before.bufferBytes) / 1024),
        static_cast<double>(os::steadyNanoseconds() - start) / 1e6);
}

void backendPrepareTexture(const d3d::Texture& texture) {
    // levels.front() is read only after prepareTexture has answered true, so only for a texture
    // that was just sent.
    if (gl::running() && gl::prepareTexture(texture))
        log("graphics: a texture of %ux%u sent to the driver", texture.levels.front()->desc.Width,
            texture.levels.front()->desc.Height);
}

void backendPrepareDraw(const d3d::State& state, bool spriteRun, bool textured) {
    if (!gl::running())
        return;
    gl::ProgramKey key = gl::programKeyOf(state, gl::vertexFormatOf(state), textured);
    // A sprite run alone is not enough: a key that does not clamp to its quad is prepared without
    // quadRun.
    key.quadRun = spriteRun && key.clampsToQuad();
    if (key.effectMode == d3d::Technique::Skinned) {
        gl::PreparedSkins& skins = gl::preparedSkins();
        const auto same = [&key](const gl::ProgramKey& kind) {
            return std::memcmp(&kind, &key, sizeof key) == 0;
        };
        if (std::ranges::none_of(skins.kinds, same))
            skins.kinds.push_back(key);
        // Before the first skinned draw this set is empty and nothing is built; the recorded kind
        // then waits for programOfDraw.
        for (const uint8_t slots : skins.slotsDrawn)
            gl::buildWithSlots(key, slots);
        return;
    }
    gl::programOf(key);
    // A sprite that is not magnified gives up the sharp filter.
    if (key.sharpSampling) {
        // `key` is a local copy, so changing it here asks for a second program and leaves the
        // first as it was built.
        key.sharpSampling = false;
        gl::programOf(key);
    }
}

}  // namespace vantorel
