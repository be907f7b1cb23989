/*
 * Loads an OBJ model through CObjLoader, gives its first object one material carrying the texture
 * file, and draws it either corner by corner in immediate mode or from the per-object buffers made
 * at import. load must run before anything is drawn: it first releases the previous texture and
 * buffers, then counts corners, sizes one shadow volume per object and refreshes the world box
 * from the model box. The placement fields from CEntity feed both applyTransform when drawing and
 * the shadow volume builds, so a volume reflects the placement at its last build.
 */
#include "Models/CObj.h"

#include "Models/ShadowStencil.h"
#include "render/Batcher.h"
#include "render/MatrixStack.h"
#include "render/ModelTextures.h"

CObj::CObj() = default;

CObj::~CObj() { releaseGL(); }

// Zeroing the buffer names copied into each object record keeps those records from naming buffers
// dropped with model.buffers.
void CObj::releaseGL() {
    ModelTextures::release(texture);
    model.buffers.clear();
    for (t3DObject& object : model.objects) object.vertexBuffer = object.normalBuffer = object.texCoordBuffer = 0;
}

void CObj::load(const std::string& modelFile, const std::string& textureFile) {
    // Released first so that loading again does not keep the previous model's texture or buffers.
    releaseGL();
    loader.importObj(&model, modelFile.c_str());
    // After a fresh import the added material is the only one, index 0, and only the first object
    // gets it; other objects keep their own materialId, and with no objects setObjectMaterial
    // ignores the call.
    loader.addMaterial(model, textureFile, textureFile, 255, 255, 255);
    loader.setObjectMaterial(model, 0, 0);
    // Every material with a file name loads into the one `texture`, so with several the last one
    // wins; the per-material id is set to 0 because drawing binds `texture` instead.
    for (tMaterialInfo& material : model.materials) {
        if (material.fileName[0] == '\0') continue;
        texture = ModelTextures::load(material.fileName);
        material.textureId = 0;
    }
    vertexCount = 0;
    // drawCount was set by createBuffers to 3 per face, so 12 faces add 36.
    for (const t3DObject& object : model.objects) vertexCount += object.drawCount;
    // One volume per object, in the same order, which buildShadowVolumes relies on when it pairs
    // them by index.
    shadowVolumes.assign(model.objects.size(), CShadowVolume());
    refreshBounds();
}

bool CObj::modelBounds(CVector3& min, CVector3& max) const {
    min = model.boxMin;
    max = model.boxMax;
    return true;
}

const unsigned char* CObj::materialColour(const t3DObject& object) const {
    // A negative or past-the-end materialId gives null, which draw turns into white.
    const bool known = object.materialId >= 0 && static_cast<size_t>(object.materialId) < model.materials.size();
    return known ? model.materials[static_cast<size_t>(object.materialId)].color : nullptr;
}

void CObj::draw(bool textured) {
    MatrixStack::push();
    applyTransform();
    for (const t3DObject& object : model.objects) {
        const unsigned char* colour = materialColour(object);
        if (colour) Batcher::colorBytes(colour[0], colour[1], colour[2]);
        else Batcher::colorBytes(255, 255, 255);
        if (textured && object.hasTexture && texture != 0) ModelTextures::bind(texture);
        else ModelTextures::unbind();
        Batcher::begin(Batcher::TRIANGLES);
        for (const tFace& face : object.faces) {
            for (int k = 0; k < 3; ++k) {
                // The vertex index picks the normal too, so the mesh needs one normal per vertex.
                const size_t v = static_cast<size_t>(face.vertIndex[k]);
                Batcher::normal3(object.normals[v].data());
                const size_t t = static_cast<size_t>(face.coordIndex[k]);
                // A corner without a valid texture coordinate keeps whatever coordinate was sent
                // last.
                if (object.hasTexture && t < object.texCoords.size())
                    Batcher::texCoord(object.texCoords[t].x, object.texCoords[t].y);
                Batcher::vertex3(object.vertices[v].data());
            }
        }
        Batcher::end();
    }
    MatrixStack::pop();
    // Reset so later drawing is not tinted by the last material.
    Batcher::colorBytes(255, 255, 255);
}

void CObj::drawBuffers(bool textured) {
    if (!MeshBuffer::available()) {
        draw(textured);
        return;
    }
    MatrixStack::push();
    applyTransform();
    // Stops at the shorter of the two lists, so objects without a buffer set are not drawn here.
    for (size_t i = 0; i < model.objects.size() && i < model.buffers.size(); ++i) {
        const t3DObject& object = model.objects[i];
        // Unlike draw, an object without a material keeps the colour before it.
        if (const unsigned char* colour = materialColour(object)) Batcher::colorBytes(colour[0], colour[1], colour[2]);
        const bool withTexture = textured && object.hasTexture && texture != 0;
        if (withTexture) ModelTextures::bind(texture);
        else ModelTextures::unbind();
        // Normals are always sent; texture coordinates only when a texture is bound.
        model.buffers[i].draw(MeshBuffer::TRIANGLES, true, withTexture);
    }
    MatrixStack::pop();
    Batcher::colorBytes(255, 255, 255);
}

void CObj::drawBoundingBox() {
    // Yellow outline.
    drawBoxOutline(boundsMin, boundsMax, 1, 1, 0);
}

void CObj::setPosition(float x, float y, float z) { placeAt(CVector3(x, y, z)); }
void CObj::setRotation(float angle) { turnTo(angle); }
void CObj::setScale(float x, float y, float z) { scaleTo(CVector3(x, y, z)); }

void CObj::buildShadowVolumes(const CVector3& lightPosition) {
    // The object is passed mutable because a build stores face normals in it.
    for (size_t i = 0; i < shadowVolumes.size(); ++i)
        shadowVolumes[i].build(model.objects[i], lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CObj::drawShadowVolumes() {
    // ShadowStencil does the stencil set-up and calls back for the bare triangles.
    ShadowStencil::render([this] { drawShadowVolumeGeometry(); });
}

void CObj::drawShadowVolumeGeometry() {
    for (CShadowVolume& volume : shadowVolumes) volume.draw();
}

int64_t CObj::getVertexCount() const { return vertexCount; }
