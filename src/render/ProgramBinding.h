#ifndef MARTEN_PROGRAMBINDING_H
#define MARTEN_PROGRAMBINDING_H

#include "platform/GL.h"

// The program the browser's WebGL really runs. The state record (GLState)
// keeps the program the engine bound; where that is none and the fixed
// pipeline would light the drawing (GL_LIGHTING on), WebGL, which has no
// fixed-function lighting the engine's drawings can use, runs the lighting
// program of shaders/es/ in its place; where point sprites are on, the point
// sprite program, which sizes the points as the point parameters say. Every
// program bound gets the uniforms of ProgramUniforms.
//
// The state record calls it, in the browser only: the desktop binds the
// engine's program as it is.
class ProgramBinding {
public:
    // The engine binds a program (0: the fixed pipeline).
    static void useProgram(GLuint program);
    // A capability was switched: lighting, point sprites and unit 0's 2D
    // texturing matter.
    static void capability(GLenum capability, int unit, bool on);
    // The program WebGL runs now (0: the emulation's fixed pipeline).
    static GLuint bound();
    // A new context: nothing bound, the lighting program to be built again.
    static void reset();
};

#endif
