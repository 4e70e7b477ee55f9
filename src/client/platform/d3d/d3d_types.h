/*
 * Supplies the numbers and records that callers and the device exchange: formats, usage bits,
 * vertex layouts, pipeline states, and the descriptions used to create things. Enumerators and bit
 * constants carry the published Direct3D 9 values, so those that rely on counting up must keep
 * their order. State enums name what SetRenderState, SetTextureStageState and SetSamplerState
 * change, and most of the enums beside them list values for those states. A few constexpr
 * functions pack and unpack colours, format codes, vertex format bits and shader versions.
 */
#pragma once

// The constants and plain records of the Direct3D 9 interfaces, as far as the game uses them.

#include <cstdint>

#include "client/host/win_types.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

// Both codes have the top bit set, which marks a failure in an HRESULT.
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086A);
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086C);

/// Win32's 32-bit truth value: 0 is false.
using BOOL = int32_t;
/// A kernel object; the device makes none, so shared-handle arguments are ignored.
using HANDLE = void*;

// Direct3DCreate9 returns null for a different number.
inline constexpr uint32_t D3D_SDK_VERSION = 32;
inline constexpr uint32_t D3DADAPTER_DEFAULT = 0;

/// 0xAARRGGBB.
using D3DCOLOR = uint32_t;

// Each channel is cut to its low 8 bits, so one out of range wraps instead of spilling into its
// neighbour: 0x1ff counts as 0xff. D3DCOLOR_ARGB(255, 128, 0, 16) gives 0xFF800010.
constexpr D3DCOLOR D3DCOLOR_ARGB(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return (alpha & 0xff) << 24 | (red & 0xff) << 16 | (green & 0xff) << 8 | (blue & 0xff);
}

struct D3DCOLORVALUE {
    float r, g, b, a;
};

// Splits a packed colour into floats from 0 to 1. Alpha is the top byte of the packed form but the
// last field of the record: 0x80FF0000 gives r 1, g 0, b 0 and a of about 0.502.
constexpr D3DCOLORVALUE colourValue(D3DCOLOR colour) {
    const auto channel = [colour](int shift) { return static_cast<float>(colour >> shift & 0xff) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

// Resources

constexpr uint32_t fourCc(const char (&text)[5]) {
    // Puts the first character in the lowest byte, so "DXT1" becomes 0x31545844. The array of five
    // takes four characters and the closing zero, which is not packed. The text should be ASCII: a
    // negative char would fill the bytes above it with ones.
    return static_cast<uint32_t>(text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24);
}

// Names list channels from the highest bit down, so D3DFMT_A8R8G8B8 lies in little-endian memory
// as B, G, R, A. X marks bits that are present but carry no alpha.
enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_A8 = 28,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_A8B8G8R8 = 32,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_D32 = 71,
    D3DFMT_D24S8 = 75,
    D3DFMT_D24X8 = 77,
    D3DFMT_D16 = 80,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    // Block formats store 4 x 4 pixels at a time: 8 bytes per block for DXT1, 16 for DXT3 and
    // DXT5. A 64 x 64 DXT1 level takes 16 x 16 blocks, or 2048 bytes.
    D3DFMT_DXT1 = fourCc("DXT1"),
    D3DFMT_DXT3 = fourCc("DXT3"),
    D3DFMT_DXT5 = fourCc("DXT5"),
    // A request to D3DX to take the format from the image file, not a layout that a surface can
    // have.
    D3DFMT_FROM_FILE = 0xfffffffd,
};

enum D3DRESOURCETYPE : uint32_t {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VERTEXBUFFER = 6,
    D3DRTYPE_INDEXBUFFER = 7,
};

// In Direct3D 9, default-pool resources have to be released before a Reset, while managed ones are
// kept by a system-memory copy. Scratch resources cannot be bound to the device.
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT, D3DPOOL_MANAGED, D3DPOOL_SYSTEMMEM, D3DPOOL_SCRATCH };

enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE };

// Usage bits are combined with |. Render targets, depth buffers and dynamic resources do not go
// with D3DPOOL_MANAGED.
inline constexpr uint32_t D3DUSAGE_RENDERTARGET = 0x1;
inline constexpr uint32_t D3DUSAGE_DEPTHSTENCIL = 0x2;
inline constexpr uint32_t D3DUSAGE_WRITEONLY = 0x8;
inline constexpr uint32_t D3DUSAGE_SOFTWAREPROCESSING = 0x10;
inline constexpr uint32_t D3DUSAGE_POINTS = 0x40;
inline constexpr uint32_t D3DUSAGE_DYNAMIC = 0x200;

inline constexpr uint32_t D3DLOCK_READONLY = 0x10;
inline constexpr uint32_t D3DLOCK_NOSYSLOCK = 0x800;
// A promise not to touch data that earlier draws may still read. A dynamic buffer is usually
// filled piece by piece with this flag, then restarted with D3DLOCK_DISCARD when it is full.
inline constexpr uint32_t D3DLOCK_NOOVERWRITE = 0x1000;
inline constexpr uint32_t D3DLOCK_DISCARD = 0x2000;

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    uint32_t Usage;
    D3DPOOL Pool;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    uint32_t MultiSampleQuality;
    uint32_t Width;
    uint32_t Height;
};

struct D3DINDEXBUFFER_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    uint32_t Usage;
    D3DPOOL Pool;
    // In bytes; divide by 2 for D3DFMT_INDEX16 or by 4 for D3DFMT_INDEX32 to get the number of
    // indices.
    uint32_t Size;
};

struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    uint32_t Usage;
    D3DPOOL Pool;
    uint32_t Size;
    uint32_t FVF;
};

struct D3DLOCKED_RECT {
    // Bytes from one row to the next, which may be more than the width needs, so step rows by
    // this. In DXT formats a row is a row of blocks, four pixels high.
    int32_t Pitch;
    void* pBits;
};

// Vertex formats

inline constexpr uint32_t D3DFVF_XYZ = 0x2;
inline constexpr uint32_t D3DFVF_XYZRHW = 0x4;
inline constexpr uint32_t D3DFVF_XYZB1 = 0x6;
inline constexpr uint32_t D3DFVF_XYZB2 = 0x8;
inline constexpr uint32_t D3DFVF_XYZB3 = 0xa;
inline constexpr uint32_t D3DFVF_XYZB4 = 0xc;
inline constexpr uint32_t D3DFVF_XYZB5 = 0xe;
inline constexpr uint32_t D3DFVF_XYZW = 0x4002;
// The position kinds are values of one field, not separate bits: XYZB1 (0x6) contains the bits of
// XYZ (0x2) and of XYZRHW (0x4). Mask first and compare for equality. From XYZB1 to XYZB5 the
// number of blend values is (field - 4) / 2, so 0xa means 3.
inline constexpr uint32_t D3DFVF_POSITION_MASK = 0x400e;
inline constexpr uint32_t D3DFVF_NORMAL = 0x10;
inline constexpr uint32_t D3DFVF_PSIZE = 0x20;
inline constexpr uint32_t D3DFVF_DIFFUSE = 0x40;
inline constexpr uint32_t D3DFVF_SPECULAR = 0x80;
inline constexpr uint32_t D3DFVF_TEX1 = 0x100;
inline constexpr uint32_t D3DFVF_TEX2 = 0x200;
inline constexpr uint32_t D3DFVF_TEX3 = 0x300;
inline constexpr uint32_t D3DFVF_TEX4 = 0x400;
// Another number in a field: (0x300 & 0xf00) >> 8 is 3 texture coordinate sets, so testing for
// D3DFVF_TEX1 alone would also match D3DFVF_TEX3.
inline constexpr uint32_t D3DFVF_TEXCOUNT_MASK = 0xf00;
inline constexpr uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
// The last blend value then holds four matrix indices packed in bytes instead of a float weight.
inline constexpr uint32_t D3DFVF_LASTBETA_UBYTE4 = 0x1000;
inline constexpr uint32_t D3DFVF_LASTBETA_D3DCOLOR = 0x8000;

/// The bits that give texture coordinate set `set` 1 to 4 floats; without them it has 2.
constexpr uint32_t D3DFVF_TEXCOORDSIZE(uint32_t set, uint32_t floats) {
    // Two bits per set, starting at bit 16, where 2 floats are coded as 0, 3 as 1, 4 as 2 and 1 as
    // 3. Three floats in set 1 give 1 << 18, or 0x40000. `set` may be 0 to 7, as set 7 uses the
    // top two bits.
    return (floats + 2) % 4 << (16 + 2 * set);
}

/// The floats in texture coordinate set `set` (0 to 7) of a format that has that set.
constexpr uint32_t fvfTexCoordFloats(uint32_t fvf, uint32_t set) {
    // Reverses that code: 0 gives 2, 1 gives 3, 2 gives 4 and 3 gives 1. Bits of higher sets are
    // still there after the shift, but they add multiples of 4, which the remainder drops.
    return ((fvf >> (16 + 2 * set)) + 1) % 4 + 1;
}

// FLOAT1 to FLOAT4 take 4 bytes per float, so 4 times the enumerator plus 4: FLOAT3 is 12 bytes.
// The colour and byte types take 4 bytes. UBYTE4 keeps 0 to 255, while UBYTE4N scales to the range
// 0 to 1.
enum D3DDECLTYPE : uint8_t {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UBYTE4 = 5,
    D3DDECLTYPE_UBYTE4N = 8,
    D3DDECLTYPE_UNUSED = 17,
};

enum D3DDECLMETHOD : uint8_t { D3DDECLMETHOD_DEFAULT };

enum D3DDECLUSAGE : uint8_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    // A position already transformed to the screen, the counterpart of D3DFVF_XYZRHW; it skips the
    // vertex transforms.
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
};

// Eight bytes without padding, which depends on the three enums being one byte wide. `Offset`
// counts bytes from the start of the vertex in its stream, and `UsageIndex` tells apart elements
// of the same usage, such as several texture coordinate sets.
struct D3DVERTEXELEMENT9 {
    uint16_t Stream;
    uint16_t Offset;
    D3DDECLTYPE Type;
    D3DDECLMETHOD Method;
    D3DDECLUSAGE Usage;
    uint8_t UsageIndex;
};

/// Closes a list of vertex elements.
inline constexpr D3DVERTEXELEMENT9 D3DDECL_END{
    0xff, 0, D3DDECLTYPE_UNUSED, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0};

// For n primitives the vertices needed are n, 2n and n + 1 for points, line lists and line strips,
// then 3n for triangle lists and n + 2 for strips and fans.
enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST,
    D3DPT_LINESTRIP,
    D3DPT_TRIANGLELIST,
    D3DPT_TRIANGLESTRIP,
    D3DPT_TRIANGLEFAN,
};

// Render states

enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_LASTPIXEL = 16,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    // Compared with the pixel's alpha on a scale of 0 to 255, not 0 to 1.
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    // Start, end and density are floats passed as their bits; the floating-point overload of
    // SetRenderState does this.
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    // The colour that D3DTA_TFACTOR reads, and whose alpha D3DTOP_BLENDFACTORALPHA uses.
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_WRAP0 = 128,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_VERTEXBLEND = 151,
    // One bit for each plane of SetClipPlane: 0x5 turns on planes 0 and 2.
    D3DRS_CLIPPLANEENABLE = 152,
    D3DRS_POINTSIZE = 154,
    D3DRS_POINTSIZE_MIN = 155,
    D3DRS_POINTSPRITEENABLE = 156,
    D3DRS_POINTSCALEENABLE = 157,
    D3DRS_POINTSCALE_A = 158,
    D3DRS_POINTSCALE_B = 159,
    D3DRS_POINTSCALE_C = 160,
    D3DRS_MULTISAMPLEANTIALIAS = 161,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDOP = 171,
    D3DRS_SCISSORTESTENABLE = 174,
    D3DRS_SLOPESCALEDEPTHBIAS = 175,
    D3DRS_BLENDFACTOR = 193,
    D3DRS_DEPTHBIAS = 195,
    // The three states after this one count only while it is on; otherwise alpha blends with the
    // colour's factors and operation.
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
    D3DRS_BLENDOPALPHA = 209,
};

enum D3DZBUFFERTYPE : uint32_t { D3DZB_FALSE, D3DZB_TRUE };
enum D3DFILLMODE : uint32_t { D3DFILL_POINT = 1, D3DFILL_WIREFRAME, D3DFILL_SOLID };
enum D3DSHADEMODE : uint32_t { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD };
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW, D3DCULL_CCW };
enum D3DFOGMODE : uint32_t { D3DFOG_NONE, D3DFOG_EXP, D3DFOG_EXP2, D3DFOG_LINEAR };
enum D3DMATERIALCOLORSOURCE : uint32_t { D3DMCS_MATERIAL, D3DMCS_COLOR1, D3DMCS_COLOR2 };
// The last weight is not stored but is 1 less the sum of the others, so n weights blend n + 1
// matrices: D3DVBF_1WEIGHTS mixes two.
enum D3DVERTEXBLENDFLAGS : uint32_t { D3DVBF_DISABLE, D3DVBF_1WEIGHTS, D3DVBF_2WEIGHTS, D3DVBF_3WEIGHTS };

// Multiplies the source or destination before D3DBLENDOP joins them. SRCALPHA with INVSRCALPHA is
// ordinary transparency: alpha 0.25 gives a quarter of the new colour and three quarters of the
// old.
enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE,
    D3DBLEND_SRCCOLOR,
    D3DBLEND_INVSRCCOLOR,
    D3DBLEND_SRCALPHA,
    D3DBLEND_INVSRCALPHA,
    D3DBLEND_DESTALPHA,
    D3DBLEND_INVDESTALPHA,
    D3DBLEND_DESTCOLOR,
    D3DBLEND_INVDESTCOLOR,
    D3DBLEND_SRCALPHASAT,
    D3DBLEND_BOTHSRCALPHA,
    D3DBLEND_BOTHINVSRCALPHA,
    D3DBLEND_BLENDFACTOR,
    D3DBLEND_INVBLENDFACTOR,
};

enum D3DBLENDOP : uint32_t {
    D3DBLENDOP_ADD = 1,
    D3DBLENDOP_SUBTRACT,
    // Destination minus source, where D3DBLENDOP_SUBTRACT is source minus destination.
    D3DBLENDOP_REVSUBTRACT,
    D3DBLENDOP_MIN,
    D3DBLENDOP_MAX,
};

// The new value stands on the left, so LESS passes when the new depth is below the stored one.
// Less 1, each value is a set of bits for less (1), equal (2) and greater (4): LESSEQUAL is 4, and
// 3 is less or equal.
enum D3DCMPFUNC : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS,
    D3DCMP_EQUAL,
    D3DCMP_LESSEQUAL,
    D3DCMP_GREATER,
    D3DCMP_NOTEQUAL,
    D3DCMP_GREATEREQUAL,
    D3DCMP_ALWAYS,
};

// The SAT forms stop at the ends, while INCR and DECR wrap: with 8 bits, 255 stays 255 under
// INCRSAT and becomes 0 under INCR.
enum D3DSTENCILOP : uint32_t {
    D3DSTENCILOP_KEEP = 1,
    D3DSTENCILOP_ZERO,
    D3DSTENCILOP_REPLACE,
    D3DSTENCILOP_INCRSAT,
    D3DSTENCILOP_DECRSAT,
    D3DSTENCILOP_INVERT,
    D3DSTENCILOP_INCR,
    D3DSTENCILOP_DECR,
};

inline constexpr uint32_t D3DCOLORWRITEENABLE_RED = 0x1;
inline constexpr uint32_t D3DCOLORWRITEENABLE_GREEN = 0x2;
inline constexpr uint32_t D3DCOLORWRITEENABLE_BLUE = 0x4;
inline constexpr uint32_t D3DCOLORWRITEENABLE_ALPHA = 0x8;
inline constexpr uint32_t D3DCOLORWRITEENABLE_ALL = 0xf;

// Texture stages and samplers

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    // The low 16 bits choose a texture coordinate set, and the D3DTSS_TCI values above them choose
    // generated coordinates instead.
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    // The third operand, used by D3DTOP_MULTIPLYADD and D3DTOP_LERP.
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
    D3DTSS_CONSTANT = 32,
};

enum D3DTEXTUREOP : uint32_t {
    // As a stage's colour operation, this ends the chain: that stage and the later ones are
    // skipped.
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1,
    D3DTOP_SELECTARG2,
    D3DTOP_MODULATE,
    D3DTOP_MODULATE2X,
    D3DTOP_MODULATE4X,
    D3DTOP_ADD,
    // Adds and takes away 0.5, so that a texture can darken as well as brighten: 0.5 and 0.75 give
    // 0.75.
    D3DTOP_ADDSIGNED,
    D3DTOP_ADDSIGNED2X,
    D3DTOP_SUBTRACT,
    D3DTOP_ADDSMOOTH,
    D3DTOP_BLENDDIFFUSEALPHA,
    D3DTOP_BLENDTEXTUREALPHA,
    D3DTOP_BLENDFACTORALPHA,
    D3DTOP_BLENDTEXTUREALPHAPM,
    D3DTOP_BLENDCURRENTALPHA,
    D3DTOP_PREMODULATE,
    D3DTOP_MODULATEALPHA_ADDCOLOR,
    D3DTOP_MODULATECOLOR_ADDALPHA,
    D3DTOP_MODULATEINVALPHA_ADDCOLOR,
    D3DTOP_MODULATEINVCOLOR_ADDALPHA,
    D3DTOP_BUMPENVMAP,
    D3DTOP_BUMPENVMAPLUMINANCE,
    D3DTOP_DOTPRODUCT3,
    D3DTOP_MULTIPLYADD,
    // Argument 0 weighs the other two: arg0 x arg1 + (1 - arg0) x arg2.
    D3DTOP_LERP,
};

inline constexpr uint32_t D3DTA_DIFFUSE = 0;
inline constexpr uint32_t D3DTA_CURRENT = 1;
inline constexpr uint32_t D3DTA_TEXTURE = 2;
inline constexpr uint32_t D3DTA_TFACTOR = 3;
inline constexpr uint32_t D3DTA_SPECULAR = 4;
inline constexpr uint32_t D3DTA_TEMP = 5;
inline constexpr uint32_t D3DTA_CONSTANT = 6;
// This and the next are modifiers added to a source with |: D3DTA_TEXTURE | D3DTA_COMPLEMENT is
// 0x12 and reads 1 less the texture value.
inline constexpr uint32_t D3DTA_COMPLEMENT = 0x10;
inline constexpr uint32_t D3DTA_ALPHAREPLICATE = 0x20;

inline constexpr uint32_t D3DTSS_TCI_PASSTHRU = 0;
inline constexpr uint32_t D3DTSS_TCI_CAMERASPACENORMAL = 0x10000;
inline constexpr uint32_t D3DTSS_TCI_CAMERASPACEPOSITION = 0x20000;
inline constexpr uint32_t D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000;
inline constexpr uint32_t D3DTSS_TCI_SPHEREMAP = 0x40000;

enum D3DTEXTURETRANSFORMFLAGS : uint32_t {
    D3DTTFF_DISABLE,
    D3DTTFF_COUNT1,
    D3DTTFF_COUNT2,
    D3DTTFF_COUNT3,
    D3DTTFF_COUNT4,
    // Combined with a count: D3DTTFF_COUNT3 | D3DTTFF_PROJECTED is 0x103 and divides the first two
    // coordinates by the third.
    D3DTTFF_PROJECTED = 0x100,
};

enum D3DSAMPLERSTATETYPE : uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV,
    D3DSAMP_ADDRESSW,
    D3DSAMP_BORDERCOLOR,
    D3DSAMP_MAGFILTER,
    D3DSAMP_MINFILTER,
    D3DSAMP_MIPFILTER,
    D3DSAMP_MIPMAPLODBIAS,
    // The most detailed level that may be sampled, so 0 allows the full size, despite the name.
    D3DSAMP_MAXMIPLEVEL,
    D3DSAMP_MAXANISOTROPY,
};

enum D3DTEXTUREADDRESS : uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR,
    D3DTADDRESS_CLAMP,
    D3DTADDRESS_BORDER,
    D3DTADDRESS_MIRRORONCE,
};

// As the mip filter, D3DTEXF_NONE means that only the largest allowed level is used.
enum D3DTEXTUREFILTERTYPE : uint32_t { D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_ANISOTROPIC };

// Transforms, lights and clearing

enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE1 = 17,
    D3DTS_TEXTURE2 = 18,
    D3DTS_TEXTURE3 = 19,
    D3DTS_TEXTURE7 = 23,
    D3DTS_WORLD = 256,
};

constexpr D3DTRANSFORMSTATETYPE D3DTS_WORLDMATRIX(uint32_t index) {
    // World matrices for vertex blending follow each other from 256: index 0 is D3DTS_WORLD itself
    // and index 3 is 259.
    return static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_WORLD + index);
}

struct D3DVIEWPORT9 {
    uint32_t X, Y, Width, Height;
    float MinZ, MaxZ;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power;
};

enum D3DLIGHTTYPE : uint32_t { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT, D3DLIGHT_DIRECTIONAL };

struct D3DLIGHT9 {
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse, Specular, Ambient;
    Vec3 Position, Direction;
    float Range, Falloff;
    // Brightness at distance d is 1 / (a0 + a1 d + a2 d²). With 1, 0 and 0.25, a point 2 units
    // away gets half.
    float Attenuation0, Attenuation1, Attenuation2;
    float Theta, Phi;  ///< Full angles of a spot's inner and outer cone.
};

// The areas of Clear, where x2 and y2 lie just outside: 0, 0, 10, 10 covers 10 x 10 pixels.
struct D3DRECT {
    int32_t x1, y1, x2, y2;
};

inline constexpr uint32_t D3DCLEAR_TARGET = 0x1;
inline constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;
inline constexpr uint32_t D3DCLEAR_STENCIL = 0x4;

// Adapter and device creation

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP, D3DSWAPEFFECT_COPY };
enum D3DBACKBUFFER_TYPE : uint32_t { D3DBACKBUFFER_TYPE_MONO };

// The three vertex-processing modes exclude one another; CreateDevice takes exactly one of them in
// `behaviour`.
inline constexpr uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr uint32_t D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;
inline constexpr uint32_t D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1;
inline constexpr uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr uint32_t D3DPRESENT_INTERVAL_ONE = 1;
inline constexpr uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000;

// Read and written by CreateDevice, which puts in the actual back buffer size and format. Use
// those afterwards, not the ones asked for.
struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth, BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    uint32_t BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    uint32_t MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    int32_t Windowed;
    int32_t EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    uint32_t Flags;
    uint32_t FullScreen_RefreshRateInHz;
    uint32_t PresentationInterval;
};

struct D3DDISPLAYMODE {
    uint32_t Width, Height, RefreshRate;
    D3DFORMAT Format;
};

struct D3DADAPTER_IDENTIFIER9 {
    char Driver[512];
    char Description[512];
    char DeviceName[32];
};

constexpr uint32_t D3DVS_VERSION(uint32_t major, uint32_t minor) {
    // The high half marks a vertex shader, so 3.0 is 0xfffe0300. Versions of one kind compare
    // correctly as plain numbers, but pixel versions carry 0xffff and rank above all vertex
    // versions.
    return 0xfffe0000 | major << 8 | minor;
}
constexpr uint32_t D3DPS_VERSION(uint32_t major, uint32_t minor) {
    return 0xffff0000 | major << 8 | minor;
}

// Limits and versions that callers check before choosing a rendering path. Compare
// VertexShaderVersion with D3DVS_VERSION and PixelShaderVersion with D3DPS_VERSION, because their
// high halves differ.
struct D3DCAPS9 {
    D3DDEVTYPE DeviceType;
    uint32_t MaxTextureWidth, MaxTextureHeight;
    uint32_t MaxTextureBlendStages, MaxSimultaneousTextures;
    uint32_t VertexProcessingCaps;
    uint32_t MaxActiveLights, MaxUserClipPlanes, MaxVertexBlendMatrices;
    uint32_t MaxPrimitiveCount, MaxVertexIndex;
    uint32_t MaxStreams, MaxStreamStride;
    uint32_t VertexShaderVersion, MaxVertexShaderConst;
    uint32_t PixelShaderVersion;
};

}  // namespace vantorel
