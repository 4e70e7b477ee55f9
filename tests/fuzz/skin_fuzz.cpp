// The input is read as Larkmoor's resource file, which the launcher wears too, and as a picture of it.

#include "dialog/picture.h"
#include "dialog/resources.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel::dialog;
    const vantorel::ByteSpan file(data, size);
    if (const auto picture = decodePicture(file))
        if (picture->width < 1 || picture->height < 1 ||
            picture->pixels.size() != size_t(picture->width) * size_t(picture->height))
            std::abort();

    const auto resources = Resources::parse(file);
    if (!resources)
        return 0;
    const auto again = Resources::parse(resources->file());
    if (!again)
        std::abort();
    for (const skin_row& row : skin_table)
        for (const ResourceId id : {row.patchPanel, row.loginBackground, row.loginPanel, row.loginNormal}) {
            if (!std::ranges::equal(again->find(id), resources->find(id)))
                std::abort();
            decodePicture(resources->find(id));
        }
    return 0;
}
