// A frame of 500 sprites and 2,000 glyphs through the sprite and the font, against the same quads
// drawn by plain OpenGL calls: one for each sprite and one for each line of text. Ours also counts its
// draw calls and the state calls that set again what was already set.

#include <SDL3/SDL_video.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <new>
#include <tuple>

#include "client/platform/d3d/typeface.h"
#include "client/platform/gl/context.h"
#include "client/platform/gl/program.h"
#include "client/platform/window/sdl_window.h"
#include "support/allocation_count.h"
#include "support/client.h"
#include "support/graphics.h"

namespace vantorel::gl {
namespace {

constexpr int spriteCount = 500, spriteSide = 32, textureCount = 8;
constexpr int lineCount = 50, fontHeight = 15, oversample = 2;
// There are no spaces in it, so each of the 40 characters has a shape to draw: 50 lines of 40 make
// the 2,000 glyphs.
constexpr std::string_view line = "Thequickbrownfoxjumpsoverthelazydog01234";
static_assert(lineCount * line.size() == 2000);

// Scatters the sprites so that many overlap, and keeps them whole on a 1024 by 768 target: x is at
// most 989 and y at most 729, and a side of 32 reaches 1021 and 761. Sprite 27, for instance,
// lands at 999 % 990 = 9 and 2457 % 730 = 267.
Vec2 spritePosition(int index) {
    return {static_cast<float>(index * 37 % 990), static_cast<float>(index * 91 % 730)};
}

// An alpha of 200 makes the blending do real work. The index, below textureCount, gives each
// texture its own shade, up to 30 * 7 = 210, which still fits a byte.
std::vector<D3DCOLOR> spritePixels(int index) {
    return std::vector<D3DCOLOR>(spriteSide * spriteSide, D3DCOLOR_ARGB(200, 30 * index, 90, 160));
}

/// What reached GL in the renderer's context while it was watched.
struct Tally {
    // The taps stay installed for the whole process and the baseline's calls pass through them
    // too, so this flag alone decides whether a call is counted.
    bool watching = false;
    uint64_t draws = 0;
    uint64_t unchanged = 0;  ///< State calls that repeat the value in force.
};
Tally tally;

/// The last value that each watched setting was given; a key seen for the first time is no repeat.
template <class Key, class Value, size_t Size = 64>
class LastValues {
public:
    // Setting a key to 5, 5 and then 6 adds one to `unchanged`: the first call only stores the
    // value, the second repeats it, the third replaces it.
    void set(const Key& key, const Value& value) {
        for (size_t i = 0; i < used_; ++i)
            if (entries_[i].first == key) {
                tally.unchanged += entries_[i].second == value;
                entries_[i].second = value;
                return;
            }
        // Once the table is full, a new key is dropped without a word and its repeats go
        // uncounted, so `Size` has to cover the keys that a frame uses.
        if (used_ < Size)
            entries_[used_++] = {key, value};
    }

private:
    std::array<std::pair<Key, Value>, Size> entries_{};
    size_t used_ = 0;
};

/// Puts a watcher in front of one GL entry point; `Watch` sees the arguments first.
template <auto& entry, auto watch>
struct Tap {
    // Each entry point makes its own instantiation of Tap, and so has its own slot for the real
    // function.
    static inline std::remove_reference_t<decltype(entry)> original = nullptr;

    template <class Result, class... Args>
    static Result GLAPIENTRY call(Args... args) {
        if (tally.watching)
            watch(args...);
        return original(args...);
    }

    // The unnamed parameter is there only for its type: from it the compiler deduces the result
    // and the arguments that `call` must have to stand in for the entry point.
    template <class Result, class... Args>
    static void install(Result(GLAPIENTRY*)(Args...)) {
        // The real function has to be saved before the entry is overwritten. For the same reason a
        // tap may be installed only once: a second time, `original` would be `call` itself, and
        // the first GL call would recurse without end.
        original = entry;
        entry = &call<Result, Args...>;
    }
    static void install() { install(entry); }
};

// Follows glActiveTexture, since GL keeps texture bindings for each unit apart; it starts at the
// unit that a new context has active.
GLenum activeUnit = GL_TEXTURE0;
LastValues<GLenum, GLenum, 2> unit;
LastValues<std::pair<GLenum, GLenum>, GLuint> boundTextures;
LastValues<GLenum, GLuint> boundBuffers;
// Key 0 is the program in use and key 1 the vertex array.
LastValues<int, GLuint> objects;
LastValues<GLenum, bool> switches;
// Keys 0 to 3 are the blend function, the blend equation, the depth test and the culled face.
// Settings with fewer than four values fill up with zeros, so that only the real ones decide a
// comparison.
LastValues<int, std::array<GLenum, 4>> blending;
LastValues<GLuint, GLuint> samplers;

void countDraw(auto...) {
    ++tally.draws;
}

/// Wraps the draw calls and the state calls that the sprite and the font make in a steady frame.
void watchGl() {
    // The argument types are spelled out because a template parameter declared `auto` needs one
    // particular function, not a template still to be deduced.
    Tap<glDrawArrays, countDraw<GLenum, GLint, GLsizei>>::install();
    Tap<glDrawRangeElements, countDraw<GLenum, GLuint, GLuint, GLsizei, GLenum, const void*>>::install();
    Tap<glActiveTexture, [](GLenum texture) {
        activeUnit = texture;
        unit.set(0, texture);
    }>::install();
    // The unit is part of the key: the same texture bound on another unit is a real change, not a
    // repeat.
    Tap<glBindTexture, [](GLenum target, GLuint name) {
        boundTextures.set({activeUnit, target}, name);
    }>::install();
    // Only the vertex buffer's binding is followed. The index buffer's belongs to the bound vertex
    // array, so binding the same name again after a change of array may well be needed.
    Tap<glBindBuffer, [](GLenum target, GLuint name) {
        if (target == GL_ARRAY_BUFFER)
            boundBuffers.set(target, name);
    }>::install();
    Tap<glUseProgram, [](GLuint program) { objects.set(0, program); }>::install();
    Tap<glBindVertexArray, [](GLuint array) { objects.set(1, array); }>::install();
    Tap<glBindSampler, [](GLuint at, GLuint sampler) { samplers.set(at, sampler); }>::install();
    Tap<glEnable, [](GLenum what) { switches.set(what, true); }>::install();
    Tap<glDisable, [](GLenum what) { switches.set(what, false); }>::install();
    Tap<glBlendFuncSeparate, [](GLenum a, GLenum b, GLenum c, GLenum d) {
        blending.set(0, {a, b, c, d});
    }>::install();
    Tap<glBlendEquationSeparate, [](GLenum a, GLenum b) { blending.set(1, {a, b, 0, 0}); }>::install();
    // The depth mask shares the table of glEnable and glDisable; its key is no capability that
    // those two take, so they cannot collide.
    Tap<glDepthMask, [](GLboolean on) { switches.set(GL_DEPTH_WRITEMASK, on); }>::install();
    Tap<glDepthFunc, [](GLenum test) { blending.set(2, {test, 0, 0, 0}); }>::install();
    Tap<glCullFace, [](GLenum face) { blending.set(3, {face, 0, 0, 0}); }>::install();
}

/// Reading a pixel waits until the frame has really been drawn.
void finish() {
    Rgba pixel;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
}

// Draws the scene through the Direct3D interfaces, with all resources made once in the
// constructor. The device is declared before them, so it is there when the constructor's body runs
// and its pointer is let go last.
class Served {
public:
    Served() {
        D3DXCreateSprite(device_, sprite_);
        D3DXFONT_DESCA desc{};
        desc.Height = fontHeight;
        D3DXCreateFontIndirectA(device_, desc, font_);
        for (int i = 0; i < textureCount; ++i)
            textures_[i] = test::makeTexture(device_, spriteSide, spritePixels(i));
        // The baseline never turns on the depth test, which GL leaves off, so it is off here as
        // well and both paint in the order of the calls.
        device_->SetRenderState(D3DRS_ZENABLE, false);
        test::captureFrame(device_);  // Leaves the back buffer bound for reading.
    }

    void frame() {
        device_->Clear(D3DCLEAR_TARGET, 0xff000000);
        sprite_->Begin(D3DXSPRITE_ALPHABLEND);
        for (int i = 0; i < spriteCount; ++i)
            sprite_->draw(textures_[i % textureCount], spritePosition(i).x, spritePosition(i).y);
        sprite_->End();
        // Read after the sprite's End, so that draws sent there do not count as text. The
        // difference is only real while the tally is watching.
        const uint64_t drawsBefore = tally.draws;
        for (int i = 0; i < lineCount; ++i)
            font_->draw(line, RECT::at(0, i * fontHeight, 1024, 20), 0, 0xffffffff);
        textDraws_ += tally.draws - drawsBefore;
        finish();
    }

    uint64_t textDraws() const { return textDraws_; }

private:
    uint64_t textDraws_ = 0;
    ComPtr<IDirect3DDevice9> device_ = test::makeTestDevice();
    ComPtr<ID3DXSprite> sprite_;
    ComPtr<ID3DXFont> font_;
    ComPtr<IDirect3DTexture9> textures_[textureCount];
};

// The least work that GL allows for the scene: the constructor sets all the state and builds every
// vertex, and a frame then only binds a texture, fills the buffer and draws, 500 + 50 times.
class Plain {
public:
    Plain() {
        glBindFramebuffer(GL_FRAMEBUFFER, generate(glGenFramebuffers));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               makeTexture(1024, 768, nullptr), 0);
        glViewport(0, 0, 1024, 768);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(buildProgram(vertexShader, fragmentShader));
        glBindVertexArray(generate(glGenVertexArrays));
        glBindBuffer(GL_ARRAY_BUFFER, generate(glGenBuffers));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // An attribute pointer remembers the buffer bound at this moment. `draw` refills that same
        // buffer, so the pointers hold for every later draw without being set again.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(sizeof(Vec4)));

        for (int i = 0; i < textureCount; ++i)
            textures_[i] = makeTexture(spriteSide, spriteSide, spritePixels(i).data());
        for (int i = 0; i < spriteCount; ++i)
            addQuad(sprites_.emplace_back(), spritePosition(i), {spriteSide, spriteSide}, {0, 0, 1, 1});
        layOutText();
    }

    void frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < spriteCount; ++i)
            draw(textures_[i % textureCount], sprites_[i]);
        for (const auto& vertices : lines_)
            draw(atlas_, vertices);
        finish();
    }

private:
    // The position is in pixels of the target, with the texture coordinates in z and w. White
    // leaves the texture's colour as it is.
    struct Vertex {
        Vec4 positionAndUv;
        D3DCOLOR colour = 0xffffffff;
    };

    // Pixels become clip coordinates by halves of the target: x = 0 gives -1, 512 gives 0 and 1024
    // gives 1. Another target size needs other numbers here.
    static constexpr const char* vertexShader = R"(#version 300 es
        layout(location = 0) in vec4 aVertex;
        layout(location = 1) in vec4 aColour;
        out vec2 vUv;
        out vec4 vColour;
        void main() {
            gl_Position = vec4(aVertex.xy / vec2(512.0, 384.0) - 1.0, 0.0, 1.0);
            vUv = aVertex.zw;
            vColour = aColour;
        })";
    static constexpr const char* fragmentShader = R"(#version 300 es
        uniform sampler2D uTexture;
        in vec2 vUv;
        in vec4 vColour;
        out vec4 fragColour;
        void main() { fragColour = texture(uTexture, vUv) * vColour; })";

    static GLuint makeTexture(GLsizei width, GLsizei height, const void* pixels) {
        const GLuint name = generate(glGenTextures);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, pixels ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
        // GL's default filter reads mipmaps, and a texture without them would count as incomplete
        // and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return name;
    }

    // Appends two triangles that share a diagonal. `uv` holds left, top, right and bottom; the
    // corner factors of 0 or 1 pick between its ends just as they pick the position.
    static void addQuad(std::vector<Vertex>& vertices, Vec2 corner, Vec2 size, Vec4 uv) {
        for (const auto& [x, y] : {Vec2{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}})
            vertices.push_back(
                {{corner.x + x * size.x, corner.y + y * size.y, mix(uv.x, uv.z, x), mix(uv.y, uv.w, y)}});
    }

    // Relies on the program, the vertex array and the buffer that the constructor left bound.
    // Passing the data with glBufferData gives the buffer new storage each time, so the driver
    // need not wait for an earlier draw that still reads the old.
    static void draw(GLuint texture, const std::vector<Vertex>& vertices) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    }

    // Draws each character of the line once into an atlas of 32-pixel cells and adds its quad to
    // all 50 lines. Cells go by place in the line, so a letter that recurs has several. Index 17
    // takes column 1 of row 1, at 32, 32.
    void layOutText() {
        constexpr uint32_t cell = 32, columns = 16;
        constexpr float side = cell * columns;
        d3d::Metrics& font = d3d::metrics(fontHeight);
        DecodedImage atlas(int32_t{cell * columns}, int32_t{cell * columns});
        lines_.resize(lineCount);
        int32_t pen = 0;
        // The pen moves after the body, by the advance of the character just laid out; the same
        // expression then steps the index.
        for (uint32_t index = 0; index < line.size(); pen += font.advance(line[index++])) {
            const RECT box = d3d::glyphBox(line[index], font.scale * oversample);
            const DecodedImage glyph = d3d::renderGlyph(line[index], font.scale * oversample);
            const auto left = static_cast<int32_t>(index % columns * cell),
                       top = static_cast<int32_t>(index / columns * cell);
            // Nothing is clipped, so a glyph at double scale has to fit its cell or it would run
            // into the next.
            for (int32_t y = 0; y < glyph.height; ++y)
                std::copy_n(glyph.row(y), rgbaBytes(glyph.width, 1),
                            &atlas.pixels[atlas.offsetOf(left, top + y)]);

            // The glyphs are rendered at twice their size, so offsets and sizes are halved on the
            // way to the screen, while the texture coordinates keep the full size.
            constexpr float shrink = 1.0f / oversample;
            for (int row = 0; row < lineCount; ++row)
                addQuad(lines_[row],
                        {pen + box.left * shrink, row * fontHeight + font.ascent + box.top * shrink},
                        {glyph.width * shrink, glyph.height * shrink},
                        {left / side, top / side, (left + glyph.width) / side, (top + glyph.height) / side});
        }
        atlas_ = makeTexture(atlas.width, atlas.height, atlas.pixels.data());
    }

    GLuint textures_[textureCount], atlas_ = 0;
    std::vector<std::vector<Vertex>> sprites_, lines_;
};

/// The baseline has a context of its own, so that it cannot disturb what the renderer knows of its state.
SDL_GLContext contextFor(bool baseline) {
    // The static runs these steps once, which the taps depend on, and the context is read after
    // the device has been made.
    static SDL_GLContext served =
        (test::prepareClientOnce(), test::makeTestDevice(), watchGl(), SDL_GL_GetCurrentContext());
    // Creating a context also makes it current, so the caller has to choose its own again before
    // drawing.
    static SDL_GLContext plain = SDL_GL_CreateContext(vantorelSdlWindow());
    return baseline ? plain : served;
}

template <class Scene>
void drawFrames(benchmark::State& state) {
    SDL_GLContext context = contextFor(std::is_same_v<Scene, Plain>);
    SDL_GL_MakeCurrent(vantorelSdlWindow(), context);
    constexpr bool ours = std::is_same_v<Scene, Served>;
    // Watching begins before the scene is built, so the values set during set-up are already known
    // when the frames repeat them.
    tally = {.watching = ours};
    Scene scene;
    // An untimed frame takes the work of first use; `before`, copied after it, keeps its calls out
    // of the figures.
    scene.frame();

    size_t allocated = 0;
    const Tally before = tally;
    for (auto _ : state) {
        const size_t allocationsBefore = test::allocations;
        scene.frame();
        allocated += test::allocations - allocationsBefore;
    }
    // Ends here so that the GL calls of the scene's destruction are not counted.
    tally.watching = false;
    using benchmark::Counter;
    state.counters["allocations"] = Counter(static_cast<double>(allocated), Counter::kAvgIterations);
    if constexpr (ours) {
        const auto perFrame = [&](uint64_t count) {
            return Counter(static_cast<double>(count), Counter::kAvgIterations);
        };
        state.counters["draws"] = perFrame(tally.draws - before.draws);
        state.counters["unchanged_state_calls"] = perFrame(tally.unchanged - before.unchanged);
        // The scene counted its text draws in the untimed frame too, hence the one added. With one
        // draw a line, 10 iterations give 11 * 50 draws over 11 * 50 lines, which is 1.
        state.counters["draws_per_text_line"] = static_cast<double>(scene.textDraws()) /
                                                static_cast<double>((state.iterations() + 1) * lineCount);
    }
}

// Processor time is taken over the whole process, so that threads which the driver runs are in it.
BENCHMARK(drawFrames<Served>)
    ->Name("sprites_and_glyphs/ours")
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(drawFrames<Plain>)
    ->Name("sprites_and_glyphs/baseline")
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantorel::gl
