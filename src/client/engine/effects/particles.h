#pragma once

// Authored effects. A bank is a skinned mesh with an animation and key-framed properties; an instance plays
// one on its owner's world matrix.

#include "client/containers/client_list.h"
#include "client/containers/client_vector.h"
#include "client/containers/string_map.h"
#include "client/engine/effects/lmx_mesh.h"
#include "client/engine/render/texture_motion.h"

namespace vantorel {

enum class RenderType : int32_t { Normal, Additive };

/// How one part of an instance is drawn.
struct ParticleState {
    /// Leaves the back-and-forth flag and the time of the last frame step as the storage held them.
    ParticleState() {}

    bool hidden = false;
    int32_t alpha = 255;
    bool billboard = false;
    RenderType renderType = RenderType::Normal;
    bool zWrite = true;
    float renderLevel = 0;  ///< Lower levels are drawn first.
    bool zEnable = true;
    bool propertiesPending = true;

    float scrollSpeed = 0;
    float scrollOffset = 0;
    TextureMotion scrollDirection = TextureMotion::None;
    float scrolledAt = 0;  ///< timeGetTime milliseconds.

    float frameInterval = 0;  ///< Milliseconds.
    bool backAndForth;
    int32_t frameCount = 0;
    float steppedAt;  ///< timeGetTime milliseconds.
    bool goingUp = true;
    int32_t frame = 0;
    ClientVector<Ptr32<IDirect3DTexture9>> frames;  ///< When there are any, they replace the mesh's textures.

    ~ParticleState() { releaseFrames(); }
    void releaseFrames();
};
CLIENT_OFFSET(ParticleState, frames, 68);
CLIENT_SIZE(ParticleState, 84);

struct EffectInstance {
    Ptr32<const NodeTree> tree;
    Ptr32<const AnimationHolder> holder;
    Ptr32<LmxMesh> mesh;
    Ptr32<const StringMap> properties;
    int32_t key;
    Ptr32<const bool> alive;

    uint32_t startedAt;
    uint32_t restartedAt;
    float blendWeight;
    bool blending;  ///< From the held pose, after a change of track.
    uint32_t animatedAt;
    int32_t track;
    int32_t previousTrack;

    Ptr32<Matrix> bones;
    Ptr32<const Matrix> world;
    Ptr32<BoneKey> heldPose;
    Ptr32<BoneKey> pose;
    int32_t frame;
    int32_t nextFrame;

    Ptr32<ParticleState> parts;  ///< One for each object of the mesh.
    int32_t duration;            ///< Milliseconds; 0 until a part's properties give it.
    bool timed;                  ///< Runs on real time and repeats; otherwise it follows the system's clock.
    uint32_t updatedAt;
    CLIENT_GAP(92, 96);

    const EffectAnimation& animation() const { return holder->animations[track]; }
};
CLIENT_OFFSET(EffectInstance, parts, 76);
// The list's nodes are 104 bytes, as the system's constructor makes its head. The client's 88 bytes would
// leave the time of the last property update past the record's end.
CLIENT_SIZE(EffectInstance, 96);

/// Which part of which instance stands at a render level: the values of the map that orders the parts.
struct LevelEntry {
    uint32_t part;
    Ptr32<EffectInstance> instance;
};
using PartLevels = ClientMap<float, LevelEntry>;

struct Particles {
    using Instances = ClientList<EffectInstance>;

    int32_t bankCount = 0;
    Ptr32<IDirect3DDevice9> device{};
    Ptr32<NodeTree> trees{};
    Ptr32<AnimationHolder> holders{};
    Ptr32<LmxMesh> meshes{};
    Ptr32<StringMap> properties{};
    Instances instances;
    int32_t clock = 0;              ///< Milliseconds.
    stdStringValue untexturedPart;  ///< The name of a part to show without its texture.
    int32_t animationsPerSecond = 0;
    int32_t updatesPerSecond = 0;
    int32_t editorValue = 0;  ///< The effect editor's own.

    ~Particles();
};
CLIENT_OFFSET(Particles, clock, 36);
CLIENT_SIZE(Particles, 80);

inline constexpr Global<Ptr32<Particles>> theParticles{0x9e90a4};

inline constexpr int32_t shieldBank = 2;

/// Makes the instance list and the text empty, and sets nothing else.
Particles& construct5bd830(Particles& particles);
void destroy5bd8b0(Particles& particles);

/// A part's states as a new instance starts with them.
ParticleState& constructParticleStates(ParticleState& storage);

/// Loads the game's banks.
void startParticles(Particles& particles, IDirect3DDevice9* device);
/// Loads the banks that a list names, into an object that holds none yet; their numbers follow its lines.
void loadEffectBank(Particles& particles, stdStringValue& listPath);
/// Frees the banks; their instances are the caller's to end first.
void deleteArrays(Particles& particles);

/// Plays a bank until `alive` is cleared; both references must last until then. Nothing is added while an
/// instance has the same key, unless that is 0.
void addParticleSystem(Particles& particles, int32_t bank, const Matrix& world, const bool& alive,
                       int32_t key);
/// Answers the instance that followed.
Particles::Instances::iterator releaseModel(Particles& particles, Particles::Instances::iterator instance);
void releaseFirstModel(Particles& particles);

/// Once a frame: updates and draws every instance.
void drawParticles(Particles& particles);

/// Has the instance play its first track.
void client_5be250(const Particles& particles, EffectInstance& instance);
namespace client {
inline constexpr ClientFunction<0x5be250, decltype(client_5be250)> client_5be250;
}

// The steps of drawParticles

void updateParticles(Particles& particles, EffectInstance& instance);
void updateAnimation(Particles& particles, EffectInstance& instance);
void particleStates(const Particles& particles, ParticleState& part);
void drawEffectParts(const Particles& particles, EffectInstance& instance);

}  // namespace vantorel
