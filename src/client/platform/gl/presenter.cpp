#include "client/platform/gl/presenter.h"

#include <SDL3/SDL.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "client/host/log.h"
#include "client/platform/gl/driver_turns.h"
#include "client/platform/gl/environment.h"
#include "client/platform/gl/objects.h"
#include "client/platform/window/sdl_window.h"

namespace vantorel::gl {
namespace {

/// A picture put together in the shared texture, waiting for the swapping thread.
struct Picture {
    GLuint texture;
    uint32_t made;  ///< Counts the textures made: a name can come back for another texture.
    Size size;
    GLsync drawn;  ///< Signalled once the game's context has drawn it.
};

// Made before the swapping thread and gone after it.
DriverTurns turns;

class SwapTurn {
public:
    SwapTurn() { turns.enterSwap(); }
    ~SwapTurn() { turns.leaveSwap(); }
    SwapTurn(const SwapTurn&) = delete;
    SwapTurn& operator=(const SwapTurn&) = delete;
};

int swapInterval() {
    return environmentStartsWith("VANTOREL_VSYNC", '0') ? 0 : 1;
}

class SwappingThread {
public:
    /// Nothing where the window system or the driver does not let a second context draw into the window.
    static std::unique_ptr<SwappingThread> start();
    SwappingThread(const SwappingThread&) = delete;
    SwappingThread& operator=(const SwappingThread&) = delete;

    /// The shared texture's framebuffer, once the thread no longer reads it, made anew for a new size; 0,
    /// the window's own, before the window has had any pixels.
    GLuint target(Size window);
    /// Hands what was drawn into the target over to the thread.
    void hand();

private:
    SwappingThread(SDL_Window* window, SDL_GLContext context, std::promise<bool>& ready);
    void run(const std::stop_token& stop, std::promise<bool>& ready);
    static void waitUntilDrawn(GLsync drawn);
    /// Copies the picture into the window and swaps; `read` is the thread's framebuffer for the texture.
    void show(const Picture& picture, GLuint& read, uint32_t& attached);

    SDL_Window* window_;
    SDL_GLContext context_;

    // The game thread's own.
    GLuint texture_ = 0, framebuffer_ = 0;
    uint32_t made_ = 0;
    Size size_{};

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Picture> waiting_;  ///< Handed over and not taken yet.
    bool swapping_ = false;
    std::jthread thread_;  // Last: it starts once the rest is there, and is joined before it goes.
};

std::unique_ptr<SwappingThread> SwappingThread::start() {
    // A window surface of EGL can be current in one thread only; a window of GLX or WGL in several. On
    // these two the window library's context calls go straight to GLX and WGL, which take them from any
    // thread.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver != "x11" && driver != "windows") || environmentStartsWith("VANTOREL_SWAP_THREAD", '0') ||
        !glFenceSync || !glClientWaitSync || !glDeleteSync)
        return nullptr;

    SDL_Window* window = vantorelSdlWindow();
    SDL_GLContext game = SDL_GL_GetCurrentContext();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // A context is current where it is made.
    SDL_GL_MakeCurrent(window, game);
    if (!context) {
        log("graphics: the game's thread swaps, as no second context was made: %s", SDL_GetError());
        return nullptr;
    }
    std::promise<bool> ready;
    std::unique_ptr<SwappingThread> made(new SwappingThread(window, context, ready));
    if (!ready.get_future().get()) {
        made.reset();
        SDL_GL_DestroyContext(context);
        log("graphics: the game's thread swaps, as the second context is not current: %s", SDL_GetError());
        return nullptr;
    }
    log("graphics: a thread of its own swaps");
    return made;
}

SwappingThread::SwappingThread(SDL_Window* window, SDL_GLContext context, std::promise<bool>& ready)
    : window_(window), context_(context),
      thread_([this, &ready](const std::stop_token& stop) { run(stop, ready); }) {}

GLuint SwappingThread::target(Size window) {
    {
        // The thread lets go of the texture in a turn at the driver.
        turns.stepOutGame();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_ && !swapping_; });
        lock.unlock();
        turns.stepInGame();
    }
    // A window without pixels, such as a minimised one, keeps the texture that it had.
    if (window != size_ && window.width > 0 && window.height > 0) {
        // The new texture is made before the old one goes, so that the two differ in name.
        const GLuint texture = makePlainTexture(window, nullptr);
        const GLuint framebuffer = makeFramebuffer(texture);
        if (framebuffer_ != 0) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteTextures(1, &texture_);
            forgetBindings();
        }
        texture_ = texture;
        framebuffer_ = framebuffer;
        size_ = window;
        ++made_;
    }
    return framebuffer_;
}

void SwappingThread::hand() {
    if (texture_ == 0)
        return;
    const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Another context waits only for a fence that has been flushed.
    glFlush();
    {
        const std::scoped_lock lock(mutex_);
        waiting_ = Picture{texture_, made_, size_, drawn};
    }
    changed_.notify_all();
}

void SwappingThread::run(const std::stop_token& stop, std::promise<bool>& ready) {
    // The game's thread waits for the answer without using the driver.
    const bool current = SDL_GL_MakeCurrent(window_, context_);
    ready.set_value(current);
    if (!current)
        return;
    SDL_GL_SetSwapInterval(swapInterval());
    GLuint read = 0;
    uint32_t attached = 0;
    for (;;) {
        Picture picture{};
        {
            std::unique_lock lock(mutex_);
            if (!changed_.wait(lock, stop, [this] { return waiting_.has_value(); }))
                break;
            picture = *std::exchange(waiting_, std::nullopt);
            swapping_ = true;
        }
        // The wait reads only the fence, which the game's context has sent: it takes no turn, so that the
        // game's thread goes on using the driver until the picture is there.
        waitUntilDrawn(picture.drawn);
        {
            const SwapTurn turn;
            glDeleteSync(picture.drawn);
            show(picture, read, attached);
        }
        {
            const std::scoped_lock lock(mutex_);
            swapping_ = false;
        }
        changed_.notify_all();
    }
    const SwapTurn turn;
    if (read != 0)
        glDeleteFramebuffers(1, &read);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DestroyContext(context_);
}

void SwappingThread::waitUntilDrawn(GLsync drawn) {
    constexpr GLuint64 aSecond = 1'000'000'000;
    GLenum waited = GL_TIMEOUT_EXPIRED;
    while (waited == GL_TIMEOUT_EXPIRED)
        waited = glClientWaitSync(drawn, 0, aSecond);
}

void SwappingThread::show(const Picture& picture, GLuint& read, uint32_t& attached) {
    if (read == 0)
        glGenFramebuffers(1, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    if (attached != picture.made) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture, 0);
        attached = picture.made;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const Size size = picture.size;
    glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    SDL_GL_SwapWindow(window_);
}

std::unique_ptr<SwappingThread>& swapper() {
    static std::unique_ptr<SwappingThread> thread = SwappingThread::start();
    return thread;
}

GLuint current = 0;

}  // namespace

GLuint windowTarget(Size window) {
    current = swapper() ? swapper()->target(window) : 0;
    return current;
}

GLuint currentWindowTarget() {
    return current;
}

DriverTurn::DriverTurn() {
    turns.enterGame();
}

DriverTurn::~DriverTurn() {
    turns.leaveGame();
}

void swapWindow() {
    if (swapper())
        swapper()->hand();
    else
        SDL_GL_SwapWindow(vantorelSdlWindow());
}

}  // namespace vantorel::gl
