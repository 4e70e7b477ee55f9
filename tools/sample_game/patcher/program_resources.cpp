#include "sample_game/patcher/program_resources.h"

#include "os/text.h"
#include "sample_game/patcher/skin.h"

namespace vantorel::sample {
namespace {

constexpr size_t bitmapFileHeaderSize = 14;

/// Where its pixels begin, as the program carries it.
ByteSpan withoutFileHeader(const Bytes& bitmapFile) {
    return ByteSpan(bitmapFile).subspan(bitmapFileHeaderSize);
}

std::vector<os::CarriedResource> carried(const std::vector<SkinBitmap>& bitmaps, ByteSpan iconFile) {
    std::vector<os::CarriedResource> resources = os::iconResources(dialog::programIconId, iconFile);
    for (const auto& [id, file] : bitmaps) {
        const ByteSpan bitmap = withoutFileHeader(file);
        resources.push_back({os::ResourceKind::bitmap, id, {bitmap.begin(), bitmap.end()}});
    }
    return resources;
}

}  // namespace

std::vector<os::CarriedResource> larkmoorResources() {
    return carried(skinBitmaps(), larkmoorIconFile());
}

void writeLarkmoorResources(const Folder& folder) {
    std::string rc;
    const std::vector<SkinBitmap> bitmaps = skinBitmaps();
    const Bytes icon = larkmoorIconFile();
    for (const auto& [id, file] : bitmaps) {
        const std::string name = format("skin/%d.bmp", id);
        folder.write(name, file);
        rc += format("%d BITMAP \"%s\"\n", id, name.c_str());
    }
    folder.write("Larkmoor.ico", icon);
    folder.write("Larkmoor.res", os::resourceTable(carried(bitmaps, icon)));
    folder.write("skin_bitmaps.rc", rc);
}

}  // namespace vantorel::sample
