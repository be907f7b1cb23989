#include "Models/CTObject.h"

#include <cstdio>

#include "core/CConsole.h"
#include "Models/ShadowStencil.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "platform/GL.h"
#include "render/TextureFactory.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"

namespace {

// Prints as the loader goes and loads each texture it names with the utilities.
class ConsoleSink : public TObjectSink {
public:
    explicit ConsoleSink(std::vector<uint32_t>& t) : textures(t) {}
    // Each piece the loader reports ends its console line, so that pieces
    // (and the texture loads between them) do not run together.
    void print(const std::string& text) override {
        if (text.empty()) return;
        // A piece opening with a line end after one that closed its own adds no empty line.
        std::string line = lineEnded && text.front() == '\n' ? text.substr(1) : text;
        if (line.empty() || line.back() != '\n') line += '\n';
        CConsole::progress(line);
        lineEnded = true;
    }
    int32_t loadTexture(const std::string& fileName) override {
        if (!utils) return 0;
        const GLuint id = utils->loadTexture(fileName);
        if (id != 0) textures.push_back(id);
        return static_cast<int32_t>(id);
    }
    std::vector<uint32_t>& textures;
    bool lineEnded = false;
};

t3DObject triangles(const TMesh& mesh) {
    t3DObject out;
    for (const TVertex& v : mesh.vertices) out.vertices.emplace_back(v.x, v.y, v.z);
    for (const TFace& face : mesh.faces) {
        tFace t;
        t.vertIndex[0] = face.a;
        t.vertIndex[1] = face.b;
        t.vertIndex[2] = face.c;
        out.faces.push_back(t);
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

CTObject::~CTObject() {
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

void CTObject::load(const std::string& fileName) {
    ConsoleSink sink(textures);
    CTObjectLoader loader(sink);
    model = loader.load(fileName);
    if (!model.error.empty()) std::printf("\n%s\n", model.error.c_str());
    loader.computeTangents(model, [](const CVector3& p0, const CVector3& p1, const CVector3& p2, const CVector2& q0,
                                     const CVector2& q1, const CVector2& q2, CVector3& tangent, CVector3& binormal) {
        if (utils) utils->computeTangentSpace(p0, p1, p2, q0, q1, q2, tangent, binormal);
    });
    shadowMeshes.clear();
    for (const TMesh& mesh : model.meshes) shadowMeshes.push_back(triangles(mesh));
    shadowVolumes.assign(shadowMeshes.size(), CShadowVolume());
    refreshBounds();
}

void CTObject::refreshBounds() { setBounds(model.boxMin, model.boxMax); }

void CTObject::bindFaceTexture(const TFace& face, bool textured) {
    if (!textured) return;
    const bool known = face.materialIndex >= 0 && static_cast<size_t>(face.materialIndex) < model.materials.size();
    const int32_t id = known ? model.materials[static_cast<size_t>(face.materialIndex)].textureId : -1;
    glActiveTextureARB(GL_TEXTURE0_ARB);
    if (id == -1) {
        bindNoTexture();
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
}

void CTObject::drawFaces(const TMesh& mesh, bool textured, bool parallax) {
    const auto corner = [&](int32_t index) {
        const TVertex& v = mesh.vertices[static_cast<size_t>(index)];
        if (v.uv[0][0] != -1.0f) glTexCoord2f(v.uv[0][0], v.uv[0][1]);
        glColor4f(v.r, v.g, v.b, v.a);
        glVertex3f(v.x, v.y, v.z);
    };
    for (const TFace& face : mesh.faces) {
        if (!parallax) bindFaceTexture(face, textured);
        glBegin(GL_TRIANGLES);
        if (face.d == -1) {
            corner(face.a);
            corner(face.b);
            corner(face.c);
        } else {
            glNormal3f(face.normal.x, face.normal.y, face.normal.z);
            for (int32_t index : {face.a, face.b, face.c, face.c, face.d, face.a}) corner(index);
        }
        glEnd();
    }
}

void CTObject::draw(bool textured) {
    glPushMatrix();
    applyTransform();
    for (const TMesh& mesh : model.meshes) {
        if (mesh.faces.empty()) continue;
        drawFaces(mesh, textured, false);
    }
    glPopMatrix();
    glColor4f(1, 1, 1, 1);
}

void CTObject::drawParallax(bool textured) {
    CShader** slot = shaderManager ? shaderManager->getShader(SHADER_PARALLAX) : nullptr;
    if (!slot || !*slot) {
        draw(textured);
        return;
    }
    CShader* shader = *slot;
    shader->bind();
    const GLhandleARB program = shader->getProgram();
    const auto uniform4 = [&](const char* name, const CVector3& v) {
        glUniform4fARB(glGetUniformLocationARB(program, name), v.x, v.y, v.z, 0.0f);
    };
    shader->setUniform1i("testTexture", 0);
    shader->setUniform1i("HeightTexture", 1);
    glPushMatrix();
    applyTransform();
    for (const TMesh& mesh : model.meshes) {
        for (const TFace& face : mesh.faces) {
            const bool hasMaterial =
                face.materialIndex >= 0 && static_cast<size_t>(face.materialIndex) < model.materials.size();
            const bool hasMap =
                face.parallaxMapIndex >= 0 && static_cast<size_t>(face.parallaxMapIndex) < model.parallaxMaps.size();
            glActiveTextureARB(GL_TEXTURE0_ARB);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D,
                          hasMaterial ? static_cast<GLuint>(model.materials[face.materialIndex].textureId) : 0);
            glActiveTextureARB(GL_TEXTURE1_ARB);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D,
                          hasMap ? static_cast<GLuint>(model.parallaxMaps[face.parallaxMapIndex].textureId) : 0);
            // The eye sits at the origin of eye space.
            uniform4("Eye", CVector3(0, 0, 0));
            uniform4("Tangent", face.tangent);
            uniform4("Normal", face.normal);
            uniform4("BiNormal", face.binormal);
            glBegin(GL_TRIANGLES);
            const int32_t quad[6] = {face.a, face.b, face.c, face.c, face.d, face.a};
            const int count = face.d == -1 ? 3 : 6;
            for (int k = 0; k < count; ++k) {
                const TVertex& v = mesh.vertices[static_cast<size_t>(quad[k])];
                if (v.uv[0][0] != -1.0f) glTexCoord2f(v.uv[0][0], v.uv[0][1]);
                glColor4f(v.r, v.g, v.b, v.a);
                glVertex3f(v.x, v.y, v.z);
            }
            glEnd();
        }
    }
    glPopMatrix();
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    shader->unbind();
    glColor4f(1, 1, 1, 1);
}

void CTObject::drawBoundingBox() {
    drawBoxOutline(boundsMin, boundsMax, 0, 1, 1);
}

void CTObject::updateShadowVolume(const CVector3& lightPosition) {
    for (size_t i = 0; i < shadowVolumes.size(); ++i)
        shadowVolumes[i].build(shadowMeshes[i], lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CTObject::setScale(float x, float y, float z) {
    scale = CVector3(x, y, z);
    refreshBounds();
}

void CTObject::setRotation(float angle) {
    rotationAngle = angle;
    refreshBounds();
}

float CTObject::getRotation() const { return rotationAngle; }

void CTObject::drawShadowVolumeGeometry() {
    for (CShadowVolume& volume : shadowVolumes) volume.draw();
}

void CTObject::setPosition(float x, float y, float z) {
    position = CVector3(x, y, z);
    refreshBounds();
}

CVector3 CTObject::getPosition() const { return position; }

void CTObject::drawShadowVolumes() {
    ShadowStencil::render([this] { drawShadowVolumeGeometry(); });
}

CVector3 CTObject::getBoundsMin() const { return boundsMin; }
CVector3 CTObject::getBoundsMax() const { return boundsMax; }
int64_t CTObject::getVertexCount() const { return model.vertexTotal; }
