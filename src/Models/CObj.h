#ifndef MARTEN_COBJ_H
#define MARTEN_COBJ_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CObjLoader.h"
#include "Models/CShadowVolume.h"

// An OBJ model with one texture for the whole model, drawn in immediate
// mode or from its buffer objects, casting one shadow volume per object.
// It owns its texture and buffers.
class CObj : public CEntity {
public:
    // An empty model; load fills it.
    CObj();
    // Deletes the texture and the buffer objects.
    ~CObj();
    CObj(const CObj&) = delete;
    CObj& operator=(const CObj&) = delete;

    // A file that cannot be read leaves the model empty (nothing is drawn).
    void load(const std::string& modelFile, const std::string& textureFile);
    // Draws the model in immediate mode at the placement, with its texture
    // when `textured` (else in its material colour).
    void draw(bool textured);
    // The same from the buffer objects (immediate mode where the driver has
    // none).
    void drawBuffers(bool textured);
    // Outlines the world box in 3D (a debug view).
    void drawBoundingBox();
    // Places the model: its origin at (x, y, z) world units; the world box follows.
    void setPosition(float x, float y, float z);
    // Turns the model by `angle` degrees about its rotationAxis (y, the
    // vertical, by default; counter-clockwise seen from above); the box follows.
    void setRotation(float angle);
    // Scales the model along its own x, y and z (1 is the file's size); the
    // box follows.
    void setScale(float x, float y, float z);
    // Rebuilds the shadow volumes for a light at `lightPosition` (world
    // units) and the current placement; the 3D object manager calls it when
    // shadows are on.
    void buildShadowVolumes(const CVector3& lightPosition);
    // Marks the pixels inside the shadow volumes in the stencil buffer, for
    // the 3D object manager's shadow pass.
    void drawShadowVolumes();
    // Draws the shadow volumes' triangles as they are, no stencil set-up
    // (for the shadow volume debug view).
    void drawShadowVolumeGeometry();
    // Corners drawn per frame: 3 per triangle.
    int64_t getVertexCount() const;

    // The loaded data.
    const tObjModel& getModel() const { return model; }
    // OpenGL name of the model's texture; 0 without one.
    uint32_t getTexture() const { return texture; }

protected:
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    void releaseGL();
    // The colour of the object's material; none without a material.
    const unsigned char* materialColour(const t3DObject& object) const;

    CObjLoader loader;
    tObjModel model;
    uint32_t texture = 0;
    int64_t vertexCount = 0;
    std::vector<CShadowVolume> shadowVolumes;
};

#endif
