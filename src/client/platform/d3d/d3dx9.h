#pragma once

// The D3DX 9 helpers on top of the device: texture loading, sprites, text, rendering into
// textures and the skin effect.

#include <string_view>

#include "client/platform/d3d/d3d9.h"

namespace vantorel {

// Textures

/// As a size: the picture's, rounded up to a power of two. As a level count: the whole chain.
inline constexpr uint32_t D3DX_DEFAULT = 0xffffffff;
inline constexpr uint32_t D3DX_DEFAULT_NONPOW2 = 0xfffffffe;
inline constexpr uint32_t D3DX_FROM_FILE = 0xfffffffd;

inline constexpr uint32_t D3DX_FILTER_NONE = 1;
inline constexpr uint32_t D3DX_FILTER_POINT = 2;
inline constexpr uint32_t D3DX_FILTER_LINEAR = 3;
inline constexpr uint32_t D3DX_FILTER_TRIANGLE = 4;
inline constexpr uint32_t D3DX_FILTER_BOX = 5;
inline constexpr uint32_t D3DX_FILTER_MIRROR = 0x70000;
inline constexpr uint32_t D3DX_FILTER_DITHER = 0x80000;

enum D3DXIMAGE_FILEFORMAT : uint32_t { D3DXIFF_BMP, D3DXIFF_JPG, D3DXIFF_TGA, D3DXIFF_PNG, D3DXIFF_DDS };

struct D3DXIMAGE_INFO {
    uint32_t Width, Height, Depth, MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

/// How a picture becomes a texture.
struct TextureOptions {
    uint32_t width = D3DX_DEFAULT;
    uint32_t height = D3DX_DEFAULT;
    uint32_t mipLevels = D3DX_DEFAULT;
    uint32_t usage = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DPOOL pool = D3DPOOL_MANAGED;
    uint32_t filter = D3DX_DEFAULT;  ///< D3DX_FILTER_NONE copies; every other filter scales.
    D3DCOLOR colourKey = 0;          ///< Pixels of this colour become transparent black; 0 for none.
    D3DXIMAGE_INFO* info = nullptr;  ///< Receives what the picture's header says.
    /// A picture with a good header and bad contents fails, instead of giving a blank texture.
    bool mustDecode = false;
};

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool, Out<IDirect3DTexture9> texture);

/// The loaders read PNG, JPEG, BMP, DDS and TGA, and leave `texture` alone when they fail.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, std::span<const uint8_t> file,
                                            const TextureOptions& options, Out<IDirect3DTexture9> texture);
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* device, std::span<const uint8_t> file,
                                          Out<IDirect3DTexture9> texture);
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* path,
                                     const TextureOptions& options, Out<IDirect3DTexture9> texture);
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, const char* path,
                                   Out<IDirect3DTexture9> texture);

/// Not served (E_NOTIMPL); vantorelScreenshot saves a frame.
HRESULT D3DXSaveSurfaceToFileA(const char* path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface);

// Sprites

inline constexpr uint32_t D3DXSPRITE_DONOTSAVESTATE = 0x1;
inline constexpr uint32_t D3DXSPRITE_ALPHABLEND = 0x10;

class ID3DXSprite : public IUnknown {
public:
    virtual HRESULT GetDevice(Out<IDirect3DDevice9> device) = 0;
    virtual HRESULT GetTransform(Matrix& transform) = 0;
    virtual HRESULT SetTransform(const Matrix& transform) = 0;
    /// Billboards in a world are not drawn: E_NOTIMPL.
    virtual HRESULT SetWorldViewRH(const Matrix* world, const Matrix* view) = 0;
    virtual HRESULT SetWorldViewLH(const Matrix* world, const Matrix* view) = 0;
    virtual HRESULT Begin(uint32_t flags) = 0;
    /// A null source is the whole texture; a null centre or position is the origin. The quad may be
    /// held back until Flush, End or anything else that could tell.
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const Vec3* centre,
                         const Vec3* position, D3DCOLOR colour) = 0;
    /// Sends what Draw holds back.
    virtual HRESULT Flush() = 0;
    virtual HRESULT End() = 0;
    /// A sprite holds nothing of the device's memory, so a lost device costs it nothing.
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;

    /// The whole texture with its top left corner at (x, y).
    HRESULT draw(IDirect3DTexture9* texture, float x, float y, D3DCOLOR colour = 0xffffffff) {
        const Vec3 position{x, y, 0};
        return Draw(texture, nullptr, nullptr, &position, colour);
    }

    /// An area of the texture with its top left corner at (x, y).
    HRESULT draw(IDirect3DTexture9* texture, const RECT& source, float x, float y,
                 D3DCOLOR colour = 0xffffffff) {
        const Vec3 position{x, y, 0};
        return Draw(texture, &source, nullptr, &position, colour);
    }
};

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, Out<ID3DXSprite> sprite);

// Rendering into a texture

struct D3DXRTS_DESC {
    uint32_t Width, Height;
    D3DFORMAT Format;
    bool DepthStencil;
    D3DFORMAT DepthStencilFormat;
};

class ID3DXRenderToSurface : public IUnknown {
public:
    virtual HRESULT GetDevice(Out<IDirect3DDevice9> device) = 0;
    virtual HRESULT GetDesc(D3DXRTS_DESC& desc) = 0;
    /// Sends the device's drawing to `surface` until EndScene.
    virtual HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport = nullptr) = 0;
    virtual HRESULT EndScene(uint32_t mipFilter = 0) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, uint32_t width, uint32_t height, D3DFORMAT format,
                                  bool depthStencil, D3DFORMAT depthStencilFormat,
                                  Out<ID3DXRenderToSurface> renderer);

// Text

inline constexpr uint32_t DT_LEFT = 0;
inline constexpr uint32_t DT_TOP = 0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;

/// Only the height, in pixels and of either sign, changes what is drawn.
template <class Char>
struct D3DXFONT_DESC {
    int32_t Height;
    uint32_t Width, Weight, MipLevels;
    int32_t Italic;
    uint8_t CharSet, OutputPrecision, Quality, PitchAndFamily;
    Char FaceName[32];
};
using D3DXFONT_DESCA = D3DXFONT_DESC<char>;
using D3DXFONT_DESCW = D3DXFONT_DESC<char16_t>;

class ID3DXFont : public IUnknown {
public:
    virtual HRESULT GetDevice(Out<IDirect3DDevice9> device) = 0;
    virtual HRESULT GetDescA(D3DXFONT_DESCA& desc) = 0;
    virtual HRESULT GetDescW(D3DXFONT_DESCW& desc) = 0;
    /// Answers the text's height. `sprite` is a begun sprite or null; a negative count reads up to
    /// the terminator. Narrow text is UTF-8 when it is valid as such, and Windows-1252 otherwise.
    virtual int32_t DrawTextA(ID3DXSprite* sprite, const char* text, int32_t count, RECT* area,
                              uint32_t format, D3DCOLOR colour) = 0;
    virtual int32_t DrawTextW(ID3DXSprite* sprite, const char16_t* text, int32_t count, RECT* area,
                              uint32_t format, D3DCOLOR colour) = 0;

    int32_t draw(std::string_view text, RECT area, uint32_t format, D3DCOLOR colour) {
        return DrawTextA(nullptr, text.data(), static_cast<int32_t>(text.size()), &area, format, colour);
    }

    int32_t draw(std::u16string_view text, RECT area, uint32_t format, D3DCOLOR colour) {
        return DrawTextW(nullptr, text.data(), static_cast<int32_t>(text.size()), &area, format, colour);
    }
};

HRESULT D3DXCreateFontIndirectA(IDirect3DDevice9* device, const D3DXFONT_DESCA& desc, Out<ID3DXFont> font);

/// The width of narrow text in a font `height` pixels high; a negative length reads up to the
/// terminator.
int32_t vantorelTextWidth(const char* text, int32_t length, int32_t height);

// The skin effect

/// A parameter's or technique's name.
using D3DXHANDLE = const char*;

inline constexpr uint32_t D3DXFX_DONOTSAVESTATE = 0x1;

/// In the published order, ending with End. The descriptions, annotations, shaders and pools that the game
/// never asks for are untyped.
class ID3DXEffect : public IUnknown {
public:
    virtual HRESULT GetDesc(void* desc) = 0;
    virtual HRESULT GetParameterDesc(D3DXHANDLE parameter, void* desc) = 0;
    virtual HRESULT GetTechniqueDesc(D3DXHANDLE technique, void* desc) = 0;
    virtual HRESULT GetPassDesc(D3DXHANDLE pass, void* desc) = 0;
    virtual HRESULT GetFunctionDesc(D3DXHANDLE function, void* desc) = 0;
    virtual D3DXHANDLE GetParameter(D3DXHANDLE parent, uint32_t index) = 0;
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) = 0;
    virtual D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) = 0;
    virtual D3DXHANDLE GetParameterElement(D3DXHANDLE parameter, uint32_t index) = 0;
    virtual D3DXHANDLE GetTechnique(uint32_t index) = 0;
    virtual D3DXHANDLE GetTechniqueByName(const char* name) = 0;
    virtual D3DXHANDLE GetPass(D3DXHANDLE technique, uint32_t index) = 0;
    virtual D3DXHANDLE GetPassByName(D3DXHANDLE technique, const char* name) = 0;
    virtual D3DXHANDLE GetFunction(uint32_t index) = 0;
    virtual D3DXHANDLE GetFunctionByName(const char* name) = 0;
    virtual D3DXHANDLE GetAnnotation(D3DXHANDLE object, uint32_t index) = 0;
    virtual D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) = 0;
    virtual HRESULT SetValue(D3DXHANDLE parameter, const void* data, uint32_t size) = 0;
    virtual HRESULT GetValue(D3DXHANDLE parameter, void* data, uint32_t size) = 0;
    virtual HRESULT SetBool(D3DXHANDLE parameter, int32_t value) = 0;
    virtual HRESULT GetBool(D3DXHANDLE parameter, int32_t* value) = 0;
    virtual HRESULT SetBoolArray(D3DXHANDLE parameter, const int32_t* values, uint32_t count) = 0;
    virtual HRESULT GetBoolArray(D3DXHANDLE parameter, int32_t* values, uint32_t count) = 0;
    virtual HRESULT SetInt(D3DXHANDLE parameter, int32_t value) = 0;
    virtual HRESULT GetInt(D3DXHANDLE parameter, int32_t* value) = 0;
    virtual HRESULT SetIntArray(D3DXHANDLE parameter, const int32_t* values, uint32_t count) = 0;
    virtual HRESULT GetIntArray(D3DXHANDLE parameter, int32_t* values, uint32_t count) = 0;
    virtual HRESULT SetFloat(D3DXHANDLE parameter, float value) = 0;
    virtual HRESULT GetFloat(D3DXHANDLE parameter, float* value) = 0;
    virtual HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, uint32_t count) = 0;
    virtual HRESULT GetFloatArray(D3DXHANDLE parameter, float* values, uint32_t count) = 0;
    virtual HRESULT SetVector(D3DXHANDLE parameter, const Vec4* value) = 0;
    virtual HRESULT GetVector(D3DXHANDLE parameter, Vec4* value) = 0;
    virtual HRESULT SetVectorArray(D3DXHANDLE parameter, const Vec4* values, uint32_t count) = 0;
    virtual HRESULT GetVectorArray(D3DXHANDLE parameter, Vec4* values, uint32_t count) = 0;
    virtual HRESULT SetMatrix(D3DXHANDLE parameter, const Matrix* value) = 0;
    virtual HRESULT GetMatrix(D3DXHANDLE parameter, Matrix* value) = 0;
    virtual HRESULT SetMatrixArray(D3DXHANDLE parameter, const Matrix* values, uint32_t count) = 0;
    virtual HRESULT GetMatrixArray(D3DXHANDLE parameter, Matrix* values, uint32_t count) = 0;
    virtual HRESULT SetMatrixPointerArray(D3DXHANDLE parameter, const Matrix** values, uint32_t count) = 0;
    virtual HRESULT GetMatrixPointerArray(D3DXHANDLE parameter, Matrix** values, uint32_t count) = 0;
    virtual HRESULT SetMatrixTranspose(D3DXHANDLE parameter, const Matrix* value) = 0;
    virtual HRESULT GetMatrixTranspose(D3DXHANDLE parameter, Matrix* value) = 0;
    virtual HRESULT SetMatrixTransposeArray(D3DXHANDLE parameter, const Matrix* values, uint32_t count) = 0;
    virtual HRESULT GetMatrixTransposeArray(D3DXHANDLE parameter, Matrix* values, uint32_t count) = 0;
    virtual HRESULT SetMatrixTransposePointerArray(D3DXHANDLE parameter, const Matrix** values,
                                                   uint32_t count) = 0;
    virtual HRESULT GetMatrixTransposePointerArray(D3DXHANDLE parameter, Matrix** values, uint32_t count) = 0;
    virtual HRESULT SetString(D3DXHANDLE parameter, const char* value) = 0;
    virtual HRESULT GetString(D3DXHANDLE parameter, const char** value) = 0;
    virtual HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DTexture9* texture) = 0;
    virtual HRESULT GetTexture(D3DXHANDLE parameter, void** texture) = 0;
    virtual HRESULT GetPixelShader(D3DXHANDLE parameter, void** shader) = 0;
    virtual HRESULT GetVertexShader(D3DXHANDLE parameter, void** shader) = 0;
    virtual HRESULT SetArrayRange(D3DXHANDLE parameter, uint32_t start, uint32_t end) = 0;
    virtual HRESULT GetPool(void** pool) = 0;
    virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    virtual D3DXHANDLE GetCurrentTechnique() = 0;
    virtual HRESULT ValidateTechnique(D3DXHANDLE technique) = 0;
    virtual HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) = 0;
    virtual int32_t IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) = 0;
    virtual HRESULT Begin(uint32_t* passes, uint32_t flags) = 0;
    /// Values set during a pass reach the next draw.
    virtual HRESULT BeginPass(uint32_t pass) = 0;
    virtual HRESULT CommitChanges() = 0;
    virtual HRESULT EndPass() = 0;
    virtual HRESULT End() = 0;

    HRESULT SetMatrix(D3DXHANDLE parameter, const Matrix& value) { return SetMatrix(parameter, &value); }
};

class ID3DXBuffer;

/// The techniques are built in, so only the skin effect's file is accepted. The defines, include, flags and
/// pool are not used, and no compilation errors are ever reported.
HRESULT D3DXCreateEffectFromFileA(IDirect3DDevice9* device, const char* path, const void* defines,
                                  void* include, uint32_t flags, void* pool, Out<ID3DXEffect> effect,
                                  Out<ID3DXBuffer> errors);

}  // namespace vantorel
