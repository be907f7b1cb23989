#include "scene3d/C3DGameObject.h"

#include <utility>

#include "Models/CMeshObject.h"
#include "platform/GL.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLightManager.h"
#include "core/EngineGlobals.h"

C3DGameObject::C3DGameObject() = default;
C3DGameObject::~C3DGameObject() = default;

bool C3DGameObject::loadMesh(t3DObject mesh, float red, float green, float blue) {
    auto model = std::make_unique<CMeshObject>();
    if (!model->setMesh(std::move(mesh))) return false;
    model->setColor(red, green, blue);
    meshModel = std::move(model);
    kind = KIND_MESH;
    return true;
}

void C3DGameObject::draw(bool textured) {
    if (!meshModel) return;
    // Closed meshes with outward faces, like the 3DS and OBJ models: back faces culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    meshModel->draw(textured);
}

void C3DGameObject::setPosition(float x, float y, float z) {
    shadowDirty = true;
    if (meshModel) meshModel->setPosition(x, y, z);
}

CVector3 C3DGameObject::getPosition() const { return meshModel ? meshModel->getPosition() : CVector3(); }
void C3DGameObject::setCastsShadow(bool casts) { castsShadowFlag = casts; }
bool C3DGameObject::castsShadow() const { return castsShadowFlag; }
void C3DGameObject::setEnabled(bool on) { enabled = on; }
bool C3DGameObject::isEnabled() const { return enabled; }

void C3DGameObject::drawShadowVolumeGeometry() {
    if (meshModel) meshModel->drawShadowVolumeGeometry();
}

void C3DGameObject::setScale(float x, float y, float z) {
    shadowDirty = true;
    if (meshModel) meshModel->setScale(x, y, z);
}

void C3DGameObject::setRotation(float angle) {
    shadowDirty = true;
    if (meshModel) meshModel->setRotation(angle);
}

void C3DGameObject::updateShadowVolume() {
    if (!shadowDirty || !meshModel) return;
    const CVector3 light = lightManager ? lightManager->getLightPosition(1) : CVector3();
    meshModel->buildShadowVolumes(light);
    shadowDirty = kind == KIND_MD2;
}

void C3DGameObject::drawShadowVolumes() {
    if (meshModel) meshModel->drawShadowVolumes();
}

void C3DGameObject::setShadowDirty(bool dirty) { shadowDirty = dirty; }
int64_t C3DGameObject::getVertexCount() const { return meshModel ? meshModel->getVertexCount() : 0; }

void C3DGameObject::drawBoundingBox() {
    if (meshModel) meshModel->drawBoundingBox();
}

CVector3 C3DGameObject::getBoundsMin() const { return meshModel ? meshModel->getBoundsMin() : CVector3(); }
CVector3 C3DGameObject::getBoundsMax() const { return meshModel ? meshModel->getBoundsMax() : CVector3(); }
bool C3DGameObject::isVisible() const { return visible; }
void C3DGameObject::setVisible(bool v) { visible = v; }

void C3DGameObject::updateVisibility() {
    if (!meshModel || !camera) {
        visible = false;
        return;
    }
    const CVector3 min = getBoundsMin(), max = getBoundsMax();
    visible = camera->getFrustum().boxInFrustum(min.x, min.y, min.z, max.x, max.y, max.z) != 0;
}

void C3DGameObject::setAnimation(int32_t /*index*/) {}
void C3DGameObject::setAnimationSpeed(float /*speed*/) {}
