/*
 * Finds text values in an effect's property map under keys made from a frame number, a part's name
 * and a property, and turns them into the settings of one part. Flags, whole numbers and fractions
 * share one search that walks back from the instance's current frame and falls back to a default;
 * alpha also looks ahead and interpolates, while the texture list is read from frame 0.
 * `instance.frame` must therefore be set before the readers run. `readPartProperties` calls the
 * readers by client address, and `addEffectProperties` pairs those addresses with the functions
 * here.
 */
#include "client/engine/effects/part_properties.h"

#include "client/engine/effects/rows.h"
#include "client/platform/d3d/d3dx9.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/string_functions.h"

#include <bit>
#include <cstdio>
#include <optional>

namespace vantorel {
namespace {

constexpr Import<0x6b6540, decltype(D3DXCreateTextureFromFileA)> createTextureFromFile;
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;
constexpr ClientFunction<0x67e1d5, int32_t(const char*)> textToInt;
constexpr ClientFunction<0x67df30, double(const char*)> textToReal;

constexpr KoreanText fileLoadFailed{0x6c5cb8, u"%s 파일 로딩 실패"};
constexpr KoreanText fileLoadFailedCaption{0x6c5ca8, u"파일로딩실패"};

using KeyLine = char[256];

/// Formats with the client's sprintf into a 256-byte buffer, as the client's own buffers are. A longer line
/// would be written past it: it fits no key and is refused.
template <class... Values>
bool formatLine(KeyLine& line, const char* pattern, Values... values) {
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    // The `>=` keeps a byte for the terminating zero: 255 characters pass, 256 are refused.
    if (length < 0 || length >= static_cast<int>(sizeof line))
        return false;
    crt::sprintf(line, pattern, values...);
    return true;
}

using PropertyNode = mapNode<stdStringValue, threeStrings>;
using PropertyTree = mapValue<stdStringValue, threeStrings>;

constexpr ClientFunction<0x5c39a0, decltype(stdStringFrom)> stdStringFromText;
constexpr ClientFunction<0x5c4190, Ptr32<PropertyNode>&(const PropertyTree&, Ptr32<PropertyNode>&,
                                                        const stdStringValue&)>
    mapFindCompare;
constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;

/// The entry of a formatted key, or null. The key string is freed before the answer is looked at.
const PropertyNode* findKey(const StringMap& map, const char* line) {
    stdStringValue key;
    stdStringFromText(key, line);
    Ptr32<PropertyNode> found{};
    mapFindCompare(map.layout(), found, key);
    // The node belongs to the map and not to the key, so `found` stays usable after the key's
    // storage is gone.
    tidyString(key, true, 0);
    // A search without a match answers the map's head node, which holds no entry. Callers get null
    // instead.
    return found.get() != map.layout().head.get() ? found.get() : nullptr;
}

// The part number indexes the mesh's objects here and `instance.parts` elsewhere, so both must
// keep the same order. It is not compared with the count: callers must pass a part of the mesh.
const char* partName(const EffectInstance& instance, int32_t part) {
    return instance.mesh->objects[static_cast<uint32_t>(part)].name.c_str();
}

/// The value text of the key of one frame, part and property; null without one.
const char* valueAt(const EffectInstance& instance, const ImageText& key, int32_t frame, int32_t part) {
    // Frame 12 of a part named `ring` with the alpha pattern gives the key `12 ring Alpha`. A key
    // too long for the line answers null, like an absent one. The text returned lies inside the
    // map's entry and must not be kept beyond that entry's life.
    KeyLine line;
    if (!formatLine(line, key.get(), frame, partName(instance, part)))
        return nullptr;
    const PropertyNode* found = findKey(*instance.properties, line);
    return found ? found->entry.second.value.c_str() : nullptr;
}

/// The key in force at the current frame: the nearest at or before it.
const char* valueInForce(const EffectInstance& instance, const ImageText& key, int32_t part) {
    // Each step back formats a new key and searches the map again, so a part without the property
    // costs one search for every frame down to 0. With keys at 0 and 10, frame 7 takes the value
    // of 0 and frame 10 its own.
    for (int32_t frame = instance.frame; frame >= 0; --frame)
        if (const char* value = valueAt(instance, key, frame, part))
            return value;
    return nullptr;
}

// Key and default are template arguments, so each instance is a plain function with the signature
// of `PropertyReader` and can stand in a row of `addEffectProperties`. The unnamed parameters only
// complete that signature.
template <const ImageText& Key, int32_t Default>
bool propertyFlag(const Particles&, int32_t part, float, EffectInstance& instance) {
    const char* value = valueInForce(instance, Key, part);
    // The default counts only when no key stands at or before the frame. A key whose text converts
    // to 0 gives false even where the default is 1.
    return value ? textToInt(value) != 0 : Default != 0;
}

template <const ImageText& Key, int32_t Default>
int32_t propertyInt(const Particles&, int32_t part, float, EffectInstance& instance) {
    const char* value = valueInForce(instance, Key, part);
    return value ? textToInt(value) : Default;
}

// The default is the bit pattern of a float, not its value: passing 1 would mean a number close to
// zero, not 1.0.
template <const ImageText& Key, uint32_t DefaultBits>
float propertyNumber(const Particles&, int32_t part, float, EffectInstance& instance) {
    const char* value = valueInForce(instance, Key, part);
    return value ? static_cast<float>(textToReal(value)) : std::bit_cast<float>(DefaultBits);
}

/// Truncates; a number from a file may be too large, or no number at all.
int32_t wholePart(double value) {
    // Cuts toward zero: 254.9 gives 254. Converting a double outside the range of int32_t is
    // undefined, so 3e9 gives 0, and so does NaN, for which the comparison is false.
    return std::abs(value) < INT32_MAX ? static_cast<int32_t>(value) : 0;
}

constexpr uint32_t zeroBits = 0;
// The pattern of -1.0f. As the default of the animation time it fails the `duration > 0` test in
// `readPartProperties`, so a missing key changes nothing.
constexpr uint32_t minusOneBits = 0xbf800000;

using namespace data;

/// The readers by their client addresses, through which the effect update calls them.
namespace readers {
constexpr ClientFunction<0x5c0cf0, PropertyReader<bool>> zWrite;
constexpr ClientFunction<0x5c0e80, PropertyReader<bool>> billboard;
constexpr ClientFunction<0x5c1010, PropertyReader<bool>> zEnable;
constexpr ClientFunction<0x5c11a0, PropertyReader<bool>> hide;
constexpr ClientFunction<0x5c14c0, PropertyReader<bool>> textureAniReverse;
constexpr ClientFunction<0x5c1330, PropertyReader<int32_t>> renderType;
constexpr ClientFunction<0x5c1bd0, PropertyReader<int32_t>> textureScrollDirection;
constexpr ClientFunction<0x5c1650, PropertyReader<float>> textureAniSpeed;
constexpr ClientFunction<0x5c1d60, PropertyReader<float>> textureScrollSpeed;
constexpr ClientFunction<0x5c1ef0, PropertyReader<float>> animationTime;
constexpr ClientFunction<0x5c2080, PropertyReader<float>> renderLevel;
// Shares its name with the function defined below; `readers::` in front selects the call by
// address.
constexpr ClientFunction<0x5c17e0, PropertyReader<int32_t>> loadTextureAnimation;
}  // namespace readers

}  // namespace

// Interpolates by time between the key at or before the current frame and the one at or after it.
// Ahead of the first key the value starts from 255 at frame 0: with a lone key of 0 at frame 20,
// position 10 gives 127.5, cut to 127.
int32_t propertyAlpha(const Particles&, int32_t part, float position, EffectInstance& instance) {
    const int32_t frameCount = instance.animation().frameCount;
    const int32_t now = instance.frame;

    int32_t previousFrame = 0;
    float from = 255;
    for (int32_t frame = now; frame >= 0; --frame) {
        if (const char* value = valueAt(instance, textPercentDPercentSAlpha, frame, part)) {
            previousFrame = frame;
            from = static_cast<float>(textToReal(value));
            break;
        }
    }
    // Without a later key `to` equals `from`, so the last value holds to the end.
    int32_t nextFrame = frameCount;
    float to = from;
    // Starts at the current frame as well: on a frame with its own key both searches find that
    // key, and its value holds for the whole frame, fraction included.
    for (int32_t frame = now; frame < frameCount; ++frame) {
        if (const char* value = valueAt(instance, textPercentDPercentSAlpha, frame, part)) {
            nextFrame = frame;
            to = static_cast<float>(textToReal(value));
            break;
        }
    }
    // Without frames there are no milliseconds a frame: the previous key holds.
    if (frameCount <= 0)
        return wholePart(from);
    // Whole milliseconds: 1000 over 30 frames gives 33. The same figure scales start, span and
    // position, so the rounding cancels out. A duration shorter than the frame count gives 0, and
    // the previous key's value holds.
    const int32_t frameTime = instance.duration / frameCount;
    const auto start = static_cast<float>(previousFrame * frameTime);
    float span = static_cast<float>(nextFrame * frameTime) - start;
    // The span is 0 on a key's own frame or with a frame time of 0. Dividing by it would give NaN,
    // which `wholePart` turns into an alpha of 0.
    if (span == 0)
        span = 1;
    const auto at = static_cast<float>(double{position} * frameTime);
    // With keys of 0 at frame 10 and 200 at frame 20, 33 milliseconds a frame and position 12.5:
    // start 330, span 330, at 412.5, so 82.5 * 200 / 330 = 50.
    return wholePart(from + double{at - start} * double{to - from} / span);
}

// Takes the numbered keys in order until one is absent: with TextureAni0, TextureAni1 and
// TextureAni3 it loads two pictures. The instance's current frame plays no part.
int32_t loadTextureAnimation(const Particles& particles, int32_t part, float, EffectInstance& instance) {
    ParticleState& state = instance.parts[part];
    // The loop below only appends, so pictures of an earlier load must go first, or the count
    // answered would not match the list.
    if (state.frames.begin() != state.frames.end())
        state.releaseFrames();
    for (int32_t count = 0;; ++count) {
        KeyLine key;
        const PropertyNode* found =
            formatLine(key, textPercentDPercentSTextureAniPercentD.get(), 0, partName(instance, part), count)
                ? findKey(*instance.properties, key)
                : nullptr;
        // An empty name would load nothing at every index that follows: it ends the list.
        if (!found || found->entry.second.value.empty())
            return count;
        const stdStringValue name = found->entry.second.value;
        KeyLine path;
        IDirect3DTexture9* texture = nullptr;
        // A path that does not fit the buffer skips the loading and is reported like a file that
        // failed.
        if (!formatLine(path, effectTexturePath.get(), name.c_str()) ||
            FAILED(createTextureFromFile(particles.device, path, texture))) {
            KeyLine text;
            if (!formatLine(text, fileLoadFailed.get(), name.c_str()))
                text[0] = 0;
            // The box holds up the caller until it is dismissed. Pictures loaded before the failed
            // one stay, and the count covers just those.
            messageBox(HWND::none, text, fileLoadFailedCaption.get(), MB_OK);
            return count;
        }
        state.frames.push_back(texture);
    }
}

// Loads textures from disk on each call, so `updateParticles` runs it only when
// `propertiesPending` is set.
void readPartProperties(const Particles& particles, EffectInstance& instance, int32_t part, float position) {
    ParticleState& state = instance.parts[part];
    state.billboard = readers::billboard(particles, part, position, instance);
    state.hidden = readers::hide(particles, part, position, instance);
    state.renderType = RenderType{readers::renderType(particles, part, position, instance)};
    state.zWrite = readers::zWrite(particles, part, position, instance);
    state.renderLevel = readers::renderLevel(particles, part, position, instance);
    state.zEnable = readers::zEnable(particles, part, position, instance);
    state.scrollDirection =
        TextureMotion{readers::textureScrollDirection(particles, part, position, instance)};
    state.scrollSpeed = readers::textureScrollSpeed(particles, part, position, instance);
    // `stepTextureFrame` wraps the picture index by this count, so it must equal the length of
    // `state.frames`.
    state.frameCount = readers::loadTextureAnimation(particles, part, position, instance);
    state.frameInterval = readers::textureAniSpeed(particles, part, position, instance);
    state.backAndForth = readers::textureAniReverse(particles, part, position, instance);
    // The duration belongs to the whole instance: when several parts name a time, the part read
    // last decides.
    if (const float duration = readers::animationTime(particles, part, position, instance); duration > 0)
        instance.duration = wholePart(duration);
}

// Nothing derives this list from the declarations: a key added to the header's `data` namespace
// has to be added here by hand.
void describeEffectProperties(ImageBuilder& image) {
    for (const ImageText& text :
         {textPercentDPercentSAlpha, textPercentDPercentSZWrite, textPercentDPercentSBillboard,
          textPercentDPercentSZEnable, textPercentDPercentSHide, textPercentDPercentSRenderType,
          textPercentDPercentSTextureAniReverse, textPercentDPercentSTextureAniSpeed,
          textPercentDPercentSTextureAniPercentD, textPercentDPercentSTextureScrollDirection,
          textPercentDPercentSTextureScrollSpeed, textPercentDPercentSAnimationTime,
          textPercentDPercentSRenderLevel, effectTexturePath})
        image.text(text);
    for (const KoreanText& text : {fileLoadFailed, fileLoadFailedCaption})
        image.text(text);
}

// The defaults of all properties but alpha are set here: a part without keys is visible, writes
// and tests depth, does not face the camera and has level 0. Each row's address must go with the
// key of the same property.
void addEffectProperties(Rows& rows) {
    constexpr const char* prologue = "55 8bec 6aff";
    addRows(
        rows,
        {
            row(readers::zWrite, prologue, propertyFlag<textPercentDPercentSZWrite, 1>, "property_flag"),
            row(readers::billboard, prologue, propertyFlag<textPercentDPercentSBillboard, 0>,
                "property_flag"),
            row(readers::zEnable, prologue, propertyFlag<textPercentDPercentSZEnable, 1>, "property_flag"),
            row(readers::hide, prologue, propertyFlag<textPercentDPercentSHide, 0>, "property_flag"),
            row(readers::textureAniReverse, prologue, propertyFlag<textPercentDPercentSTextureAniReverse, 0>,
                "property_flag"),
            row(readers::renderType, prologue, propertyInt<textPercentDPercentSRenderType, 0>,
                "property_int"),
            row(readers::textureScrollDirection, prologue,
                propertyInt<textPercentDPercentSTextureScrollDirection, 0>, "property_int"),
            row(readers::textureAniSpeed, prologue,
                propertyNumber<textPercentDPercentSTextureAniSpeed, zeroBits>, "property_number"),
            row(readers::textureScrollSpeed, prologue,
                propertyNumber<textPercentDPercentSTextureScrollSpeed, zeroBits>, "property_number"),
            row(readers::animationTime, prologue,
                propertyNumber<textPercentDPercentSAnimationTime, minusOneBits>, "property_number"),
            row(readers::renderLevel, prologue, propertyNumber<textPercentDPercentSRenderLevel, zeroBits>,
                "property_number"),
            row(client::propertyAlpha, prologue, propertyAlpha, "property_alpha"),
            row(readers::loadTextureAnimation, prologue, loadTextureAnimation, "load_texture_animation"),
        });
}

}  // namespace vantorel
