/*
 * Makes image files in memory, decodes them and compares the pixels with values worked out by
 * hand. DDS files are assembled field by field, while PNG, BMP, TGA and JPG files come from the
 * stb writer. The first tests cover pixel packing and the decoder alone; the fixture further down
 * sends files through the D3DX loading calls into textures and reads the texels back. Damaged
 * files are made by cutting or overwriting good ones.
 */
#include <gmock/gmock.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "client/platform/d3d/device.h"
#include "support/client.h"
#include "support/graphics.h"

namespace vantorel {
namespace {

std::optional<DecodedImage> decoded(ByteSpan file) {
    DecodedImage image;
    if (!decodeImage(file, image))
        return std::nullopt;
    return image;
}

// Copying bytes allows offsets that are no multiple of four, such as 18 in a BMP. The four bytes
// must lie inside the file.
void put32(Bytes& file, size_t offset, uint32_t value) {
    std::memcpy(&file[offset], &value, sizeof value);
}

/// `pixelFormat` is the header's flags, FourCC, bit count and four masks.
Bytes ddsFile(uint32_t width, uint32_t height, std::array<uint32_t, 7> pixelFormat, const Bytes& data) {
    // The 4-byte mark and the 124-byte header come before the data. Fields not written below stay
    // zero, so the decoder must manage without them.
    Bytes file(128 + data.size());
    put32(file, 0, fourCc("DDS "));
    put32(file, 12, height);
    put32(file, 16, width);
    std::memcpy(&file[80], pixelFormat.data(), sizeof pixelFormat);
    std::ranges::copy(data, file.begin() + 128);
    return file;
}

Bytes dxtFile(D3DFORMAT format, uint32_t width, uint32_t height, const Bytes& blocks) {
    // Flag 4 says that the FourCC is valid, and the Direct3D number of a DXT format is its FourCC.
    return ddsFile(width, height, {4, format}, blocks);
}

Bytes encoded(D3DXIMAGE_FILEFORMAT kind, int width, const std::vector<Rgba>& pixels) {
    Bytes file;
    // Captures nothing so that it converts to the plain function pointer stb expects; the file
    // arrives through the untyped first argument.
    const auto append = [](void* to, void* data, int size) {
        std::copy_n(static_cast<uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(to)));
    };
    // The number of pixels must be a multiple of the width, or the last partial row is lost.
    const int height = static_cast<int>(pixels.size()) / width;
    if (kind == D3DXIFF_PNG)
        stbi_write_png_to_func(append, &file, width, height, 4, pixels.data(), 0);
    if (kind == D3DXIFF_BMP)
        stbi_write_bmp_to_func(append, &file, width, height, 4, pixels.data());
    if (kind == D3DXIFF_TGA)
        stbi_write_tga_to_func(append, &file, width, height, 4, pixels.data());
    // JPG is lossy even at quality 100, so the one test that compares its pixels uses a single
    // flat grey.
    if (kind == D3DXIFF_JPG)
        stbi_write_jpg_to_func(append, &file, width, height, 4, pixels.data(), 100);
    return file;
}

TEST(PixelFormats, PackAndExpand) {
    // Expansion rounds down: red 0x85 keeps five bits as 16, and 16 * 255 / 31 gives 131. Unused X
    // bits are packed as ones, as in 0xc1 against 0x41 for the alpha format, where 0x77 is below
    // half and becomes 0. L8 gets a weighted brightness of 83, not the plain mean of 77.
    const struct {
        D3DFORMAT format;
        Bytes packed;
        Rgba expanded;
    } cases[] = {
        {D3DFMT_R8G8B8, {0x21, 0x43, 0x85}, {0x85, 0x43, 0x21, 255}},
        {D3DFMT_A8R8G8B8, {0x21, 0x43, 0x85, 0x77}, {0x85, 0x43, 0x21, 0x77}},
        {D3DFMT_X8R8G8B8, {0x21, 0x43, 0x85, 0xff}, {0x85, 0x43, 0x21, 255}},
        {D3DFMT_A8B8G8R8, {0x85, 0x43, 0x21, 0x77}, {0x85, 0x43, 0x21, 0x77}},
        {D3DFMT_R5G6B5, {0x04, 0x82}, {131, 64, 32, 255}},
        {D3DFMT_X1R5G5B5, {0x04, 0xc1}, {131, 65, 32, 255}},
        {D3DFMT_A1R5G5B5, {0x04, 0x41}, {131, 65, 32, 0}},
        {D3DFMT_A4R4G4B4, {0x42, 0x78}, {0x88, 0x44, 0x22, 0x77}},
        {D3DFMT_X4R4G4B4, {0x42, 0xf8}, {0x88, 0x44, 0x22, 255}},
        {D3DFMT_A8, {0x77}, {0, 0, 0, 0x77}},
        {D3DFMT_L8, {83}, {83, 83, 83, 255}},
        {D3DFMT_A8L8, {83, 0x77}, {83, 83, 83, 0x77}},
    };
    constexpr uint8_t colour[4] = {0x85, 0x43, 0x21, 0x77};
    for (const auto& [format, packed, expanded] : cases) {
        Bytes bytes(bytesPerPixel(format));
        uint8_t pixel[4] = {};
        // The second call expands what the first one packed, so a row checks both directions.
        fromRgba(format, colour, 1, 1, bytes.data(), bytes.size());
        toRgba(format, bytes.data(), bytes.size(), 1, 1, pixel);
        EXPECT_EQ(bytes, packed) << format;
        EXPECT_EQ((Rgba{pixel[0], pixel[1], pixel[2], pixel[3]}), expanded) << format;
    }
}

TEST(Dds, DecodesTheThreeBlockFormats) {
    // Blue below red, and indices 0 to 3 along the first row.
    const Bytes colours{0x1f, 0x00, 0x00, 0xf8, 0xe4, 0, 0, 0};
    // Puts the alpha part, if there is one, ahead of the colour part, as DXT3 and DXT5 blocks
    // store it.
    const auto firstRow = [&](D3DFORMAT format, Bytes block) {
        std::ranges::copy(colours, std::back_inserter(block));
        return test::rgbaPixels(decoded(dxtFile(format, 4, 1, block)).value());
    };
    using Row = std::vector<Rgba>;
    // In DXT1 a first colour below the second selects three colours: index 2 is the midpoint and
    // index 3 is transparent. DXT3 and DXT5 ignore that order and blend in thirds, hence 85 and
    // 170 below.
    EXPECT_EQ(firstRow(D3DFMT_DXT1, {}),
              (Row{{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}}));
    // Alpha is four bits per pixel, low half first: 0, 1, 8 and 15, each times 17.
    EXPECT_EQ(firstRow(D3DFMT_DXT3, {0x10, 0xf8, 0, 0, 0, 0, 0, 0}),
              (Row{{0, 0, 255, 0}, {255, 0, 0, 17}, {85, 0, 170, 136}, {170, 0, 85, 255}}));
    // Alpha indices 1, 2, 6 and 7, in the palettes of eight and of six steps.
    EXPECT_EQ(firstRow(D3DFMT_DXT5, {140, 70, 0x91, 0x0f, 0, 0, 0, 0}),
              (Row{{0, 0, 255, 70}, {255, 0, 0, 130}, {85, 0, 170, 90}, {170, 0, 85, 80}}));
    // With the first alpha not above the second, index 2 is (4 * 50 + 100) / 5 = 60, and indices 6
    // and 7 mean 0 and 255. The larger-first block above has eight steps, where index 2 is (6 *
    // 140 + 70) / 7 = 130.
    EXPECT_EQ(firstRow(D3DFMT_DXT5, {50, 100, 0x91, 0x0f, 0, 0, 0, 0}),
              (Row{{0, 0, 255, 100}, {255, 0, 0, 60}, {85, 0, 170, 0}, {170, 0, 85, 255}}));

    // A 6 x 5 image needs 2 x 2 blocks of 8 bytes. The last one is white, and just two of its
    // pixels, (4, 4) and (5, 4), fall inside the image.
    Bytes blocks(4 * 8);
    put32(blocks, 3 * 8, 0xffff);
    const DecodedImage ragged = decoded(dxtFile(D3DFMT_DXT1, 6, 5, blocks)).value();
    EXPECT_EQ(test::countDrawn(ragged, {0, 0, 6, 5}), 2);
    EXPECT_EQ(ragged.at(5, 4), (Rgba{255, 255, 255, 255}));
}

TEST(Dds, DecodesMasksAndRefusesWhatIsCutOrUnknown) {
    // The first pixel is 0x4321: red 1 gives 17, green 2 gives 34, blue has no mask and stays 0,
    // and alpha 4 gives 68. Bits 8 to 11 belong to no mask and are ignored.
    const std::optional<DecodedImage> masked =
        decoded(ddsFile(2, 1, {1, 0, 16, 0xf, 0xf0, 0, 0xf000}, {0x21, 0x43, 0x65, 0x87}));
    ASSERT_TRUE(masked);
    EXPECT_EQ(std::tuple(masked->width, masked->height), std::tuple(2, 1));
    EXPECT_EQ(masked->pixels, (Bytes{17, 34, 0, 68, 85, 102, 0, 136})) << "red, green, blue, alpha by pixel";
    // Without flag 1 the alpha mask is not used, and the pixel is opaque.
    EXPECT_EQ(decoded(ddsFile(1, 1, {0, 0, 16, 0xf, 0xf0, 0, 0xf000}, {0x21, 0x43}))->at(0, 0).a, 255);
    // Sides that would be negative as 32-bit signed numbers are refused before any pixel is made.
    EXPECT_FALSE(decoded(dxtFile(D3DFMT_DXT1, 0xfffffffc, 4, Bytes(64))));
    EXPECT_FALSE(decoded(ddsFile(1, 0x80000000, {0, 0, 8, 0xff}, Bytes(64))));
    // Four pixels of 3 bytes need 12 bytes, one more than given.
    EXPECT_FALSE(decoded(ddsFile(2, 2, {0, 0, 24, 0xff}, Bytes(11))));
    EXPECT_FALSE(decoded(ddsFile(1, 1, {0, 0, 64, 0xff}, Bytes(8))));
    // A width of 5 takes two blocks, 32 bytes, so 31 is one short.
    EXPECT_FALSE(decoded(dxtFile(D3DFMT_DXT5, 5, 4, Bytes(31))));
    EXPECT_FALSE(decoded(dxtFile(D3DFORMAT{fourCc("DX10")}, 4, 4, Bytes(64))));
    // The data would suffice, since 2049 blocks of 8 bytes are 16392, so the refusal comes from
    // the side being longer than 8192.
    EXPECT_FALSE(decoded(dxtFile(D3DFMT_DXT1, 8193, 1, Bytes(20000))));
    EXPECT_EQ(decoded(encoded(D3DXIFF_PNG, 8193, std::vector<Rgba>(8193)))->width, 8193)
        << "only a DDS is held to the longest side";
}

class TextureLoader : public testing::Test {
protected:
    HRESULT load(ByteSpan file, const TextureOptions& options = {}) {
        // Cleared first, so a texture found after a refused load cannot be left over from an
        // earlier one.
        texture = nullptr;
        return D3DXCreateTextureFromFileInMemoryEx(device, file, options, texture);
    }

    // Copies level 0 as one run, which relies on 4-byte texels and rows without padding. A texture
    // must have been loaded.
    std::vector<D3DCOLOR> texels() {
        D3DLOCKED_RECT locked;
        texture->LockRect(0, locked);
        const auto* first = static_cast<const D3DCOLOR*>(locked.pBits);
        return {first, first + texture->desc().Width * texture->desc().Height};
    }

    ComPtr<IDirect3DDevice9> device = test::makeTestDevice();
    ComPtr<IDirect3DTexture9> texture;
    const std::vector<Rgba> ramp{{0, 0, 0, 255}, {0, 0, 80, 255}, {0, 0, 160, 255}};
};

TEST_F(TextureLoader, ReadsEveryKindOfFile) {
    for (D3DXIMAGE_FILEFORMAT kind : {D3DXIFF_PNG, D3DXIFF_BMP, D3DXIFF_TGA, D3DXIFF_JPG}) {
        // The extension fits none of the kinds, so the kind must come from the contents, and the
        // load below spells the name with other capitals and a backslash.
        test::putGameFile("Media/picture.img",
                          encoded(kind, 30, std::vector<Rgba>(30 * 9, {128, 128, 128, 255})));
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "media\\Picture.img", {.info = &info}, texture), S_OK)
            << kind;
        EXPECT_EQ(std::tuple(info.ImageFileFormat, info.Width, info.Height), std::tuple(kind, 30u, 9u));
        // The sides 30 and 9 are rounded up to 32 and 16, while info keeps the file's own size.
        // The chain 32, 16, 8, 4, 2, 1 has six levels.
        EXPECT_EQ(texels(), std::vector<D3DCOLOR>(32 * 16, 0xff808080)) << kind;
        EXPECT_EQ(texture->GetLevelCount(), 6u);
    }
    EXPECT_EQ(D3DXCreateTextureFromFileA(device, "missing.png", texture), D3DERR_INVALIDCALL);

    D3DXIMAGE_INFO info{};
    Bytes dds = dxtFile(D3DFMT_DXT5, 4, 4, Bytes(16));
    // Offset 28 holds the number of mip levels, which D3DX_FROM_FILE tells the loader to use; a 4
    // x 4 image has room for 4, 2 and 1.
    put32(dds, 28, 0xfffffff0);
    ASSERT_EQ(load(dds, {.mipLevels = D3DX_FROM_FILE, .info = &info}), S_OK);
    EXPECT_EQ(info.Format, D3DFMT_DXT5);
    EXPECT_EQ(texture->desc().Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(texture->GetLevelCount(), 3u) << "no more than the size allows";
}

TEST_F(TextureLoader, ScalesCopiesAndKeys) {
    using Texels = std::vector<D3DCOLOR>;
    const Bytes file = encoded(D3DXIFF_PNG, 3, ramp);
    load(file);
    // Three pixels are stretched to four texels. Texel 1 samples at 1.5 * 3 / 4 - 0.5 = 0.625, and
    // 80 * 0.625 = 50, or 0x32.
    EXPECT_EQ(texels(), (Texels{0xff000000, 0xff000032, 0xff00006e, 0xff0000a0}));
    load(file, {.filter = D3DX_FILTER_NONE | D3DX_FILTER_DITHER});
    // Without a filter the pixels are copied unscaled, and the fourth texel stays zero.
    EXPECT_EQ(texels(), (Texels{0xff000000, 0xff000050, 0xff0000a0, 0}));
    // D3DX_DEFAULT_NONPOW2 keeps the width of 3, and the texel equal to the key becomes
    // transparent black.
    load(file, {.width = D3DX_DEFAULT_NONPOW2, .colourKey = 0xff000050});
    EXPECT_EQ(texels(), (Texels{0xff000000, 0, 0xff0000a0}));
}

TEST_F(TextureLoader, RefusesImpossibleHeaders) {
    const auto changed = [&](D3DXIMAGE_FILEFORMAT kind, size_t offset, uint32_t value) {
        Bytes file = encoded(kind, 3, ramp);
        put32(file, offset, value);
        return file;
    };
    const auto cut = [&](D3DXIMAGE_FILEFORMAT kind, size_t size) {
        const Bytes file = encoded(kind, 3, ramp);
        return Bytes(file.begin(), file.begin() + size);
    };
    // The cuts end inside the headers. The changed fields give a BMP width of -3, a BMP height
    // that has no positive counterpart in 32 bits, an oversized PNG width, a broken JPG marker and
    // a TGA width of 0.
    const Bytes files[] = {{},
                           cut(D3DXIFF_BMP, 29),
                           cut(D3DXIFF_TGA, 17),
                           cut(D3DXIFF_JPG, 40),
                           changed(D3DXIFF_BMP, 18, 0xfffffffd),
                           changed(D3DXIFF_BMP, 22, 0x80000000),
                           changed(D3DXIFF_PNG, 16, 0xffffffff),
                           changed(D3DXIFF_JPG, 2, 0),
                           changed(D3DXIFF_TGA, 12, 0x40000)};
    for (const Bytes& file : files) {
        EXPECT_EQ(load(file), D3DERR_INVALIDCALL) << "file " << &file - files;
        EXPECT_FALSE(texture);
    }
    // A negative BMP height is legal and means that rows run downwards; this one is -1.
    EXPECT_EQ(load(changed(D3DXIFF_BMP, 22, 0xffffffff)), S_OK) << "top-down";

    EXPECT_EQ(load(cut(D3DXIFF_PNG, 40), {.mustDecode = true}), D3DERR_INVALIDCALL);
    // Forty bytes keep the PNG's size but not its pixels. Unless mustDecode is set, the load still
    // succeeds with a blank texture, 3 rounded up to 4 texels, and logs the failure.
    ASSERT_EQ(load(cut(D3DXIFF_PNG, 40)), S_OK);
    EXPECT_EQ(texels(), std::vector<D3DCOLOR>(4));
    EXPECT_THAT(test::logText(), testing::HasSubstr("D3DX: image of 3 x 1 not decoded"));
}

}  // namespace
}  // namespace vantorel
