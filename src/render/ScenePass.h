#ifndef MARTEN_SCENEPASS_H
#define MARTEN_SCENEPASS_H

#include <functional>

#include "platform/GL.h"
#include "render/PassState.h"

// The OpenGL side of one frame's 3D pass. While a ScenePass lives, the pass
// may change face culling and the texture units as its models need; the
// destructor puts back what the application had: culling and its mode, the
// active unit, and unit 0's texturing and texture. Unit 0 is active while it
// lives.
//
// Each pass of the scene sets its state as one value, given here; a pass
// value with "after" in its name is the state its pass leaves behind.
class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Lit objects, no shadows: lighting with light 0.
    static PassState withoutShadows();
    // Lit objects before the stencil shadow volumes: depth written and
    // tested less-or-equal, no stencil test.
    static PassState litBeforeVolumes();
    // The volumes' faces counted into the stencil buffer, nothing written
    // to colour or depth, in one pass with two-sided stencil: front faces
    // increment, back faces decrement (both wrapping).
    static PassState stencilTwoSided();
    // The same in two passes without two-sided stencil: the back faces
    // (front faces culled) increment, then the front faces decrement.
    //@{
    static PassState stencilBackFaces();
    static PassState stencilFrontFaces();
    //@}
    // What the stencil passes leave: colour and depth written again, no
    // stencil test or two-sided stencil, stencil operations keep, no
    // culling (mode back).
    static PassState afterStencil();
    // The quad that darkens every pixel with a non-zero stencil value: it
    // keeps half the colour, passes only in front of the far plane where
    // something was drawn, and writes no depth.
    static PassState darkening();
    // After the darkening quad: no blending, no stencil test, lighting on.
    static PassState afterDarkening();
    // The shadow casters' depth from the light: no colour, offset depth, no culling.
    static PassState shadowMapDepth();
    // After the depth pass: colour written again, no depth offset.
    static PassState afterShadowMapDepth();
    // The scene lit and compared with the shadow map on unit 1; unit 0
    // active for the models' pictures.
    static PassState shadowMapLit(unsigned int shadowMap);
    // After the lit pass: no texturing on units 0 and 1, none bound on 1,
    // unit 0 active, no program.
    static PassState afterShadowMapLit();
    // The depth texture bound on the active unit is sampled by comparing
    // with it, as the shadow-mapping program expects.
    static void compareWithShadowMap();

    // Where an application's own drawing goes among the objects.
    enum Layer {
        BACKGROUND,  // before them, writing no depth, so they cover it
        EFFECTS      // after them, depth-tested against them
    };
    // Runs an application's drawing unlit and untextured to start with, and
    // puts back every state and the modelview matrix it changes.
    static void runApplicationDrawing(const std::function<void()>& draw, Layer layer);

private:
    PassState before;
};

#endif
