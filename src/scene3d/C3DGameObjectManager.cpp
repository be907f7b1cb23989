#include "scene3d/C3DGameObjectManager.h"

#include <cstdio>

#include "platform/GL.h"
#include "render/CGraphicsCore.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "render/ScenePass.h"
#include "render/TextureFactory.h"
#include "scene3d/C3DGameObject.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLight.h"
#include "scene3d/CLightManager.h"
#include "core/EngineGlobals.h"

// A light that moves makes every shadow volume stale.
C3DGameObjectManager::C3DGameObjectManager()
    : lightMoveKey(CLight::addMoveListener([this] { shadowsDirty = true; })) {}

C3DGameObjectManager::~C3DGameObjectManager() { CLight::removeMoveListener(lightMoveKey); }

void C3DGameObjectManager::addObject(C3DGameObject& object) {
    objects.push_back(&object);
    vertexTotal += object.getVertexCount();
}

void C3DGameObjectManager::render() {
    if (!graphicsCore) return;
    // The light's world position under this frame's view, so the shading
    // and both shadow techniques agree on where the light is.
    if (const CLight* light = CLight::active()) light->place();
    if (objects.empty()) {
        runBackground();
        runEffects();
        return;
    }
    // Culling and the texture units as the application had them, after any path.
    const ScenePass pass;
    if (!graphicsCore->getShadowsEnabled()) renderWithoutShadows();
    else if (graphicsCore->getShadowType() == SHADOW_VOLUME) renderWithShadowVolumes();
    else renderWithShadowMap();
}

void C3DGameObjectManager::setDrawBefore(std::function<void()> draw) { drawBefore = std::move(draw); }
void C3DGameObjectManager::setDrawAfter(std::function<void()> draw) { drawAfter = std::move(draw); }

void C3DGameObjectManager::runBackground() {
    ScenePass::runApplicationDrawing(drawBefore, ScenePass::BACKGROUND);
}

void C3DGameObjectManager::runEffects() { ScenePass::runApplicationDrawing(drawAfter, ScenePass::EFFECTS); }

void C3DGameObjectManager::drawVolumesForInspection() {
    // See-through, so the scene stays visible behind the volumes.
    GLState gl;
    gl.disable(GL_LIGHTING);
    gl.disable(GL_TEXTURE_2D);
    gl.disable(GL_CULL_FACE);
    gl.enable(GL_BLEND);
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.depthMask(false);
    glColor4f(1.0f, 0.85f, 0.2f, 0.2f);
    for (C3DGameObject* object : objects)
        if (object->castsShadow() && object->isEnabled() && object->isVisible()) object->drawShadowVolumeGeometry();
    glColor4f(1, 1, 1, 1);
}

void C3DGameObjectManager::renderWithoutShadows() {
    runBackground();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    for (C3DGameObject* object : objects) {
        if (!object->isEnabled()) continue;
        object->updateVisibility();
        if (!object->isVisible()) continue;
        object->draw(true);
        if (showBoundingBoxesFlag) object->drawBoundingBox();
    }
    runEffects();
}

void C3DGameObjectManager::renderShadowVolumesZPass() {
    if (!graphicsCore || !graphicsCore->getShadowsEnabled()) {
        for (C3DGameObject* object : objects)
            if (object->isEnabled()) object->draw(true);
        return;
    }
    for (C3DGameObject* object : objects) {
        if (!object->castsShadow()) continue;
        if (shadowsDirty) object->setShadowDirty(true);
        object->updateShadowVolume();
    }
    auto drawEnabled = [this] {
        for (C3DGameObject* object : objects)
            if (object->isEnabled()) object->draw(true);
    };
    auto drawVolumes = [this] {
        for (C3DGameObject* object : objects)
            if (object->isEnabled() && object->castsShadow()) object->drawShadowVolumeGeometry();
    };
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawEnabled();
    glEnable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glCullFace(GL_FRONT);
    drawVolumes();
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glCullFace(GL_BACK);
    drawVolumes();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glDisable(GL_LIGHT0);
    drawEnabled();
    glStencilFunc(GL_EQUAL, 0, 1);
    glEnable(GL_LIGHT0);
    drawEnabled();
    glDisable(GL_STENCIL_TEST);
    if (showShadowVolumesFlag) drawVolumes();
    glDepthFunc(GL_LESS);
}

void C3DGameObjectManager::setShowShadowVolumes(bool show) { showShadowVolumesFlag = show; }
bool C3DGameObjectManager::showShadowVolumes() const { return showShadowVolumesFlag; }

void C3DGameObjectManager::renderWithShadowVolumes() {
    for (C3DGameObject* object : objects) {
        if (!object->isEnabled()) continue;
        object->updateVisibility();
        if (!object->castsShadow()) continue;
        // Once the light has moved, every caster is rebuilt every frame.
        if (shadowsDirty) object->setShadowDirty(true);
        if (object->isVisible()) object->updateShadowVolume();
    }

    runBackground();
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    for (C3DGameObject* object : objects) {
        if (!object->isEnabled() || !object->isVisible()) continue;
        object->draw(true);
        if (showBoundingBoxesFlag) object->drawBoundingBox();
    }
    glDisable(GL_LIGHTING);

    for (C3DGameObject* object : objects)
        if (object->isEnabled() && object->isVisible() && object->castsShadow()) object->drawShadowVolumes();

    // Every pixel with a non-zero stencil value keeps half its colour. The
    // quad lies just before the far plane and passes only where something
    // nearer was drawn, so a background without depth (a sky) stays bright
    // where volumes reach past the scene; it writes no depth.
    {
        GLState quadDepth;
        quadDepth.enable(GL_DEPTH_TEST);
        quadDepth.depthFunc(GL_GREATER);
        quadDepth.depthMask(false);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_NOTEQUAL, 0, ~0u);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
        glColor4f(0, 0, 0, 0.5f);
        glBegin(GL_TRIANGLE_STRIP);
        const float farDepth = -(1.0f - 1.0f / 8192);   // window depth 1 - 1/16384
        glVertex3f(-1, -1, farDepth);
        glVertex3f(1, -1, farDepth);
        glVertex3f(-1, 1, farDepth);
        glVertex3f(1, 1, farDepth);
        glEnd();
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    glEnable(GL_LIGHTING);

    runEffects();
    if (showShadowVolumesFlag) drawVolumesForInspection();
}

void C3DGameObjectManager::renderWithShadowMap() {
    if (!graphicsCore->hasFBO() || graphicsCore->getFrameBuffer() == 0) {
        if (!noFramebufferReported) {
            std::printf("No frame buffer object for the shadow map: drawing without shadows.\n");
            noFramebufferReported = true;
        }
        renderWithoutShadows();
        return;
    }
    const CLight* light = CLight::active();
    const int mapWidth = graphicsCore->getShadowMapWidth();
    const int mapHeight = graphicsCore->getShadowMapHeight();
    const matrix4x4f lightProjection = lightManager->getLightProjectionMatrix(1);
    const matrix4x4f lightView = lightManager->getLightViewMatrix(1);

    // Depth of the shadow casters as the light sees them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, graphicsCore->getFrameBuffer());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glViewport(0, 0, mapWidth, mapHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(lightProjection.m);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(lightView.m);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glPolygonOffset(4.0f, 2.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    for (C3DGameObject* object : objects) {
        object->updateVisibility();
        if (object->isEnabled() && object->isVisible() && object->castsShadow()) object->draw(false);
    }
    // The casters were drawn straight into the map, which is the frame
    // buffer's depth attachment: copying it onto itself would add nothing.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glViewport(0, 0, graphicsCore->getWidth(), graphicsCore->getHeight());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // The scene from the camera, each fragment compared with the map. The
    // window's buffers were not touched by the depth pass: what the
    // application drew before (a sky) stays.
    glLoadIdentity();
    camera->look();
    camera->computeInverseView();
    if (light) light->place();
    runBackground();

    CShader** slot = shaderManager ? shaderManager->getShader(SHADER_SHADOW_MAPPING_PCF) : nullptr;
    CShader* shader = slot ? *slot : nullptr;
    if (shader) shader->bind();
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, graphicsCore->getShadowMapTexture());
    if (shader) {
        shader->setUniform1i("shadowMap", 1);
        shader->setUniform1i("baseMap", 0);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);

    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(graphicsCore->getBiasMatrix());
    glMultMatrixf(lightProjection.m);
    glMultMatrixf(lightView.m);
    glMultMatrixf(camera->getInverseView());
    glMatrixMode(GL_MODELVIEW);
    // The models bind their pictures on unit 0; where one has none, the
    // program multiplies by white.
    glActiveTextureARB(GL_TEXTURE0_ARB);

    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    for (C3DGameObject* object : objects) {
        if (!object->isEnabled() || !object->isVisible()) continue;
        bindNoTexture();
        object->draw(true);
        if (showBoundingBoxesFlag) object->drawBoundingBox();
    }

    // Texture matrix and unit 1 as they were before the pass.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
    if (shader) shader->unbind();
    runEffects();
}

void C3DGameObjectManager::setShadowsDirty(bool dirty) { shadowsDirty = dirty; }
int64_t C3DGameObjectManager::getVertexTotal() const { return vertexTotal; }
void C3DGameObjectManager::setShowBoundingBoxes(bool show) { showBoundingBoxesFlag = show; }
bool C3DGameObjectManager::showBoundingBoxes() const { return showBoundingBoxesFlag; }
