// The input is read as the table in which Larkmoor carries its skin, and as a bitmap and an icon image of it.

#include "dialog/resources.h"
#include "os/resource_table.h"

#include <cstdlib>

namespace {

void expectWhole(const std::optional<vantorel::dialog::Picture>& picture) {
    if (picture && (picture->width < 1 || picture->height < 1 ||
                    picture->pixels.size() != size_t(picture->width) * size_t(picture->height)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    const ByteSpan file(data, size);
    expectWhole(dialog::decodeBitmapResource(file));
    expectWhole(dialog::decodeIconImage(file));

    const auto table = os::readResourceTable(file);
    if (!table)
        return 0;
    const auto again = os::readResourceTable(os::resourceTable(*table));
    if (!again || again->size() != table->size())
        std::abort();
    for (const os::CarriedResource& resource : *table)
        if (resource.kind == os::ResourceKind::bitmap)
            expectWhole(dialog::decodeBitmapResource(resource.bytes));
    return 0;
}
