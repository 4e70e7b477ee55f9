#include "client/engine/effects/part_properties.h"

#include "client/engine/effects/rows.h"
#include "client/platform/window/user32.h"

#include <algorithm>

namespace vantorel {
namespace {

template <class T>
struct Property {
    std::string_view name;
    T fallback;
};

constexpr Property<bool> zWrite{"ZWrite", true};
constexpr Property<bool> billboard{"Billboard", false};
constexpr Property<bool> zEnable{"ZEnable", true};
constexpr Property<bool> hide{"Hide", false};
constexpr Property<bool> textureAniReverse{"TextureAniReverse", false};
constexpr Property<int32_t> renderType{"RenderType", 0};
constexpr Property<int32_t> textureScrollDirection{"TextureScrollDirection", 0};
constexpr Property<float> textureAniSpeed{"TextureAniSpeed", 0};
constexpr Property<float> textureScrollSpeed{"TextureScrollSpeed", 0};
constexpr Property<float> animationTime{"AnimationTime", -1};
constexpr Property<float> renderLevel{"RenderLevel", 0};

/// The nearest keys on both sides of the current frame; a key on it is both.
struct KeysAround {
    const threeStrings* previous = nullptr;
    const threeStrings* next = nullptr;
};

// A map has a few dozen entries: one walk costs less than building a key for each frame.
KeysAround keysAround(const EffectInstance& instance, uint32_t part, std::string_view property) {
    const std::string_view partName = instance.mesh->objects[part].name;
    KeysAround keys;
    for (const auto& [text, key] : *instance.properties) {
        if (key.frame < 0 || key.property != property || key.part != partName)
            continue;
        if (key.frame <= instance.frame && (!keys.previous || key.frame > keys.previous->frame))
            keys.previous = &key;
        if (key.frame >= instance.frame && (!keys.next || key.frame < keys.next->frame))
            keys.next = &key;
    }
    return keys;
}

float numberOf(const threeStrings& key) {
    return static_cast<float>(leadingReal(key.value.view()));
}

// All take the client's arguments: the effect system, the part, the frame with its fraction and the
// instance. Only the alpha uses the fraction, and only the texture animation the effect system.

template <const Property<bool>& Flag>
bool propertyFlag(const Particles&, uint32_t part, float, const EffectInstance& instance) {
    const threeStrings* key = keysAround(instance, part, Flag.name).previous;
    return key ? leadingInt(key->value.view()) != 0 : Flag.fallback;
}

template <const Property<int32_t>& Integer>
int32_t propertyInt(const Particles&, uint32_t part, float, const EffectInstance& instance) {
    const threeStrings* key = keysAround(instance, part, Integer.name).previous;
    return key ? leadingInt(key->value.view()) : Integer.fallback;
}

template <const Property<float>& Number>
float propertyNumber(const Particles&, uint32_t part, float, const EffectInstance& instance) {
    const threeStrings* key = keysAround(instance, part, Number.name).previous;
    return key ? numberOf(*key) : Number.fallback;
}

/// Truncates; a number from a file may be too large, or no number at all.
int32_t wholePart(double value) {
    return std::abs(value) < INT32_MAX ? static_cast<int32_t>(value) : 0;
}

}  // namespace

int32_t propertyAlpha(const Particles&, uint32_t part, float position, const EffectInstance& instance) {
    const int32_t frameCount = instance.animation().frameCount;
    const auto [previous, next] = keysAround(instance, part, "Alpha");
    const float from = previous ? numberOf(*previous) : 255;
    // Without frames there are no milliseconds a frame: the previous key holds.
    if (frameCount <= 0)
        return wholePart(from);
    const bool ahead = next && next->frame < frameCount;
    const float to = ahead ? numberOf(*next) : from;
    const int32_t frameTime = instance.duration / frameCount;
    const auto start = static_cast<float>((previous ? previous->frame : 0) * frameTime);
    float span = static_cast<float>((ahead ? next->frame : frameCount) * frameTime) - start;
    if (span == 0)
        span = 1;
    const auto now = static_cast<float>(double{position} * frameTime);
    return wholePart(from + double{now - start} * double{to - from} / span);
}

int32_t loadTextureAnimation(const Particles& particles, uint32_t part, float, EffectInstance& instance) {
    ParticleState& state = instance.parts[part];
    state.releaseFrames();
    for (int32_t count = 0;; ++count) {
        const auto key = instance.properties->find(
            format("0 %s TextureAni%d", instance.mesh->objects[part].name.c_str(), count));
        if (key == instance.properties->end() || key->second.value.empty())
            return count;
        const char* name = key->second.value.c_str();
        IDirect3DTexture9* texture = nullptr;
        if (FAILED(D3DXCreateTextureFromFileA(particles.device, bankTexturePath(name).c_str(), texture))) {
            MessageBoxA(HWND::none, format("%s 파일 로딩 실패", name).c_str(), "파일로딩실패");
            return count;
        }
        state.frames.push_back(texture);
    }
}

void readPartProperties(const Particles& particles, EffectInstance& instance, uint32_t part) {
    ParticleState& state = instance.parts[part];
    const float unused = 0;
    state.billboard = propertyFlag<billboard>(particles, part, unused, instance);
    state.hidden = propertyFlag<hide>(particles, part, unused, instance);
    state.renderType = RenderType{propertyInt<renderType>(particles, part, unused, instance)};
    state.zWrite = propertyFlag<zWrite>(particles, part, unused, instance);
    state.renderLevel = propertyNumber<renderLevel>(particles, part, unused, instance);
    state.zEnable = propertyFlag<zEnable>(particles, part, unused, instance);
    state.scrollDirection =
        TextureMotion{propertyInt<textureScrollDirection>(particles, part, unused, instance)};
    state.scrollSpeed = propertyNumber<textureScrollSpeed>(particles, part, unused, instance);
    state.frameCount = loadTextureAnimation(particles, part, unused, instance);
    state.frameInterval = propertyNumber<textureAniSpeed>(particles, part, unused, instance);
    state.backAndForth = propertyFlag<textureAniReverse>(particles, part, unused, instance);
    if (const float duration = propertyNumber<animationTime>(particles, part, unused, instance); duration > 0)
        instance.duration = wholePart(duration);
}

void addEffectProperties(Rows& rows) {
    constexpr const char* prologue = "55 8bec 6aff";
    addRows(rows, {
                      row(0x5c0cf0, prologue, propertyFlag<zWrite>, "property_flag"),
                      row(0x5c0e80, prologue, propertyFlag<billboard>, "property_flag"),
                      row(0x5c1010, prologue, propertyFlag<zEnable>, "property_flag"),
                      row(0x5c11a0, prologue, propertyFlag<hide>, "property_flag"),
                      row(0x5c14c0, prologue, propertyFlag<textureAniReverse>, "property_flag"),
                      row(0x5c1330, prologue, propertyInt<renderType>, "property_int"),
                      row(0x5c1bd0, prologue, propertyInt<textureScrollDirection>, "property_int"),
                      row(0x5c1650, prologue, propertyNumber<textureAniSpeed>, "property_number"),
                      row(0x5c1d60, prologue, propertyNumber<textureScrollSpeed>, "property_number"),
                      row(0x5c1ef0, prologue, propertyNumber<animationTime>, "property_number"),
                      row(0x5c2080, prologue, propertyNumber<renderLevel>, "property_number"),
                      row(0x5c0910, prologue, propertyAlpha, "property_alpha"),
                      row(0x5c17e0, prologue, loadTextureAnimation, "load_texture_animation"),
                  });
}

}  // namespace vantorel
