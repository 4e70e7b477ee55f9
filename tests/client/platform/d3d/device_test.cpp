/*
 * Exercises the Direct3D 9 device and its resources, first through their C++ methods and then
 * through raw virtual table slots, as a separately built caller would reach them. The fixture
 * creates a new device for each test, so states, bindings and an open scene do not carry over.
 * Some tests read the implementation's own state behind the interface to see what a call changed.
 * DirectDraw creation and the lookup of platform functions by name are tested without a device.
 */
#include <gtest/gtest.h>

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/device.h"
#include "client/platform/gl/vertex_format.h"
#include "client/platform/imports.h"

namespace vantorel {
namespace {

// Release returns the count left after it, so the balanced pair reads the current number of
// holders without changing it.
uint32_t references(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

class Device : public testing::Test {
protected:
    Device() {
        // Differs from the 768 that the first test expects, which shows that creation writes the
        // real size back into the parameters.
        parameters.BackBufferHeight = 600;
        // adopt takes over the reference that Direct3DCreate9 returns, and the temporary drops it
        // at the end of the statement. The device therefore has to work after its creator's handle
        // is gone.
        ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION))
            ->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, HWND::none, 0, &parameters, device);
    }

    D3DPRESENT_PARAMETERS parameters{};
    ComPtr<IDirect3DDevice9> device;
};

TEST_F(Device, TakesTheGameSizeAndKeepsItsViewportThroughAReset) {
    // D3D_SDK_VERSION is 32, and another version gets no object.
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    EXPECT_EQ(parameters.BackBufferHeight, 768u);
    EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_X8R8G8B8);
    // The zeroed parameters request no automatic depth buffer, so depth testing starts off and
    // there is no depth surface to return.
    EXPECT_EQ(device->renderState(D3DRS_ZENABLE), 0u);
    ComPtr<IDirect3DSurface9> surface;
    EXPECT_EQ(device->GetDepthStencilSurface(surface), D3DERR_NOTAVAILABLE);

    parameters.BackBufferWidth = 1280;
    device->Reset(&parameters);
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, surface);
    D3DSURFACE_DESC desc;
    surface->GetDesc(desc);
    EXPECT_EQ(desc.Width, 1280u);
    // The new width reaches the back buffer alone; a viewport of 1024 survives the Reset to 1280.
    EXPECT_EQ(device->viewport().Width, 1024u);
}

TEST_F(Device, MakesNothingWithoutAnAddressForIt) {
    // Size, format and pool are ordinary here and in the calls below, which leaves the null
    // destination as the ground for refusal.
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateVertexBuffer(16, 0, 0, D3DPOOL_MANAGED, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateIndexBuffer(16, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, nullptr), D3DERR_INVALIDCALL);
    D3DPRESENT_PARAMETERS more{};
    EXPECT_EQ(ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION))
                  ->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, HWND::none, 0, &more, nullptr),
              D3DERR_INVALIDCALL);
}

TEST_F(Device, IgnoresStatesBeyondItsTables) {
    // A state number past the table is accepted but not stored: the call succeeds and reading it
    // back gives 0, not 7. Texture stages behave alike, with 7 as the last stage, whereas a light
    // index past the end is an error.
    EXPECT_EQ(device->SetRenderState(D3DRENDERSTATETYPE{256}, 7), S_OK);
    EXPECT_EQ(device->renderState(D3DRENDERSTATETYPE{256}), 0u);
    EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, 7), S_OK);
    EXPECT_EQ(device->stageState(8, D3DTSS_COLOROP), 0u);
    EXPECT_EQ(device->LightEnable(8, true), D3DERR_INVALIDCALL);
    // D3DTS_WORLDMATRIX(1) is transform 257, outside the stored range, so the scaling is dropped
    // and the read gives identity.
    device->SetTransform(D3DTS_WORLDMATRIX(1), scalingMatrix(2));
    EXPECT_EQ(device->transform(D3DTS_WORLDMATRIX(1)), Matrix::identity());

    device->SetTransform(D3DTS_VIEW, scalingMatrix(2));
    const Matrix shift = translationMatrix(1, 0, 0);
    // The new matrix goes to the left of the stored one: the shift by 1 is applied first and then
    // doubled, giving x = 2. The opposite order would leave x at 1.
    device->MultiplyTransform(D3DTS_VIEW, &shift);
    EXPECT_EQ(device->transform(D3DTS_VIEW).position(), (Vec3{2, 0, 0}));
    // No BeginScene has run on this device, so there is no scene to end.
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
}

TEST_F(Device, HoldsWhatIsSetOnIt) {
    // Ptr32 does not give up its reference by itself here, which is why safeRelease is called at
    // the end.
    Ptr32<IDirect3DTexture9> texture{};
    ComPtr<IDirect3DSurface9> level;
    ComPtr<IDirect3DVertexDeclaration9> declaration;
    // A level count of 0 asks for the full chain: 640, 320, 160, 80, 40, 20, 10, 5, 2, 1 makes ten
    // levels, so 9 is the last valid index.
    device->CreateTexture(640, 480, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, texture);
    EXPECT_EQ(texture->GetLevelCount(), 10u);
    texture->GetSurfaceLevel(9, level);
    device->SetTexture(7, texture);
    device->SetTexture(7, texture);
    device->SetTexture(8, texture);
    // The three holders are the creator, the surface of level 9 and stage 7. Setting the same
    // texture on stage 7 twice counts once, and stage 8 lies past the table and takes no
    // reference.
    EXPECT_EQ(references(texture), 3u);

    device->CreateVertexDeclaration(&D3DDECL_END, declaration);
    device->SetVertexDeclaration(declaration);
    EXPECT_EQ(references(declaration), 2u);
    // A vertex format code replaces the declaration set before it, so the device lets go of its
    // reference.
    device->SetFVF(D3DFVF_XYZ);
    EXPECT_EQ(references(declaration), 1u);

    // Dropping the device frees stage 7's reference and safeRelease the creator's, so from here
    // the level is the last holder of the texture.
    device = nullptr;
    safeRelease(texture);
    EXPECT_EQ(references(level), 1u) << "a level keeps its texture alive";
}

TEST_F(Device, LocksPointIntoPackedRows) {
    ComPtr<IDirect3DTexture9> texture;
    // Left 4 and top 8 pick the start address; the zero right and bottom edges do not matter to
    // it.
    const RECT area{4, 8, 0, 0};
    // A side of 254 needs 64 blocks of four pixels, so DXT1 has a pitch of 64 * 8 = 512 and DXT5
    // of 64 * 16 = 1024. Pixel (4, 8) lies in block column 1 of block row 2. R8G8B8 takes 254 * 3
    // = 762 bytes with no padding to a multiple of four, and the area starts 4 * 3 = 12 bytes into
    // row 8.
    for (const auto& [format, pitch, offset] : {std::tuple{D3DFMT_DXT1, 512, 2 * 512 + 8},
                                                {D3DFMT_DXT5, 1024, 2 * 1024 + 16},
                                                {D3DFMT_R8G8B8, 762, 8 * 762 + 12}}) {
        device->CreateTexture(254, 254, 1, 0, format, D3DPOOL_MANAGED, texture);
        D3DLOCKED_RECT whole, part;
        texture->LockRect(0, whole);
        texture->LockRect(0, part, &area);
        EXPECT_EQ(whole.Pitch, pitch);
        EXPECT_EQ(static_cast<char*>(part.pBits) - static_cast<char*>(whole.pBits), offset);
    }

    ComPtr<IDirect3DVertexBuffer9> buffer;
    device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, buffer);
    void* data = nullptr;
    // An offset equal to the size is still accepted; one byte further is refused.
    EXPECT_EQ(buffer->Lock(64, 0, data), S_OK);
    EXPECT_EQ(buffer->Lock(65, 0, data), D3DERR_INVALIDCALL);
}

TEST_F(Device, VertexFormatsSkipWhatTheShadersDoNotRead) {
    // A reference, so it shows the formats set later without being fetched again.
    const d3d::State& state = d3d::served(device)->state;
    // The position takes 12 bytes and the two blend weights 8, so the normal starts at 20. After
    // its 12 bytes come 4 for the point size and 4 for the one-float first coordinate, which puts
    // the second coordinate at 40.
    device->SetFVF(D3DFVF_XYZB2 | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE(0, 1));
    gl::VertexFormat format = gl::vertexFormatOf(state);
    EXPECT_EQ(format.attributes[gl::VertexFormat::Normal], (gl::Attribute{20, 3, GL_FLOAT, false}));
    EXPECT_EQ(format.texCoords(1), (gl::Attribute{40, 2, GL_FLOAT, false}));

    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, {}, D3DDECLUSAGE_POSITIONT, 0},
                                          {0, 16, D3DDECLTYPE_D3DCOLOR, {}, D3DDECLUSAGE_COLOR, 1},
                                          {0, 20, D3DDECLTYPE_FLOAT2, {}, D3DDECLUSAGE_TEXCOORD, 4},
                                          {1, 28, D3DDECLTYPE_FLOAT3, {}, D3DDECLUSAGE_NORMAL, 0},
                                          D3DDECL_END};
    ComPtr<IDirect3DVertexDeclaration9> declaration;
    device->CreateVertexDeclaration(elements, declaration);
    device->SetVertexDeclaration(declaration);
    format = gl::vertexFormatOf(state);
    EXPECT_TRUE(format.pretransformed);
    EXPECT_EQ(format.attributes[gl::VertexFormat::Specular], (gl::Attribute{16, 4, GL_UNSIGNED_BYTE, true}));
    // The end of the colour, 16 + 4. Coordinate set 4 and the normal in stream 1 are not read, so
    // their bytes do not lengthen the vertex.
    EXPECT_EQ(format.extent(), 20u);
}

TEST(DirectDraw, IsNeverAvailable) {
    // A made-up non-null value, not dereferenced here, so the test can tell that failure clears
    // the caller's pointer.
    IDirectDraw7* directDraw = reinterpret_cast<IDirectDraw7*>(uintptr_t{0x10});
    EXPECT_EQ(DirectDrawCreateEx(nullptr, directDraw, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(directDraw, nullptr);
    EXPECT_EQ(DirectDrawCreateEx(nullptr, nullptr, nullptr, nullptr), E_FAIL);
}

/// The method in virtual slot `index` of `object`, called as the game's code calls it.
template <class Result, class... Args>
Result callSlot(IUnknown* object, size_t index, Args... args) {
    using Method = Result (*)(IUnknown*, Args...);
    // The first word of the object points to its table of methods, and the object itself goes in
    // as the first argument. Argument types are deduced from the call, so literals such as 0u or
    // BOOL{1} fix the signature and must match the method's parameters in width.
    return reinterpret_cast<Method>((*reinterpret_cast<void***>(object))[index])(object, args...);
}

// Slot numbers count from 0 and include the three methods of IUnknown, so the interface's own
// begin at 3. Moving, adding or removing a virtual method shifts the later slots and breaks
// callers built against the published order.
TEST_F(Device, AnswersThroughThePublishedSlots) {
    EXPECT_EQ(callSlot<HRESULT>(device, 3), S_OK);
    EXPECT_EQ(callSlot<uint32_t>(device, 4), 0x10000000u);
    EXPECT_EQ(callSlot<HRESULT>(device, 6, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(callSlot<BOOL>(device, 12, BOOL{1}), 0);
    EXPECT_EQ(callSlot<uint32_t>(device, 15), 1u);
    // Slot 41 opens a scene and 42 closes it, so the second opening fails until the scene is
    // ended.
    EXPECT_EQ(callSlot<HRESULT>(device, 41), S_OK);
    EXPECT_EQ(callSlot<HRESULT>(device, 41), D3DERR_INVALIDCALL);
    EXPECT_EQ(callSlot<HRESULT>(device, 42), S_OK);
    EXPECT_EQ(callSlot<HRESULT>(device, 57, D3DRS_AMBIENT, 0x123u), S_OK);
    uint32_t value = 0;
    EXPECT_EQ(callSlot<HRESULT>(device, 58, D3DRS_AMBIENT, &value), S_OK);
    EXPECT_EQ(value, 0x123u);
    EXPECT_EQ(callSlot<HRESULT>(device, 60), E_NOTIMPL);
    EXPECT_EQ(callSlot<HRESULT>(device, 70, &value), S_OK);
    EXPECT_EQ(callSlot<BOOL>(device, 78), 0);
    EXPECT_EQ(callSlot<HRESULT>(device, 89, D3DFVF_XYZ), S_OK);
    EXPECT_EQ(callSlot<HRESULT>(device, 90, &value), S_OK);
    EXPECT_EQ(value, D3DFVF_XYZ);
    EXPECT_EQ(callSlot<HRESULT>(device, 107, nullptr), S_OK);
    EXPECT_EQ(callSlot<HRESULT>(device, 117, 0u), E_NOTIMPL);

    auto direct3D = ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
    EXPECT_EQ(callSlot<HRESULT>(direct3D, 3, nullptr), E_NOTIMPL);
    EXPECT_EQ(callSlot<uint32_t>(direct3D, 4), 1u);
    EXPECT_EQ(callSlot<uint32_t>(direct3D, 6, 0u, D3DFMT_X8R8G8B8), 0u);
    EXPECT_EQ(callSlot<HRESULT>(direct3D, 11, 0u, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, BOOL{1},
                                D3DMULTISAMPLE_NONE, nullptr),
              E_FAIL);
    D3DCAPS9 caps{};
    // There is one adapter, number 0, so asking for the abilities of adapter 1 fails.
    EXPECT_EQ(callSlot<HRESULT>(direct3D, 14, 1u, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
    EXPECT_EQ(callSlot<HRESULT>(direct3D, 14, 0u, D3DDEVTYPE_HAL, &caps), S_OK);
    EXPECT_EQ(caps.VertexShaderVersion, 0xfffe0200u);
    EXPECT_EQ(callSlot<void*>(direct3D, 15, 0u), nullptr);
}

TEST_F(Device, ResourcesAnswerThroughThePublishedSlots) {
    ComPtr<IDirect3DTexture9> texture;
    device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture);
    EXPECT_EQ(callSlot<HRESULT>(texture, 3, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(callSlot<uint32_t>(texture, 8), 0u);
    EXPECT_EQ(callSlot<D3DRESOURCETYPE>(texture, 10), D3DRTYPE_TEXTURE);
    // The sides 8, 4, 2 and 1 give four levels, and level 2 is 2 wide.
    EXPECT_EQ(callSlot<uint32_t>(texture, 13), 4u);
    EXPECT_EQ(callSlot<D3DTEXTUREFILTERTYPE>(texture, 15), D3DTEXF_LINEAR);
    D3DSURFACE_DESC desc{};
    EXPECT_EQ(callSlot<HRESULT>(texture, 17, 2u, &desc), S_OK);
    EXPECT_EQ(desc.Width, 2u);
    const uint32_t before = static_cast<d3d::Texture*>(texture.get())->version;
    EXPECT_EQ(callSlot<HRESULT>(texture, 20, 5u), D3DERR_INVALIDCALL);
    // Unlocking counts as a change even when the level is out of range and the call is refused.
    EXPECT_EQ(static_cast<d3d::Texture*>(texture.get())->version, before + 1);
    EXPECT_EQ(callSlot<HRESULT>(texture, 21, nullptr), S_OK);

    ComPtr<IDirect3DSurface9> level;
    texture->GetSurfaceLevel(1, level);
    EXPECT_EQ(callSlot<D3DRESOURCETYPE>(level, 10), D3DRTYPE_SURFACE);
    EXPECT_EQ(callSlot<HRESULT>(level, 11, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(callSlot<HRESULT>(level, 12, &desc), S_OK);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(callSlot<HRESULT>(level, 16, nullptr), E_NOTIMPL);

    ComPtr<IDirect3DIndexBuffer9> indices;
    device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, indices);
    void* data = nullptr;
    // Offset 13 lies past the end of the 12-byte buffer.
    EXPECT_EQ(callSlot<HRESULT>(indices, 11, 13u, 0u, &data, 0u), D3DERR_INVALIDCALL);
    EXPECT_EQ(callSlot<HRESULT>(indices, 12), S_OK);
    D3DINDEXBUFFER_DESC indexDesc{};
    EXPECT_EQ(callSlot<HRESULT>(indices, 13, &indexDesc), S_OK);
    EXPECT_EQ(std::tuple(indexDesc.Format, indexDesc.Type, indexDesc.Size),
              std::tuple(D3DFMT_INDEX16, D3DRTYPE_INDEXBUFFER, 12u));

    ComPtr<IDirect3DVertexDeclaration9> declaration;
    device->CreateVertexDeclaration(&D3DDECL_END, declaration);
    uint32_t count = 0;
    // With no array to fill, the call reports just the number of elements, and the end marker
    // counts as one.
    EXPECT_EQ(callSlot<HRESULT>(declaration, 4, nullptr, &count), S_OK);
    EXPECT_EQ(count, 1u);
}

// Besides the object, the slot takes a source area, a target area, a window and a dirty region;
// the counter shows that the call reached the real present.
TEST_F(Device, PresentsThroughItsFourArgumentSlot) {
    const uint64_t before = d3d::served(device)->presentCount;
    const RECT area{0, 0, 16, 16};
    EXPECT_EQ(callSlot<HRESULT>(device, 17, &area, &area, HWND::none, nullptr), S_OK);
    EXPECT_EQ(d3d::served(device)->presentCount, before + 1);
}

TEST(PlatformImports, AreFoundByTheirExactName) {
    EXPECT_EQ(platformImport("Direct3DCreate9"), reinterpret_cast<void*>(&Direct3DCreate9));
    for (const char* name : {"AdjustWindowRect", "DirectDrawCreateEx", "wsprintfA", "SNDX_System_Create"})
        EXPECT_NE(platformImport(name), nullptr) << name;
    for (const char* name : {"direct3dcreate9", "MessageBoxW", "zzz", ""})
        EXPECT_EQ(platformImport(name), nullptr) << name;
}

}  // namespace
}  // namespace vantorel
