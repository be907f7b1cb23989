/*
 * Holds one model, of one of five kinds, each in its own owning pointer, with kind naming the
 * current one. forward hands a generic lambda the model of that kind when it exists, so most
 * placement, bounds and shadow calls become one-line forwards that do nothing without a model. The
 * MD2, 3DS and mesh loaders keep the earlier model and kind when loading fails. Moving, scaling or
 * turning marks the shadow volume dirty, and updateShadowVolume rebuilds it for light 1.
 * updateVisibility tests the model's bounds against the global camera's frustum.
 */
#include "scene3d/C3DGameObject.h"

#include <utility>

#include "Models/C3DSObject.h"
#include "Models/CMD2Object.h"
#include "Models/CMeshObject.h"
#include "Models/CObj.h"
#include "Models/CTObject.h"
#include "render/GLState.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLightManager.h"
#include "core/EngineGlobals.h"

C3DGameObject::C3DGameObject() = default;

// Each case calls f with a different model class, so any member called inside a lambda passed here
// must exist on all five classes. A missing model or an unknown kind returns false without calling
// f.
template <typename F>
bool C3DGameObject::forward(F f) const {
    switch (kind) {
    case KIND_XML:
        if (!xmlModel) return false;
        f(*xmlModel);
        return true;
    case KIND_OBJ:
        if (!objModel) return false;
        f(*objModel);
        return true;
    case KIND_MESH:
        if (!meshModel) return false;
        f(*meshModel);
        return true;
    case KIND_MD2:
        if (!md2Model) return false;
        f(*md2Model);
        return true;
    case KIND_3DS:
        if (!model3ds) return false;
        f(*model3ds);
        return true;
    default:
        return false;
    }
}
C3DGameObject::~C3DGameObject() = default;

// The empty lambda is used only for forward's result.
bool C3DGameObject::hasModel() const {
    return forward([](auto&) {});
}

// Null file names are passed as empty strings.
bool C3DGameObject::loadMD2(const char* modelFile, const char* skinFile) {
    auto model = std::make_unique<CMD2Object>();
    if (!model->load(modelFile ? modelFile : "", skinFile ? skinFile : "")) return false;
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
    model3ds = std::move(model);
    kind = KIND_3DS;
    return true;
}

// On success the MD2 and 3DS models are released; any XML or OBJ model is kept.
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

void C3DGameObject::loadXML(const std::string& file) {
    xmlModel = std::make_unique<CTObject>();
    xmlModel->load(file);
    kind = KIND_XML;
}

void C3DGameObject::loadOBJ(const std::string& modelFile, const std::string& textureFile) {
    objModel = std::make_unique<CObj>();
    objModel->load(modelFile, textureFile);
    kind = KIND_OBJ;
}

namespace {
// Open surfaces such as the ground plane and the animated models are drawn
// from both sides; closed meshes with outward faces (3DS, OBJ, meshes) with
// their back faces culled.
void cullBackFaces(bool cull) {
    // cullMode is set only when culling is on; it is not changed when culling is off.
    PassState faces;
    faces.cullFace = cull;
    if (cull) faces.cullMode = GL_BACK;
    GLState(GLState::KEEP).apply(faces);
}
}  // namespace

void C3DGameObject::draw(bool textured) {
    switch (kind) {
    case KIND_XML:
        if (!xmlModel) return;
        cullBackFaces(false);
        xmlModel->draw(textured);
        return;
    case KIND_OBJ:
        if (!objModel) return;
        cullBackFaces(true);
        objModel->draw(textured);
        return;
    case KIND_MESH:
        if (!meshModel) return;
        cullBackFaces(true);
        meshModel->draw(textured);
        return;
    case KIND_MD2:
        if (!md2Model) return;
        cullBackFaces(false);
        md2Model->draw(textured);
        return;
    case KIND_3DS:
        if (!model3ds) return;
        cullBackFaces(true);
        model3ds->draw();  // the 3DS model draws without the flag
        return;
    default:
        return;
    }
}

// The shadow is marked dirty even when there is no model to move.
void C3DGameObject::setPosition(float x, float y, float z) {
    shadowDirty = true;
    forward([&](auto& model) { model.setPosition(x, y, z); });
}

// Without a model the result is a default-constructed CVector3.
CVector3 C3DGameObject::getPosition() const {
    CVector3 result;
    forward([&](auto& model) { result = model.getPosition(); });
    return result;
}
void C3DGameObject::setCastsShadow(bool casts) { castsShadowFlag = casts; }
bool C3DGameObject::castsShadow() const { return castsShadowFlag; }
void C3DGameObject::setEnabled(bool on) { enabled = on; }
bool C3DGameObject::isEnabled() const { return enabled; }

void C3DGameObject::drawShadowVolumeGeometry() {
    forward([](auto& model) { model.drawShadowVolumeGeometry(); });
}

void C3DGameObject::setScale(float x, float y, float z) {
    shadowDirty = true;
    forward([&](auto& model) { model.setScale(x, y, z); });
}

void C3DGameObject::setRotation(float angle) {
    shadowDirty = true;
    forward([&](auto& model) { model.setRotation(angle); });
}

// Without a light manager, the volume is built for a default-constructed light position.
void C3DGameObject::updateShadowVolume() {
    if (!shadowDirty || !hasModel()) return;
    const CVector3 light = lightManager ? lightManager->getLightPosition(1) : CVector3();
    if (kind == KIND_XML && xmlModel) xmlModel->updateShadowVolume(light);
    if (kind == KIND_OBJ && objModel) objModel->buildShadowVolumes(light);
    if (kind == KIND_MESH && meshModel) meshModel->buildShadowVolumes(light);
    if (kind == KIND_MD2 && md2Model) md2Model->updateShadowVolume(light);
    if (kind == KIND_3DS && model3ds) model3ds->buildShadowVolumes(light);
    // An MD2 model stays dirty after each rebuild, so its animated volume is rebuilt on every
    // call; the other kinds wait for the next placement change or setShadowDirty.
    shadowDirty = kind == KIND_MD2;
}

void C3DGameObject::drawShadowVolumes() {
    forward([](auto& model) { model.drawShadowVolumes(); });
}

void C3DGameObject::setShadowDirty(bool dirty) { shadowDirty = dirty; }
int64_t C3DGameObject::getVertexCount() const {
    int64_t count = 0;
    forward([&](auto& model) { count = model.getVertexCount(); });
    return count;
}

void C3DGameObject::drawBoundingBox() {
    forward([](auto& model) { model.drawBoundingBox(); });
}

CVector3 C3DGameObject::getBoundsMin() const {
    CVector3 result;
    forward([&](auto& model) { result = model.getBoundsMin(); });
    return result;
}

CVector3 C3DGameObject::getBoundsMax() const {
    CVector3 result;
    forward([&](auto& model) { result = model.getBoundsMax(); });
    return result;
}
bool C3DGameObject::isVisible() const { return visible; }
void C3DGameObject::setVisible(bool v) { visible = v; }

// Without a model or a camera the object counts as out of view.
void C3DGameObject::updateVisibility() {
    if (!hasModel() || !camera) {
        visible = false;
        return;
    }
    const CVector3 min = getBoundsMin(), max = getBoundsMax();
    visible = camera->getFrustum().boxInFrustum(min.x, min.y, min.z, max.x, max.y, max.z) != 0;
}

// For any other kind, or when no MD2 model is loaded, the call does nothing.
void C3DGameObject::setAnimation(int32_t index) {
    if (kind == KIND_MD2 && md2Model) md2Model->setAnimation(index);
}

void C3DGameObject::setAnimationSpeed(float speed) {
    if (kind == KIND_MD2 && md2Model) md2Model->setAnimationSpeed(speed);
}
