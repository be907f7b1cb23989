#include "scene3d/C3DGameObject.h"

#include <utility>

#include "Models/C3DSObject.h"
#include "Models/CMD2Object.h"
#include "Models/CMeshObject.h"
#include "platform/GL.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLightManager.h"
#include "core/EngineGlobals.h"

C3DGameObject::C3DGameObject() = default;
C3DGameObject::~C3DGameObject() = default;

bool C3DGameObject::loadMD2(const char* modelFile, const char* skinFile) {
    auto model = std::make_unique<CMD2Object>();
    if (!model->load(modelFile ? modelFile : "", skinFile ? skinFile : "")) return false;
    meshModel.reset();
    model3ds.reset();
    md2Model = std::move(model);
    kind = KIND_MD2;
    return true;
}

bool C3DGameObject::load3DS(const std::string& texturePath, const std::string& fileName, bool swapYZ) {
    auto model = std::make_unique<C3DSObject>();
    if (!model->load(texturePath, fileName, swapYZ)) return false;
    // Objects of the model the camera cannot see are not drawn.
    model->setBoxTest([](const CVector3& min, const CVector3& max) {
        return !camera || camera->getFrustum().boxInFrustum(min.x, min.y, min.z, max.x, max.y, max.z) != 0;
    });
    meshModel.reset();
    md2Model.reset();
    model3ds = std::move(model);
    kind = KIND_3DS;
    return true;
}

bool C3DGameObject::loadMesh(t3DObject mesh, float red, float green, float blue) {
    auto model = std::make_unique<CMeshObject>();
    if (!model->setMesh(std::move(mesh))) return false;
    model->setColor(red, green, blue);
    md2Model.reset();
    model3ds.reset();
    meshModel = std::move(model);
    kind = KIND_MESH;
    return true;
}

void C3DGameObject::draw(bool textured) {
    if (md2Model) {
        glDisable(GL_CULL_FACE);
        md2Model->draw(textured);
        return;
    }
    if (model3ds) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        model3ds->draw();   // the 3DS model draws without the flag
        return;
    }
    if (!meshModel) return;
    // Closed meshes with outward faces, like the 3DS and OBJ models: back faces culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    meshModel->draw(textured);
}

void C3DGameObject::setPosition(float x, float y, float z) {
    shadowDirty = true;
    if (md2Model) md2Model->setPosition(x, y, z);
    if (model3ds) model3ds->setPosition(x, y, z);
    if (meshModel) meshModel->setPosition(x, y, z);
}

CVector3 C3DGameObject::getPosition() const {
    if (md2Model) return md2Model->getPosition();
    if (model3ds) return model3ds->getPosition();
    return meshModel ? meshModel->getPosition() : CVector3();
}
void C3DGameObject::setCastsShadow(bool casts) { castsShadowFlag = casts; }
bool C3DGameObject::castsShadow() const { return castsShadowFlag; }
void C3DGameObject::setEnabled(bool on) { enabled = on; }
bool C3DGameObject::isEnabled() const { return enabled; }

void C3DGameObject::drawShadowVolumeGeometry() {
    if (md2Model) md2Model->drawShadowVolumeGeometry();
    if (model3ds) model3ds->drawShadowVolumeGeometry();
    if (meshModel) meshModel->drawShadowVolumeGeometry();
}

void C3DGameObject::setScale(float x, float y, float z) {
    shadowDirty = true;
    if (md2Model) md2Model->setScale(x, y, z);
    if (model3ds) model3ds->setScale(x, y, z);
    if (meshModel) meshModel->setScale(x, y, z);
}

void C3DGameObject::setRotation(float angle) {
    shadowDirty = true;
    if (md2Model) md2Model->setRotation(angle);
    if (model3ds) model3ds->setRotation(angle);
    if (meshModel) meshModel->setRotation(angle);
}

void C3DGameObject::updateShadowVolume() {
    if (!shadowDirty || !hasModel()) return;
    const CVector3 light = lightManager ? lightManager->getLightPosition(1) : CVector3();
    if (md2Model) md2Model->updateShadowVolume(light);
    if (model3ds) model3ds->buildShadowVolumes(light);
    if (meshModel) meshModel->buildShadowVolumes(light);
    shadowDirty = kind == KIND_MD2;
}

void C3DGameObject::drawShadowVolumes() {
    if (md2Model) md2Model->drawShadowVolumes();
    if (model3ds) model3ds->drawShadowVolumes();
    if (meshModel) meshModel->drawShadowVolumes();
}

void C3DGameObject::setShadowDirty(bool dirty) { shadowDirty = dirty; }
int64_t C3DGameObject::getVertexCount() const {
    if (md2Model) return md2Model->getVertexCount();
    if (model3ds) return model3ds->getVertexCount();
    return meshModel ? meshModel->getVertexCount() : 0;
}

void C3DGameObject::drawBoundingBox() {
    if (md2Model) md2Model->drawBoundingBox();
    if (model3ds) model3ds->drawBoundingBox();
    if (meshModel) meshModel->drawBoundingBox();
}

CVector3 C3DGameObject::getBoundsMin() const {
    if (md2Model) return md2Model->getBoundsMin();
    if (model3ds) return model3ds->getBoundsMin();
    return meshModel ? meshModel->getBoundsMin() : CVector3();
}

CVector3 C3DGameObject::getBoundsMax() const {
    if (md2Model) return md2Model->getBoundsMax();
    if (model3ds) return model3ds->getBoundsMax();
    return meshModel ? meshModel->getBoundsMax() : CVector3();
}
bool C3DGameObject::isVisible() const { return visible; }
void C3DGameObject::setVisible(bool v) { visible = v; }

void C3DGameObject::updateVisibility() {
    if (!hasModel() || !camera) {
        visible = false;
        return;
    }
    const CVector3 min = getBoundsMin(), max = getBoundsMax();
    visible = camera->getFrustum().boxInFrustum(min.x, min.y, min.z, max.x, max.y, max.z) != 0;
}

void C3DGameObject::setAnimation(int32_t index) {
    if (md2Model) md2Model->setAnimation(index);
}

void C3DGameObject::setAnimationSpeed(float speed) {
    if (md2Model) md2Model->setAnimationSpeed(speed);
}
