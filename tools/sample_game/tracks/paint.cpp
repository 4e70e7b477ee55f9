/*
 * Mixes packed 32-bit colours byte by byte, and multiplies sunlight into vertex colours in place,
 * so a second bake would tint them again.
 */
#include "sample_game/tracks/paint.h"

#include <algorithm>
#include <cmath>

namespace vantorel::sample {
namespace {

template <class Operation>
uint32_t perChannel(uint32_t first, uint32_t second, Operation operation) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float channel =
            operation(static_cast<float>(first >> shift & 0xff), static_cast<float>(second >> shift & 0xff));
        // Adding 0.5 rounds to nearest. The operation must stay within 0 to 255, or bits spill
        // into the next channel.
        result |= static_cast<uint32_t>(channel + 0.5f) << shift;
    }
    return result;
}

}  // namespace

uint32_t blend(uint32_t from, uint32_t to, float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    return perChannel(from, to, [&](float a, float b) { return a + (b - a) * share; });
}

uint32_t tint(uint32_t colour, uint32_t light) {
    return perChannel(colour, light, [](float a, float b) { return a * b / 255; });
}

void bakeSunlight(MeshBuilder& mesh, const Theme& theme) {
    const Vec3 towardsSun = normalized(Vec3{-0.55f, 0.7f, -0.4f});
    for (MeshVertex& vertex : mesh.vertices()) {
        // Square to the sun this gives 1.15, which `blend` clamps to 1; below a dot of about -0.35
        // the vertex gets pure shade.
        const float exposure = 0.3f + 0.85f * dot(vertex.normal, towardsSun);
        vertex.colour = tint(vertex.colour, blend(theme.shade, theme.sunlight, exposure));
    }
}

}  // namespace vantorel::sample
