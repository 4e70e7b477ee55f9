/*
 * Keeps the OpenGL objects that stand for Direct3D resources, in maps keyed by the address of the
 * resource. They are made on first use, and textures and buffers are uploaded again when the
 * version of the resource differs from the one last uploaded. A texture that becomes a render
 * target gets new storage and is no longer uploaded; drawingInto and resolveTarget keep a copy of
 * it for sampling, and dropStaleCopies ages that copy out. Since an address may be used again,
 * backendForget has to run before a resource goes away.
 */
#include "client/platform/gl/objects.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/background.h"
#include "client/platform/gl/coverage.h"
#include "client/platform/gl/culling.h"
#include "client/platform/gl/frame_counts.h"
#include "client/platform/gl/geometry.h"
#include "client/platform/gl/present.h"

namespace vantorel::gl {
namespace {

using d3d::Surface;

struct GlBuffer {
    GLuint name = 0;
    std::optional<uint32_t> version;  ///< Last uploaded.
};

// One entry serves both roles of a texture. An uploaded one has a `version`; a target has a
// `targetSize` instead, because colourTargetOf replaces the entry as a whole.
struct GlTexture {
    GLuint name = 0;
    std::optional<uint32_t> version;  ///< Last uploaded.
    std::optional<Size> targetSize;   ///< Set once it is a target, which is never uploaded again.
    Coverage coverage;                ///< Of the first level, as last uploaded.
    TexelArea shown{};                ///< Of the first level, as last uploaded.
    CellMask cells;                   ///< Of the first level, as last uploaded.
    /// A target's pixels as an ordinary texture, copied when the game last stopped drawing into it.
    GLuint resolved = 0;
    // Cleared by drawingInto and set by resolveTarget. While it is false, bindStage samples the
    // target itself.
    bool resolvedCurrent = false;
    // Set for targets only. It chooses the format of the copy and is passed on in TextureKind.
    bool opaque = false;
};

struct GlFramebuffer {
    GLuint name = 0;
    const void* storage = nullptr;  ///< Its colour's key in `textures`.
};

// The ordering is there so that it can be the key of a std::map; equal settings share one sampler
// object.
struct Sampling {
    uint32_t addressU, addressV, magFilter, minFilter, mipFilter;
    auto operator<=>(const Sampling&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct Objects {
    std::unordered_map<const void*, GlTexture> textures;
    std::unordered_map<const void*, GlBuffer> buffers;
    std::unordered_map<const void*, GLuint> depthBuffers;  ///< Renderbuffers of depth surfaces.
    // Read only once the surface has been found in `depthBuffers`, because forget leaves the sizes
    // behind.
    std::unordered_map<const void*, Size> depthSizes;      ///< What each was allocated with.
    std::map<std::pair<const void*, const void*>, GlFramebuffer>
        framebuffers;  ///< By colour and depth surface.
    std::map<Sampling, GLuint> samplers;
    std::vector<Rgba> staging;
    // Null as well when that target is one that is not copied, such as a surface without a
    // texture.
    const void* drawing = nullptr;                     ///< The storage of the target drawn into last.
    std::unordered_map<const void*, uint64_t> copies;  ///< The frame in which each target was copied.
    uint64_t frames = 0;
};

/// Never destroyed: exit handlers still release resources.
Objects& objects() {
    static auto* const all = new Objects;
    return *all;
}

/// The levels of a texture share one OpenGL texture.
const void* storageOf(const Surface& surface) {
    // A level leads to the address of its texture, which is also the key that bindStage looks up.
    // That is how a texture drawn into through one of its surfaces is later recognised as a
    // target.
    return surface.container ? static_cast<const void*>(surface.container) : &surface;
}

// The callers that pass pixels pass `opaque` as false. The data therefore has four bytes per
// pixel, and OpenGL's default row alignment of four adds no padding whatever the width.
void specifyLevel(GLint level, Size size, bool opaque, const void* pixels) {
    glTexImage2D(GL_TEXTURE_2D, level, opaque ? GL_RGB8 : GL_RGBA8, size.width, size.height, 0,
                 opaque ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void countTextureUpload(const d3d::Texture& texture, bool first) {
    if (!first) {
        ++frameWork.texturesRewritten;
        return;
    }
    const D3DSURFACE_DESC& desc = texture.levels.front()->desc;
    ++frameWork.texturesMade;
    // Counts the first level alone, at the size it has once converted, not the size of the game's
    // own format.
    frameWork.textureBytes += uint64_t{desc.Width} * desc.Height * sizeof(Rgba);
}

/// Only the first level's bytes are used; OpenGL makes the smaller levels.
void upload(const d3d::Texture& texture, GlTexture& uploaded) {
    ++counting.uploads;
    constexpr GLint everyLevel = 1000;
    const Surface& top = *texture.levels.front();
    std::vector<Rgba>& pixels = objects().staging;
    // Reuses the staging memory but resets every texel, so a texture without bytes is uploaded
    // blank rather than with what the previous upload left there.
    pixels.assign(size_t{top.desc.Width} * top.desc.Height, Rgba{});
    if (!top.bytes.empty())
        toRgba(top.desc.Format, top.bytes.data(), top.pitch(), top.desc.Width, top.desc.Height,
               reinterpret_cast<uint8_t*>(pixels.data()));
    specifyLevel(0, sizeOf(top), false, pixels.data());
    // Worked out from the converted texels here, while they are at hand: the staging memory is
    // overwritten by the next upload.
    uploaded.coverage = coverageOf(pixels, sizeOf(top));
    uploaded.shown = shownTexels(pixels, sizeOf(top));
    uploaded.cells = cellMaskOf(pixels, sizeOf(top));

    const bool mipmapped = texture.levels.size() > 1;
    // Must come before glGenerateMipmap, which makes no level beyond this limit. A texture with a
    // single level is limited to level 0, as it would otherwise count as incomplete under a
    // mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? everyLevel : 0);
    if (mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
}

// MIRRORONCE and BORDER only get the nearest equivalent: the mirroring goes on repeating, and the
// edge texel takes the place of a border colour. Unknown values repeat.
GLint wrapOf(uint32_t address) {
    if (address == D3DTADDRESS_MIRROR || address == D3DTADDRESS_MIRRORONCE)
        return GL_MIRRORED_REPEAT;
    if (address == D3DTADDRESS_CLAMP || address == D3DTADDRESS_BORDER)
        return GL_CLAMP_TO_EDGE;
    return GL_REPEAT;
}

// Filters above POINT, the anisotropic one included, count as linear. Magnification leaves out
// `mipFilter`, because OpenGL accepts only GL_NEAREST and GL_LINEAR there.
GLint filterOf(uint32_t filter, uint32_t mipFilter = D3DTEXF_NONE) {
    const bool linear = filter > D3DTEXF_POINT;
    if (mipFilter == D3DTEXF_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == D3DTEXF_POINT)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

GLuint samplerOf(const Sampling& sampling) {
    // A new entry starts as 0, which is never the name of a sampler, so 0 means that it still has
    // to be made.
    GLuint& sampler = objects().samplers[sampling];
    if (sampler == 0) {
        sampler = generate(glGenSamplers);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapOf(sampling.addressU));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapOf(sampling.addressV));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filterOf(sampling.magFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filterOf(sampling.minFilter, sampling.mipFilter));
    }
    return sampler;
}

// Lets forgetIn treat the map of plain renderbuffer names like the maps whose values are structs.
GLuint nameOf(GLuint name) {
    return name;
}
template <class Object>
GLuint nameOf(const Object& object) {
    return object.name;
}

template <class Map>
void forgetIn(Map& map, const void* resource, void(GLAPIENTRY* deleter)(GLsizei, const GLuint*)) {
    const auto found = map.find(resource);
    if (found == map.end())
        return;
    // Copied out before the entry is erased. The remembered bindings go too, because OpenGL
    // unbinds a deleted object and may hand out its name again; a bind skipped as redundant would
    // then miss the new object.
    const GLuint name = nameOf(found->second);
    deleter(1, &name);
    map.erase(found);
    forgetBindings();
}

void forget(const void* resource) {
    Objects& all = objects();
    // Has to come before the entry is erased below, since the entry holds the only record of the
    // copy's name.
    if (const auto found = all.textures.find(resource); found != all.textures.end() && found->second.resolved)
        glDeleteTextures(1, &found->second.resolved);
    if (all.drawing == resource)
        all.drawing = nullptr;
    all.copies.erase(resource);
    // The address does not tell what kind of resource it was, so each map is tried; those that
    // don't know it are left alone.
    forgetIn(all.textures, resource, glDeleteTextures);
    forgetIn(all.depthBuffers, resource, glDeleteRenderbuffers);
    forgetIn(all.buffers, resource, glDeleteBuffers);
    std::erase_if(all.framebuffers, [resource](const auto& entry) {
        const auto& [surfaces, framebuffer] = entry;
        // Matching the storage catches the framebuffers of all levels of a texture. A depth
        // surface is matched by the second half of the key.
        if (framebuffer.storage != resource && surfaces.second != resource)
            return false;
        if (shown.framebuffer == framebuffer.name)
            shown.framebuffer = 0;
        glDeleteFramebuffers(1, &framebuffer.name);
        forgetBindings();
        return true;
    });
}

GLuint colourTargetOf(const Surface& colour) {
    // Sized from the top level, so that the levels of one texture agree here and don't keep
    // replacing each other's storage. A changed render size gives a new texture, and what had been
    // drawn is lost.
    const Size size =
        colour.followsWindow ? frame.renderSize : sizeOf(colour.topLevel(), targetFactor(colour));
    const void* storage = storageOf(colour);
    if (const GlTexture& known = objects().textures[storage]; known.targetSize == size)
        return known.name;

    // The framebuffers of every level go with the texture, whose attachment is gone, and so does the record
    // of the one presented last: keeping the frame shown would blit a deleted framebuffer.
    forget(storage);
    const GLuint name = generate(glGenTextures);
    objects().textures[storage] = {name, std::nullopt, size};
    objects().textures[storage].opaque = isOpaque(colour.desc.Format);
    bindTexture(0, name);
    const GLint levelCount = colour.container ? static_cast<GLint>(colour.container->levels.size()) : 1;
    // Gives every level its storage at once, halving each time but never below 1: 512x4 is
    // followed by 256x2, 128x1 and 64x1.
    for (GLint level = 0; level < levelCount; ++level)
        specifyLevel(level, {std::max(1, size.width >> level), std::max(1, size.height >> level)},
                     isOpaque(colour.desc.Format), nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelCount - 1);
    return name;
}

GLuint depthTargetOf(const Surface& depth) {
    Size size = sizeOf(depth, depth.followsWindow ? 1 : targetFactor(depth));
    // At least as large as the frame, so that depth covers every pixel of a back buffer, and never
    // smaller than the surface itself asks for.
    if (depth.followsWindow)
        size = {std::max(size.width, frame.renderSize.width), std::max(size.height, frame.renderSize.height)};
    Objects& all = objects();
    if (const auto known = all.depthBuffers.find(&depth);
        known != all.depthBuffers.end() && all.depthSizes[&depth] == size)
        return known->second;

    // As for a colour target, the record of the framebuffer presented last goes with it.
    forget(&depth);
    const GLuint name = generate(glGenRenderbuffers);
    all.depthBuffers[&depth] = name;
    all.depthSizes[&depth] = size;
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, hasStencil(depth) ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
                          size.width, size.height);
    return name;
}

// The position in the texture's list of levels is the OpenGL level; a surface on its own is level
// 0.
GLint levelOf(const Surface& surface) {
    if (!surface.container)
        return 0;
    const auto& levels = surface.container->levels;
    return static_cast<GLint>(std::ranges::find(levels, &surface) - levels.begin());
}

}  // namespace

GLuint bufferOf(const d3d::BufferContents& contents, GLenum target) {
    GlBuffer& buffer = objects().buffers[&contents];
    if (buffer.name == 0)
        buffer.name = generate(glGenBuffers);
    // Binds even when nothing has changed, because callers rely on the buffer being bound
    // afterwards, and glBufferData below writes to whatever is bound to `target`.
    bindBuffer(target, buffer.name);
    // Stores the new version and compares the old one in a single step. A buffer never uploaded
    // has no version, which differs from every number, so it is filled even when the contents are
    // at version 0.
    if (const auto before = std::exchange(buffer.version, contents.version); before != contents.version) {
        glBufferData(target, std::ssize(contents.bytes), contents.bytes.data(), GL_DYNAMIC_DRAW);
        ++counting.uploads;
        if (!before) {
            ++frameWork.buffersMade;
            frameWork.bufferBytes += contents.bytes.size();
        } else {
            ++frameWork.buffersRewritten;
        }
    }
    return buffer.name;
}

GLuint streamBuffer(std::span<const uint8_t> bytes, GLenum target) {
    // Two buffers shared by all callers. Each call replaces the contents, so the draw that uses
    // them must be issued before the next call with the same target.
    static const GLuint vertices = generate(glGenBuffers), indices = generate(glGenBuffers);
    const GLuint name = target == GL_ARRAY_BUFFER ? vertices : indices;
    bindBuffer(target, name);
    glBufferData(target, std::ssize(bytes), bytes.data(), GL_STREAM_DRAW);
    ++counting.uploads;
    return name;
}

namespace {

// The reference stays good while other textures are added, since std::unordered_map does not move
// its elements, but not beyond a forget of this texture.
GlTexture& knownTexture(const d3d::Texture& texture) {
    GlTexture& known = objects().textures[&texture];
    if (known.name == 0)
        known.name = generate(glGenTextures);
    return known;
}

/// The texture must be bound.
void uploadIfChanged(const d3d::Texture& texture, GlTexture& known) {
    if (const std::optional<uint32_t> before = std::exchange(known.version, texture.version);
        before != texture.version) {
        countTextureUpload(texture, !before);
        upload(texture, known);
    }
}

}  // namespace

// Does the first upload ahead of the first draw and tells whether there was anything to do. A
// texture uploaded before is skipped even if it has changed since; bindStage brings it up to date.
bool prepareTexture(const d3d::Texture& texture) {
    const auto found = objects().textures.find(&texture);
    if (found != objects().textures.end() && (found->second.targetSize || found->second.version))
        return false;
    GlTexture& known = knownTexture(texture);
    bindTexture(0, known.name);
    uploadIfChanged(texture, known);
    return true;
}

// Like prepareTexture, handles only the first upload. Later changes are picked up by bufferOf when
// the buffer is used.
bool prepareBuffer(const d3d::BufferContents& contents) {
    if (const auto found = objects().buffers.find(&contents);
        found != objects().buffers.end() && found->second.version)
        return false;
    // Buffer objects have no kind of their own: one filled as vertices is drawn from as indices too.
    bufferOf(contents, GL_ARRAY_BUFFER);
    return true;
}

TextureKind bindStage(uint32_t unit, const d3d::Texture& texture, const d3d::SamplerStates& sampler) {
    GlTexture& known = knownTexture(texture);
    // A target's copy is an ordinary texture: no scene that the driver still has to rasterise writes it.
    bindTexture(unit, known.targetSize && known.resolvedCurrent ? known.resolved : known.name);
    // Uploading would overwrite what was drawn, so targets are left out. The count takes in only
    // those sampled directly, without a current copy.
    if (known.targetSize)
        counting.targetSamples += known.resolvedCurrent ? 0 : 1;
    else
        uploadIfChanged(texture, known);

    // Without smaller levels the mip filter is dropped, so the sampler never asks for levels that
    // don't exist.
    const bool mipmapped = texture.levels.size() > 1;
    const Sampling sampling{sampler[D3DSAMP_ADDRESSU], sampler[D3DSAMP_ADDRESSV], sampler[D3DSAMP_MAGFILTER],
                            sampler[D3DSAMP_MINFILTER],
                            mipmapped ? sampler[D3DSAMP_MIPFILTER] : D3DTEXF_NONE};
    bindSampler(unit, samplerOf(sampling));

    // The size in OpenGL counts, not the one the game knows: a 256x256 target at a factor of 3 is
    // 768x768 and no longer a power of two.
    const Size size = known.targetSize.value_or(sizeOf(*texture.levels.front()));
    return {std::has_single_bit(static_cast<uint32_t>(size.width)),
            std::has_single_bit(static_cast<uint32_t>(size.height)),
            mipmapped,
            known.targetSize && known.opaque,
            sampling.addressU,
            sampling.addressV,
            sampling.magFilter,
            sampling.minFilter,
            sampling.mipFilter};
}

TargetKind targetKindOf(const Surface& colour, const Surface* depth) {
    using enum TargetKind::Depth;
    return {isOpaque(colour.desc.Format), !depth ? None : hasStencil(*depth) ? WithStencil : Only};
}

// A tiny framebuffer with the same formats as a real target of this kind, kept for good. With two
// choices of colour and three of depth there are at most six. Only a newly made one is left bound,
// so callers cannot count on the binding.
GLuint standInTarget(const TargetKind& kind) {
    static std::map<std::pair<bool, TargetKind::Depth>, GLuint> made;
    GLuint& framebuffer = made[{kind.opaque, kind.depth}];
    if (framebuffer != 0)
        return framebuffer;
    constexpr Size size{4, 4};
    const GLuint texture = generate(glGenTextures);
    bindTexture(0, texture);
    specifyLevel(0, size, kind.opaque, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    framebuffer = makeFramebuffer(texture);
    if (kind.depth != TargetKind::Depth::None) {
        const GLuint depth = generate(glGenRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        const bool stencil = kind.depth == TargetKind::Depth::WithStencil;
        glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
                              size.width, size.height);
        // Attaches to the framebuffer that makeFramebuffer has just left bound for drawing.
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER,
                                  stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth);
    }
    return framebuffer;
}

// Binds a small texture that matches `kind` in what depends on the texture itself. Wrapping and
// filters are not part of the key, because the sampler bound at the end carries them.
void bindStandIn(uint32_t unit, const TextureKind& kind) {
    static std::map<uint32_t, GLuint> made;
    // One bit per property: wide by a power of two, not high by one, mipmapped and not opaque
    // gives 1 + 4 = 5.
    GLuint& texture = made[uint32_t{kind.wideByPowerOfTwo} | uint32_t{kind.highByPowerOfTwo} << 1 |
                           uint32_t{kind.mipmapped} << 2 | uint32_t{kind.opaque} << 3];
    if (texture == 0) {
        texture = generate(glGenTextures);
        bindTexture(unit, texture);
        // 3 is the smallest size that is not a power of two.
        specifyLevel(0, {kind.wideByPowerOfTwo ? 4 : 3, kind.highByPowerOfTwo ? 4 : 3}, kind.opaque, nullptr);
        constexpr GLint everyLevel = 1000;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kind.mipmapped ? everyLevel : 0);
        if (kind.mipmapped)
            glGenerateMipmap(GL_TEXTURE_2D);
    }
    bindTexture(unit, texture);
    bindSampler(unit,
                samplerOf({kind.addressU, kind.addressV, kind.magFilter, kind.minFilter, kind.mipFilter}));
}

GLuint framebufferOf(const Surface& colour, const Surface* depth) {
    // Both attachments are settled before the map is consulted. Either call may replace its object
    // and erase the framebuffers that used the old one, which would leave a reference taken
    // earlier dangling.
    const GLuint texture = colourTargetOf(colour);
    const GLuint renderbuffer = depth ? depthTargetOf(*depth) : 0;

    GlFramebuffer& framebuffer = objects().framebuffers[{&colour, depth}];
    // A known framebuffer is returned without being bound; a new one is left bound for drawing.
    if (framebuffer.name != 0)
        return framebuffer.name;

    framebuffer = {makeFramebuffer(texture, levelOf(colour)), storageOf(colour)};
    if (depth)
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER,
                                  hasStencil(*depth) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, renderbuffer);
    // Checked once, when it is made. An incomplete framebuffer is logged but still kept and
    // returned.
    if (const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
        status != GL_FRAMEBUFFER_COMPLETE)
        log("graphics: framebuffer %ux%u incomplete (0x%x)", colour.desc.Width, colour.desc.Height, status);
    return framebuffer.name;
}

/// A depth surface without stencil bits gets a renderbuffer without them too: a software renderer then
/// clears depth by filling memory, where beside a stencil it reads and masks every pixel first.
bool hasStencil(const Surface& depth) {
    return depth.desc.Format == D3DFMT_D24S8;
}

bool isOpaque(D3DFORMAT format) {
    return format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 ||
           format == D3DFMT_X1R5G5B5;
}

// Describes the last upload, which may be older than the texture's present version. A target has
// no answer, since its pixels come from drawing.
std::optional<TexelArea> uploadedShownTexels(const d3d::Texture& texture) {
    const auto found = objects().textures.find(&texture);
    if (found == objects().textures.end() || found->second.targetSize || !found->second.version)
        return std::nullopt;
    return found->second.shown;
}

// The pointer leads into the stored entry: the next upload changes what it shows, and forgetting
// the texture ends it.
const CellMask* uploadedCellMask(const d3d::Texture& texture) {
    const auto found = objects().textures.find(&texture);
    if (found == objects().textures.end() || found->second.targetSize || found->second.cells.marks.empty())
        return nullptr;
    return &found->second.cells;
}

const Coverage* uploadedCoverage(const d3d::Texture& texture) {
    const auto found = objects().textures.find(&texture);
    if (found == objects().textures.end() || found->second.targetSize || found->second.coverage.marks.empty())
        return nullptr;
    return &found->second.coverage;
}

void resolveTarget(const void* storage) {
    Objects& all = objects();
    const auto found = all.textures.find(storage);
    // A copy that is still current is not made again, so repeated calls between draws cost only
    // the lookup.
    if (found == all.textures.end() || !found->second.targetSize || found->second.resolvedCurrent)
        return;
    GlTexture& target = found->second;
    const Size size = *target.targetSize;
    const GLenum format = target.opaque ? GL_RGB8 : GL_RGBA8;
    const bool made = target.resolved == 0;
    // The copy is made once per target entry. It never needs resizing, because colourTargetOf
    // starts a new entry when the size changes.
    if (made) {
        target.resolved = generate(glGenTextures);
        bindTexture(0, target.resolved);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    // The function pointer is null where the driver doesn't offer the call. The pixels then take
    // the slower way through memory.
    if (glCopyImageSubData) {
        // The driver copies the bytes as they are, without drawing into the copy.
        if (made)
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size.width, size.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        glCopyImageSubData(target.name, GL_TEXTURE_2D, 0, 0, 0, 0, target.resolved, GL_TEXTURE_2D, 0, 0, 0, 0,
                           size.width, size.height, 1);
    } else {
        // Reading needs a framebuffer around the target. If there is none, `resolvedCurrent` stays
        // false and the target goes on being sampled directly.
        const auto framebuffer = std::ranges::find_if(
            all.framebuffers, [storage](const auto& entry) { return entry.second.storage == storage; });
        if (framebuffer == all.framebuffers.end())
            return;
        const DecodedImage image = readPixels(framebuffer->second.name, size);
        bindTexture(0, target.resolved);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size.width, size.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    }
    target.resolvedCurrent = true;
    // Restarts the age of the copy, so a target that is copied again and again keeps the same
    // texture.
    all.copies[storage] = all.frames;
}

// Going from target A to target B copies A at that moment, when its picture is finished for now.
// Drawing into A again makes that copy outdated until the next change of target.
void drawingInto(const Surface& target) {
    Objects& all = objects();
    const void* storage = storageOf(target);
    if (all.drawing && all.drawing != storage)
        resolveTarget(all.drawing);
    all.drawing = nullptr;
    if (const auto found = all.textures.find(storage); found != all.textures.end()) {
        found->second.resolvedCurrent = false;
        // A texture of several levels may be drawn into by level; it is sampled as it is.
        if (target.container && target.container->levels.size() == 1)
            all.drawing = storage;
    }
}

/// Frames after its last copy that a target's copy is kept for.
constexpr uint64_t keptFrames = 3;

void dropStaleCopies() {
    // By then the driver has let go of the scenes that drew into the target, and sampling it costs no wait.
    Objects& all = objects();
    ++all.frames;
    std::erase_if(all.copies, [&all](const auto& entry) {
        const auto& [storage, copiedIn] = entry;
        // With 3 kept frames, a copy made in frame 10 survives frames 11 and 12 and is deleted
        // when the count reaches 13.
        if (all.frames - copiedIn < keptFrames)
            return false;
        GlTexture& target = all.textures[storage];
        glDeleteTextures(1, &target.resolved);
        // Zero makes resolveTarget create a new copy when the target is next left; until then
        // bindStage samples the target.
        target.resolved = 0;
        target.resolvedCurrent = false;
        forgetBindings();
        return true;
    });
}

// True from the moment colourTargetOf has given the surface target storage, even if no draw has
// followed yet.
bool wasDrawnInto(const Surface& surface) {
    const auto found = objects().textures.find(storageOf(surface));
    return found != objects().textures.end() && found->second.targetSize;
}

// Leaves the new framebuffer bound for drawing, which framebufferOf and standInTarget need in
// order to attach depth.
GLuint makeFramebuffer(GLuint texture, GLint level) {
    const GLuint name = generate(glGenFramebuffers);
    bindDrawFramebuffer(name);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    return name;
}

// Not recorded in the maps, so forget never deletes it and the name is the caller's to release.
// Without pixels it becomes an opaque texture with undefined contents, to be drawn into; with them
// it expects four bytes per pixel.
GLuint makePlainTexture(Size size, const uint8_t* pixels) {
    const GLuint name = generate(glGenTextures);
    bindTexture(0, name);
    specifyLevel(0, size, pixels == nullptr, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Used when no sampler object is bound to the unit; one that is bound overrides these
    // settings.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

DecodedImage readPixels(GLuint framebuffer, Size size) {
    DecodedImage image(size.width, size.height);
    bindReadFramebuffer(framebuffer);
    // Waits until the driver has finished the drawing that leads up to these pixels. The rows
    // arrive in the order the target stores them.
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

}  // namespace vantorel::gl

void vantorel::backendForget(const void* resource) {
    if (gl::running()) {
        // Comes before forget, which may delete the framebuffer that `shown` refers to and then
        // clears that record.
        gl::showPresented();
        gl::forget(resource);
        gl::forgetDepth(resource);
        gl::forgetExtents(resource);
        gl::forgetRanges(resource);
    }
}
