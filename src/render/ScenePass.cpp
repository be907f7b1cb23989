/*
 * Gives each step of the scene's rendering its state as one PassState value. The values cover
 * three ways of drawing: plain lighting; stencil shadow volumes (a lit pass, then the volumes
 * counted in one or two passes, then a darkening quad); and shadow maps (a depth pass from the
 * light, then a lit pass on unit 1). A ScenePass object saves culling, the active unit and unit
 * 0's texturing when it is built, and applies them again when it is destroyed.
 * runApplicationDrawing wraps foreign drawing in an attribute push and a modelview push.
 */
#include "render/ScenePass.h"

#include "render/GLState.h"
#include "render/MatrixStack.h"

namespace {
// The test always passes. Only the operation for fragments that also pass the depth test is set;
// the other fields keep the StencilFace defaults.
PassState::StencilFace stencilCounting(GLenum depthPass) {
    PassState::StencilFace face;
    face.func = GL_ALWAYS;
    face.depthPass = depthPass;
    return face;
}

// The common start of every counting pass: the volumes touch only the stencil buffer.
PassState stencilBase() {
    PassState p;
    p.colorWrites = false;
    p.depthWrites = false;
    p.stencilTest = true;
    return p;
}
}  // namespace

// Only these four fields are copied into before, because they are the ones the destructor puts
// back. Unit 0 is then made active so that the pass's texture calls land there.
ScenePass::ScenePass() {
    const PassState found = GLState::current();
    before.cullFace = found.cullFace;
    before.cullMode = found.cullMode;
    before.textureUnits[0] = found.textureUnits[0];
    before.activeTexture = found.activeTexture;
    GLState(GLState::KEEP).activeTexture(GL_TEXTURE0_ARB);
}

ScenePass::~ScenePass() { GLState(GLState::KEEP).apply(before); }

PassState ScenePass::withoutShadows() {
    PassState p;
    p.lighting = true;
    p.light0 = true;
    return p;
}

PassState ScenePass::litBeforeVolumes() {
    PassState p = withoutShadows();
    p.depthWrites = true;
    p.depthFunc = GL_LEQUAL;
    p.stencilTest = false;
    return p;
}

PassState ScenePass::stencilTwoSided() {
    PassState p = stencilBase();
    p.cullFace = false;
    p.stencilTwoSide = true;
    // Wrapping lets a count pass below 0 and come back. For example, a decrement at 0 gives 255,
    // and a later increment returns it to 0, so in one pass the order of the faces does not
    // matter.
    p.stencil = stencilCounting(GL_INCR_WRAP_EXT);
    p.stencilBack = stencilCounting(GL_DECR_WRAP_EXT);
    return p;
}

PassState ScenePass::stencilBackFaces() {
    PassState p = stencilBase();
    p.cullFace = true;
    p.cullMode = GL_FRONT;
    p.stencil = stencilCounting(GL_INCR);
    return p;
}

PassState ScenePass::stencilFrontFaces() {
    // Built from the back-face pass, so the two passes differ only in the culled side and the
    // operation.
    PassState p = stencilBackFaces();
    p.cullMode = GL_BACK;
    p.stencil = stencilCounting(GL_DECR);
    return p;
}

PassState ScenePass::afterStencil() {
    PassState p;
    p.colorWrites = true;
    p.depthWrites = true;
    p.stencilTest = false;
    p.stencilTwoSide = false;
    // A default StencilFace resets the counting operations left by the volume passes.
    p.stencil = PassState::StencilFace();
    p.cullFace = false;
    p.cullMode = GL_BACK;
    return p;
}

PassState ScenePass::darkening() {
    PassState p;
    p.depthTest = true;
    p.depthFunc = GL_GREATER;
    p.depthWrites = false;
    p.stencilTest = true;
    PassState::StencilFace lit;
    // Only the comparison changes; the reference and mask stay the StencilFace defaults.
    lit.func = GL_NOTEQUAL;
    p.stencil = lit;
    p.blend = true;
    // The result is 0·source + destination·source alpha. With a quad alpha of 0.5, a channel of
    // 200 becomes 100.
    p.blendFunc = PassState::BlendFunc{GL_ZERO, GL_SRC_ALPHA};
    return p;
}

PassState ScenePass::afterDarkening() {
    PassState p;
    p.blend = false;
    p.stencilTest = false;
    p.lighting = true;
    return p;
}

PassState ScenePass::shadowMapDepth() {
    PassState p;
    p.cullFace = false;
    p.depthTest = true;
    p.colorWrites = false;
    // The offset pushes the stored depth away from the light. A surface compared with its own
    // depth in the lit pass then does not shadow itself.
    p.polygonOffset = PassState::PolygonOffset{4.0f, 2.0f};
    p.polygonOffsetFill = true;
    return p;
}

PassState ScenePass::afterShadowMapDepth() {
    PassState p;
    p.colorWrites = true;
    p.polygonOffsetFill = false;
    return p;
}

PassState ScenePass::shadowMapLit(unsigned int shadowMap) {
    PassState p = withoutShadows();
    // The map goes on unit 1, the unit whose texture matrix takes eye space into the light's view.
    p.textureUnits[1].enabled = true;
    p.textureUnits[1].texture = shadowMap;
    // The models bind their pictures on unit 0.
    p.activeTexture = GL_TEXTURE0_ARB;
    return p;
}

PassState ScenePass::afterShadowMapLit() {
    PassState p;
    p.textureUnits[1].enabled = false;
    p.textureUnits[1].texture = 0;
    p.textureUnits[0].enabled = false;
    p.activeTexture = GL_TEXTURE0_ARB;
    return p;
}

void ScenePass::compareWithShadowMap() {
#ifndef __EMSCRIPTEN__
    // These act on the depth texture bound on the active unit. The sampler returns 1 where the
    // texture coordinate's r is less than or equal to the stored depth, and 0 otherwise.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);
#endif
    // WebGL has no depth comparison in the sampler: its programs read the
    // depth texture as it is and compare themselves.
}

void ScenePass::runApplicationDrawing(const std::function<void()>& draw, Layer layer) {
    // An empty function is skipped before any state is touched.
    if (!draw) return;
    // The drawing may call OpenGL itself: inside it every scope reads what
    // it touches, and afterwards the settings the attribute groups keep are
    // those of the record before it, the others are read afresh.
    GLState start(GLState::KEEP);
    // The guard lives until the function returns, which is after glPopAttrib below.
    const GLState::ForeignCode foreign(GLState::ForeignCode::ATTRIBUTES_POPPED);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT |
                 GL_TEXTURE_BIT | GL_POLYGON_BIT);
    // Attribute groups hold no matrices, so the modelview is saved on its own stack.
    MatrixStack::push();
    start.disable(GL_LIGHTING);
    start.disable(GL_CULL_FACE);
    start.disable(GL_TEXTURE_2D);
    if (layer == BACKGROUND) start.depthMask(false);
    else start.enable(GL_DEPTH_TEST);
    draw();
    // Restored in the reverse order of the pushes: the matrix first, then the attribute groups.
    MatrixStack::pop();
    glPopAttrib();
}
