/*
 * Keeps the contents of surfaces, textures and buffers in host memory and tells the GL backend
 * when they are about to change or go away. A lock first sends the sprite quads still queued, then
 * hands out a pointer into that memory; unlocking a texture level raises its texture's version.
 * Textures and buffer contents enter a registry when made and leave it when destroyed, so a caller
 * can take a mark from the shared counter and later list or preload what was made since.
 */
#include "client/platform/d3d/resources.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "client/platform/d3d/device.h"
#include "client/platform/d3d/pixel_formats.h"
#include "client/platform/gl/backend.h"

namespace vantorel::d3d {
namespace {

/// Textures and buffers are numbered in one order, as they are made.
uint64_t resourceNumber = 0;

/// Each resource alive, by the number it was made with.
template <class Resource>
struct Living {
    // Ordered by number, so since can start at a mark and list in the order of making. The second
    // map leads back from a resource to its key, which remove needs.
    std::map<uint64_t, const Resource*> byNumber;
    std::unordered_map<const Resource*, uint64_t> numbers;

    void add(const Resource* resource) {
        byNumber.emplace(resourceNumber, resource);
        // The counter advances only here, after both maps have taken the same number.
        numbers.emplace(resource, resourceNumber++);
    }

    void remove(const Resource* resource) {
        if (const auto found = numbers.find(resource); found != numbers.end()) {
            byNumber.erase(found->second);
            numbers.erase(found);
        }
    }

    // The mark itself is included: with 3, 5 and 8 alive, since(5) lists 5 and 8.
    std::vector<const Resource*> since(uint64_t mark) const {
        std::vector<const Resource*> list;
        for (auto entry = byNumber.lower_bound(mark); entry != byNumber.end(); ++entry)
            list.push_back(entry->second);
        return list;
    }
};

/// Never destroyed: exit handlers still release resources.
Living<Texture>& livingTextures() {
    static auto* const living = new Living<Texture>;
    return *living;
}

Living<BufferContents>& livingBuffers() {
    static auto* const living = new Living<BufferContents>;
    return *living;
}

}  // namespace

uint64_t resourcesMade() {
    return resourceNumber;
}

std::vector<const Texture*> liveTextures(uint64_t since) {
    return livingTextures().since(since);
}

std::vector<const BufferContents*> liveBuffers(uint64_t since) {
    return livingBuffers().since(since);
}

void preloadResources(uint64_t since) {
    sendQueuedQuads();
    backendPrepareResources(since);
}

void preloadTexture(IDirect3DTexture9& texture) {
    sendQueuedQuads();
    backendPrepareTexture(static_cast<const Texture&>(texture));
}

// Queued quads were drawn with the old contents, so they must go out before the caller writes;
// sent later, they would show the new pixels.
void contentsChanging() {
    sendQueuedQuads();
    backendContentsChanging();
}

Surface::Surface(uint32_t width, uint32_t height, D3DFORMAT format, uint32_t usage, D3DPOOL pool)
    : desc{format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0, width, height} {}

Surface::~Surface() {
    backendForget(this);
}

// A texture's level has no count of its own in use: references to it count for the texture, so
// holding one level keeps the whole texture alive.
uint32_t Surface::AddRef() {
    return container ? container->AddRef() : Com::AddRef();
}

uint32_t Surface::Release() {
    return container ? container->Release() : Com::Release();
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC& out) {
    out = desc;
    return S_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT& locked, const RECT* area, uint32_t) {
    size_t offset = 0;
    if (area) {
        const auto left = static_cast<uint32_t>(area->left), top = static_cast<uint32_t>(area->top);
        // DXT data is addressed by whole blocks. In DXT1, left 8 and top 4 give one row of blocks
        // plus 2 x 8 bytes.
        offset = isDxt(desc.Format) ? top / 4 * pitch() + left / 4 * blockBytes(desc.Format)
                                    : top * pitch() + rowPitch(desc.Format, left);
    }
    contentsChanging();
    locked = {static_cast<int32_t>(pitch()), data() + offset};
    return S_OK;
}

HRESULT Surface::UnlockRect() {
    if (container)
        ++container->version;
    return S_OK;
}

// Storage is allocated at the first request and zero-filled; resize empties it, so the next
// request allocates for the new size.
uint8_t* Surface::data() {
    if (bytes.empty())
        bytes.resize(pitch() * rowCount(desc.Format, desc.Height));
    return bytes.data();
}

size_t Surface::pitch() const {
    return rowPitch(desc.Format, desc.Width);
}

void Surface::resize(uint32_t width, uint32_t height) {
    contentsChanging();
    desc.Width = width;
    desc.Height = height;
    bytes.clear();
}

const Surface& Surface::topLevel() const {
    return container ? *container->levels.front() : *this;
}

Texture::Texture(uint32_t width, uint32_t height, uint32_t levelCount, uint32_t usage, D3DFORMAT format,
                 D3DPOOL pool) {
    // Zero asks for the full chain down to 1 x 1: for 256 x 64, bit_width(256) gives 9 levels, the
    // last three of them 1 x 1.
    if (levelCount == 0)
        levelCount = std::bit_width(std::max(width, height));
    while (levels.size() < levelCount) {
        levels.push_back(new Surface(width, height, format, usage, pool));
        levels.back()->container = this;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    livingTextures().add(this);
}

Texture::~Texture() {
    livingTextures().remove(this);
    backendForget(this);
    for (Surface* level : levels) {
        // The link must be cleared first: while it is set, Release would go to this texture,
        // already being destroyed, and not to the surface's own count.
        level->container = nullptr;
        level->Release();
    }
}

HRESULT Texture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC& out) {
    return level < levels.size() ? levels[level]->GetDesc(out) : D3DERR_INVALIDCALL;
}

HRESULT Texture::GetSurfaceLevel(uint32_t level, Out<IDirect3DSurface9> surface) {
    if (level >= levels.size())
        return D3DERR_INVALIDCALL;
    surface.share(levels[level]);
    return S_OK;
}

HRESULT Texture::LockRect(uint32_t level, D3DLOCKED_RECT& locked, const RECT* area, uint32_t flags) {
    return level < levels.size() ? levels[level]->LockRect(locked, area, flags) : D3DERR_INVALIDCALL;
}

HRESULT Texture::UnlockRect(uint32_t level) {
    ++version;
    return level < levels.size() ? S_OK : D3DERR_INVALIDCALL;
}

BufferContents::BufferContents(uint32_t length) : bytes(length) {
    livingBuffers().add(this);
}

BufferContents::~BufferContents() {
    livingBuffers().remove(this);
    backendForget(this);
}

VertexDeclaration::VertexDeclaration(const D3DVERTEXELEMENT9* list) {
    // The list must end with the closing element, since nothing else stops the copy. That element
    // is copied too.
    do {
        elements.push_back(*list++);
    } while (elements.back().Stream != D3DDECL_END.Stream);
}

// The count includes the closing element. A null `out` asks for the count alone; otherwise it must
// have room for that many elements.
HRESULT VertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* out, uint32_t& count) {
    count = static_cast<uint32_t>(elements.size());
    if (out)
        std::ranges::copy(elements, out);
    return S_OK;
}

}  // namespace vantorel::d3d
