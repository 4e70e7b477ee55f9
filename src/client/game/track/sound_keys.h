#pragma once

#include "client/host/record.h"

#include <cstdint>

namespace vantorel {

class ImageBuilder;

// Keep-alive bytes of the race's sounds. Each holds 1 from the start and nothing clears it, so a sound
// plays on until it ends or is stopped.
inline constexpr Global<bool> jumpPadSoundKey{0x9e56bd};
inline constexpr Global<bool> windSoundKey{0x9e56be};

inline constexpr Global<bool> lapAlarmSoundKey{0x9e5672};
inline constexpr Global<bool> lastLapSoundKey{0x9e5673};
inline constexpr Global<bool> finishSoundKey{0x9e5671};

inline constexpr Global<bool> countSoundKey{0x9e5526};
inline constexpr Global<bool> goSoundKey{0x9e5525};
inline constexpr Global<bool> skidSoundKey{0x9e5527};
inline constexpr Global<bool> endCountSoundKey{0x9e5546};
inline constexpr Global<bool> retireSoundKey{0x9e5545};
inline constexpr Global<bool> resultsFanfareSoundKey{0x9e5544};
inline constexpr Global<bool> missionFanfareSoundKey{0x9e5570};
inline constexpr Global<bool> shieldBreakSoundKey{0x9e5505};

inline constexpr Global<bool> freeCoinSoundKey{0x9e564a};
inline constexpr Global<bool> coinSoundKey{0x9e5649};
inline constexpr Global<bool> boosterItemSoundKey{0x9e5638};
/// By mission type 0, 1 and 2.
inline constexpr Global<bool> mobileSoundKeys[] = {{0x9e565e}, {0x9e565f}, {0x9e5660}};
inline constexpr Global<bool> monkeyBallLaunchSoundKey{0x9e563a};
inline constexpr Global<bool> monkeyBallRumbleSoundKey{0x9e5639};
inline constexpr Global<bool> bombCrashSoundKey{0x9e5501};
inline constexpr Global<bool> keyInverterSoundKey{0x9e56a3};
inline constexpr Global<bool> mineDetonationSoundKey{0x9e56fd};
inline constexpr Global<bool> keyInverterDetonationSoundKey{0x9e56a4};
inline constexpr Global<bool> piggyBankDetonationSoundKey{0x9e56fc};
inline constexpr Global<bool> wreckSoundKey{0x9e5861};
inline constexpr Global<bool> shieldUpSoundKey{0x9e54e0};

/// The music of sample map i is kept alive by the byte 0x9e56bf + i; later maps share the first.
const bool* musicKeyOf(int32_t mapIndex);

void describeSoundKeys(ImageBuilder& image);

}  // namespace vantorel
