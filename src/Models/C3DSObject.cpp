/*
 * Loads a 3DS model into model, then loads a texture for each material that names a file, up to
 * kMaxTextures of them, and builds one mesh buffer per object. draw sends every face through the
 * Batcher each call and skips objects whose transformed box boxVisible rejects. drawBuffers draws
 * the per-object buffers, and drawDepth draws one combined buffer filled by buildModelBuffers. The
 * shadow methods build and draw one volume per object. Buffer names are copied into the model's
 * objects, so releaseGL clears both before a reload and on destruction.
 */
#include "Models/C3DSObject.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/CConsole.h"
#include "Models/ShadowStencil.h"
#include "core/EngineGlobals.h"
#include "formats/FaceExpansion.h"
#include "render/Batcher.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/ModelDraw.h"
#include "render/ModelTextures.h"
#include "render/TextureFactory.h"

C3DSObject::C3DSObject() {
    if (shaderManager) shader = shaderManager->getShader(SHADER_DIR_PER_VERTEX_TEX);
}

C3DSObject::~C3DSObject() { releaseGL(); }

void C3DSObject::releaseGL() {
    objectBuffers.clear();
    modelBuffer.release();
    // The names copied into the model are zeroed along with the buffers, so no object keeps naming
    // a buffer that was deleted.
    for (t3DObject& o : model.objects) o.vertexBuffer = o.normalBuffer = o.texCoordBuffer = 0;
    model.vertexBuffer = model.normalBuffer = 0;
    for (uint32_t& t : textures) ModelTextures::release(t);
}

// Joins the folder and the file, then swaps a .jpg or .jpeg ending of any case for .tga:
// "Data/Models" and "Rock.JPG" give "Data/Models/Rock.tga". Only the ending is compared in lower
// case; the rest keeps its case, and an empty folder adds no slash.
std::string C3DSObject::texturePathFor(const std::string& texturePath, const std::string& fileName) {
    // A folder given without its closing slash ("Data/Models") still names the folder.
    const bool needsSlash = !texturePath.empty() && texturePath.back() != '/';
    std::string path = texturePath + (needsSlash ? "/" : "") + fileName;
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* ending : {".jpg", ".jpeg"}) {
        const size_t n = std::char_traits<char>::length(ending);
        if (lower.size() >= n && lower.compare(lower.size() - n, n, ending) == 0)
            return path.substr(0, path.size() - n) + ".tga";
    }
    return path;
}

bool C3DSObject::load(const std::string& texturePath, const std::string& fileName, bool swapYZ) {
    // The old buffers and shadow volumes go first, because the model they were built from is about
    // to be overwritten.
    releaseGL();
    shadowVolumes.clear();
    const bool ok = loader.import3DS(model, fileName, swapYZ);
    // The loader's lines are formatted only when they go somewhere.
    if (CConsole::showsProgress()) CConsole::progress(loader.progress());
    for (const std::string& warning : loader.warnings()) std::printf("%s\n", warning.c_str());
    if (!ok) {
        // A file the loader cannot use leaves an empty model, not a closed program.
        std::printf("%s\n", loader.error().c_str());
        // A default model has no objects or materials, and releaseGL has already cleared the
        // buffers, so every draw method then has nothing to loop over.
        model = t3DModel();
        setBounds(CVector3(), CVector3());
        return false;
    }
    buildObjectBuffers();
    CConsole::progressf("\nMAts: %d\n", model.numOfMaterials);
    // Materials past kMaxTextures and those without a file name get no texture. Each other
    // material gets textureId equal to its own index, so material 3 uses textures[3].
    for (int i = 0; i < model.numOfMaterials && i < kMaxTextures; ++i) {
        tMaterialInfo& material = model.materials[i];
        if (material.fileName[0] == '\0') continue;
        textures[i] = ModelTextures::load(texturePathFor(texturePath, material.fileName));
        CConsole::progressf("Texture-----: %d\n", static_cast<int>(textures[i]));
        material.textureId = i;
    }
    refreshBounds();
    return true;
}

bool C3DSObject::modelBounds(CVector3& min, CVector3& max) const {
    min = model.boxMin;
    max = model.boxMax;
    return true;
}

void C3DSObject::buildObjectBuffers() {
    objectBuffers.clear();
    objectBuffers.resize(model.objects.size());
    for (size_t i = 0; i < model.objects.size(); ++i) {
        t3DObject& o = model.objects[i];
        // Only objects that have a texture are expanded with texture coordinates.
        const FaceExpansion flat =
            FaceExpansion::expand(o, o.hasTexture ? FaceExpansion::BY_VERTEX : FaceExpansion::NO_TEXCOORDS);
        MeshBuffer& buffer = objectBuffers[i];
        buffer.make(flat.positions, flat.normals, flat.texCoords);
        o.vertexBuffer = buffer.name(MeshBuffer::POSITIONS);
        o.normalBuffer = buffer.name(MeshBuffer::NORMALS);
        o.texCoordBuffer = buffer.name(MeshBuffer::TEXCOORDS);
        // Faces are expanded to three vertices each, so 100 faces draw 300 vertices; the 64-bit
        // product keeps large face counts from overflowing.
        o.drawCount = 3 * static_cast<int64_t>(o.faceCount);
    }
}

void C3DSObject::buildModelBuffers() {
    std::vector<float> positions, normals;
    for (const t3DObject& o : model.objects) {
        // All objects go into one buffer without texture coordinates, for drawDepth; load never
        // calls this, so modelBuffer stays empty until a caller does.
        const FaceExpansion flat = FaceExpansion::expand(o, FaceExpansion::NO_TEXCOORDS);
        positions.insert(positions.end(), flat.positions.begin(), flat.positions.end());
        normals.insert(normals.end(), flat.normals.begin(), flat.normals.end());
    }
    modelBuffer.make(positions, normals);
    model.vertexBuffer = modelBuffer.name(MeshBuffer::POSITIONS);
    model.normalBuffer = modelBuffer.name(MeshBuffer::NORMALS);
}

void C3DSObject::draw() {
    GLState gl(GLState::KEEP);
    MatrixStack::push();
    applyTransform();
    for (const t3DObject& o : model.objects) {
        CVector3 min = o.boxMin, max = o.boxMax;
        transformPoints(min, max);
        // Each object's own box is transformed before the test; when no boxVisible is set, every
        // object is drawn.
        if (boxVisible && !boxVisible(min, max)) continue;
        const bool textured = o.hasTexture && o.materialId >= 0 && o.materialId < kMaxTextures;
        if (textured) {
            gl.enable(GL_TEXTURE_2D);
            Batcher::colorBytes(255, 255, 255);
            // A textured object whose texture slot holds 0 is bound to the white texture instead.
            gl.bindTexture2D(textures[o.materialId] ? textures[o.materialId] : whiteTexture());
        } else {
            gl.disable(GL_TEXTURE_2D);
            gl.bindTexture2D(whiteTexture());
            Batcher::colorBytes(255, 255, 255);
        }
        // Untextured objects with a valid material are coloured per vertex with the material's
        // colour; a materialId of -1 or past the list leaves them white.
        const bool coloured =
            !textured && o.materialId >= 0 && static_cast<size_t>(o.materialId) < model.materials.size();
        Batcher::begin(Batcher::TRIANGLES);
        for (const tFace& f : o.faces)
            for (int32_t k : f.vertIndex) {
                Batcher::normal3(o.normals[k].data());
                // Texture coordinates are sent only while the index is within texCoords, so an
                // object with fewer coordinates than vertices still draws.
                if (textured && static_cast<size_t>(k) < o.texCoords.size())
                    Batcher::texCoord(o.texCoords[k].x, o.texCoords[k].y);
                if (coloured) {
                    const unsigned char* c = model.materials[o.materialId].color;
                    Batcher::colorBytes(c[0], c[1], c[2]);
                }
                Batcher::vertex3(o.vertices[k].data());
            }
        Batcher::end();
    }
    MatrixStack::pop();
}

void C3DSObject::drawDepth() {
    if (modelBuffer.empty()) return;
    GLState gl(GLState::KEEP);
    MatrixStack::push();
    applyTransform();
    gl.disable(GL_TEXTURE_2D);
    modelBuffer.draw(MeshBuffer::TRIANGLES, true, false);
    MatrixStack::pop();
}

void C3DSObject::drawBuffers(bool useTextures) {
    GLState gl(GLState::KEEP);
    MatrixStack::push();
    applyTransform();
    Batcher::color(1, 1, 1);
    for (size_t i = 0; i < objectBuffers.size(); ++i) {
        // objectBuffers is indexed in step with model.objects, as buildObjectBuffers sized it to
        // match.
        const t3DObject& o = model.objects[i];
        const MeshBuffer& buffer = objectBuffers[i];
        if (buffer.empty()) continue;
        const bool textured = useTextures && o.hasTexture && buffer.has(MeshBuffer::TEXCOORDS) && o.materialId >= 0 &&
                              o.materialId < kMaxTextures;
        if (textured) {
            gl.enable(GL_TEXTURE_2D);
            gl.bindTexture2D(textures[o.materialId]);
        }
        buffer.draw(MeshBuffer::TRIANGLES, true, textured);
    }
    MatrixStack::pop();
}

void C3DSObject::drawBoundingBox() {
    MatrixStack::push();
    applyTransform();
    drawBoxOutline(model.boxMin, model.boxMax, 0.9f, 0.2f, 0.1f);
    MatrixStack::pop();
}

void C3DSObject::drawBoundingSphere() {
    MatrixStack::push();
    MatrixStack::translate(position.x, position.y, position.z);
    // The sphere sits on the scaled model centre, and its radius is scaled by the matrix, so a
    // non-uniform scale draws an ellipsoid.
    MatrixStack::translate(model.center.x * scale.x, model.center.y * scale.y, model.center.z * scale.z);
    MatrixStack::scale(scale.x, scale.y, scale.z);
    Batcher::color(0.9f, 0.2f, 0.1f);
    ModelDraw::sphere(model.radius, 64, 64);
    MatrixStack::pop();
}

void C3DSObject::setPosition(const CVector3& p) { placeAt(p); }
void C3DSObject::setPosition(float x, float y, float z) { placeAt(CVector3(x, y, z)); }
void C3DSObject::setRotation(float angle) { turnTo(angle); }
void C3DSObject::setScale(float x, float y, float z) { scaleTo(CVector3(x, y, z)); }

void C3DSObject::buildShadowVolumes(const CVector3& lightPosition) {
    // Volumes are reallocated only when the object count has changed; otherwise each one is
    // rebuilt in place for the new light position.
    if (shadowVolumes.size() != model.objects.size()) shadowVolumes.assign(model.objects.size(), CShadowVolume());
    for (size_t i = 0; i < model.objects.size(); ++i)
        shadowVolumes[i].build(model.objects[i], lightPosition, position, scale, rotationAngle, rotationAxis);
}

void C3DSObject::drawShadowVolumes() {
    // The volumes are drawn inside ShadowStencil::render here, while drawShadowVolumeGeometry
    // below draws the same volumes without it.
    ShadowStencil::render([this] {
        for (CShadowVolume& v : shadowVolumes) v.draw();
    });
}

void C3DSObject::drawShadowVolumeGeometry() {
    for (CShadowVolume& v : shadowVolumes) v.draw();
}

int64_t C3DSObject::getVertexCount() const { return model.vertexTotal; }
