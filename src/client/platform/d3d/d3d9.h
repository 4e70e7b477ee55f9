/*
 * Lays out the Direct3D 9 object model as abstract classes whose virtual methods stand in
 * published vtable order, with small non-virtual helpers on top. A caller gets an IDirect3D9 from
 * Direct3DCreate9, has it create a device, and has the device make the textures, buffers, surfaces
 * and declarations that are later bound and drawn with. Objects stored through an Out give the
 * receiver one reference, which it must release. The helpers forward to the virtual calls, so they
 * hold no state and take no slot. Adding, removing or moving a virtual method shifts the slots
 * after it.
 */
#pragma once

// The Direct3D 9 interfaces that the game draws through. Objects are passed as pointers, plain
// records by reference, and optional records as pointers that may be null.

#include <bit>
#include <concepts>
#include <span>

#include "client/platform/d3d/com.h"
#include "client/platform/d3d/d3d_types.h"

namespace vantorel {

// Declared ahead because a resource hands back its device, while the device's own methods take
// resources.
class IDirect3DDevice9;

/// Slots 3 to 10 of every surface, texture and buffer.
class IDirect3DResource9 : public IUnknown {
public:
    // IUnknown fills slots 0 to 2, so this is slot 3. The receiver gets its own reference to the
    // device and must release it.
    virtual HRESULT GetDevice(Out<IDirect3DDevice9> device) = 0;
    virtual HRESULT SetPrivateData(const void* guid, const void* data, uint32_t size, uint32_t flags) = 0;
    // By Direct3D 9 convention `size` goes both ways: the room in `data` on the way in, the bytes
    // stored or needed on the way out.
    virtual HRESULT GetPrivateData(const void* guid, void* data, uint32_t* size) = 0;
    virtual HRESULT FreePrivateData(const void* guid) = 0;
    // Returns the priority that was in force before the call, not an error code.
    virtual uint32_t SetPriority(uint32_t priority) = 0;
    virtual uint32_t GetPriority() = 0;
    virtual void PreLoad() = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
};

// One two-dimensional image: a texture level, a back buffer, a render target, a depth buffer or a
// plain off-screen image. Its own slots begin at 11, after the eight of the resource base.
class IDirect3DSurface9 : public IDirect3DResource9 {
public:
    // What kind of object comes back depends on `interfaceId`, so it is an untyped pointer instead
    // of a typed Out.
    virtual HRESULT GetContainer(const void* interfaceId, void** container) = 0;
    virtual HRESULT GetDesc(D3DSURFACE_DESC& desc) = 0;
    // A null `area` locks the whole surface. Default arguments follow the static type of the call,
    // so these apply to calls through this interface even where an implementation declares none or
    // others.
    virtual HRESULT LockRect(D3DLOCKED_RECT& locked, const RECT* area = nullptr, uint32_t flags = 0) = 0;
    // Ends the lock; the `pBits` that LockRect gave must not be used after this.
    virtual HRESULT UnlockRect() = 0;
    virtual HRESULT GetDC(void** context) = 0;
    // Takes back the context that GetDC stored. The two calls come in pairs, and the surface
    // should not be locked in between.
    virtual HRESULT ReleaseDC(void* context) = 0;
};

/// The base-texture slots come first; the device's texture stages hold textures of this one kind.
class IDirect3DTexture9 : public IDirect3DResource9 {
public:
    // Returns the previous value. In Direct3D 9 this names the most detailed level that a managed
    // texture uses: with 1, a 256 x 256 texture starts at its 128 x 128 level.
    virtual uint32_t SetLOD(uint32_t lod) = 0;
    virtual uint32_t GetLOD() = 0;
    // Valid level numbers run from 0 to this count less one. A full chain for 256 x 256 has 9
    // levels, so the last is level 8, of 1 x 1.
    virtual uint32_t GetLevelCount() = 0;
    virtual HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE filter) = 0;
    virtual D3DTEXTUREFILTERTYPE GetAutoGenFilterType() = 0;
    virtual void GenerateMipSubLevels() = 0;
    // Each level halves the one before it and stops at 1 in either direction: level 3 of a 256 x
    // 64 texture is 32 x 8.
    virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC& desc) = 0;
    /// The surface shares its texture's reference count.
    virtual HRESULT GetSurfaceLevel(uint32_t level, Out<IDirect3DSurface9> surface) = 0;
    // Levels are locked one by one, so the same `level` has to be given to UnlockRect afterwards.
    virtual HRESULT LockRect(uint32_t level, D3DLOCKED_RECT& locked, const RECT* area = nullptr,
                             uint32_t flags = 0) = 0;
    virtual HRESULT UnlockRect(uint32_t level) = 0;
    // Marks a part as changed, so that a later upload includes it; null marks the whole texture.
    virtual HRESULT AddDirtyRect(const RECT* area) = 0;

    /// Size and format of the largest level.
    D3DSURFACE_DESC desc() {
        // Zeroed first, and the result code is dropped: if GetLevelDesc stores nothing, the caller
        // sees a size of 0 x 0 and D3DFMT_UNKNOWN.
        D3DSURFACE_DESC result{};
        GetLevelDesc(0, result);
        return result;
    }
};

/// What vertex and index buffers have in common.
class IDirect3DBuffer9 : public IDirect3DResource9 {
public:
    /// Points `data` at byte `offset`; the rest of the buffer may be written until Unlock.
    virtual HRESULT Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags = 0) = 0;
    // Has to follow each Lock, also one made through a typed lock(), before the buffer is drawn
    // from. The pointer or span from the lock ends here.
    virtual HRESULT Unlock() = 0;

protected:
    // Shared by the typed lock() of both buffer classes. It takes the size as an argument because
    // the two kinds describe themselves with different records, so this base has no GetDesc to
    // ask.
    template <class T>
    std::span<T> lockAs(uint32_t byteCount) {
        void* data = nullptr;
        // Offset 0 with size 0 is Direct3D's way of asking for the whole buffer. No flags are
        // passed, so a caller that wants D3DLOCK_DISCARD or D3DLOCK_NOOVERWRITE has to use Lock
        // directly.
        Lock(0, 0, data);
        // The division drops an incomplete element at the end: 100 bytes seen as a 12-byte T give
        // 8 elements, and the last 4 bytes stay outside the span.
        return {static_cast<T*>(data), byteCount / sizeof(T)};
    }
};

// Holds vertices as raw bytes. The stride given to SetStreamSource, not the buffer, decides where
// each vertex starts.
class IDirect3DVertexBuffer9 : public IDirect3DBuffer9 {
public:
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC& desc) = 0;

    /// Locks the whole buffer as an array of T.
    template <class T>
    std::span<T> lock() {
        D3DVERTEXBUFFER_DESC desc{};
        GetDesc(desc);
        // `Size` counts bytes, so 3200 bytes with a 32-byte T give a span of 100 vertices. T
        // should be as large as the stride used for drawing, or the elements will not line up with
        // the vertices.
        return lockAs<T>(desc.Size);
    }
};

// Holds 16-bit or 32-bit indices; the format given at creation fixes which.
class IDirect3DIndexBuffer9 : public IDirect3DBuffer9 {
public:
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC& desc) = 0;

    /// Locks the whole buffer as an array of T.
    template <class T>
    std::span<T> lock() {
        D3DINDEXBUFFER_DESC desc{};
        GetDesc(desc);
        // T is the caller's choice and must match `desc.Format`: a 600-byte buffer holds 300
        // indices as uint16_t for D3DFMT_INDEX16, or 150 as uint32_t for D3DFMT_INDEX32.
        return lockAs<T>(desc.Size);
    }
};

// Describes how the bytes of the vertex streams map to positions, normals, colours and so on. It
// is not a resource, so it has no priority or private data, and it declares GetDevice itself,
// again in slot 3.
class IDirect3DVertexDeclaration9 : public IUnknown {
public:
    virtual HRESULT GetDevice(Out<IDirect3DDevice9> device) = 0;
    /// `count` includes the closing element; `elements` may be null to learn only the count.
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t& count) = 0;
};

// Never made by the device: its methods for these answer E_NOTIMPL.
class IDirect3DVertexShader9;
class IDirect3DPixelShader9;
class IDirect3DSwapChain9;
class IDirect3DVolumeTexture9;
class IDirect3DCubeTexture9;
class IDirect3DStateBlock9;
class IDirect3DQuery9;
// This record and those below are passed by pointer alone, so they need no definition here.
struct RGNDATA;
struct D3DGAMMARAMP;
struct D3DRASTER_STATUS;
struct D3DDEVICE_CREATION_PARAMETERS;
struct D3DCLIPSTATUS9;
struct PALETTEENTRY;
struct D3DRECTPATCH_INFO;
struct D3DTRIPATCH_INFO;
// These two are passed by value. The fixed underlying type gives them a size, which lets them be
// used without their enumerators.
enum D3DSTATEBLOCKTYPE : uint32_t;
enum D3DQUERYTYPE : uint32_t;

// Declared ahead because the two refer to each other: this interface creates the device, and the
// device's GetDirect3D returns it.
class IDirect3D9;

/// The slots of one shader type's constants, in published order: floats, integers and booleans, each
/// set and then read. `SLOT` receives the verb, the shader type, the kind of constant and its type.
#define VANTOREL_SHADER_CONSTANTS(SLOT, Shader)                                                              \
    SLOT(Set, Shader, F, const float)                                                                        \
    SLOT(Get, Shader, F, float)                                                                              \
    SLOT(Set, Shader, I, const int32_t)                                                                      \
    SLOT(Get, Shader, I, int32_t)                                                                            \
    SLOT(Set, Shader, B, const BOOL)                                                                         \
    SLOT(Get, Shader, B, BOOL)

/// Methods in their published slot order, 3 TestCooperativeLevel to 118 CreateQuery.
class IDirect3DDevice9 : public IUnknown {
public:
#define VANTOREL_CONSTANT_SLOT(Verb, Shader, Kind, Value)                                                    \
    virtual HRESULT Verb##Shader##ShaderConstant##Kind(uint32_t start, Value* values, uint32_t count) = 0;
    // Reports through its result code whether the device can draw, or is lost and has to be reset
    // first.
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual uint32_t GetAvailableTextureMem() = 0;
    virtual HRESULT EvictManagedResources() = 0;
    // Passes out a new reference to the creating object, so each call needs a matching Release.
    virtual HRESULT GetDirect3D(Out<IDirect3D9> direct3D) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT GetDisplayMode(uint32_t swapChain, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) = 0;
    virtual HRESULT SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, IDirect3DSurface9* bitmap) = 0;
    virtual void SetCursorPosition(int32_t x, int32_t y, uint32_t flags) = 0;
    virtual BOOL ShowCursor(BOOL show) = 0;
    virtual HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters,
                                              Out<IDirect3DSwapChain9> swapChain) = 0;
    virtual HRESULT GetSwapChain(uint32_t index, Out<IDirect3DSwapChain9> swapChain) = 0;
    virtual uint32_t GetNumberOfSwapChains() = 0;
    // Direct3D 9 expects references to back buffers and other default-pool resources to be
    // released before this call, and device state to be set again after it.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    /// The whole back buffer goes to the device window; the arguments are not used.
    virtual HRESULT Present(const RECT* sourceArea, const RECT* destinationArea, HWND destinationWindow,
                            const RGNDATA* dirtyRegion) = 0;
    // The surface belongs to the swap chain, but the reference stored in `surface` belongs to the
    // receiver.
    virtual HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                                  Out<IDirect3DSurface9> surface) = 0;
    virtual HRESULT GetRasterStatus(uint32_t swapChain, D3DRASTER_STATUS* status) = 0;
    virtual HRESULT SetDialogBoxMode(BOOL enable) = 0;
    virtual void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp) = 0;
    virtual void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP* ramp) = 0;

    /// `levels` 0 makes the whole chain down to 1 x 1.
    virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  D3DFORMAT format, D3DPOOL pool, Out<IDirect3DTexture9> texture,
                                  HANDLE* sharedHandle = nullptr) = 0;
    // Keeps its place in the slot order although it answers E_NOTIMPL, as do the other methods
    // that would make one of the undefined classes.
    virtual HRESULT CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                        uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                        Out<IDirect3DVolumeTexture9> texture, HANDLE* sharedHandle) = 0;
    virtual HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                      D3DPOOL pool, Out<IDirect3DCubeTexture9> texture,
                                      HANDLE* sharedHandle) = 0;
    // `length` is in bytes. `fvf` may be 0 when the layout comes from a vertex declaration.
    virtual HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                       Out<IDirect3DVertexBuffer9> buffer,
                                       HANDLE* sharedHandle = nullptr) = 0;
    // `length` is in bytes, not indices: 300 indices need 600 bytes with D3DFMT_INDEX16 and 1200
    // with D3DFMT_INDEX32.
    virtual HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                      Out<IDirect3DIndexBuffer9> buffer, HANDLE* sharedHandle = nullptr) = 0;
    // Makes a surface that stands alone. To draw into something that can be sampled later, create
    // a texture with D3DUSAGE_RENDERTARGET and use its surface level instead.
    virtual HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                                       D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality,
                                       BOOL lockable, Out<IDirect3DSurface9> surface,
                                       HANDLE* sharedHandle = nullptr) = 0;
    virtual HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality,
                                              BOOL discard, Out<IDirect3DSurface9> surface,
                                              HANDLE* sharedHandle = nullptr) = 0;
    // Copies pixels without scaling or converting, from a system-memory surface to one in the
    // default pool. Null for `sourceArea` means the whole source, and null for `destinationPoint`
    // the top left corner.
    virtual HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceArea,
                                  IDirect3DSurface9* destination, const POINT* destinationPoint) = 0;
    virtual HRESULT UpdateTexture(IDirect3DTexture9* source, IDirect3DTexture9* destination) = 0;
    // Goes the other way from UpdateSurface: it reads a render target back into system memory,
    // which makes the caller wait for the drawing to finish.
    virtual HRESULT GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination) = 0;
    virtual HRESULT GetFrontBufferData(uint32_t swapChain, IDirect3DSurface9* destination) = 0;
    // Scales when the two areas differ in size, using `filter`. A null area stands for the whole
    // surface.
    virtual HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceArea,
                                IDirect3DSurface9* destination, const RECT* destinationArea,
                                D3DTEXTUREFILTERTYPE filter) = 0;
    virtual HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* area, D3DCOLOR colour) = 0;
    virtual HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                                D3DPOOL pool, Out<IDirect3DSurface9> surface,
                                                HANDLE* sharedHandle = nullptr) = 0;

    /// Also makes the viewport cover the surface.
    virtual HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) = 0;
    // Stores a new reference. Code that switches targets for a while can keep it, set it again
    // afterwards and then release it; setting the target also resets the viewport.
    virtual HRESULT GetRenderTarget(uint32_t index, Out<IDirect3DSurface9> surface) = 0;
    // Null leaves the device without a depth buffer.
    virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetDepthStencilSurface(Out<IDirect3DSurface9> surface) = 0;
    // Drawing calls belong between BeginScene and EndScene. The two come in pairs and do not nest.
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    /// Clears the `count` given areas, or the viewport when there are none. Stencil is cleared to 0.
    virtual HRESULT Clear(uint32_t count, const D3DRECT* areas, uint32_t flags, D3DCOLOR colour, float z,
                          uint32_t stencil) = 0;

    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, Matrix* matrix) = 0;
    /// The transform becomes `matrix` x the transform.
    virtual HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL9* material) = 0;
    // Stores the light's values only; LightEnable is what switches the light at that index on.
    virtual HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HRESULT GetLight(uint32_t index, D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(uint32_t index, BOOL enable) = 0;
    virtual HRESULT GetLightEnable(uint32_t index, BOOL* enabled) = 0;
    // `plane` points to four floats A, B, C and D. Points with Ax + By + Cz + Dw >= 0 are kept,
    // and the plane counts only while its bit in D3DRS_CLIPPLANEENABLE is set.
    virtual HRESULT SetClipPlane(uint32_t index, const float* plane) = 0;
    virtual HRESULT GetClipPlane(uint32_t index, float* plane) = 0;
    // All states share one 32-bit value: enumerators, truth values and colours go in as they are,
    // floats as their bits.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE type, uint32_t value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE type, uint32_t* value) = 0;
    virtual HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, Out<IDirect3DStateBlock9> block) = 0;
    virtual HRESULT BeginStateBlock() = 0;
    virtual HRESULT EndStateBlock(Out<IDirect3DStateBlock9> block) = 0;
    virtual HRESULT SetClipStatus(const D3DCLIPSTATUS9* status) = 0;
    virtual HRESULT GetClipStatus(D3DCLIPSTATUS9* status) = 0;
    // In the texture, stage and sampler slots the getter stands before the setter, the reverse of
    // the render states above. That is the published order and has to stay.
    virtual HRESULT GetTexture(uint32_t stage, Out<IDirect3DTexture9> texture) = 0;
    // Null empties the stage.
    virtual HRESULT SetTexture(uint32_t stage, IDirect3DTexture9* texture) = 0;
    virtual HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t* value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) = 0;
    virtual HRESULT GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t* value) = 0;
    // Has no overload for floats: D3DSAMP_MIPMAPLODBIAS needs the bits of its float, which the
    // caller has to make with std::bit_cast.
    virtual HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) = 0;
    virtual HRESULT ValidateDevice(uint32_t* passCount) = 0;
    virtual HRESULT SetPaletteEntries(uint32_t palette, const PALETTEENTRY* entries) = 0;
    virtual HRESULT GetPaletteEntries(uint32_t palette, PALETTEENTRY* entries) = 0;
    virtual HRESULT SetCurrentTexturePalette(uint32_t palette) = 0;
    virtual HRESULT GetCurrentTexturePalette(uint32_t* palette) = 0;
    virtual HRESULT SetScissorRect(const RECT* area) = 0;
    virtual HRESULT GetScissorRect(RECT* area) = 0;
    virtual HRESULT SetSoftwareVertexProcessing(BOOL software) = 0;
    virtual BOOL GetSoftwareVertexProcessing() = 0;
    virtual HRESULT SetNPatchMode(float segments) = 0;
    virtual float GetNPatchMode() = 0;

    // Counts primitives, not vertices: 10 triangles read 30 vertices as a list but 12 as a strip
    // or fan.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    // The vertex fetched is `baseVertexIndex` plus the index read: with a base of 100, index 5
    // takes vertex 105. `minVertexIndex` and `numVertices` describe the range the indices cover,
    // counted before the base is added. `startIndex` counts indices, not bytes.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex,
                                         uint32_t minVertexIndex, uint32_t numVertices, uint32_t startIndex,
                                         uint32_t primitiveCount) = 0;
    /// Draws from the caller's memory and leaves no stream set.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                                    uint32_t stride) = 0;
    /// Draws from the caller's memory and leaves no stream and no indices set.
    virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minVertexIndex,
                                           uint32_t numVertices, uint32_t primitiveCount, const void* indices,
                                           D3DFORMAT indexFormat, const void* vertices, uint32_t stride) = 0;
    virtual HRESULT ProcessVertices(uint32_t sourceStart, uint32_t destinationIndex, uint32_t vertexCount,
                                    IDirect3DVertexBuffer9* destination,
                                    IDirect3DVertexDeclaration9* declaration, uint32_t flags) = 0;

    /// `elements` ends with D3DDECL_END.
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            Out<IDirect3DVertexDeclaration9> declaration) = 0;
    // The declaration and the FVF code are two ways of setting the same thing, so the later of
    // SetVertexDeclaration and SetFVF decides the layout.
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT GetVertexDeclaration(Out<IDirect3DVertexDeclaration9> declaration) = 0;
    virtual HRESULT SetFVF(uint32_t fvf) = 0;
    virtual HRESULT GetFVF(uint32_t* fvf) = 0;
    virtual HRESULT CreateVertexShader(const uint32_t* function, Out<IDirect3DVertexShader9> shader) = 0;
    /// Null returns to the fixed-function pipeline.
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT GetVertexShader(Out<IDirect3DVertexShader9> shader) = 0;
    // Expands to six methods, slots 94 to 99. For F and I, `start` and `count` are in registers of
    // four values, so a count of 4 covers 16 floats, one matrix; for B they are single values.
    VANTOREL_SHADER_CONSTANTS(VANTOREL_CONSTANT_SLOT, Vertex)
    virtual HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                                    uint32_t stride) = 0;
    // Stores a new reference to the buffer along with its offset and stride, both in bytes. With
    // offset 64 and stride 32, vertex 10 begins at byte 384.
    virtual HRESULT GetStreamSource(uint32_t stream, Out<IDirect3DVertexBuffer9> buffer, uint32_t* offset,
                                    uint32_t* stride) = 0;
    virtual HRESULT SetStreamSourceFreq(uint32_t stream, uint32_t setting) = 0;
    virtual HRESULT GetStreamSourceFreq(uint32_t stream, uint32_t* setting) = 0;
    // Used by DrawIndexedPrimitive. DrawIndexedPrimitiveUP clears it, so set it again after such a
    // call.
    virtual HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) = 0;
    virtual HRESULT GetIndices(Out<IDirect3DIndexBuffer9> buffer) = 0;
    virtual HRESULT CreatePixelShader(const uint32_t* function, Out<IDirect3DPixelShader9> shader) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT GetPixelShader(Out<IDirect3DPixelShader9> shader) = 0;
    // The same six for pixel shaders, slots 109 to 114. The slot macro is dropped afterwards,
    // while the list stays defined and can be expanded with another SLOT.
    VANTOREL_SHADER_CONSTANTS(VANTOREL_CONSTANT_SLOT, Pixel)
#undef VANTOREL_CONSTANT_SLOT
    virtual HRESULT DrawRectPatch(uint32_t handle, const float* segments, const D3DRECTPATCH_INFO* patch) = 0;
    virtual HRESULT DrawTriPatch(uint32_t handle, const float* segments, const D3DTRIPATCH_INFO* patch) = 0;
    virtual HRESULT DeletePatch(uint32_t handle) = 0;
    virtual HRESULT CreateQuery(D3DQUERYTYPE type, Out<IDirect3DQuery9> query) = 0;

    // Shorter forms of the calls above.

    HRESULT Clear(uint32_t flags, D3DCOLOR colour, float z = 1.0f) {
        // The six-argument virtual call is chosen by argument count. A class that overrides Clear
        // hides these short forms, as with the others below, unless they are called through
        // IDirect3DDevice9 or brought in with a using-declaration.
        return Clear(0, nullptr, flags, colour, z, 0);
    }
    HRESULT Clear(std::span<const D3DRECT> areas, uint32_t flags, D3DCOLOR colour, float z) {
        // An empty span becomes a count of 0, which clears the whole viewport and not nothing.
        // Callers that may end up with no areas have to skip the call themselves.
        return Clear(static_cast<uint32_t>(areas.size()), areas.data(), flags, colour, z, 0);
    }
    HRESULT Present() {
        // HWND::none leaves the choice of window to the device.
        return Present(nullptr, nullptr, HWND::none, nullptr);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const Matrix& matrix) {
        return SetTransform(type, &matrix);
    }

    /// Fog distances, biases and point sizes travel as the bits of their float.
    HRESULT SetRenderState(D3DRENDERSTATETYPE type, std::floating_point auto value) {
        // Narrowed to float first, because bit_cast needs both types to have the same size: 0.5
        // becomes 0x3f000000. Write 1.0f and not 1 for a float state: an integer picks the virtual
        // overload and stores the bits 0x00000001, a value close to zero.
        return SetRenderState(type, std::bit_cast<uint32_t>(static_cast<float>(value)));
    }

    uint32_t renderState(D3DRENDERSTATETYPE type) {
        // Starts at 0 and drops the result code, so a state that GetRenderState does not store
        // reads as 0. A float state comes back as its bits.
        uint32_t value = 0;
        GetRenderState(type, &value);
        return value;
    }

    uint32_t stageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type) {
        uint32_t value = 0;
        GetTextureStageState(stage, type, &value);
        return value;
    }

    Matrix transform(D3DTRANSFORMSTATETYPE type) {
        // The caller gets a copy; changes to it reach the device through SetTransform.
        Matrix matrix;
        GetTransform(type, &matrix);
        return matrix;
    }

    D3DVIEWPORT9 viewport() {
        D3DVIEWPORT9 result;
        GetViewport(&result);
        return result;
    }
};

using HMONITOR = void*;

/// Methods in their published slot order, 3 RegisterSoftwareDevice to 16 CreateDevice.
class IDirect3D9 : public IUnknown {
public:
    virtual HRESULT RegisterSoftwareDevice(void* initialize) = 0;
    virtual uint32_t GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags,
                                         D3DADAPTER_IDENTIFIER9* identifier) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) = 0;
    // `mode` runs from 0 to GetAdapterModeCount less one for the same adapter and format.
    virtual HRESULT EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t mode,
                                     D3DDISPLAYMODE* displayMode) = 0;
    virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
    // The Check methods give their answer as the result code: success means that the combination
    // can be used.
    virtual HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL windowed) = 0;
    virtual HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                      uint32_t usage, D3DRESOURCETYPE resourceType,
                                      D3DFORMAT checkFormat) = 0;
    // `qualityLevels` receives a count, so the highest MultiSampleQuality to ask for is that count
    // less one.
    virtual HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat,
                                               BOOL windowed, D3DMULTISAMPLE_TYPE multiSample,
                                               uint32_t* qualityLevels) = 0;
    virtual HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) = 0;
    virtual HRESULT CheckDeviceFormatConversion(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT sourceFormat,
                                                D3DFORMAT targetFormat) = 0;
    virtual HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HMONITOR GetAdapterMonitor(uint32_t adapter) = 0;
    /// Writes the back buffer's actual size and format into `parameters`.
    virtual HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND focusWindow, uint32_t behaviour,
                                 D3DPRESENT_PARAMETERS* parameters, Out<IDirect3DDevice9> device) = 0;
};

/// Null unless `sdkVersion` is D3D_SDK_VERSION.
IDirect3D9* Direct3DCreate9(uint32_t sdkVersion);

inline constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;
// Combined with DDSCAPS_VIDEOMEMORY it gives 0x10004000, which asks for the adapter's own memory
// and leaves out what it borrows from the system.
inline constexpr uint32_t DDSCAPS_LOCALVIDMEM = 0x10000000;

struct DDSCAPS2 {
    uint32_t dwCaps;
    uint32_t dwCaps2;
    uint32_t dwCaps3;
    uint32_t dwCaps4;
};

/// Only what the game asks of DirectDraw: how much video memory the adapter has.
class IDirectDraw7 : public IUnknown {
public:
    // Sits in slot 3, right after IUnknown's, and not in its published DirectDraw place. As
    // DirectDrawCreateEx stores null, its callers need a path that does without these figures.
    virtual HRESULT GetAvailableVidMem(const DDSCAPS2& caps, uint32_t& total, uint32_t& free) = 0;
};

/// There is no DirectDraw: stores null and answers E_FAIL.
HRESULT DirectDrawCreateEx(const void* driver, Out<IDirectDraw7> directDraw, const void* interfaceId,
                           IUnknown* outer);

}  // namespace vantorel
