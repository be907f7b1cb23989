#ifndef MARTEN_CSKYDOME_H
#define MARTEN_CSKYDOME_H

#include <string>
#include <vector>

#include "platform/GL.h"
#include "Basic/CVector3.h"
#include "render/MeshBuffer.h"

// A textured hemisphere around a point (normally the camera), turning slowly
// about the vertical axis. Generated once into two buffer objects and drawn
// as one triangle strip.
class CSkyDome {
public:
    CSkyDome();
    ~CSkyDome();
    CSkyDome(const CSkyDome&) = delete;
    CSkyDome& operator=(const CSkyDome&) = delete;

    // Angular steps in degrees; the pole is on +z until draw turns it up.
    void generate(float dTheta, float dPhi, float radius, const std::string& textureFile);
    // Divides the three floats by their length, in place.
    void normalizeVertex(float* v);
    // Spherical texture coordinates of the unit vector v into texCoords.
    void computeTexCoord(const float* v, int uIndex, int vIndex);
    // Draws the dome centred on its position, turned by the rotation speed x
    // frame time more each call, textured. Call it once a frame
    // before the scene (e.g. from C3DGameObjectManager::setDrawBefore) with
    // the position at the camera's eye.
    void draw();
    // Frees the geometry, its buffer objects and the texture.
    void release();
    // The dome's centre in world units.
    //@{
    void setPosition(const CVector3& p);
    void setPosition(float x, float y, float z);
    //@}
    // Degrees per second.
    void setRotationSpeed(float speed);
    // See setRotationSpeed (1 at first).
    float getRotationSpeed() const;

    // Vertices of the strip; 0 before generate.
    int getVertexCount() const { return vertexCount; }
    // x, y, z per vertex, in emission order.
    const std::vector<float>& getVertices() const { return vertices; }
    // u, v per vertex.
    const std::vector<float>& getTexCoords() const { return texCoords; }
    // Current turn about the vertical axis, degrees.
    float getAngle() const { return angle; }
    // OpenGL names of the texture and the two buffer objects; 0 before
    // generate (the dome owns them).
    //@{
    GLuint getTexture() const { return texture; }
    GLuint getVertexBuffer() const { return mesh.name(MeshBuffer::POSITIONS); }
    GLuint getTexCoordBuffer() const { return mesh.name(MeshBuffer::TEXCOORDS); }
    //@}

private:
    float degToRad;
    std::vector<float> vertices;
    std::vector<float> texCoords;
    int vertexCount;
    float angle;
    CVector3 position;
    float rotationSpeed;
    GLuint texture;
    MeshBuffer mesh;
};

#endif
