#pragma once

// The nodes of an effect bank and their animation. Both come from the bank's .lax file.

#include "client/engine/animation/key_frames.h"
#include "client/host/record.h"
#include "client/runtime/std_string.h"

#include <span>

namespace vantorel {

class IDirect3DDevice9;
class ScrambledReader;

inline constexpr int32_t noParent = -1;

struct EffectNode {
    FixedText<32> name;
    int32_t parent;  ///< An earlier node, or noParent.
};

struct NodeTree {
    uint32_t count = 0;
    Ptr32<EffectNode> nodes{};

    ~NodeTree();
    std::span<const EffectNode> all() const { return {nodes.get(), count}; }
};
CLIENT_SIZE(NodeTree, 8);

struct EffectAnimation {
    Ptr32<IDirect3DDevice9> device;
    CLIENT_GAP(4, 40);
    int32_t frameCount;
    Ptr32<Ptr32<BoneKey>> frames;  ///< Each has one key a node.
    int32_t tag;                   ///< The effect editor's own.
    Ptr32<const NodeTree> tree;
    CLIENT_GAP(56, 124);

    ~EffectAnimation();
};
CLIENT_OFFSET(EffectAnimation, tree, 52);
CLIENT_SIZE(EffectAnimation, 124);

struct AnimationHolder {
    Ptr32<IDirect3DDevice9> device{};
    int32_t count = 0;
    Ptr32<EffectAnimation> animations{};
    Ptr32<const NodeTree> tree{};

    ~AnimationHolder();
};
CLIENT_SIZE(AnimationHolder, 16);

/// The tree stays empty when the file is missing or damaged. The path is handed over, as the client passes
/// it by value: it is destroyed here.
void loadNodes(NodeTree& tree, stdStringValue& path);
/// Keeps the frames that are complete. The path is handed over, as the client passes it by value: it
/// is destroyed here.
void loadAnimation(EffectAnimation& animation, IDirect3DDevice9* device, const NodeTree& tree,
                   stdStringValue& path);
/// Gives the holder its one animation. The path is handed over as for `loadAnimation`.
void animationHolder(AnimationHolder& holder, IDirect3DDevice9* device, const NodeTree& tree,
                     stdStringValue& path);

/// These take the slots that hold the key arrays.
uint32_t blendEffectKeyFrames(const EffectAnimation& animation, const Ptr32<BoneKey>& pose, int32_t from,
                              int32_t to, float amount);
/// `pose` may be one of the other two.
uint32_t blendBones(const AnimationHolder& holder, const Ptr32<BoneKey>& pose, const Ptr32<BoneKey>& from,
                    const Ptr32<BoneKey>& to, float amount);

}  // namespace vantorel
