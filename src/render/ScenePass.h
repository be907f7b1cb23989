#ifndef MARTEN_SCENEPASS_H
#define MARTEN_SCENEPASS_H

#include <functional>

#include "platform/GL.h"

// The OpenGL side of one frame's 3D pass. While a ScenePass lives, the pass
// may change face culling and the texture units as its models need; the
// destructor puts back what the application had: culling and its mode, the
// active unit, and unit 0's texturing and texture.
class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Where an application's own drawing goes among the objects.
    enum Layer {
        BACKGROUND,  // before them, writing no depth, so they cover it
        EFFECTS      // after them, depth-tested against them
    };
    // Runs an application's drawing unlit and untextured to start with, and
    // puts back every state and the modelview matrix it changes.
    static void runApplicationDrawing(const std::function<void()>& draw, Layer layer);

private:
    bool culling;
    GLint cullMode = GL_BACK;
    GLint activeUnit = GL_TEXTURE0_ARB;
    bool textured;
    GLint texture = 0;
};

#endif
