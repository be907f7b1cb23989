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
    CMeshObject();

    // Takes the mesh if every face names vertices of its own list; otherwise
    // prints why, keeps no mesh and returns false.
    bool setMesh(t3DObject mesh);
    bool hasMesh() const { return loaded; }
    void setColor(float red, float green, float blue);

    void draw(bool textured);
    void setPosition(float x, float y, float z);
    void setScale(float x, float y, float z);
    void setRotation(float angle);
    void buildShadowVolumes(const CVector3& lightPosition);
    // Marks the pixels inside the volumes in the stencil buffer (two-sided
    // stencil when the driver has it, two passes otherwise).
    void drawShadowVolumes();
    void drawShadowVolumeGeometry();
    int64_t getVertexCount() const;
    void drawBoundingBox();

    const t3DObject& getMesh() const { return mesh; }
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
