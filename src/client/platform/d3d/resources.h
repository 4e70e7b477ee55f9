#pragma once

// Surfaces, textures and buffers keep their contents in host memory. Unlocking only advances a
// version; the renderer uploads what has changed when it next draws with it.

#include <vector>

#include "client/platform/d3d/d3d9.h"

namespace vantorel::d3d {

class Texture;

/// Called before the game writes into a resource's contents or resizes it.
void contentsChanging();

/// The resource slots that the game never uses: no device link, no private data, no priorities.
template <class Interface, D3DRESOURCETYPE Type>
class Resource : public Com<Interface> {
public:
    HRESULT GetDevice(Out<IDirect3DDevice9>) override { return E_NOTIMPL; }
    HRESULT SetPrivateData(const void*, const void*, uint32_t, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetPrivateData(const void*, void*, uint32_t*) override { return E_NOTIMPL; }
    HRESULT FreePrivateData(const void*) override { return E_NOTIMPL; }
    uint32_t SetPriority(uint32_t) override { return 0; }
    uint32_t GetPriority() override { return 0; }
    void PreLoad() override {}
    D3DRESOURCETYPE GetType() override { return Type; }
};

class Surface final : public Resource<IDirect3DSurface9, D3DRTYPE_SURFACE> {
public:
    Surface(uint32_t width, uint32_t height, D3DFORMAT format, uint32_t usage,
            D3DPOOL pool = D3DPOOL_DEFAULT);

    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT GetContainer(const void*, void**) override { return E_NOTIMPL; }
    HRESULT GetDesc(D3DSURFACE_DESC& out) override;
    HRESULT LockRect(D3DLOCKED_RECT& locked, const RECT* area, uint32_t flags) override;
    HRESULT UnlockRect() override;
    HRESULT GetDC(void**) override { return E_NOTIMPL; }
    HRESULT ReleaseDC(void*) override { return E_NOTIMPL; }

    /// The pixels; zeros when first asked for.
    uint8_t* data();
    size_t pitch() const;
    /// Drops the pixels.
    void resize(uint32_t width, uint32_t height);
    /// The surface that sets the size of this one's storage: its texture's first level, or itself.
    const Surface& topLevel() const;

    D3DSURFACE_DESC desc;
    Texture* container = nullptr;  ///< The texture that this is a level of.
    /// The device's back buffer or automatic depth buffer, whose real size follows the window.
    bool followsWindow = false;
    std::vector<uint8_t> bytes;

private:
    ~Surface() override;
};

class Texture final : public Resource<IDirect3DTexture9, D3DRTYPE_TEXTURE> {
public:
    Texture(uint32_t width, uint32_t height, uint32_t levelCount, uint32_t usage, D3DFORMAT format,
            D3DPOOL pool);

    uint32_t SetLOD(uint32_t) override { return 0; }
    uint32_t GetLOD() override { return 0; }
    uint32_t GetLevelCount() override { return static_cast<uint32_t>(levels.size()); }
    HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE) override { return S_OK; }
    D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return D3DTEXF_LINEAR; }
    void GenerateMipSubLevels() override {}
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC& out) override;
    HRESULT GetSurfaceLevel(uint32_t level, Out<IDirect3DSurface9> surface) override;
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT& locked, const RECT* area, uint32_t flags) override;
    HRESULT UnlockRect(uint32_t level) override;
    HRESULT AddDirtyRect(const RECT*) override { return S_OK; }

    std::vector<Surface*> levels;  ///< Largest first; never empty.
    uint32_t version = 0;

private:
    ~Texture() override;
};

/// What the renderer sees of a vertex or index buffer.
struct BufferContents {
    explicit BufferContents(uint32_t length);
    ~BufferContents();
    BufferContents(const BufferContents&) = delete;
    BufferContents& operator=(const BufferContents&) = delete;

    std::vector<uint8_t> bytes;
    uint32_t version = 0;
};

/// How many textures and buffers have been made so far: a mark in the order they are made.
uint64_t resourcesMade();
/// The textures and buffers alive now that were made from the mark `since` on, in the order they were made,
/// for a loading screen to send them to the driver before they are drawn.
std::vector<const Texture*> liveTextures(uint64_t since = 0);
std::vector<const BufferContents*> liveBuffers(uint64_t since = 0);
/// Sends those to the driver now, as the loading of a race does, so that no frame of it pays for them.
void preloadResources(uint64_t since = 0);
/// The same for one texture made before the mark, such as a target that the race draws.
void preloadTexture(IDirect3DTexture9& texture);

template <class Interface, class Desc, D3DRESOURCETYPE Type>
class LockableBuffer final : public Resource<Interface, Type> {
public:
    explicit LockableBuffer(const Desc& description) : desc(description), contents(description.Size) {}

    HRESULT Lock(uint32_t offset, uint32_t, void*& data, uint32_t) override {
        if (offset > desc.Size)
            return D3DERR_INVALIDCALL;
        contentsChanging();
        data = contents.bytes.data() + offset;
        return S_OK;
    }

    HRESULT Unlock() override {
        ++contents.version;
        return S_OK;
    }

    HRESULT GetDesc(Desc& out) override {
        out = desc;
        return S_OK;
    }

    const Desc desc;
    BufferContents contents;
};

using VertexBuffer = LockableBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC, D3DRTYPE_VERTEXBUFFER>;
using IndexBuffer = LockableBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC, D3DRTYPE_INDEXBUFFER>;

class VertexDeclaration final : public Com<IDirect3DVertexDeclaration9> {
public:
    explicit VertexDeclaration(const D3DVERTEXELEMENT9* list);

    HRESULT GetDevice(Out<IDirect3DDevice9>) override { return E_NOTIMPL; }
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* out, uint32_t& count) override;

    std::vector<D3DVERTEXELEMENT9> elements;  ///< With the closing one.
};

}  // namespace vantorel::d3d
