// Draws and clears: each draw sent as its state asks, and the sprites' quads in runs.

#include <algorithm>
#include <cstring>
#include <set>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/background.h"
#include "client/platform/gl/culling.h"
#include "client/platform/gl/draw_states.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/frame_counts.h"
#include "client/platform/gl/geometry.h"
#include "client/platform/gl/objects.h"
#include "client/platform/gl/passes.h"
#include "client/platform/gl/present.h"
#include "client/platform/gl/render_states.h"
#include "client/platform/gl/trimming.h"
#include "client/platform/gl/uniforms.h"
#include "client/platform/window/controls.h"
#include "os/clock.h"

namespace vantorel {
namespace gl {
namespace {

void bindTarget(const d3d::State& state) {
    if (state.renderTarget->followsWindow)
        showPresented();
    shown.framebuffer = 0;
    const GLuint framebuffer = framebufferOf(*state.renderTarget, state.depthStencil);
    drawingInto(*state.renderTarget);
    bindDrawFramebuffer(framebuffer);
}

bool coversFrame(const Vec4& bounds) {
    const auto about = [](float value, float edge) { return std::abs(value - edge) <= 2; };
    return about(bounds.x, 0) && about(bounds.y, 0) && about(bounds.z, gameWidth) &&
           about(bounds.w, gameHeight);
}

/// In a wide frame, fades are stretched over all of it and the HUD moves out to its edges.
Anchor anchorOf(const Geometry& geometry, const d3d::DrawCall& call) {
    constexpr uint32_t mostVertices = 64;
    const bool isMesh = !call.userVertices && !geometry.indices.empty();
    // An indexed draw from the game's memory is judged by the vertices it says it uses, whichever of
    // them its indices name.
    const bool saysItsVertices = call.userVertices && call.userIndices;
    const uint32_t first = saysItsVertices ? call.minVertexIndex : geometry.lowest,
                   count = saysItsVertices ? call.numVertices : geometry.vertexCount;
    if (!frame.wide() || isMesh || count == 0 || (count > mostVertices && !call.quadRun))
        return Anchor::Centre;

    const std::optional<Vec4> scanned =
        geometry.boundsOver(geometry.format.attributes[VertexFormat::Position], first, count);
    if (!scanned)
        return Anchor::Centre;
    const Vec4 bounds = *scanned;
    if (!call.quadRun && coversFrame(bounds))
        return Anchor::Stretched;
    if (!view.hudAnchors || (!view.hudAnchorsWithTouch && vantorelTouchControls()))
        return Anchor::Centre;

    constexpr float third = gameWidth / 3.0f;
    const float centre = view.textCentre.value_or((bounds.x + bounds.z) / 2);
    return centre < third ? Anchor::Left : centre > 2 * third ? Anchor::Right : Anchor::Centre;
}

/// The largest change of a texel coordinate from pixel to pixel, as fwidth gives it, in the
/// triangle that starts at `first`; 0 for one drawn with perspective.
float texelsPerUnit(const Geometry& geometry, uint32_t first, const D3DSURFACE_DESC& texture) {
    const Attribute& position = geometry.format.attributes[VertexFormat::Position];
    const auto edge = [&](uint32_t to, const Attribute& attribute, uint32_t component = 0) {
        return geometry.pair(first + to, attribute, component) - geometry.pair(first, attribute, component);
    };
    if (edge(1, position, 2).y != 0 || edge(2, position, 2).y != 0)
        return 0;

    const Vec2 a = edge(1, position), b = edge(2, position);
    const Vec2 alongA = edge(1, geometry.format.texCoords(0)), alongB = edge(2, geometry.format.texCoords(0));
    const auto slope = [&](float da, float db, uint32_t texels) {
        return (std::abs(da * b.y - db * a.y) + std::abs(db * a.x - da * b.x)) * static_cast<float>(texels);
    };
    return std::max(slope(alongA.x, alongB.x, texture.Width), slope(alongA.y, alongB.y, texture.Height)) /
           std::abs(a.x * b.y - a.y * b.x);
}

/// The sharp filter gives way to one plain tap unless the texture is magnified, but a software
/// renderer pays for all its taps regardless. Most sprites can be told apart beforehand.
bool surelyNotMagnified(const Geometry& geometry, const d3d::DrawCall& call, const d3d::State& state,
                        const StageKey& stage, const Placement& placement) {
    constexpr float plainFrom = 0.97f;  // The shader's limit, with room for rounding.
    const bool isStrip = isSprite(geometry, call, stage) && geometry.mode == GL_TRIANGLE_STRIP;
    if ((!isStrip && !call.quadRun) || stage.texCoordGen != 0 || stage.transformCount != 0)
        return false;

    const D3DSURFACE_DESC& texture = state.stageTextures[0]->levels.front()->desc;
    const float needed = plainFrom * placement.pixelsPerUnit * std::abs(placement.group.scale);
    return texelsPerUnit(geometry, 0, texture) > needed &&
           (call.quadRun || texelsPerUnit(geometry, 1, texture) > needed);
}

/// What a sprite quad drawn alone decides for itself, and a run of them shares.
struct QuadChoice {
    Anchor anchor;
    bool sharpSampling;
    bool operator==(const QuadChoice&) const = default;
};

void logNewKindOfDraw(const d3d::State& state, const ProgramKey& key) {
    const d3d::RenderStates& render = state.renderStates;
    const d3d::StageStates &first = state.stageStates[0], &second = state.stageStates[1];
    const d3d::Texture* texture = state.stageTextures[0];
    const std::string line = format(
        "fvf %x decl %d effect %d | s0 c%u(%x,%x) a%u(%x,%x) | s1 c%u a%u | tex %d fmt %d | blend %u %u/%u "
        "op%u "
        "atest %u f%u ref%u | z %u/%u light %u fog %u tf %08x cull %u",
        state.fvf, state.declaration != nullptr, static_cast<int>(key.effectMode), first[D3DTSS_COLOROP],
        first[D3DTSS_COLORARG1], first[D3DTSS_COLORARG2], first[D3DTSS_ALPHAOP], first[D3DTSS_ALPHAARG1],
        first[D3DTSS_ALPHAARG2], second[D3DTSS_COLOROP], second[D3DTSS_ALPHAOP], texture != nullptr,
        texture ? static_cast<int>(texture->levels.front()->desc.Format) : 0, render[D3DRS_ALPHABLENDENABLE],
        render[D3DRS_SRCBLEND], render[D3DRS_DESTBLEND], render[D3DRS_BLENDOP], render[D3DRS_ALPHATESTENABLE],
        render[D3DRS_ALPHAFUNC], render[D3DRS_ALPHAREF], render[D3DRS_ZENABLE], render[D3DRS_ZWRITEENABLE],
        render[D3DRS_LIGHTING], render[D3DRS_FOGENABLE], render[D3DRS_TEXTUREFACTOR], render[D3DRS_CULLMODE]);

    static std::set<std::string> seen;
    if (seen.insert(line).second)
        log("draw: %s", line.c_str());
}

/// Binds the textures of the stages that sample one and notes the set of states that the draw comes with.
void bindStages(const ProgramKey& key, const VertexFormat& vertices, const Pipeline& pipeline,
                const d3d::State& state) {
    DrawStates states{key, vertices, pipeline, {}, targetKindOf(*state.renderTarget, state.depthStencil)};
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
        if (key.stages[stage].hasTexture)
            states.textures.at(stage) =
                bindStage(stage, *state.stageTextures[stage], state.samplerStates[stage]);
    noteDrawStates(states);
}

Pass passOf(const d3d::State& state, const ProgramKey& key, const Pipeline& pipeline, bool split,
            bool heldBack) {
    if (heldBack)
        return Pass::Sky;
    if (!state.renderTarget->followsWindow)
        return Pass::Targets;
    if (key.pretransformed)
        return split ? Pass::Overlays : Pass::Hud;
    if (!pipeline.depthTest && !pipeline.depthMask && !depthWrittenSinceClear())
        return Pass::Sky;
    if (key.effectMode != d3d::Technique::None)
        return Pass::Characters;
    return pipeline.blend || !pipeline.depthMask ? Pass::Effects : Pass::Scenery;
}

/// `heldBack` when it was held back behind the draws that followed it and is drawn now; `chosen` for a run
/// of sprite quads, what each of them chose drawn alone, and `asked` the state that they were asked with.
void draw(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call, bool heldBack,
          const QuadChoice* chosen = nullptr, const d3d::State* asked = nullptr) {
    ProgramKey key = programKeyOf(state, geometry.format);
    key.quadRun = call.quadRun && key.clampsToQuad();
    const Placement placement =
        key.pretransformed ? placeOn(*state.renderTarget, chosen ? chosen->anchor : anchorOf(geometry, call))
                           : placeOn(*state.renderTarget, state.viewport);
    if (key.sharpSampling && (chosen ? !chosen->sharpSampling
                                     : surelyNotMagnified(geometry, call, state, key.stages[0], placement)))
        key.sharpSampling = false;

    Pipeline pipeline = pipelineOf(state, key.pretransformed);
    const Behind behind = heldBack ? Behind::Plain : behindOf(state, call, key, pipeline);
    if (behind == Behind::Reveals)
        drawHeldBack();
    if (behind == Behind::HoldBack) {
        holdBack(state, call);
        return;
    }

    bindTarget(state);
    const bool intoTexture = state.renderTarget->container != nullptr;
    const Reach reach = reachOf(geometry, state, call, key, placement);
    // A draw that is held back is logged when it is drawn, after those drawn before it.
    static const bool logging = environmentSwitch("VANTOREL_DRAW_LOG");
    if (reach.none()) {
        if (logging)
            logNewKindOfDraw(asked ? *asked : state, key);
        ++counting.culled;
        return;
    }
    key.weightSlots = reach.weightSlots;
    Program& program = programOfDraw(key);
    if (logging)
        logNewKindOfDraw(asked ? *asked : state, key);
    useProgram(program.name);
    setUniforms(program, key, state, placement);
    if (program.uvClamp.used()) {
        constexpr Vec4 unclamped{-1e9f, -1e9f, 1e9f, 1e9f};
        program.uvClamp.set(isSprite(geometry, call, key.stages[0])
                                ? geometry.bounds(geometry.format.texCoords(0))
                                : unclamped);
    }

    if (heldBack)
        keepToUncovered(pipeline);
    else if (behind == Behind::Covers)
        noteCovered();
    apply(pipeline);
    setViewport(placement.box);
    bindStages(key, geometry.format, pipeline, state);

    const std::optional<std::vector<Box>> areas =
        trimmedAreas(geometry, call, state, key, placement, pipeline, reach.whole);
    const CountedPass counted(passOf(state, key, pipeline, areas && !call.quadRun, heldBack));
    if (pipeline.depthTest && pipeline.depthMask) {
        noteDepthWrite(state);
        if (state.renderTarget->followsWindow)
            noteDepthWritten();
    }
    if (!areas && reach.whole) {
        submit(geometry, state, call);
        counting.countDraw(geometry.count, intoTexture, key.pretransformed);
        return;
    }
    if (!areas) {
        bindGeometry(geometry, state, call);
        if (!reach.indices.empty())
            streamBuffer(reach.indices, GL_ELEMENT_ARRAY_BUFFER);
        for (const IndexRun& run : reach.runs) {
            drawBoundRun(geometry, call, run);
            counting.countDraw(run.count, intoTexture, key.pretransformed);
        }
        return;
    }
    ++counting.trimmed;
    bindGeometry(geometry, state, call);
    for (const Box& area : *areas) {
        pipeline.scissor = area;
        apply(pipeline);
        drawBound(geometry, call);
        counting.countDraw(geometry.count, intoTexture, key.pretransformed);
    }
}

/// What a sprite quad would choose drawn alone; nothing for one that must be drawn alone, as a large
/// one that may be trimmed.
std::optional<QuadChoice> choiceOf(const Geometry& geometry, const d3d::DrawCall& call,
                                   const d3d::State& state, const ProgramKey& key, const Pipeline& pipeline) {
    if (!key.clampsToQuad() || !isSprite(geometry, call, key.stages[0]) || geometry.mode != GL_TRIANGLE_STRIP)
        return std::nullopt;
    const Anchor anchor = anchorOf(geometry, call);
    const Placement placement = placeOn(*state.renderTarget, anchor);
    if (trimmable(geometry, call, state, key, placement, pipeline))
        return std::nullopt;
    return QuadChoice{anchor, key.sharpSampling &&
                                  !surelyNotMagnified(geometry, call, state, key.stages[0], placement)};
}

constexpr uint32_t stripFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t stripStride = 28;  // Position and rhw, colour, texture coordinates.

struct QueuedQuad {
    Geometry geometry;
    d3d::DrawCall call;
    std::optional<QuadChoice> choice;
};

/// Quads that chose alike as one list of triangles, each with its texture rectangle as coordinate set 1
/// (the bounds that its own draw would clamp to), the same corners in the same order as its strip.
void drawRun(std::span<const QueuedQuad> quads, const d3d::State& state) {
    static std::vector<uint8_t> bytes;
    bytes.clear();
    for (const QueuedQuad& quad : quads) {
        const Vec4 clamp = quad.geometry.bounds(quad.geometry.format.texCoords(0));
        const auto* corners = static_cast<const uint8_t*>(quad.call.userVertices);
        const auto* clampBytes = reinterpret_cast<const uint8_t*>(&clamp);
        for (const uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) {
            bytes.insert(bytes.end(), corners + corner * stripStride, corners + (corner + 1) * stripStride);
            bytes.insert(bytes.end(), clampBytes, clampBytes + sizeof clamp);
        }
    }
    d3d::State runState = state;
    runState.fvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE(1, 4);
    const d3d::DrawCall call{.primitiveType = D3DPT_TRIANGLELIST,
                             .primitiveCount = static_cast<uint32_t>(quads.size() * 2),
                             .userVertices = bytes.data(),
                             .vertexStride = stripStride + sizeof(Vec4),
                             .quadRun = true};
    if (const auto geometry = geometryOf(runState, call))
        draw(*geometry, runState, call, false, &*quads.front().choice, &state);
}

/// Consecutive quads that choose alike go as one run, and a quad that chooses alone as a run of one, which
/// keeps to the program of the glyphs' runs; one that must be drawn alone is drawn as it was asked for.
void drawSprites(const d3d::State& state, const d3d::DrawCall& call) {
    static std::vector<QueuedQuad> quads;
    quads.clear();
    const bool runs = !state.declaration && state.fvf == stripFvf && call.vertexStride == stripStride;
    std::optional<ProgramKey> key;
    std::optional<Pipeline> pipeline;
    for (uint32_t quad = 0; quad < call.primitiveCount / 2; ++quad) {
        d3d::DrawCall one = call;
        one.spriteQuads = false;
        one.primitiveCount = 2;
        one.userVertices =
            static_cast<const uint8_t*>(call.userVertices) + size_t{quad} * 4 * call.vertexStride;
        const auto geometry = geometryOf(state, one);
        if (!geometry)
            continue;
        if (!key) {
            key = programKeyOf(state, geometry->format);
            pipeline = pipelineOf(state, key->pretransformed);
        }
        quads.push_back(
            {*geometry, one, runs ? choiceOf(*geometry, one, state, *key, *pipeline) : std::nullopt});
    }
    for (size_t first = 0; first < quads.size();) {
        size_t end = first + 1;
        while (quads[first].choice && end < quads.size() && quads[end].choice == quads[first].choice)
            ++end;
        if (!quads[first].choice)
            draw(quads[first].geometry, state, quads[first].call, false);
        else
            drawRun(std::span(quads).subspan(first, end - first), state);
        first = end;
    }
}

GLbitfield clearedBuffers(uint32_t flags, bool hasDepth) {
    GLbitfield buffers = flags & D3DCLEAR_TARGET ? GL_COLOR_BUFFER_BIT : 0;
    if (hasDepth && flags & D3DCLEAR_ZBUFFER)
        buffers |= GL_DEPTH_BUFFER_BIT;
    if (hasDepth && flags & D3DCLEAR_STENCIL)
        buffers |= GL_STENCIL_BUFFER_BIT;
    return buffers;
}

/// A software rasteriser starts on the draws it is sent only when they are flushed. Flushed only at the
/// present, the frame would keep its threads idle while it is laid out; sent in parts, its first parts are
/// drawn while the rest is laid out.
void sendInParts() {
    constexpr uint32_t drawsAPart = 30;
    static uint32_t draws = 0;
    if (++draws % drawsAPart == 0 && glFlush)
        glFlush();
}

/// Where recorded sets of states are drawn with: the identity transforms of a target of a few pixels.
struct StandIn {
    d3d::Surface& target = *new d3d::Surface(4, 4, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
    d3d::State state{target, nullptr};
    d3d::EffectProgram effect;
};

/// Draws with a recorded set of states, covering no pixel: three vertices at the origin of identity
/// transforms make a point in view.
void rehearse(const DrawStates& states) {
    if (!noteDrawStates(states))
        return;
    static StandIn& standIn = *new StandIn;
    d3d::State& state = standIn.state;
    state.effect = states.program.effectMode == d3d::Technique::None ? nullptr : &standIn.effect;
    bindDrawFramebuffer(standInTarget(states.target));
    Program& program = programOf(states.program);
    useProgram(program.name);
    const Placement placement = states.program.pretransformed ? placeOn(standIn.target, Anchor::Centre)
                                                              : placeOn(standIn.target, state.viewport);
    setUniforms(program, states.program, state, placement);
    apply(states.pipeline);
    setViewport(placement.box);
    for (uint32_t unit = 0; unit < textureUnitCount; ++unit)
        if (const std::optional<TextureKind>& kind = states.textures.at(unit))
            bindStandIn(unit, *kind);

    const VertexFormat& format = states.vertices;
    const uint32_t stride = std::max(format.extent(), 4u);
    std::vector<uint8_t> vertices(size_t{stride} * 3);
    // A screen position's reciprocal of w.
    constexpr float one = 1;
    const Attribute& position = format.attributes[VertexFormat::Position];
    if (format.pretransformed && position.components == 4)
        for (uint32_t vertex = 0; vertex < 3; ++vertex)
            std::memcpy(vertices.data() + vertex * stride + static_cast<uint32_t>(position.offset) +
                            3 * sizeof(float),
                        &one, sizeof one);
    bindVertices(format, streamBuffer(vertices, GL_ARRAY_BUFFER), 0, stride);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

void drawHeldBack() {
    for (const HeldDraw& held : letGoOfHeldBack())
        if (const auto geometry = geometryOf(held.state, held.call))
            draw(*geometry, held.state, held.call, true);
}

}  // namespace gl

void backendDraw(const d3d::State& state, const d3d::DrawCall& call) {
    if (!gl::start())
        return;
    const gl::TimedWait timed(gl::Wait::Draw);
    if (call.spriteQuads)
        gl::drawSprites(state, call);
    else if (const auto geometry = gl::geometryOf(state, call))
        gl::draw(*geometry, state, call, false);
    if (state.renderTarget->followsWindow)
        gl::sendInParts();
}

void backendRehearseDraws(std::string_view recorded) {
    if (!gl::start())
        return;
    // A recording holds every set that the game draws with only when none were drawn with beforehand.
    if (gl::environmentText("VANTOREL_RECORD_DRAW_STATES"))
        return;
    const int64_t start = os::steadyNanoseconds();
    gl::drawHeldBack();
    const uint32_t before = frameWork.drawStatesMade;
    const std::vector<gl::DrawStates> sets = gl::readDrawStates(recorded);
    for (const gl::DrawStates& states : sets)
        gl::rehearse(states);
    log("graphics: %u of %zu recorded sets of draw states sent to the driver in %.0f ms",
        frameWork.drawStatesMade - before, sets.size(),
        static_cast<double>(os::steadyNanoseconds() - start) / 1e6);
}

void backendClear(const d3d::State& state, std::span<const D3DRECT> areas, uint32_t flags, D3DCOLOR colour,
                  float z) {
    if (!gl::start())
        return;
    const gl::TimedWait timed(gl::Wait::Draw);
    gl::drawHeldBack();
    gl::bindTarget(state);
    const GLbitfield buffers = gl::clearedBuffers(flags, state.depthStencil != nullptr);
    if (state.renderTarget->followsWindow && buffers & GL_DEPTH_BUFFER_BIT)
        gl::noteDepthCleared();
    const gl::Box whole = gl::placeOn(*state.renderTarget, state.viewport).box;
    if (buffers & GL_DEPTH_BUFFER_BIT)
        gl::noteDepthClear(state, areas.empty() && whole == gl::wholeTarget(*state.renderTarget), z);
    if (areas.empty())
        gl::clear(whole, buffers, colour, z);

    const RECT viewport = gl::rectOf(state.viewport);
    for (const D3DRECT& area : areas) {
        const RECT inside{std::max(area.x1, viewport.left), std::max(area.y1, viewport.top),
                          std::min(area.x2, viewport.right), std::min(area.y2, viewport.bottom)};
        if (inside.left < inside.right && inside.top < inside.bottom)
            gl::clear(gl::placeRect(*state.renderTarget, inside), buffers, colour, z);
    }
}

}  // namespace vantorel
