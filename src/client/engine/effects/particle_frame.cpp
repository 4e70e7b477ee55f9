// What happens to the effect instances in each frame.

#include "client/engine/effects/effect_pool.h"
#include "client/engine/effects/part_properties.h"
#include "client/engine/render/device_states.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/c_runtime.h"

#include <memory>

namespace vantorel {
namespace {

// The call that ends a step is counted in the next one: after 60 calls, the 61st publishes 60 and
// leaves `calls` at 1. Two counters lie back to back in client memory, eight bytes each, so a
// further field would make the first overlap the second.
struct CallCounter {
    int32_t calls;
    uint32_t since;

    void count(int32_t& perSecond) {
        if (takeStep(since, 1000))
            perSecond = std::exchange(calls, 0);
        ++calls;
    }
};

constexpr Global<CallCounter> animationCounter{0x9ea238};
constexpr Global<CallCounter> updateCounter{0x9ea240};

/// The blend and depth states that the last part drawn asked for.
constexpr Global<ParticleState> lastPartStates{0x9ea1e0};

/// Empties the record's texture vector, through the element destructor of the part-state arrays.
void destroyParticleStates() {
    constexpr ClientFunction<0x5c0650, void(ParticleState&)> emptyTextures;
    emptyTextures(*lastPartStates);
}

ParticleState& appliedStates() {
    // The lambda runs on the first call only: it registers the cleanup and constructs the record
    // at its fixed address. Go through this function rather than `lastPartStates`, which is not
    // constructed before that.
    static ParticleState& applied = []() -> auto& {
        crt::atexit(destroyParticleStates);
        return constructParticleStates(*lastPartStates);
    }
    ();
    return applied;
}

/// A bank whose animation did not load has no frame to seek, and its bones stay as they were made: the
/// parts are not seen.
bool hasFrames(const EffectInstance& instance) {
    const AnimationHolder& holder = *instance.holder;
    // The order counts: the track is checked against the holder before `animation()` is asked for
    // the current one.
    return holder.animations && instance.track >= 0 && instance.track < holder.count &&
           instance.animation().frameCount > 0;
}

/// Sets the instance's frame and next frame, and answers the frame with its fraction.
float seekFrame(const Particles& particles, EffectInstance& instance) {
    const int32_t count = instance.animation().frameCount;
    // A timed instance runs from its own start, the others share the system's clock. The
    // subtraction is unsigned, so it survives the wrap of `timeGetTime`.
    const int32_t elapsed =
        instance.timed ? static_cast<int32_t>(timeGetTime() - instance.startedAt) : particles.clock;
    // Without a duration the position would be infinite or NaN and so would the pose, and a start after
    // now would give a frame below 0.
    const float position =
        instance.duration > 0 && elapsed > 0 ? float(elapsed) / (float(instance.duration) / float(count)) : 0;
    // 2 to the power of 31, the first float too large for int32_t. Converting from there on is
    // undefined, so such a position gives frame 0.
    constexpr float outOfRange = 2147483648.0f;
    // With a duration of 3000, 30 frames and 1250 elapsed, the position is 12.5, the frame 12 and
    // the next frame 13. The last frame is its own successor; nothing wraps to 0 here.
    instance.frame = std::min(position < outOfRange ? static_cast<int32_t>(position) : 0, count - 1);
    instance.nextFrame = std::min(instance.frame + 1, count - 1);
    return position;
}

void buildBones(EffectInstance& instance, const BoneKey* pose, const Matrix& root) {
    // Nodes must stand after their parents in the tree, since `bones[parent]` is read as already
    // built in this pass. A node without a parent hangs on `root`.
    for (uint32_t i = 0; i < instance.tree->count; ++i) {
        const int32_t parent = instance.tree->nodes[i].parent;
        instance.bones[i] = pose[i].matrix * (parent == noParent ? root : instance.bones[parent]);
    }
}

// The inverse rest pose takes a vertex from the model into the node's own space, and the bone
// carries it on into the world. `buildBones` must have run for the current pose.
Matrix skinMatrix(const EffectInstance& instance, const LmxWeight& weight) {
    return instance.mesh->inverseRestPose[weight.node] * instance.bones[weight.node];
}

/// Calls `place` for each stretch of vertices that share a weight group, with their positions cleared.
template <class Place>
void forEachGroupRun(LmxObject& object, Place place) {
    // Groups of 0, 0, 2, 2, 0 make three stretches, so a group may be placed more than once.
    // `group` is an index into `object.groups`, not the group's `number`.
    for (uint32_t first = 0, end = 0; first < object.vertices.count; first = end) {
        const uint32_t group = object.vertices[first].group;
        for (; end < object.vertices.count && object.vertices[end].group == group; ++end)
            object.vertexData[end].position = {};
        // Reads the unskinned positions and adds to the cleared ones, so no error builds up from
        // frame to frame. Normals and texture coordinates in `vertexData` are left alone. The
        // function handed to `place` refers to `first` and `end` and must not outlive the call.
        place(object.groups[group], [&](const Matrix& matrix, float weight) {
            for (uint32_t i = first; i < end; ++i)
                object.vertexData[i].position +=
                    transformCoord(object.vertices[i].rest.position, matrix) * weight;
        });
    }
}

void skin(const EffectInstance& instance, LmxObject& object) {
    forEachGroupRun(object, [&](const LmxWeightGroup& group, auto add) {
        for (const LmxWeight& weight : group.weights)
            add(skinMatrix(instance, weight), weight.weight);
    });
}

/// The part faces the camera, and only moves with its first node.
void skinBillboard(const EffectInstance& instance, LmxObject& object) {
    // The inverse of the view matrix is the camera's own placement, so its rotation turns the part
    // to the camera. The view transform must be set on the device before this.
    Matrix facing = inverted(object.device->transform(D3DTS_VIEW));
    forEachGroupRun(object, [&](const LmxWeightGroup& group, auto add) {
        // A group without weights has no first weight, which would be read past its array; its vertices
        // stay at the origin.
        if (group.weights.count == 0)
            return;
        // Replaces the camera's position with the node's, anew for each group, as `facing` is
        // shared by them all.
        facing.setPosition(skinMatrix(instance, group.weights[0]).position());
        add(facing, group.weights[0].weight);
    });
}

// Moves at most one picture a call, however much time has passed.
void stepTextureFrame(ParticleState& part) {
    const uint32_t now = timeGetTime();
    if (static_cast<float>(now) - part.steppedAt <= part.frameInterval)
        return;
    part.steppedAt = static_cast<float>(now);
    // Turns round at either end: three pictures run 0, 1, 2, 1, 0, 1.
    if (part.backAndForth)
        part.goingUp = part.goingUp ? part.frame < part.frameCount - 1 : part.frame < 1;
    part.frame += part.goingUp ? 1 : -1;
    // Wraps the plain forward run, and keeps a single picture at 0 when going back and forth.
    // `textureFor` uses the result as an index unchecked.
    if (part.frame < 0 || part.frame >= part.frameCount)
        part.frame = 0;
}

IDirect3DTexture9* textureFor(const Particles& particles, const LmxObject& object, ParticleState& part,
                              const LmxFaceRun& run) {
    if (object.name == particles.untexturedPart.view())
        return nullptr;
    // Pictures loaded by `loadTextureAnimation` take the place of the mesh's texture for all runs
    // of the part.
    if (part.frames.empty())
        return object.textures[run.texture].texture;
    stepTextureFrame(part);
    return part.frames[static_cast<size_t>(part.frame)];
}

void drawPart(const Particles& particles, EffectInstance& instance, uint32_t index) {
    ParticleState& part = instance.parts[index];
    LmxObject& object = instance.mesh->objects[index];
    // Comes before the hidden test, so a hidden part still sets its states and keeps its scrolling
    // up to date.
    particleStates(particles, part);
    if (part.hidden)
        return;
    (part.billboard ? skinBillboard : skin)(instance, object);
    // The skinned vertices belong to the mesh and not to the instance: they must be uploaded and
    // drawn before another instance using that mesh is skinned.
    uploadVertices(object);
    for (const LmxFaceRun& run : object.faceRuns())
        drawFaceRun(object, run, textureFor(particles, object, part, run));
}

/// Parts without a level keep the mesh's order.
float drawLevel(const EffectInstance& instance, uint32_t part) {
    // A level of 0 counts as none. Part 3 then gets 0.0003, which keeps such parts apart as map
    // keys and ahead of a part with level 1.
    const float level = instance.parts[part].renderLevel;
    return level != 0 ? level : static_cast<float>(part) * 0.0001f;
}

struct LevelInsert {
    Ptr32<mapNode<float, LevelEntry>> position;
    bool inserted;
};
/// The map's insert of one value, which keeps the first part of a level.
constexpr ClientFunction<0x5c4450,
                         LevelInsert&(PartLevels&, LevelInsert&, const MapEntry<float, LevelEntry>&)>
    insertLevel;

}  // namespace

void updateParticles(Particles& particles, EffectInstance& instance) {
    updateCounter->count(particles.updatesPerSecond);
    instance.updatedAt = timeGetTime();
    if (!hasFrames(instance))
        return;
    // Stores the frame that the property readers search from, so it must come before them.
    const float position = seekFrame(particles, instance);
    for (uint32_t part = 0; part < instance.mesh->objects.count; ++part) {
        instance.parts[part].alpha =
            client::propertyAlpha(particles, static_cast<int32_t>(part), position, instance);
        // The exchange clears the request as it is read, so textures are not loaded again in each
        // frame.
        if (std::exchange(instance.parts[part].propertiesPending, false))
            readPartProperties(particles, instance, static_cast<int32_t>(part), position);
    }
}

void updateAnimation(Particles& particles, EffectInstance& instance) {
    if (instance.timed && takeStep(instance.startedAt, static_cast<uint32_t>(instance.duration)))
        instance.restartedAt = instance.startedAt;
    // A changed track starts a blend from weight 0; `previousTrack` is updated in the same step,
    // so the next call sees no change.
    if (std::exchange(instance.previousTrack, instance.track) != instance.track) {
        instance.blending = true;
        instance.blendWeight = 0;
    }
    animationCounter->count(particles.animationsPerSecond);
    instance.animatedAt = timeGetTime();
    if (!hasFrames(instance))
        return;

    // Sought again, since the start may just have moved on and time has passed since
    // `updateParticles`.
    const float position = seekFrame(particles, instance);
    blendEffectKeyFrames(instance.animation(), instance.pose, instance.frame, instance.nextFrame,
                         position - float(instance.frame));

    // The weight grows by 0.01 a call, so a blend takes about a hundred calls and its length
    // depends on the frame rate. With `&=`, only a change of track can turn blending on again.
    instance.blending &= instance.blendWeight <= 1;
    instance.blendWeight = instance.blendWeight > 1 ? 1 : instance.blendWeight + 0.01f;
    if (instance.blending) {
        blendBones(*instance.holder, instance.heldPose, instance.heldPose, instance.pose,
                   instance.blendWeight);
        buildBones(instance, instance.heldPose, *instance.world);
    } else {
        // Scaling comes first, so the shift is not scaled: the point (10, 0, 0) goes to (6, 13,
        // -10) before the world matrix applies.
        const Matrix aroundKart = scalingMatrix(0.6f) * translationMatrix(0, 13, -10);
        buildBones(instance, instance.pose, aroundKart * *instance.world);
    }
}

void particleStates(const Particles&, ParticleState& part) {
    setFade(part.alpha);
    // Other render types leave the destination blend as the part drawn before set it.
    if (part.renderType == RenderType::Normal || part.renderType == RenderType::Additive)
        setRenderStates({{D3DRS_DESTBLEND, part.renderType == RenderType::Additive ? D3DBLEND_DESTALPHA
                                                                                   : D3DBLEND_INVSRCALPHA}});
    setRenderStates({{D3DRS_ZWRITEENABLE, part.zWrite}, {D3DRS_ZENABLE, part.zEnable}});
    ParticleState& applied = appliedStates();
    applied.renderType = part.renderType;
    applied.zWrite = part.zWrite;
    applied.zEnable = part.zEnable;

    if (part.scrollSpeed != 0) {
        constexpr double frameMilliseconds = 16.666666;
        const uint32_t now = timeGetTime();
        // The time difference is negative, so a positive speed lowers the offset: speed 6 after
        // two frames' time gives 6 / 60 * -2 = -0.2.
        part.scrollOffset =
            static_cast<float>(part.scrollOffset +
                               part.scrollSpeed / 60 * ((double{part.scrolledAt} - now) / frameMilliseconds));
        theDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        theDevice->SetTransform(D3DTS_TEXTURE0, textureMotionMatrix(part.scrollDirection, part.scrollOffset));
    } else {
        // Without this a still part would take over the texture movement of the part drawn before
        // it.
        resetTextureTransform();
    }
    // Kept current for still parts too, so scrolling that starts later does not jump by the time
    // gone by.
    part.scrolledAt = static_cast<float>(timeGetTime());
}

void drawEffectParts(const Particles& particles, EffectInstance& instance) {
    PartLevels levels;
    for (uint32_t part = 0; part < instance.mesh->objects.count; ++part) {
        LevelInsert inserted{};
        // The map sorts the parts by level, lowest first. When two parts name the same level, the
        // one with the lower index is kept and drawn. The insert's answer is not used.
        insertLevel(levels, inserted, {drawLevel(instance, part), {part, &instance}});
    }
    for (const auto& [level, entry] : levels)
        drawPart(particles, instance, entry.part);
}

/// The parts are drawn with the world transform that the other effects leave, the identity: skinned vertices
/// are in world space.
void drawParticles(Particles& particles) {
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}});
    blendByAlpha();
    setTwoSided(true);
    beginFading();
    for (auto instance = particles.instances.begin(); instance != particles.instances.end();) {
        if (!*instance->alive) {
            // `releaseModel` answers the iterator to go on from, so this branch must not advance
            // it as well.
            instance = releaseModel(particles, instance);
            continue;
        }
        // The order matters: this sets frame, alpha and properties, `updateAnimation` then builds
        // the bones, and drawing needs both.
        updateParticles(particles, *instance);
        client::client_5be250(particles, *instance);
        updateAnimation(particles, *instance);
        drawEffectParts(particles, *instance);
        ++instance;
    }
    // The parts leave their own blend and depth states behind; these are the values that later
    // drawing finds instead.
    setRenderStates(
        {{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ZWRITEENABLE, true}, {D3DRS_ZENABLE, true}});
    setTwoSided(false);
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TFACTOR);
    resetTextureTransform();
}

}  // namespace vantorel
