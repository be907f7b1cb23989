#include "Models/C3DSObject.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/CConsole.h"
#include "Models/ShadowStencil.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "render/TextureFactory.h"
#include "render/CGraphicsCore.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"

namespace {

GLuint makeBuffer(const std::vector<float>& data) {
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(data.size() * sizeof(float)), data.data(),
                    GL_STATIC_DRAW_ARB);
    return buffer;
}

void deleteBuffer(uint32_t& buffer) {
    if (buffer) glDeleteBuffersARB(1, &buffer);
    buffer = 0;
}

}  // namespace

C3DSObject::C3DSObject() {
    if (shaderManager) shader = shaderManager->getShader(SHADER_DIR_PER_VERTEX_TEX);
}

C3DSObject::~C3DSObject() { releaseGL(); }

void C3DSObject::releaseGL() {
    for (t3DObject& o : model.objects) {
        deleteBuffer(o.vertexBuffer);
        deleteBuffer(o.normalBuffer);
        deleteBuffer(o.texCoordBuffer);
    }
    deleteBuffer(model.vertexBuffer);
    deleteBuffer(model.normalBuffer);
    for (GLuint& t : textures) {
        if (t) glDeleteTextures(1, &t);
        t = 0;
    }
}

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
    releaseGL();
    shadowVolumes.clear();
    const bool ok = loader.import3DS(model, fileName, swapYZ);
    CConsole::progress(loader.progress());
    for (const std::string& warning : loader.warnings()) std::printf("%s\n", warning.c_str());
    if (!ok) {
        // A file the loader cannot use leaves an empty model, not a closed program.
        std::printf("%s\n", loader.error().c_str());
        model = t3DModel();
        setBounds(CVector3(), CVector3());
        return false;
    }
    buildObjectBuffers();
    CConsole::progressf("\nMAts: %d\n", model.numOfMaterials);
    CUtils fallback;
    CUtils& u = utils ? *utils : fallback;
    for (int i = 0; i < model.numOfMaterials && i < kMaxTextures; ++i) {
        tMaterialInfo& material = model.materials[i];
        if (material.fileName[0] == '\0') continue;
        textures[i] = u.loadTexture(texturePathFor(texturePath, material.fileName));
        CConsole::progressf("Texture-----: %d\n", static_cast<int>(textures[i]));
        material.textureId = i;
    }
    setBounds(model.boxMin, model.boxMax);
    return true;
}

void C3DSObject::buildObjectBuffers() {
    for (t3DObject& o : model.objects) {
        o.vertexBuffer = makeBuffer(CLoad3DS::expandPositions(o));
        o.normalBuffer = makeBuffer(CLoad3DS::expandNormals(o));
        if (o.hasTexture) o.texCoordBuffer = makeBuffer(CLoad3DS::expandTexCoords(o));
        o.drawCount = 3 * static_cast<int64_t>(o.faceCount);
    }
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void C3DSObject::buildModelBuffers() {
    std::vector<float> positions, normals;
    for (const t3DObject& o : model.objects) {
        const std::vector<float> p = CLoad3DS::expandPositions(o), n = CLoad3DS::expandNormals(o);
        positions.insert(positions.end(), p.begin(), p.end());
        normals.insert(normals.end(), n.begin(), n.end());
    }
    deleteBuffer(model.vertexBuffer);
    deleteBuffer(model.normalBuffer);
    model.vertexBuffer = makeBuffer(positions);
    model.normalBuffer = makeBuffer(normals);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void C3DSObject::draw() {
    GLState gl(GLState::KEEP);
    glPushMatrix();
    applyTransform();
    for (const t3DObject& o : model.objects) {
        CVector3 min = o.boxMin, max = o.boxMax;
        transformPoints(min, max);
        if (boxVisible && !boxVisible(min, max)) continue;
        const bool textured = o.hasTexture && o.materialId >= 0 && o.materialId < kMaxTextures;
        if (textured) {
            gl.enable(GL_TEXTURE_2D);
            glColor3ub(255, 255, 255);
            gl.bindTexture2D(textures[o.materialId] ? textures[o.materialId] : whiteTexture());
        } else {
            gl.disable(GL_TEXTURE_2D);
            gl.bindTexture2D(whiteTexture());
            glColor3ub(255, 255, 255);
        }
        const bool coloured = !textured && !model.materials.empty() && o.materialId >= 0;
        glBegin(GL_TRIANGLES);
        for (const tFace& f : o.faces)
            for (int32_t k : f.vertIndex) {
                glNormal3fv(o.normals[k].data());
                if (textured && static_cast<size_t>(k) < o.texCoords.size())
                    glTexCoord2f(o.texCoords[k].x, o.texCoords[k].y);
                if (coloured) glColor3ubv(model.materials[o.materialId].color);
                glVertex3fv(o.vertices[k].data());
            }
        glEnd();
    }
    glPopMatrix();
}

void C3DSObject::drawDepth() {
    if (!model.vertexBuffer) return;
    GLState gl(GLState::KEEP);
    glPushMatrix();
    applyTransform();
    gl.disable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, model.normalBuffer);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, model.vertexBuffer);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(model.vertexTotal));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glPopMatrix();
}

void C3DSObject::drawBuffers(bool useTextures) {
    GLState gl(GLState::KEEP);
    glPushMatrix();
    applyTransform();
    glColor3f(1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (const t3DObject& o : model.objects) {
        if (!o.vertexBuffer) continue;
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, o.normalBuffer);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, o.vertexBuffer);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        if (useTextures && o.hasTexture && o.texCoordBuffer && o.materialId >= 0 && o.materialId < kMaxTextures) {
            gl.enable(GL_TEXTURE_2D);
            gl.bindTexture2D(textures[o.materialId]);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, o.texCoordBuffer);
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(o.drawCount));
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(o.drawCount));
        }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glPopMatrix();
}

void C3DSObject::drawBoundingBox() {
    glPushMatrix();
    applyTransform();
    drawBoxOutline(model.boxMin, model.boxMax, 0.9f, 0.2f, 0.1f);
    glPopMatrix();
}

void C3DSObject::drawBoundingSphere() {
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glTranslatef(model.center.x * scale.x, model.center.y * scale.y, model.center.z * scale.z);
    glScalef(scale.x, scale.y, scale.z);
    glColor3f(0.9f, 0.2f, 0.1f);
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluSphere(quadric, model.radius, 64, 64);
    gluDeleteQuadric(quadric);
    glPopMatrix();
}

void C3DSObject::setPosition(const CVector3& p) {
    position = p;
    setBounds(model.boxMin, model.boxMax);
}

void C3DSObject::setPosition(float x, float y, float z) { setPosition(CVector3(x, y, z)); }
CVector3 C3DSObject::getPosition() const { return position; }

void C3DSObject::setRotation(float angle) {
    rotationAngle = angle;
    setBounds(model.boxMin, model.boxMax);
}

float C3DSObject::getRotation() const { return rotationAngle; }

void C3DSObject::setScale(float x, float y, float z) {
    scale = CVector3(x, y, z);
    setBounds(model.boxMin, model.boxMax);
}

void C3DSObject::buildShadowVolumes(const CVector3& lightPosition) {
    if (shadowVolumes.size() != model.objects.size()) shadowVolumes.assign(model.objects.size(), CShadowVolume());
    for (size_t i = 0; i < model.objects.size(); ++i)
        shadowVolumes[i].build(model.objects[i], lightPosition, position, scale, rotationAngle, rotationAxis);
}

void C3DSObject::drawShadowVolumes() {
    ShadowStencil::render([this] {
        for (CShadowVolume& v : shadowVolumes) v.draw();
    });
}

void C3DSObject::drawShadowVolumeGeometry() {
    for (CShadowVolume& v : shadowVolumes) v.draw();
}

int64_t C3DSObject::getVertexCount() const { return model.vertexTotal; }
CVector3 C3DSObject::getBoundsMin() const { return boundsMin; }
CVector3 C3DSObject::getBoundsMax() const { return boundsMax; }
