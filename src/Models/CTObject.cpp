/*
 * Loads a model through CTObjectLoader with a sink that prints the loader's progress to the
 * console and loads each texture it names, collecting the names in `textures` for the destructor
 * to release. After loading, face tangents come from TangentSpace, and each mesh is copied into a
 * triangle-only t3DObject that a matching shadow volume is built from. Faces are drawn in
 * immediate mode, either with each face's material texture or through the parallax shader with the
 * height map on unit 1; without that shader drawParallax falls back to draw. Shadow volumes follow
 * the placement at their last updateShadowVolume.
 */
#include "Models/CTObject.h"

#include <cstdio>

#include "Basic/TangentSpace.h"
#include "core/CConsole.h"
#include "Models/ShadowStencil.h"
#include "core/EngineGlobals.h"
#include "render/Batcher.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/ModelDraw.h"
#include "render/ModelTextures.h"

namespace {

// Prints as the loader goes and loads each texture it names with the utilities.
class ConsoleSink : public TObjectSink {
public:
    explicit ConsoleSink(std::vector<uint32_t>& t) : textures(t) {}
    // Each piece the loader reports ends its console line, so that pieces
    // (and the texture loads between them) do not run together.
    void print(const std::string& text) override {
        // An empty piece prints nothing and leaves lineEnded as it was.
        if (text.empty()) return;
        // A piece opening with a line end after one that closed its own adds no empty line.
        std::string line = lineEnded && text.front() == '\n' ? text.substr(1) : text;
        // A piece such as "abc" is printed as "abc\n".
        if (line.empty() || line.back() != '\n') line += '\n';
        CConsole::progress(line);
        lineEnded = true;
    }
    int32_t loadTexture(const std::string& fileName) override {
        const uint32_t id = ModelTextures::load(fileName);
        // A failed load (0) is not recorded, so the destructor releases only real textures; the
        // loader still gets 0 back.
        if (id != 0) textures.push_back(id);
        return static_cast<int32_t>(id);
    }
    std::vector<uint32_t>& textures;
    bool lineEnded = false;
};

// Quads become triangles (a, b, c) and (c, d, a), the same split drawFaces uses. Only positions
// and faces are copied: there are no vertex normals, so windsClockwise reports counter-clockwise,
// and face normals are left for the first shadow build to compute.
t3DObject triangles(const TMesh& mesh) {
    t3DObject out;
    for (const TVertex& v : mesh.vertices) out.vertices.emplace_back(v.x, v.y, v.z);
    for (const TFace& face : mesh.faces) {
        tFace t;
        t.vertIndex[0] = face.a;
        t.vertIndex[1] = face.b;
        t.vertIndex[2] = face.c;
        out.faces.push_back(t);
        // A fourth index of 0 or more marks a quad; the reused record only has its indices
        // overwritten.
        if (face.d >= 0) {
            t.vertIndex[0] = face.c;
            t.vertIndex[1] = face.d;
            t.vertIndex[2] = face.a;
            out.faces.push_back(t);
        }
    }
    out.vertexCount = static_cast<int32_t>(out.vertices.size());
    out.faceCount = static_cast<int32_t>(out.faces.size());
    return out;
}

}  // namespace

CTObject::CTObject() = default;

CTObject::~CTObject() { ModelTextures::release(textures); }

void CTObject::load(const std::string& fileName) {
    ConsoleSink sink(textures);
    CTObjectLoader loader(sink);
    model = loader.load(fileName);
    // The error is printed but loading goes on, so tangents, shadow meshes and bounds are made
    // from whatever the loader returned.
    if (!model.error.empty()) std::printf("\n%s\n", model.error.c_str());
    loader.computeTangents(model, [](const CVector3& p0, const CVector3& p1, const CVector3& p2, const CVector2& q0,
                                     const CVector2& q1, const CVector2& q2, CVector3& tangent, CVector3& binormal) {
        TangentSpace::compute(p0, p1, p2, q0, q1, q2, tangent, binormal);
    });
    // Rebuilt on every load so that shadowMeshes and shadowVolumes stay one per mesh, in mesh
    // order.
    shadowMeshes.clear();
    for (const TMesh& mesh : model.meshes) shadowMeshes.push_back(triangles(mesh));
    shadowVolumes.assign(shadowMeshes.size(), CShadowVolume());
    refreshBounds();
}

bool CTObject::modelBounds(CVector3& min, CVector3& max) const {
    min = model.boxMin;
    max = model.boxMax;
    return true;
}

void CTObject::bindFaceTexture(const TFace& face, bool textured) {
    // Untextured drawing leaves whatever texture is bound.
    if (!textured) return;
    const bool known = face.materialIndex >= 0 && static_cast<size_t>(face.materialIndex) < model.materials.size();
    const int32_t id = known ? model.materials[static_cast<size_t>(face.materialIndex)].textureId : -1;
    ModelTextures::selectUnit(0);
    // An unknown material and a texture id of -1 both unbind unit 0.
    if (id == -1) ModelTextures::unbind();
    else ModelTextures::bind(static_cast<uint32_t>(id));
}

void CTObject::drawFaces(const TMesh& mesh, bool textured, bool parallax) {
    for (const TFace& face : mesh.faces) {
        // In parallax mode the caller binds the textures for each face.
        if (!parallax) bindFaceTexture(face, textured);
        Batcher::begin(Batcher::TRIANGLES);
        if (face.d == -1) {
            drawCorner(mesh, face.a);
            drawCorner(mesh, face.b);
            drawCorner(mesh, face.c);
        } else {
            // A quad sends its face normal once for both of its triangles.
            Batcher::normal(face.normal.x, face.normal.y, face.normal.z);
            for (int32_t index : {face.a, face.b, face.c, face.c, face.d, face.a}) drawCorner(mesh, index);
        }
        Batcher::end();
    }
}

void CTObject::drawCorner(const TMesh& mesh, int32_t index) {
    const TVertex& v = mesh.vertices[static_cast<size_t>(index)];
    // -1 marks a corner without texture coordinates; it keeps the coordinate sent last.
    if (v.uv[0][0] != -1.0f) Batcher::texCoord(v.uv[0][0], v.uv[0][1]);
    // Each corner carries its own colour.
    Batcher::color(v.r, v.g, v.b, v.a);
    Batcher::vertex(v.x, v.y, v.z);
}

void CTObject::draw(bool textured) {
    MatrixStack::push();
    applyTransform();
    for (const TMesh& mesh : model.meshes) {
        // Meshes without faces are skipped.
        if (mesh.faces.empty()) continue;
        drawFaces(mesh, textured, false);
    }
    MatrixStack::pop();
    // Reset so the last corner's colour does not tint later drawing.
    Batcher::color(1, 1, 1, 1);
}

void CTObject::drawParallax(bool textured) {
    // No shader manager or no parallax shader in its slot means plain drawing.
    CShader** slot = shaderManager ? shaderManager->getShader(SHADER_PARALLAX) : nullptr;
    if (!slot || !*slot) {
        draw(textured);
        return;
    }
    CShader* shader = *slot;
    shader->bind();
    const auto uniform4 = [shader](const char* name, const CVector3& v) {
        ModelDraw::uniform4(*shader, name, v.x, v.y, v.z, 0.0f);
    };
    // The sampler units match the selectUnit calls per face: the material texture on unit 0, the
    // height map on unit 1.
    shader->setUniform1i("testTexture", 0);
    shader->setUniform1i("HeightTexture", 1);
    MatrixStack::push();
    applyTransform();
    for (const TMesh& mesh : model.meshes) {
        for (const TFace& face : mesh.faces) {
            const bool hasMaterial =
                face.materialIndex >= 0 && static_cast<size_t>(face.materialIndex) < model.materials.size();
            const bool hasMap =
                face.parallaxMapIndex >= 0 && static_cast<size_t>(face.parallaxMapIndex) < model.parallaxMaps.size();
            ModelTextures::selectUnit(0);
            // A face without a material or without a parallax map binds 0 on that unit.
            ModelTextures::bind(hasMaterial ? static_cast<uint32_t>(model.materials[face.materialIndex].textureId) : 0);
            ModelTextures::selectUnit(1);
            ModelTextures::bind(hasMap ? static_cast<uint32_t>(model.parallaxMaps[face.parallaxMapIndex].textureId) : 0);
            // The eye sits at the origin of eye space.
            uniform4("Eye", CVector3(0, 0, 0));
            uniform4("Tangent", face.tangent);
            uniform4("Normal", face.normal);
            uniform4("BiNormal", face.binormal);
            Batcher::begin(Batcher::TRIANGLES);
            const int32_t quad[6] = {face.a, face.b, face.c, face.c, face.d, face.a};
            // A triangle uses only the first three entries of the quad order.
            const int count = face.d == -1 ? 3 : 6;
            for (int k = 0; k < count; ++k) drawCorner(mesh, quad[k]);
            Batcher::end();
        }
    }
    MatrixStack::pop();
    // Unit 1 is emptied and switched off so later fixed-function drawing does not sample the
    // height map; unit 0 is made active again.
    ModelTextures::selectUnit(1);
    {
        GLState heightUnit(GLState::KEEP);
        heightUnit.bindTexture2D(0);
        heightUnit.disable(GL_TEXTURE_2D);
    }
    ModelTextures::selectUnit(0);
    shader->unbind();
    Batcher::color(1, 1, 1, 1);
}

void CTObject::drawBoundingBox() {
    // Cyan outline.
    drawBoxOutline(boundsMin, boundsMax, 0, 1, 1);
}

void CTObject::updateShadowVolume(const CVector3& lightPosition) {
    // Volumes pair with shadowMeshes by index; the meshes stay in model space and the placement is
    // applied inside build.
    for (size_t i = 0; i < shadowVolumes.size(); ++i)
        shadowVolumes[i].build(shadowMeshes[i], lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CTObject::setScale(float x, float y, float z) { scaleTo(CVector3(x, y, z)); }
void CTObject::setRotation(float angle) { turnTo(angle); }

void CTObject::drawShadowVolumeGeometry() {
    for (CShadowVolume& volume : shadowVolumes) volume.draw();
}

void CTObject::setPosition(float x, float y, float z) { placeAt(CVector3(x, y, z)); }

void CTObject::drawShadowVolumes() {
    ShadowStencil::render([this] { drawShadowVolumeGeometry(); });
}

// The total comes from the loader, not from a count made here.
int64_t CTObject::getVertexCount() const { return model.vertexTotal; }
