/*
 * Reads picture files in two separate ways and writes PNG and PPM. Identifying looks only at
 * header bytes, picking the reader by the file's signature, and answers nothing for an unknown
 * kind or an empty picture. Decoding does not depend on it: a DDS goes to the reader here, and
 * everything else, or a DDS that reader refuses, goes to stb_image. Both decoders fill the same
 * RGBA8 picture.
 */
#include "client/platform/d3d/image.h"

#include "client/platform/d3d/dxt.h"
#include "os/files.h"
#include "os/text.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace vantorel {
namespace {

using Info = std::optional<D3DXIMAGE_INFO>;

// Fields are read only after the header's length has been checked.

uint32_t littleEndian(ByteSpan file, size_t offset, size_t size) {
    uint32_t value = 0;
    // Runs from the last byte down, since that one is the highest: the bytes 34 12 give 0x1234.
    for (size_t i = size; i-- > 0;)
        value = value << 8 | file[offset + i];
    return value;
}

uint32_t bigEndian(ByteSpan file, size_t offset, size_t size) {
    uint32_t value = 0;
    for (uint8_t byte : file.subspan(offset, size))
        value = value << 8 | byte;
    return value;
}

bool startsWith(ByteSpan file, std::string_view magic) {
    return file.size() >= magic.size() && std::memcmp(file.data(), magic.data(), magic.size()) == 0;
}

Info describe(D3DXIMAGE_FILEFORMAT kind, uint32_t width, uint32_t height, D3DFORMAT format,
              uint32_t levels = 1) {
    if (width == 0 || height == 0)
        return std::nullopt;
    return D3DXIMAGE_INFO{width, height, 1, levels, format, D3DRTYPE_TEXTURE, kind};
}

D3DFORMAT formatOfDepth(uint32_t bits) {
    return bits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

// Laid out as the first 128 bytes of the file, signature included, because ddsHeader copies them
// over it in one piece. Moving a field would make it read another's bytes.
struct DdsHeader {
    static constexpr size_t size = 128;
    static constexpr uint32_t hasAlpha = 0x1, hasFourCc = 0x4;

    uint32_t magic, headerSize, headerFlags, height, width, pitch, depth, levels;
    uint32_t reserved[12];
    uint32_t pixelFlags;
    D3DFORMAT fourCc;
    uint32_t bitCount, red, green, blue, alpha;
    uint32_t capabilities[5];
};
static_assert(sizeof(DdsHeader) == DdsHeader::size);

std::optional<DdsHeader> ddsHeader(ByteSpan file) {
    if (file.size() < DdsHeader::size || !startsWith(file, "DDS "))
        return std::nullopt;
    DdsHeader header;
    // Copied and not cast, as the file's bytes need not be aligned for the struct.
    std::memcpy(&header, file.data(), sizeof header);
    return header;
}

Info identifyPng(ByteSpan file) {
    constexpr size_t widthAt = 16, heightAt = 20;
    // Both fields end by byte 24, the length identifyImage has checked before coming here.
    return describe(D3DXIFF_PNG, bigEndian(file, widthAt, 4), bigEndian(file, heightAt, 4), D3DFMT_A8R8G8B8);
}

/// Walks the markers up to the start of the frame.
Info identifyJpeg(ByteSpan file) {
    constexpr size_t lengthAt = 2, heightAt = 5, widthAt = 7, frameHeaderSize = 9;
    for (size_t at = 2; at + frameHeaderSize < file.size() && file[at] == 0xff;) {
        const uint8_t code = file[at + 1];
        // 0xc4, 0xc8 and 0xcc lie within the range of frame markers but do not start a frame, so
        // they are stepped over like other segments.
        const bool startsFrame = code >= 0xc0 && code <= 0xcf && code != 0xc4 && code != 0xc8 && code != 0xcc;
        if (startsFrame)
            return describe(D3DXIFF_JPG, bigEndian(file, at + widthAt, 2), bigEndian(file, at + heightAt, 2),
                            D3DFMT_X8R8G8B8);
        const bool hasNoLength = code == 0x01 || (code >= 0xd0 && code <= 0xd8);
        // A segment's length counts its own two bytes but not the two of the marker. A segment at
        // 2 with length 16 puts the next marker at 20. Even a length of 0 moves on by 2, so the
        // loop ends.
        at += 2 + (hasNoLength ? 0 : bigEndian(file, at + lengthAt, 2));
    }
    return std::nullopt;
}

Info identifyBmp(ByteSpan file) {
    constexpr size_t widthAt = 18, heightAt = 22, depthAt = 28;
    // Its bit count lies past the end of a shorter header.
    if (file.size() < depthAt + 2)
        return std::nullopt;
    const auto width = static_cast<int32_t>(littleEndian(file, widthAt, 4));
    // Held in 64 bits so that the lowest 32-bit value, -2147483648, still has a positive
    // counterpart for std::abs.
    const int64_t height = static_cast<int32_t>(littleEndian(file, heightAt, 4));  // Negative when top-down.
    if (width < 0)
        return std::nullopt;
    return describe(D3DXIFF_BMP, static_cast<uint32_t>(width), static_cast<uint32_t>(std::abs(height)),
                    formatOfDepth(littleEndian(file, depthAt, 2)));
}

Info identifyTga(ByteSpan file) {
    constexpr size_t typeAt = 2, widthAt = 12, heightAt = 14, depthAt = 16, headerSize = 18;
    constexpr uint8_t trueColour = 2, grey = 3, runLengthFlag = 8;
    if (file.size() < headerSize)
        return std::nullopt;
    // Clearing the flag treats run-length files like plain ones: type 10 becomes 2 and type 11
    // becomes 3. Colour-mapped files, 1 and 9, are refused.
    const int type = file[typeAt] & ~runLengthFlag;
    if (type != trueColour && type != grey)
        return std::nullopt;
    return describe(D3DXIFF_TGA, littleEndian(file, widthAt, 2), littleEndian(file, heightAt, 2),
                    formatOfDepth(file[depthAt]));
}

bool acceptableSize(int64_t width, int64_t height) {
    // The sides come in as 64-bit values, so a header's full unsigned range is compared without
    // turning negative.
    return std::min(width, height) >= 1 && std::max(width, height) <= maxPictureSide;
}

bool decodeDds(const DdsHeader& header, ByteSpan data, DecodedImage& image) {
    // Both sides are at most 8192 from here on, so they hold as i32 and their products as sizes.
    if (!acceptableSize(header.width, header.height))
        return false;
    image = DecodedImage(static_cast<int32_t>(header.width), static_cast<int32_t>(header.height));

    if (header.pixelFlags & DdsHeader::hasFourCc) {
        const size_t pitch = rowPitch(header.fourCc, header.width);
        // Only the largest level has to be present. For DXT1 at 256 x 256 that is 64 blocks of 8
        // bytes in each of 64 rows, 32768 bytes.
        if (!isDxt(header.fourCc) || data.size() < pitch * rowCount(header.fourCc, header.height))
            return false;
        decodeDxt(header.fourCc, data.data(), pitch, header.width, header.height, image.pixels.data());
        return true;
    }

    // Without the alpha flag the mask is set to 0, whatever the header holds there, and
    // unpackPixels then makes each pixel opaque.
    const ChannelMasks masks{header.bitCount / 8, header.red, header.green, header.blue,
                             header.pixelFlags & DdsHeader::hasAlpha ? header.alpha : 0};
    const size_t count = size_t{header.width} * header.height;
    // unpackPixels gathers a pixel in 32 bits and checks no lengths itself, so both limits are set
    // here. Rows are taken as packed, without padding.
    if (masks.bytes < 1 || masks.bytes > 4 || data.size() < count * masks.bytes)
        return false;
    unpackPixels(masks, data.data(), count, image.pixels.data());
    return true;
}

bool decodeWithStb(ByteSpan file, DecodedImage& image) {
    if (file.size() > INT_MAX)
        return false;
    const int size = static_cast<int>(file.size());
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, so the buffer always holds
    // width x height x 4 bytes, as many as are copied below.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(file.data(), size, &width, &height, &channels, 4), stbi_image_free);
    // stb_image answers a buffer only for positive sides whose bytes it could count in an int.
    if (!decoded)
        return false;
    image.width = width;
    image.height = height;
    image.pixels.resize(rgbaBytes(width, height));
    std::memcpy(image.pixels.data(), decoded.get(), image.pixels.size());
    return true;
}

}  // namespace

Info identifyImage(ByteSpan file) {
    constexpr size_t pngHeaderSize = 24;
    if (file.size() >= pngHeaderSize && startsWith(file, "\x89PNG"))
        return identifyPng(file);
    if (startsWith(file, "\xff\xd8"))
        return identifyJpeg(file);
    constexpr size_t bmpHeaderSize = 26;
    if (file.size() >= bmpHeaderSize && startsWith(file, "BM"))
        return identifyBmp(file);
    if (const auto dds = ddsHeader(file))
        return describe(D3DXIFF_DDS, dds->width, dds->height,
                        isDxt(dds->fourCc) ? dds->fourCc : D3DFMT_A8R8G8B8, std::max(dds->levels, 1u));
    // Comes last because a TGA has no signature at its start: its test looks at little more than
    // the type byte, which files of other kinds could pass by chance.
    return identifyTga(file);
}

bool decodeImage(ByteSpan file, DecodedImage& image) {
    // A DDS that its own reader refuses fails in stb_image as well.
    if (const auto dds = ddsHeader(file); dds && decodeDds(*dds, file.subspan(DdsHeader::size), image))
        return true;
    return decodeWithStb(file, image);
}

bool writePng(const std::string& path, int32_t width, int32_t height, const uint8_t* pixels) {
    Bytes file;
    const auto append = [](void* to, void* data, int size) {
        std::copy_n(static_cast<const uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(to)));
    };
    // The PNG is gathered in memory first, so nothing is written to the path when encoding fails.
    return stbi_write_png_to_func(append, &file, width, height, 4, pixels, width * 4) &&
           os::writeFile(path, file);
}

bool writePpm(const std::string& path, const DecodedImage& image) {
    const std::string header = format("P6\n%d %d\n255\n", image.width, image.height);
    Bytes file(header.begin(), header.end());
    file.reserve(header.size() + image.pixels.size() / 4 * 3);
    // Alpha is dropped, as a PPM has no place for it: a picture of 2 x 2 shrinks from 16 bytes to
    // 12.
    for (size_t pixel = 0; pixel + 4 <= image.pixels.size(); pixel += 4)
        file.insert(file.end(), &image.pixels[pixel], &image.pixels[pixel] + 3);

    os::createFolders(os::folderOf(path));  // A folder that cannot be made shows as a failed write.
    return os::writeFile(path, file);
}

}  // namespace vantorel
