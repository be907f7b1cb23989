// The one expansion of indexed faces into per-corner arrays (what the 3DS
// and OBJ models upload): texture coordinates by vertex or by their own
// index, and indices that name nothing.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "formats/FaceExpansion.h"

namespace {

// Four vertices whose position, normal and texture coordinate tell them apart:
// vertex i is at (i, 10 i, 100 i) with normal (0, 0, i + 1); coordinate i is
// (i / 4, 1 - i / 4).
t3DObject quad(const std::vector<std::array<int32_t, 6>>& faces, size_t normalsKept) {
    t3DObject object;
    for (int i = 0; i < 4; ++i) {
        object.vertices.emplace_back(float(i), 10.0f * i, 100.0f * i);
        if (static_cast<size_t>(i) < normalsKept) object.normals.emplace_back(0.0f, 0.0f, i + 1.0f);
        object.texCoords.emplace_back(i / 4.0f, 1 - i / 4.0f);
    }
    for (const auto& f : faces) {
        tFace face;
        for (int k = 0; k < 3; ++k) {
            face.vertIndex[k] = f[k];
            face.coordIndex[k] = f[3 + k];
        }
        object.faces.push_back(face);
    }
    return object;
}

TEST(FaceExpansion, CornersTakeTheirArraysAndBadIndicesAreSkippedOrZero) {
    struct Case {
        const char* name;
        std::vector<std::array<int32_t, 6>> faces;   // three vertex indices, three coordinate indices
        FaceExpansion::TexCoordSource source;
        bool withNormals;
        size_t normalsKept;
        std::vector<int> corners;    // the vertex each corner should show
        std::vector<float> normalZ;  // z of each corner's normal (x and y are 0)
        std::vector<float> uv;
    };
    const float a = 0.25f, b = 0.5f, c = 0.75f;
    const Case cases[] = {
        {"3DS: one coordinate per vertex", {{0, 1, 2, 3, 3, 3}, {0, 2, 3, 3, 3, 3}}, FaceExpansion::BY_VERTEX, true, 4,
         {0, 1, 2, 0, 2, 3}, {1, 2, 3, 1, 3, 4}, {0, 1, a, c, b, b, 0, 1, b, b, c, a}},
        {"OBJ: coordinates by their own index", {{0, 1, 2, 3, 2, 1}}, FaceExpansion::BY_COORD_INDEX, true, 4,
         {0, 1, 2}, {1, 2, 3}, {c, a, b, b, a, c}},
        {"positions only", {{2, 1, 0, 0, 0, 0}}, FaceExpansion::NO_TEXCOORDS, false, 4, {2, 1, 0}, {}, {}},
        {"a face past the last vertex is left out whole", {{0, 1, 4, 0, 0, 0}, {1, 2, 3, 0, 0, 0}},
         FaceExpansion::BY_VERTEX, true, 4, {1, 2, 3}, {2, 3, 4}, {a, c, b, b, c, a}},
        {"a negative vertex index too", {{-1, 0, 1, 0, 0, 0}, {0, 1, 2, 0, 0, 0}}, FaceExpansion::NO_TEXCOORDS, true,
         4, {0, 1, 2}, {1, 2, 3}, {}},
        {"missing normals and coordinates read as zeros", {{0, 1, 2, 0, 9, -1}}, FaceExpansion::BY_COORD_INDEX, true,
         1, {0, 1, 2}, {1, 0, 0}, {0, 1, 0, 0, 0, 0}},
        {"no faces", {}, FaceExpansion::BY_VERTEX, true, 4, {}, {}, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const FaceExpansion flat = FaceExpansion::expand(quad(t.faces, t.normalsKept), t.source, t.withNormals);
        std::vector<float> positions, normals;
        for (size_t k = 0; k < t.corners.size(); ++k) {
            const float v = float(t.corners[k]);
            positions.insert(positions.end(), {v, 10 * v, 100 * v});
            if (t.withNormals) normals.insert(normals.end(), {0, 0, t.normalZ[k]});
        }
        EXPECT_EQ(flat.corners(), t.corners.size());
        EXPECT_EQ(flat.positions, positions);
        EXPECT_EQ(flat.normals, normals);
        EXPECT_EQ(flat.texCoords, t.uv);
    }
}

}  // namespace
