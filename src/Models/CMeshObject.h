#ifndef MARTEN_CMESHOBJECT_H
#define MARTEN_CMESHOBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CShadowVolume.h"
#include "formats/Structures.h"

// A one-colour model whose mesh is made in code (boxes, floors, columns)
// rather than read from a file. Drawn flat-shaded in immediate mode.
class CMeshObject : public CEntity {
public:
    // No mesh (nothing drawn), white.
    CMeshObject();

    // Takes the mesh if every face names vertices of its own list; otherwise
    // prints why, keeps no mesh and returns false.
    bool setMesh(t3DObject mesh);
    // Whether setMesh took a mesh.
    bool hasMesh() const { return loaded; }
    // The mesh's colour, each 0 to 1 (white by default).
    void setColor(float red, float green, float blue);

    // Draws the mesh flat-shaded in its colour at the placement (`textured`
    // is ignored: the mesh has no texture); nothing without a mesh.
    void draw(bool textured);
    // Places the model: its origin at (x, y, z) world units; the world box follows.
    void setPosition(float x, float y, float z);
    // Scales the model along its own x, y and z (1 is the file's size); the
    // box follows.
    void setScale(float x, float y, float z);
    // Turns the model by `angle` degrees about its rotationAxis (y, the
    // vertical, by default; counter-clockwise seen from above); the box follows.
    void setRotation(float angle);
    // Rebuilds the shadow volumes for a light at `lightPosition` (world
    // units) and the current placement; the 3D object manager calls it when
    // shadows are on.
    void buildShadowVolumes(const CVector3& lightPosition);
    // Marks the pixels inside the volumes in the stencil buffer (two-sided
    // stencil when the driver has it, two passes otherwise).
    void drawShadowVolumes();
    // Draws the shadow volumes' triangles as they are, no stencil set-up
    // (for the shadow volume debug view).
    void drawShadowVolumeGeometry();
    // Corners drawn per frame: 3 per triangle.
    int64_t getVertexCount() const;
    // Outlines the world box in 3D (a debug view).
    void drawBoundingBox();

    // The mesh taken by setMesh.
    const t3DObject& getMesh() const { return mesh; }
    // The volume built last.
    const CShadowVolume& getShadowVolume() const { return shadowVolume; }

    // Meshes centred on the origin in x and z, standing on y = 0.
    static t3DObject makeBox(float width, float height, float depth);
    // A square of the given size in the y = 0 plane, facing up, cut into
    // cells x cells quads so that per-vertex lighting shows.
    static t3DObject makeFloor(float size, int cells);
    // A closed prism with `sides` sides (at least 3).
    static t3DObject makeColumn(float radius, float height, int sides);

protected:
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:

    t3DObject mesh;
    std::vector<CVector3> faceNormals;   // for drawing, computed when the mesh is taken
    CShadowVolume shadowVolume;
    float color[3] = {1, 1, 1};
    bool loaded = false;
};

#endif
