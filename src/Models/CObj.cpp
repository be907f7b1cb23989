#include "Models/CObj.h"

#include "Models/ShadowStencil.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "platform/GL.h"
#include "render/TextureFactory.h"

CObj::CObj() = default;

CObj::~CObj() { releaseGL(); }

void CObj::releaseGL() {
    if (texture != 0) glDeleteTextures(1, &texture);
    texture = 0;
    if (!glDeleteBuffersARB) return;
    for (t3DObject& object : model.objects) {
        for (uint32_t* name : {&object.vertexBuffer, &object.normalBuffer, &object.texCoordBuffer}) {
            if (*name != 0) glDeleteBuffersARB(1, name);
            *name = 0;
        }
    }
}

void CObj::load(const std::string& modelFile, const std::string& textureFile) {
    releaseGL();
    loader.importObj(&model, modelFile.c_str());
    loader.addMaterial(model, textureFile, textureFile, 255, 255, 255);
    loader.setObjectMaterial(model, 0, 0);
    for (tMaterialInfo& material : model.materials) {
        if (material.fileName[0] == '\0') continue;
        if (utils) texture = utils->loadTexture(material.fileName);
        material.textureId = 0;
    }
    vertexCount = 0;
    for (const t3DObject& object : model.objects) vertexCount += object.drawCount;
    shadowVolumes.assign(model.objects.size(), CShadowVolume());
    refreshBounds();
}

void CObj::refreshBounds() { setBounds(model.boxMin, model.boxMax); }

void CObj::draw(bool textured) {
    glPushMatrix();
    applyTransform();
    for (const t3DObject& object : model.objects) {
        const bool known = object.materialId >= 0 && static_cast<size_t>(object.materialId) < model.materials.size();
        const unsigned char* colour = known ? model.materials[static_cast<size_t>(object.materialId)].color : nullptr;
        if (colour) glColor3ub(colour[0], colour[1], colour[2]);
        else glColor3ub(255, 255, 255);
        if (textured && object.hasTexture && texture != 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
        } else {
            bindNoTexture();
        }
        glBegin(GL_TRIANGLES);
        for (const tFace& face : object.faces) {
            for (int k = 0; k < 3; ++k) {
                const size_t v = static_cast<size_t>(face.vertIndex[k]);
                glNormal3f(object.normals[v].x, object.normals[v].y, object.normals[v].z);
                if (object.hasTexture) {
                    const CVector2& t = object.texCoords[static_cast<size_t>(face.coordIndex[k])];
                    glTexCoord2f(t.x, t.y);
                }
                glVertex3f(object.vertices[v].x, object.vertices[v].y, object.vertices[v].z);
            }
        }
        glEnd();
    }
    glPopMatrix();
    glColor3ub(255, 255, 255);
}

void CObj::drawBuffers(bool textured) {
    if (!glBindBufferARB) {
        draw(textured);
        return;
    }
    glPushMatrix();
    applyTransform();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (const t3DObject& object : model.objects) {
        if (object.vertexBuffer == 0) continue;
        const bool known = object.materialId >= 0 && static_cast<size_t>(object.materialId) < model.materials.size();
        if (known) {
            const unsigned char* colour = model.materials[static_cast<size_t>(object.materialId)].color;
            glColor3ub(colour[0], colour[1], colour[2]);
        }
        const bool withTexture = textured && object.hasTexture && texture != 0;
        if (withTexture) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, object.texCoordBuffer);
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        } else {
            bindNoTexture();
        }
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, object.normalBuffer);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, object.vertexBuffer);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(object.drawCount));
        if (withTexture) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    glColor3ub(255, 255, 255);
}

void CObj::drawBoundingBox() {
    drawBoxOutline(boundsMin, boundsMax, 1, 1, 0);
}

void CObj::setPosition(float x, float y, float z) {
    position = CVector3(x, y, z);
    refreshBounds();
}

CVector3 CObj::getPosition() const { return position; }

void CObj::setRotation(float angle) {
    rotationAngle = angle;
    refreshBounds();
}

float CObj::getRotation() const { return rotationAngle; }

void CObj::setScale(float x, float y, float z) {
    scale = CVector3(x, y, z);
    refreshBounds();
}

void CObj::buildShadowVolumes(const CVector3& lightPosition) {
    for (size_t i = 0; i < shadowVolumes.size(); ++i)
        shadowVolumes[i].build(model.objects[i], lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CObj::drawShadowVolumes() {
    ShadowStencil::render([this] { drawShadowVolumeGeometry(); });
}

void CObj::drawShadowVolumeGeometry() {
    for (CShadowVolume& volume : shadowVolumes) volume.draw();
}

int64_t CObj::getVertexCount() const { return vertexCount; }
CVector3 CObj::getBoundsMin() const { return boundsMin; }
CVector3 CObj::getBoundsMax() const { return boundsMax; }
