#ifndef MARTEN_VERTEXNORMALS_H
#define MARTEN_VERTEXNORMALS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Basic/C3DMath.h"
#include "Basic/CVector3.h"

// The per-vertex normals the 3DS and MD2 readers share: each triangle's unit
// normal, cross(v0 - v2, v2 - v1), summed into the vertices it names (a vertex
// named twice by one triangle takes it once), in one pass over the triangles
// and straight into the normals, without scratch arrays. The readers then make
// each sum unit: the mean's direction without dividing by the count.
class VertexNormals {
public:
    // v made unit by one division and three products; zero stays zero.
    static void makeUnit(CVector3& v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length == 0.0f) return;
        const float inverse = 1.0f / length;
        v.x *= inverse;
        v.y *= inverse;
        v.z *= inverse;
    }

    // corner(f, k): the vertex of triangle f's corner k, below vertices.size().
    template <typename Corner>
    static void sum(const std::vector<CVector3>& vertices, size_t faceCount, Corner corner,
                    std::vector<CVector3>& normals) {
        const CVector3* v = vertices.data();
        normals.assign(vertices.size(), CVector3());
        CVector3* sums = normals.data();
        for (size_t f = 0; f < faceCount; ++f) {
            const int32_t a = corner(f, 0), b = corner(f, 1), c = corner(f, 2);
            CVector3 n = cross(v[a] - v[c], v[c] - v[b]);
            makeUnit(n);
            sums[a] += n;
            if (b != a) sums[b] += n;
            if (c != a && c != b) sums[c] += n;
        }
    }
};

#endif
