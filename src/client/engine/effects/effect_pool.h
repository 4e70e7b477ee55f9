#pragma once

// What the fixed pools of small effects share.

#include "client/host/system.h"
#include "client/state/graphics.h"

#include <algorithm>
#include <ranges>
#include <span>

namespace vantorel {

/// A record with an array of entries, of which the first `capacity` are used.
template <class Pool>
concept EffectPool = requires(Pool pool) {
    pool.capacity;
    pool.entries[0].active;
};

template <EffectPool Pool>
auto entriesOf(Pool& pool) {
    return std::span(pool.entries, static_cast<size_t>(pool.capacity));
}

/// An entry may end itself while the range is walked.
template <EffectPool Pool>
auto activeEntries(Pool& pool) {
    return entriesOf(pool) | std::views::filter([](const auto& entry) { return entry.active; });
}

/// Empties the pool and opens all of its entries.
template <EffectPool Pool>
void resetPool(Pool& pool) {
    pool.capacity = static_cast<int32_t>(std::size(pool.entries));
    std::ranges::fill(pool.entries, std::remove_extent_t<decltype(pool.entries)>{});
}

/// Ends every effect of the pool.
template <EffectPool Pool>
void clearFlags(Pool& pool) {
    for (auto& entry : entriesOf(pool))
        entry.active = false;
}

/// Activates the first free entry, which keeps what it last held. Null when the pool is full.
template <EffectPool Pool>
std::remove_extent_t<decltype(Pool::entries)>* takeFreeEntry(Pool& pool) {
    for (auto& entry : entriesOf(pool))
        if (!std::exchange(entry.active, true))
            return &entry;
    return nullptr;
}

/// Whether more than `interval` milliseconds have passed since `steppedAt`, which then moves on to now.
inline bool takeStep(uint32_t& steppedAt, uint32_t interval) {
    const uint32_t now = timeGetTime();
    if (now - steppedAt <= interval)
        return false;
    steppedAt = timeGetTime();
    return true;
}

struct QuadVertex {
    static constexpr uint32_t format = D3DFVF_XYZ | D3DFVF_TEX1;

    Vec3 position;
    Vec2 uv;
};

/// A strip of two triangles in the xy plane, centred on the origin.
void createRectQuad(Ptr32<IDirect3DVertexBuffer9>& quad, Vec2 halfSize);
/// A square one.
inline void createQuad(Ptr32<IDirect3DVertexBuffer9>& quad, float halfSize) {
    createRectQuad(quad, Vec2{halfSize, halfSize});
}
void writeQuad(IDirect3DVertexBuffer9& quad, Vec2 halfSize);

/// Replaces the slot's texture; after a failure the slot is empty.
void loadEffectTexture(const char* path, Ptr32<IDirect3DTexture9>& slot);
/// Loads the files that a pattern with "%d" names, counting from 0.
void loadEffectFrames(const char* pattern, std::span<Ptr32<IDirect3DTexture9>> slots);
/// Loads one level only, and shows a message box when that fails.
void loadOrSay(const char* path, Ptr32<IDirect3DTexture9>& slot);
/// The lightning's name for the same load.
inline constexpr auto* loadTextureFileOrSay = &loadOrSay;

/// Empties a slot before its object is made again, so that a failed load leaves none. What it held is
/// released: an init that ran again would otherwise lose it.
template <class Object>
void clearObjectSlot(Ptr32<Object>& slot) {
    safeRelease(slot);
}

/// For the pools that draw one texture on one square quad.
template <EffectPool Pool>
void initParticles(Pool& pool) {
    resetPool(pool);
    clearObjectSlot(pool.texture);
    loadEffectTexture(Pool::texturePath, pool.texture);
    clearObjectSlot(pool.quad);
    createQuad(pool.quad, Pool::halfSize);
}

/// Binds a quad and draws it facing the camera.
class Billboards {
public:
    explicit Billboards(IDirect3DVertexBuffer9* quad);
    /// Binds only the quad, for a caller that has set the vertex format and turned the view itself.
    Billboards(IDirect3DVertexBuffer9* quad, const Matrix& facing);

    void draw(Vec3 position) const { drawTurned(facing_, position); }
    void draw(Vec3 position, float scale) const;
    /// `local` acts in the quad's own plane.
    void draw(Vec3 position, const Matrix& local) const;
    /// The two halves of a scaled draw, for a caller that sets states between them.
    void place(Vec3 position, float scale) const;
    void drawPlaced() const;

private:
    void drawTurned(Matrix world, Vec3 position) const;

    IDirect3DDevice9& device_;
    Matrix facing_;
};

}  // namespace vantorel
