#include "scene3d/C3DGameObjectManager.h"

#include <cstdio>

#include "render/Batcher.h"
#include "render/CGraphicsCore.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/TextureFactory.h"
#include "scene3d/C3DGameObject.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLight.h"
#include "scene3d/CLightManager.h"
#include "core/EngineGlobals.h"

namespace {
void set(const PassState& pass) { GLState(GLState::KEEP).apply(pass); }

// The two-pass volumes of renderShadowVolumesZPass: the shadowed side drawn
// without light 0 where the stencil count is one, the lit side where it is zero.
PassState zPassShadowed() {
    PassState p = ScenePass::afterStencil();
    p.stencilTwoSide.reset();
    p.depthFunc = GL_LEQUAL;
    p.stencilTest = true;
    PassState::StencilFace inside;
    inside.func = GL_EQUAL;
    inside.reference = 1;
    inside.valueMask = 1;
    p.stencil = inside;
    p.light0 = false;
    return p;
}

PassState zPassLit() {
    PassState p;
    PassState::StencilFace outside;
    outside.func = GL_EQUAL;
    outside.valueMask = 1;
    p.stencil = outside;
    p.light0 = true;
    return p;
}
}  // namespace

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
    Batcher::color(1.0f, 0.85f, 0.2f, 0.2f);
    for (C3DGameObject* object : objects)
        if (object->castsShadow() && object->isEnabled() && object->isVisible()) object->drawShadowVolumeGeometry();
    Batcher::color(1, 1, 1, 1);
}

void C3DGameObjectManager::renderWithoutShadows() {
    runBackground();
    set(ScenePass::withoutShadows());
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
    PassState depthOnly;
    depthOnly.colorWrites = false;
    set(depthOnly);
    drawEnabled();
    set(ScenePass::stencilBackFaces());
    drawVolumes();
    set(ScenePass::stencilFrontFaces());
    drawVolumes();
    set(zPassShadowed());
    drawEnabled();
    set(zPassLit());
    drawEnabled();
    PassState volumesSeen;
    volumesSeen.stencilTest = false;
    set(volumesSeen);
    if (showShadowVolumesFlag) drawVolumes();
    PassState depthLess;
    depthLess.depthFunc = GL_LESS;
    set(depthLess);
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
    set(ScenePass::litBeforeVolumes());
    for (C3DGameObject* object : objects) {
        if (!object->isEnabled() || !object->isVisible()) continue;
        object->draw(true);
        if (showBoundingBoxesFlag) object->drawBoundingBox();
    }
    PassState unlit;
    unlit.lighting = false;
    set(unlit);

    for (C3DGameObject* object : objects)
        if (object->isEnabled() && object->isVisible() && object->castsShadow()) object->drawShadowVolumes();

    // Every pixel with a non-zero stencil value keeps half its colour. The
    // quad lies just before the far plane and passes only where something
    // nearer was drawn, so a background without depth (a sky) stays bright
    // where volumes reach past the scene; it writes no depth. The depth
    // settings come back as they were.
    const PassState found = GLState::current();
    set(ScenePass::darkening());
    MatrixStack::push();
    MatrixStack::identity();
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::push();
    MatrixStack::identity();
    MatrixStack::ortho(-1, 1, -1, 1, -1, 1);
    Batcher::color(0, 0, 0, 0.5f);
    Batcher::begin(Batcher::TRIANGLE_STRIP);
    const float farDepth = -(1.0f - 1.0f / 8192);   // window depth 1 - 1/16384
    Batcher::vertex(-1, -1, farDepth);
    Batcher::vertex(1, -1, farDepth);
    Batcher::vertex(-1, 1, farDepth);
    Batcher::vertex(1, 1, farDepth);
    Batcher::end();
    MatrixStack::pop();
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::pop();
    PassState after = ScenePass::afterDarkening();
    after.depthTest = found.depthTest;
    after.depthFunc = found.depthFunc;
    after.depthWrites = found.depthWrites;
    set(after);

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
    PassState depthTested;
    depthTested.cullFace = false;
    depthTested.depthTest = true;
    set(depthTested);
    RenderTarget::bindFramebuffer(graphicsCore->getFrameBuffer());
    RenderTarget::clear(true, true, false);
    MatrixStack::identity();
    RenderTarget::setViewport(0, 0, mapWidth, mapHeight);
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::push();
    MatrixStack::load(lightProjection.m);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::load(lightView.m);
    set(ScenePass::shadowMapDepth());
    for (C3DGameObject* object : objects) {
        object->updateVisibility();
        if (object->isEnabled() && object->isVisible() && object->castsShadow()) object->draw(false);
    }
    // The casters were drawn straight into the map, which is the frame
    // buffer's depth attachment: copying it onto itself would add nothing.
    RenderTarget::bindFramebuffer(0);
    set(ScenePass::afterShadowMapDepth());
    RenderTarget::setViewport(0, 0, graphicsCore->getWidth(), graphicsCore->getHeight());
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::pop();
    MatrixStack::mode(MatrixStack::MODELVIEW);

    // The scene from the camera, each fragment compared with the map. The
    // window's buffers were not touched by the depth pass: what the
    // application drew before (a sky) stays.
    MatrixStack::identity();
    camera->look();
    camera->computeInverseView();
    if (light) light->place();
    runBackground();

    CShader** slot = shaderManager ? shaderManager->getShader(SHADER_SHADOW_MAPPING_PCF) : nullptr;
    CShader* shader = slot ? *slot : nullptr;
    PassState lit = ScenePass::shadowMapLit(graphicsCore->getShadowMapTexture());
    if (shader) lit.program = shader->getProgram();
    {
        // The light's view of each fragment, on unit 1's texture matrix.
        GLState unit(GLState::KEEP);
        unit.activeTexture(GL_TEXTURE1_ARB);
        unit.matrixMode(GL_TEXTURE);
        MatrixStack::load(graphicsCore->getBiasMatrix());
        MatrixStack::multiply(lightProjection.m);
        MatrixStack::multiply(lightView.m);
        MatrixStack::multiply(camera->getInverseView());
        unit.matrixMode(GL_MODELVIEW);
        unit.bindTexture2D(graphicsCore->getShadowMapTexture());
        ScenePass::compareWithShadowMap();
    }
    set(lit);
    if (shader) {
        shader->setUniform1i("shadowMap", 1);
        shader->setUniform1i("baseMap", 0);
    }
    for (C3DGameObject* object : objects) {
        if (!object->isEnabled() || !object->isVisible()) continue;
        bindNoTexture();
        object->draw(true);
        if (showBoundingBoxesFlag) object->drawBoundingBox();
    }

    // Texture matrix and unit 1 as they were before the pass.
    {
        GLState unit(GLState::KEEP);
        unit.activeTexture(GL_TEXTURE1_ARB);
        unit.matrixMode(GL_TEXTURE);
        MatrixStack::identity();
        unit.matrixMode(GL_MODELVIEW);
    }
    PassState after = ScenePass::afterShadowMapLit();
    if (shader) after.program = 0;
    set(after);
    runEffects();
}

void C3DGameObjectManager::setShadowsDirty(bool dirty) { shadowsDirty = dirty; }
int64_t C3DGameObjectManager::getVertexTotal() const { return vertexTotal; }
void C3DGameObjectManager::setShowBoundingBoxes(bool show) { showBoundingBoxesFlag = show; }
bool C3DGameObjectManager::showBoundingBoxes() const { return showBoundingBoxesFlag; }
