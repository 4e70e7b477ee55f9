#include "client/engine/effects/bank_skeleton.h"

#include "client/engine/assets/text_assets.h"
#include "client/engine/effects/bank_file.h"
#include "client/host/game_folder.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/memory.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support.h"

#include <cstring>
#include <string>
#include <utility>

namespace vantorel {
namespace {

constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;
constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
constexpr ClientFunction<0x472780, decltype(stringAssign)> assignString;

/// The animation record's constructor, which leaves the record as it is.
constexpr Address constructAnimationRecordAt = 0x5b9c00;

/// The holder's one record as the client's array new makes it: the count word, then the record, built by
/// the client's vector constructor iterator. The block is cleared first: the record's constructor leaves
/// the frame count and the frame table as the heap held them, and a missing file, or one without a
/// "Skeleton " line, would leave them so for the release to free.
EffectAnimation* newAnimationRecord() {
    constexpr uint32_t size = sizeof(uint32_t) + sizeof(EffectAnimation);
    auto* block = static_cast<uint32_t*>(std::memset(clientNew(size), 0, size));
    block[0] = 1;
    auto* record = reinterpret_cast<EffectAnimation*>(block + 1);
    // The runtime's iterator takes no destructor: the record's, 0x5b9c10, is the one that its array's
    // deleting destructor reaches.
    client::constructEach(record, sizeof(EffectAnimation), 1, constructAnimationRecordAt);
    return record;
}

bool readNodes(BankTextFile& file, NodeTree& tree) {
    file.skip(2);
    char word[256] = {};
    int32_t count = 0;
    formattedCall(crt::sscanf, file.next(), "%s%d", word, &count);
    if (!file.holds(count))
        return false;
    tree.nodes = gameNewArray<EffectNode>(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        EffectNode& node = tree.nodes[i];
        file.next();
        int32_t unused = 0;
        formattedCall(crt::sscanf, file.quoted(node.name.units), "%d%d", &unused, &node.parent);
        // A parent must come before its child, whose matrix is built on the parent's: any other would be
        // read before it is made, or past the nodes.
        if (node.parent < noParent || node.parent >= i)
            return false;
    }
    // A file that ends inside the nodes is refused: the client would take its last line again for each node
    // that is missing.
    if (file.atEnd())
        return false;
    tree.count = static_cast<uint32_t>(count);
    return true;
}

/// A node's line: a number that is not used, then its matrix row by row. False at the end of the file.
bool readKeyMatrix(RevealedLines& file, Matrix& matrix) {
    const char* line = file.next();
    if (!line)
        return false;
    int32_t unused = 0;
    auto& m = matrix.m;
    crt::sscanf(line, "%d %f%f%f%f %f%f%f%f %f%f%f%f %f%f%f%f", &unused, &m[0][0], &m[0][1], &m[0][2],
                &m[0][3], &m[1][0], &m[1][1], &m[1][2], &m[1][3], &m[2][0], &m[2][1], &m[2][2], &m[2][3],
                &m[3][0], &m[3][1], &m[3][2], &m[3][3]);
    return true;
}

/// Null when the file ends inside the frame: its keys would be read past the end. A matrix that does not
/// decompose keeps the unit rotation: the keys come from the client's operator new, and what it left there
/// would reach every blend.
BoneKey* readFrame(RevealedLines& file, uint32_t nodeCount) {
    if (!file.next())
        return nullptr;
    auto* keys = static_cast<BoneKey*>(clientNew(nodeCount * static_cast<uint32_t>(sizeof(BoneKey))));
    for (BoneKey& key : std::span(keys, nodeCount)) {
        key.matrix = {};
        if (!readKeyMatrix(file, key.matrix)) {
            clientDelete(keys);
            return nullptr;
        }
        key.rotation = {0, 0, 0, 1};
        D3DXMatrixDecompose(key.scale, key.rotation, key.translation, key.matrix);
    }
    return keys;
}

/// Stops at the end of the file, keeping the frames read whole before it. A frame count that the rest of
/// the file cannot hold is refused: the frame table would be sized by it.
void readFrames(RevealedLines& file, EffectAnimation& animation) {
    char line[512] = {};
    while (!contains_text("Skeleton ", line)) {
        const char* next = file.next();
        if (!next)
            return;
        std::strncpy(line, next, sizeof line - 1);
    }
    char word[512];
    int32_t count = 0;
    crt::sscanf(line, "%s%d", word, &count);
    if (!file.holds(count))
        return;
    animation.frames = static_cast<Ptr32<BoneKey>*>(clientNew(static_cast<uint32_t>(count) * 4));
    while (animation.frameCount < count) {
        BoneKey* keys = readFrame(file, animation.tree->count);
        if (!keys)
            return;
        animation.frames[animation.frameCount++] = keys;
    }
}

/// Answers the number of keys blended.
uint32_t blendPoses(const NodeTree& tree, BoneKey* pose, const BoneKey* from, const BoneKey* to,
                    float amount) {
    for (uint32_t node = 0; node < tree.count; ++node)
        blendBone(pose[node], from[node], to[node], amount);
    return tree.count;
}

}  // namespace

NodeTree::~NodeTree() {
    gameDeleteArray(nodes);
}

EffectAnimation::~EffectAnimation() {
    for (int32_t i = 0; i < frameCount; ++i)
        gameDeleteArray(frames[i]);
    gameDeleteArray(frames);
}

AnimationHolder::~AnimationHolder() {
    gameDeleteArray(animations);
}

void loadNodes(NodeTree& tree, stdStringValue& path) {
    BankTextFile file(path.c_str());
    if (!file.opened())
        messageBox(HWND::none, "LoadNodeError", "LoadNodeData", MB_OK);
    else if (!readNodes(file, tree))
        gameDeleteArray(tree.nodes);
    path.tidy();
}

void loadAnimation(EffectAnimation& animation, IDirect3DDevice9* device, const NodeTree& tree,
                   stdStringValue& path) {
    animation.device = device;
    animation.tree = &tree;
    if (RevealedLines file(path.c_str()); file.opened())
        readFrames(file, animation);
    else
        sayFileMissing(path.c_str(), "LoadAnimationDataError");
    tidyString(path, true, 0);
}

void animationHolder(AnimationHolder& holder, IDirect3DDevice9* device, const NodeTree& tree,
                     stdStringValue& path) {
    holder.device = device;
    holder.tree = &tree;
    holder.count = 1;
    holder.animations = newAnimationRecord();
    stdStringValue copy;
    assignString(copy, path, 0, stdStringValue::npos);
    loadAnimation(*holder.animations, device, tree, copy);
    tidyString(path, true, 0);
}

uint32_t blendEffectKeyFrames(const EffectAnimation& animation, const Ptr32<BoneKey>& pose, int32_t from,
                              int32_t to, float amount) {
    return blendPoses(*animation.tree, pose, animation.frames[from], animation.frames[to], amount);
}

uint32_t blendBones(const AnimationHolder& holder, const Ptr32<BoneKey>& pose, const Ptr32<BoneKey>& from,
                    const Ptr32<BoneKey>& to, float amount) {
    return blendPoses(*holder.tree, pose, from, to, amount);
}

}  // namespace vantorel
