#pragma once

// Reads what a bank's property map says about one part of an instance, at the instance's current frame.
// A value holds from its key's frame until the next key.

#include "client/engine/effects/particles.h"
#include "client/host/image.h"

namespace vantorel {

namespace data {
// The keys of the property map: the frame, the part's name and the property.
inline constexpr ImageText textPercentDPercentSAlpha{0x6c5c1c, "%d %s Alpha"};
inline constexpr ImageText textPercentDPercentSZWrite{0x6c5c28, "%d %s ZWrite"};
inline constexpr ImageText textPercentDPercentSBillboard{0x6c5c38, "%d %s Billboard"};
inline constexpr ImageText textPercentDPercentSZEnable{0x6c5c48, "%d %s ZEnable"};
inline constexpr ImageText textPercentDPercentSHide{0x6c5c58, "%d %s Hide"};
inline constexpr ImageText textPercentDPercentSRenderType{0x6c5c64, "%d %s RenderType"};
inline constexpr ImageText textPercentDPercentSTextureAniReverse{0x6c5c78, "%d %s TextureAniReverse"};
inline constexpr ImageText textPercentDPercentSTextureAniSpeed{0x6c5c90, "%d %s TextureAniSpeed"};
/// The last number counts the pictures of a texture animation.
inline constexpr ImageText textPercentDPercentSTextureAniPercentD{0x6c5ccc, "%d %s TextureAni%d"};
inline constexpr ImageText textPercentDPercentSTextureScrollDirection{0x6c5ce0,
                                                                      "%d %s TextureScrollDirection"};
inline constexpr ImageText textPercentDPercentSTextureScrollSpeed{0x6c5d00, "%d %s TextureScrollSpeed"};
inline constexpr ImageText textPercentDPercentSAnimationTime{0x6c5d1c, "%d %s AnimationTime"};
inline constexpr ImageText textPercentDPercentSRenderLevel{0x6c5d30, "%d %s RenderLevel"};
inline constexpr ImageText effectTexturePath{0x6c5b5c, "./Media/FXFile/Texture/%s"};
}  // namespace data

/// The arguments of every reader: the effect system, the part, the frame with its fraction and the
/// instance. Only the alpha reads the fraction, and only the texture animation the effect system.
template <class Result>
using PropertyReader = Result(const Particles&, int32_t, float, EffectInstance&);

/// Between the keys around the current frame it changes evenly. `position` is the frame with its fraction.
int32_t propertyAlpha(const Particles& particles, int32_t part, float position, EffectInstance& instance);

/// Loads the pictures that the keys TextureAni0, TextureAni1 ... of frame 0 name, and answers how many.
int32_t loadTextureAnimation(const Particles& particles, int32_t part, float position,
                             EffectInstance& instance);

namespace client {
inline constexpr ClientFunction<0x5c0910, PropertyReader<int32_t>> propertyAlpha;
}

/// Everything but the alpha, through the readers' client addresses.
void readPartProperties(const Particles& particles, EffectInstance& instance, int32_t part, float position);

}  // namespace vantorel
