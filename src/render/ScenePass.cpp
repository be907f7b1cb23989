#include "render/ScenePass.h"

#include "render/MatrixStack.h"

ScenePass::ScenePass() {
    culling = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &activeUnit);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    textured = glIsEnabled(GL_TEXTURE_2D);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
}

ScenePass::~ScenePass() {
    if (culling) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glCullFace(static_cast<GLenum>(cullMode));
    glActiveTextureARB(GL_TEXTURE0_ARB);
    if (textured) glEnable(GL_TEXTURE_2D);
    else glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTextureARB(static_cast<GLenum>(activeUnit));
}

void ScenePass::runApplicationDrawing(const std::function<void()>& draw, Layer layer) {
    if (!draw) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT |
                 GL_TEXTURE_BIT | GL_POLYGON_BIT);
    MatrixStack::push();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    if (layer == BACKGROUND) glDepthMask(GL_FALSE);
    else glEnable(GL_DEPTH_TEST);
    draw();
    MatrixStack::pop();
    glPopAttrib();
}
