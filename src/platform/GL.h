#ifndef MARTEN_PLATFORM_GL_H
#define MARTEN_PLATFORM_GL_H

// OpenGL with every entry point the engine calls (GLEW loads them once the
// window exists) and GLU.
#include <GL/glew.h>
#include <GL/glu.h>

#endif
