#ifndef MARTEN_CTOBJECT_H
#define MARTEN_CTOBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CShadowVolume.h"
#include "formats/CTObjectLoader.h"
#include "formats/Structures.h"

// A model in the engine's own XML format, drawn in immediate mode (or
// through the parallax shader) and casting stencil shadows. It owns the
// textures its materials and height maps load.
class CTObject : public CEntity {
public:
    // An empty model; load fills it.
    CTObject();
    // Deletes the textures the model loaded.
    ~CTObject();
    CTObject(const CTObject&) = delete;
    CTObject& operator=(const CTObject&) = delete;

    // A file that cannot be read prints the reader's message and leaves the
    // model empty.
    void load(const std::string& fileName);
    // Draws every face in immediate mode at the placement, with its
    // material's texture when `textured`.
    void draw(bool textured);
    // The same through the parallax shader, with each face's height map and
    // tangent space.
    void drawParallax(bool textured);
    // Outlines the world box in 3D (a debug view).
    void drawBoundingBox();
    // Rebuilds the shadow volumes for a light at `lightPosition` (world
    // units).
    void updateShadowVolume(const CVector3& lightPosition);
    // Scales the model along its own x, y and z (1 is the file's size); the
    // box follows.
    void setScale(float x, float y, float z);
    // Turns the model by `angle` degrees about its rotationAxis (y, the
    // vertical, by default; counter-clockwise seen from above); the box follows.
    void setRotation(float angle);
    // Draws the shadow volumes' triangles as they are, no stencil set-up
    // (for the shadow volume debug view).
    void drawShadowVolumeGeometry();
    // Places the model: its origin at (x, y, z) world units; the world box follows.
    void setPosition(float x, float y, float z);
    // Marks the pixels inside the shadow volumes in the stencil buffer, for
    // the 3D object manager's shadow pass.
    void drawShadowVolumes();
    // Corners drawn per frame: 3 per triangle.
    int64_t getVertexCount() const;

    // The loaded data.
    const TModel& getModel() const { return model; }

protected:
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    void bindFaceTexture(const TFace& face, bool textured);
    // A vertex with its texture coordinate (when it has one) and colour.
    static void drawCorner(const TMesh& mesh, int32_t index);
    void drawFaces(const TMesh& mesh, bool textured, bool parallax);

    TModel model;
    std::vector<t3DObject> shadowMeshes;     // the meshes as triangles, for the shadow volumes
    std::vector<CShadowVolume> shadowVolumes;
    std::vector<uint32_t> textures;          // loaded here, deleted with the model
};

#endif
