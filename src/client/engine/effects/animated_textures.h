#pragma once

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/texture_motion.h"
#include "client/host/calls.h"

namespace vantorel {

enum class AnimatedBlend : int32_t { Unset, Normal, Additive };
enum class AnimatedPlay : int32_t { Loop, BackAndForth };

struct AnimatedTexture {
    bool active;
    FixedText<32> name;  ///< The first nine characters of the first frame's file name.
    AnimatedBlend blend;
    int32_t frameCount;
    uint32_t interval;  ///< Milliseconds a frame.
    Ptr32<IDirect3DTexture9> frames[10];
    AnimatedPlay play;
    TextureMotion motion;
    float speed;  ///< Per use.
    int32_t frame;
    bool backwards;
    uint32_t steppedAt;
    float moved;
};
CLIENT_OFFSET(AnimatedTexture, frames, 48);

/// The current track's surfaces that flip through frames, scroll or turn.
struct AnimatedTextures {
    AnimatedTexture entries[50];
    int32_t capacity;
    int32_t count;
};
CLIENT_SIZE(AnimatedTextures, 5808);

inline constexpr Global<Ptr32<AnimatedTextures>> theAnimatedTextures{0x9e912c};

void initListAnimatedTextures(AnimatedTextures& list);
/// Replaces the list by the current map's; a map need not have one.
void loadAnimatedTextures(AnimatedTextures& list);
/// Advances the named entry and sets its texture, motion and blending on the device.
void useAnimatedTexture(AnimatedTextures& list, const char* name);

namespace client {
inline constexpr ClientFunction<0x476f50, decltype(useAnimatedTexture)> useAnimatedTexture;
}

}  // namespace vantorel
