/*
 * Reads bitmaps and icons from a program's resources by turning them back into files that
 * `decodePicture` understands. A bitmap resource lacks only the file header, so one is put before
 * it. An icon image is either a whole PNG or a bitmap with a transparency mask behind its colours,
 * which is applied after decoding. `ResourcePictures` keeps the bitmaps it has loaded but decodes
 * an icon on each call.
 */
#include "dialog/resources.h"

#include "os/files.h"
#include "os/process.h"

namespace vantorel::dialog {
namespace {

constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t infoHeaderSize = 40;
constexpr std::string_view pngSignature = "\x89PNG";

struct BitmapHeader {
    uint32_t size;
    int32_t width, height;
    uint16_t planes, bitsPerPixel;
    uint32_t compression, imageSize;
    int32_t pixelsPerMetreX, pixelsPerMetreY;
    uint32_t coloursUsed, coloursImportant;
};
// The header is read and written as raw bytes, so the struct must have no padding.
static_assert(sizeof(BitmapHeader) == infoHeaderSize);

uint32_t paletteBytes(const BitmapHeader& header) {
    if (header.bitsPerPixel > 8)
        return 0;
    // A count of 0 stands for the full palette: 1024 bytes at 8 bits, 64 at 4.
    return 4 * (header.coloursUsed ? header.coloursUsed : 1u << header.bitsPerPixel);
}

uint32_t rowBytes(int32_t width, int bitsPerPixel) {
    // Rows are padded to whole groups of four bytes: 3 pixels of 24 bits take 12 bytes, 33 pixels
    // of 1 bit take 8.
    return (uint32_t(width) * uint32_t(bitsPerPixel) + 31) / 32 * 4;
}

/// The bitmap as a BMP file, with the header and the pixel rows that it says.
Bytes bitmapFile(const BitmapHeader& header, ByteSpan palette, ByteSpan rows) {
    const uint32_t pixelsAt = fileHeaderSize + infoHeaderSize + uint32_t(palette.size());
    ByteWriter file;
    // The 14 bytes in order: signature, file size, four reserved bytes and the offset of the
    // pixels, which is 1078 with a full palette of 256 colours.
    file.append(asBytes("BM")).write(uint32_t(pixelsAt + rows.size())).zeros(4).write(pixelsAt);
    return file.write(header).append(palette).append(rows).take();
}

}  // namespace

std::string larkmoorProgram(const std::string& gameFolder) {
    return os::programFile(os::resolvePath(gameFolder, "Larkmoor.exe"));
}

std::optional<Picture> decodeBitmapResource(ByteSpan bitmap) {
    ByteReader reader(bitmap);
    const auto header = reader.read<BitmapHeader>();
    if (!reader.ok() || header.size != infoHeaderSize)
        return std::nullopt;
    const ByteSpan palette = reader.take(paletteBytes(header));
    return decodePicture(bitmapFile(header, palette, reader.rest()));
}

std::optional<Picture> decodeIconImage(ByteSpan image) {
    if (asText(image).starts_with(pngSignature))
        return decodePicture(image);
    ByteReader reader(image);
    // An icon's height counts the rows of colours and mask together, so a 32 x 32 icon states 64.
    // It has to be halved before decoding, or the decoder would expect twice the rows.
    auto header = reader.read<BitmapHeader>();
    if (!reader.ok() || header.size != infoHeaderSize || header.width < 1 || header.width > 256 ||
        header.height != 2 * header.width || header.compression != 0)
        return std::nullopt;
    const int32_t side = header.width;
    header.height = side;
    header.imageSize = 0;
    // Palette, colours and mask follow each other, so they must be taken in this order. The `ok`
    // check below has to come before the mask is indexed.
    const ByteSpan palette = reader.take(paletteBytes(header));
    const ByteSpan colours = reader.take(size_t(rowBytes(side, header.bitsPerPixel)) * size_t(side));
    const ByteSpan mask = reader.take(size_t(rowBytes(side, 1)) * size_t(side));
    std::optional<Picture> picture = decodePicture(bitmapFile(header, palette, colours));
    if (!picture || !reader.ok())
        return std::nullopt;
    // Pictures of 32 bits carry their own alpha; in the others the mask's set bits are clear.
    if (header.bitsPerPixel < 32)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Mask rows run from the bottom up and their bits from the highest down: y 0 reads
                // the last row, and x 10 is bit 5 of byte 1.
                const uint8_t bits = mask[size_t(side - 1 - y) * rowBytes(side, 1) + size_t(x / 8)];
                picture->at(x, y).alpha = (bits >> (7 - x % 8)) & 1 ? 0 : 255;
            }
    return picture;
}

std::optional<Picture> loadBitmap(const os::ResourceModule& module, ResourceId id) {
    return decodeBitmapResource(module.loadBitmap(id));
}

std::optional<Picture> loadIcon(const os::ResourceModule& module, ResourceId group, int size) {
    std::optional<ResourceId> best;
    uint16_t bestBits = 0;
    // Only an exact width counts. Among those the deepest colour wins, and the earlier entry in a
    // tie.
    for (const os::IconGroupEntry& entry : os::iconGroupEntries(module, group))
        if (entry.width == size && (!best || entry.bitsPerPixel > bestBits))
            best = entry.id, bestBits = entry.bitsPerPixel;
    if (!best)
        return std::nullopt;
    return decodeIconImage(module.find(os::ResourceKind::icon, *best));
}

const Picture& ResourcePictures::bitmap(ResourceId id) {
    // A failed load is kept as an empty picture too, so it isn't tried again.
    const auto [entry, isNew] = bitmaps_.try_emplace(id);
    if (isNew && module_)
        entry->second = loadBitmap(*module_, id).value_or(Picture());
    return entry->second;
}

Picture ResourcePictures::icon(ResourceId group, int size) const {
    return module_ ? loadIcon(*module_, group, size).value_or(Picture()) : Picture();
}

}  // namespace vantorel::dialog
