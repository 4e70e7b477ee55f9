#pragma once

// The OpenGL context and its entry points: OpenGL 3.3 core, kept to what OpenGL ES 3.0 also has.

#define GL_GLEXT_PROTOTYPES  // Only for the functions' types; nothing links against them.
// Named first, the calling convention keeps the OpenGL header from bringing in the system's Windows
// declarations, whose macros would take the names of our own (S_OK, FAILED, DT_LEFT, ...).
#define APIENTRY GLAPIENTRY
#include <SDL3/SDL_opengl.h>

// clang-format off
// Every one of these is needed: OpenGL is not used without all of them.
#define VANTOREL_GL_FUNCTIONS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer) \
    X(glBindSampler) X(glBindTexture) X(glBindVertexArray) X(glBlendColor) X(glBlendEquationSeparate) \
    X(glBlendFuncSeparate) X(glBlitFramebuffer) X(glBufferData) X(glCheckFramebufferStatus) X(glClear) \
    X(glClearColor) X(glClearDepthf) X(glClearStencil) X(glColorMask) X(glCompileShader) X(glCreateProgram) \
    X(glCreateShader) X(glCullFace) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteRenderbuffers) \
    X(glDeleteShader) X(glDeleteTextures) X(glDepthFunc) X(glDepthMask) X(glDepthRangef) X(glDisable) \
    X(glDisableVertexAttribArray) X(glDrawArrays) X(glDrawElements) X(glEnable) X(glEnableVertexAttribArray) \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) \
    X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenSamplers) X(glGenTextures) X(glGenVertexArrays) \
    X(glGenerateMipmap) X(glGetError) X(glGetIntegerv) X(glGetProgramInfoLog) X(glGetProgramiv) \
    X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString) X(glGetUniformLocation) X(glLinkProgram) \
    X(glPixelStorei) X(glPolygonOffset) X(glReadPixels) X(glRenderbufferStorage) X(glSamplerParameteri) \
    X(glScissor) X(glShaderSource) X(glStencilFunc) X(glStencilMask) X(glStencilOp) X(glTexImage2D) \
    X(glTexParameteri) X(glUniform1f) X(glUniform1i) X(glUniform1iv) X(glUniform2fv) X(glUniform3fv) \
    X(glUniform4fv) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttrib4f) X(glVertexAttribPointer) \
    X(glViewport)

// These are used where the driver has them, and done without where it does not.
#define VANTOREL_GL_EXTRAS(X) \
    X(glDrawRangeElements) X(glFlush) X(glBeginQuery) X(glEndQuery) X(glGenQueries) X(glGetQueryObjectuiv)
// clang-format on

namespace vantorel::gl {

#define VANTOREL_GL_DECLARE(name) inline decltype(&::name) name = nullptr;
VANTOREL_GL_FUNCTIONS(VANTOREL_GL_DECLARE)
VANTOREL_GL_EXTRAS(VANTOREL_GL_DECLARE)
#undef VANTOREL_GL_DECLARE

/// From OpenGL 4.3 and OpenGL ES 3.2 on; null before.
inline decltype(&::glCopyImageSubData) glCopyImageSubData = nullptr;

/// Makes the context on the game's window. It is tried once per process.
bool start();
bool running();

/// A new object name from one of the glGen functions.
inline GLuint generate(void(GLAPIENTRY* generator)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generator(1, &name);
    return name;
}

}  // namespace vantorel::gl
