// What the loading of a race sends to the driver, so that no frame of the race makes it.

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/background.h"
#include "client/platform/gl/context.h"
#include "client/platform/gl/objects.h"
#include "os/clock.h"

namespace vantorel {

void backendPrepareResources(uint64_t since) {
    if (!gl::running())
        return;
    const int64_t start = os::steadyNanoseconds();
    gl::drawHeldBack();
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

}  // namespace vantorel
