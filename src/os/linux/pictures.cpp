#include "os/pictures.h"

#include <stb/stb_image.h>

#include <climits>

namespace vantorel::os {

std::optional<OpaquePicture> decodeOpaquePicture(ByteSpan file, int longestSide) {
    const int size = int(std::min<size_t>(file.size(), INT_MAX));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(file.data(), size, &width, &height, &channels) || width < 1 ||
        width > longestSide || height < 1 || height > longestSide)
        return std::nullopt;
    stbi_uc* decoded = stbi_load_from_memory(file.data(), size, &width, &height, &channels, 4);
    if (!decoded)
        return std::nullopt;
    OpaquePicture picture{width, height, Bytes(decoded, decoded + size_t(width) * size_t(height) * 4)};
    stbi_image_free(decoded);
    for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4)
        picture.pixels[alpha] = 255;
    return picture;
}

}  // namespace vantorel::os
