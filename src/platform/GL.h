#ifndef MARTEN_PLATFORM_GL_H
#define MARTEN_PLATFORM_GL_H

// OpenGL with every entry point the engine calls (GLEW loads them once the
// window exists) and GLU.
#include <GL/glew.h>
#include <GL/glu.h>

#ifdef __EMSCRIPTEN__
// The browser has WebGL 1 under emscripten's legacy-GL emulation: the
// extension entry points the desktop uses are core functions there.
#define glActiveTextureARB glActiveTexture
#define glClientActiveTextureARB glClientActiveTexture
#define glAttachObjectARB glAttachShader
#define glBindBufferARB glBindBuffer
#define glBufferDataARB glBufferData
#define glBufferSubDataARB glBufferSubData
#define glDeleteBuffersARB glDeleteBuffers
#define glGenBuffersARB glGenBuffers
#define glBindFramebufferEXT glBindFramebuffer
#define glCheckFramebufferStatusEXT glCheckFramebufferStatus
#define glDeleteFramebuffersEXT glDeleteFramebuffers
#define glFramebufferTexture2DEXT glFramebufferTexture2D
#define glGenFramebuffersEXT glGenFramebuffers
#define glGenerateMipmapEXT glGenerateMipmap
#define glCompileShaderARB glCompileShader
#define glCreateProgramObjectARB glCreateProgram
#define glCreateShaderObjectARB glCreateShader
#define glGetUniformLocationARB glGetUniformLocation
#define glLinkProgramARB glLinkProgram
#define glShaderSourceARB glShaderSource
#define glUniform1iARB glUniform1i
#define glUniform4fARB glUniform4f
#define glUseProgramObjectARB glUseProgram
#endif

#endif
