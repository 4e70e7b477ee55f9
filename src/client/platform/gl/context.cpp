/*
 * Sets up OpenGL once per process and fills the global function pointers that the header declares.
 * The first start() runs makeContext(), which needs a window, makes the context current, loads the
 * entry points and only then calls through them. Later calls to start() only report the outcome,
 * as running() does.
 */
#include "client/platform/gl/context.h"

#include <SDL3/SDL.h>

#include <string_view>

#include "client/host/log.h"
#include "client/platform/gl/environment.h"
#include "client/platform/window/sdl_window.h"

namespace vantorel::gl {
namespace {

enum class Status { Untried, Running, Failed };
Status status = Status::Untried;

// A name that is not found leaves the pointer null, which is what the later checks look for.
template <class Function>
bool load(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

decltype(&::glClearDepth) desktopClearDepth;
decltype(&::glDepthRange) desktopDepthRange;

/// The float forms of these two came to the desktop only with OpenGL 4.1.
void esFallback() {
    // The pointer is a global because a lambda must capture nothing to become a plain function
    // pointer.
    if (!glClearDepthf && load(desktopClearDepth, "glClearDepth"))
        glClearDepthf = [](GLfloat depth) { desktopClearDepth(depth); };
    if (!glDepthRangef && load(desktopDepthRange, "glDepthRange"))
        glDepthRangef = [](GLfloat nearest, GLfloat farthest) { desktopDepthRange(nearest, farthest); };
}

bool loadEntryPoints() {
#define LOAD(name) load(name, #name);
    VANTOREL_GL_FUNCTIONS(LOAD)
    VANTOREL_GL_EXTRAS(LOAD)
#undef LOAD
    esFallback();

    bool complete = true;
    // Goes on after a miss, so that the log names every missing function. It runs after
    // esFallback(), so a replaced function counts as found.
    const auto require = [&complete](bool found, const char* name) {
        if (!found)
            log("graphics: %s missing", name);
        complete = complete && found;
    };
#define REQUIRE(name) require(name != nullptr, #name);
    VANTOREL_GL_FUNCTIONS(REQUIRE)
#undef REQUIRE
    return complete;
}

bool makeContext() {
    SDL_Window* window = vantorelSdlWindow();
    if (!window || graphicsSwitchedOff()) {
        log("graphics: none (%s)", window ? "VANTOREL_GRAPHICS=null" : "no window");
        return false;
    }

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || !SDL_GL_MakeCurrent(window, context)) {
        log("graphics: no OpenGL ES 3.0 context: %s", SDL_GetError());
        return false;
    }
    if (!loadEntryPoints())
        return false;

    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const std::string_view version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Versions compare as two digits: 4.1 gives 41, below 43, and the pointer stays null. The
    // version decides because a driver may return an address for a function it does not support.
    if (major * 10 + minor >= (version.starts_with("OpenGL ES") ? 32 : 43))
        load(glCopyImageSubData, "glCopyImageSubData");

    SDL_GL_SetSwapInterval(environmentStartsWith("VANTOREL_VSYNC", '0') ? 0 : 1);
    log("graphics: %s, %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
        reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    // A core profile draws only with a vertex array bound; this one is bound from the start.
    glBindVertexArray(generate(glGenVertexArrays));
    // Rows are packed without padding. At the default of 4, a row of 9 bytes would be taken as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

}  // namespace

bool start() {
    if (status == Status::Untried) {
        // Set before trying, so that a failure stands for the rest of the process.
        status = Status::Failed;
        if (makeContext())
            status = Status::Running;
    }
    return running();
}

bool running() {
    return status == Status::Running;
}

}  // namespace vantorel::gl
