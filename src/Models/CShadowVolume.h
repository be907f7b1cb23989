#ifndef MARTEN_CSHADOWVOLUME_H
#define MARTEN_CSHADOWVOLUME_H

#include <cstdint>
#include <vector>

#include "Basic/CVector3.h"
#include "Basic/Matrix4x4f.h"
#include "formats/Structures.h"

// The shadow volume of one mesh for one light position: the silhouette seen
// from the light, extruded away from it into side triangles (no caps).
class CShadowVolume {
public:
    // An edge of the mesh by its two vertex indices; active while it is on
    // the silhouette.
    struct Edge {
        // Vertex indices of the edge's ends.
        //@{
        int32_t a;
        int32_t b;
        //@}
        // Whether the edge is on the silhouette.
        bool active;
    };
    // A vertex of the extruded side triangles.
    struct Vertex {
        // Position in world units.
        //@{
        float x, y, z;
        //@}
    };

    CShadowVolume();

    // Every vertex record as one triangle list.
    void draw();
    // The first drawCount vertex records.
    void drawFirst();
    // Toggles the edge a-b: an edge of two lit faces ends inactive, an edge of
    // one lit face active, so the active edges are the silhouette.
    void addEdge(int32_t a, int32_t b);
    // Rebuilds the volume for the mesh placed at position, scaled and turned
    // about y by angle. A face is lit when the light lies in front of its
    // plane. Face normals (model space) are computed on the first build only.
    // Faces naming a vertex outside the mesh are skipped.
    void build(t3DObject& mesh, const CVector3& lightPosition, const CVector3& position, const CVector3& scale,
               float angle, const CVector3& axis);
    // n = (p0 - p1) x (p0 - p2) in model space, normalised; stored in the face.
    void computeFaceNormal(t3DObject& mesh, int faceIndex);
    // True when the face's outward side is the clockwise one: the mesh's
    // vertex normals (where it has them) point against the face's normal.
    static bool windsClockwise(const t3DObject& mesh, const tFace& face);

    // The mesh's edges and the side triangles' vertices of the last build.
    //@{
    const std::vector<Edge>& getEdges() const { return edges; }
    const std::vector<Vertex>& getVertices() const { return vertices; }
    //@}
    // How many edges the last build found on the silhouette.
    int32_t getActiveEdges() const { return activeEdges; }
    // How many vertex records drawFirst draws.
    void setDrawCount(int32_t count) { drawCount = count; }

private:
    void drawRange(size_t count);

    std::vector<Edge> edges;
    std::vector<Vertex> vertices;
    CVector3 direction;
    bool computeNormals = true;
    int32_t rebuildInterval = 1;
    int32_t callCounter = 0;
    int32_t activeEdges = 0;
    CVector3 scratch[4];
    int32_t drawCount = 0;
    matrix4x4f transform;
};

#endif
