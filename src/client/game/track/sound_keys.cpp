/*
 * Maps race sounds and map music to single flag bytes in the client image and gives them their
 * starting value of true. describeSoundKeys walks the named keys, the mobiles' array and the run
 * of music bytes, while musicKeyOf hands out a pointer to one byte of that same run.
 */
#include "client/game/track/sound_keys.h"

#include "client/host/image.h"

namespace vantorel {
namespace {

constexpr int32_t mapsWithOwnMusicKey = 14;
constexpr Address firstMusicKey = 0x9e56bf;

// There is no range check here: both callers pass 0 to 13, so the run covers 0x9e56bf to 0x9e56cc.
// Slot 3, for instance, is 0x9e56c2.
Global<bool> musicKey(int32_t slot) {
    return Global<bool>{firstMusicKey + static_cast<Address>(slot)};
}

}  // namespace

// An index below 0 or above 13 falls back to slot 0, so -1 and 14 both yield the byte at 0x9e56bf.
const bool* musicKeyOf(int32_t mapIndex) {
    return musicKey(mapIndex >= 0 && mapIndex < mapsWithOwnMusicKey ? mapIndex : 0).get();
}

// A key added to the header must be listed here too, or this function leaves its byte unset.
void describeSoundKeys(ImageBuilder& image) {
    for (const Global<bool> key : {jumpPadSoundKey,
                                   windSoundKey,
                                   lapAlarmSoundKey,
                                   lastLapSoundKey,
                                   finishSoundKey,
                                   countSoundKey,
                                   goSoundKey,
                                   skidSoundKey,
                                   endCountSoundKey,
                                   retireSoundKey,
                                   resultsFanfareSoundKey,
                                   missionFanfareSoundKey,
                                   shieldBreakSoundKey,
                                   freeCoinSoundKey,
                                   coinSoundKey,
                                   boosterItemSoundKey,
                                   monkeyBallLaunchSoundKey,
                                   monkeyBallRumbleSoundKey,
                                   bombCrashSoundKey,
                                   keyInverterSoundKey,
                                   mineDetonationSoundKey,
                                   keyInverterDetonationSoundKey,
                                   piggyBankDetonationSoundKey,
                                   wreckSoundKey,
                                   shieldUpSoundKey})
        image.set(key, true);
    for (const Global<bool> key : mobileSoundKeys)
        image.set(key, true);
    for (int32_t slot = 0; slot < mapsWithOwnMusicKey; ++slot)
        image.set(musicKey(slot), true);
}

}  // namespace vantorel
