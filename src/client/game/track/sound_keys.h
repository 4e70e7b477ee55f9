#pragma once

#include "client/host/record.h"

#include <cstdint>

namespace vantorel {

class ImageBuilder;

// Keep-alive bytes of the track's sounds. Each holds 1 from the start, so a sound plays on until it is
// stopped.
inline constexpr Global<bool> jumpPadSoundKey{0x9e56bd};
inline constexpr Global<bool> windSoundKey{0x9e56be};

/// The music of sample map i is kept alive by the byte 0x9e56bf + i; later maps share the first.
const bool* musicKeyOf(int32_t mapIndex);

void describeSoundKeys(ImageBuilder& image);

}  // namespace vantorel
