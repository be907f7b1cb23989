// The OBJ reader: object splitting, index rebasing, texture coordinates,
// normals, bounds, and files it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ObjParser.h"

namespace {

// Passes the text as bytes; the callback collects each progress line only when a list is given.
ObjModel parse(const std::string& text, std::vector<std::string>* lines = nullptr) {
    return ObjParser::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                            [lines](const char* line) {
                                if (lines) lines->push_back(line);
                            });
}

// A unit cube's 8 corners starting at `base`, numbered from `first`, and 12 triangles.
std::string cube(float base, int first) {
    // Bit 0 of the corner number moves x by 1 from base, bit 1 sets y and bit 2 sets z, so corner
    // 5 is (base + 1, 0, 1).
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += "v " + std::to_string(base + (i & 1)) + " " + std::to_string((i >> 1) & 1) + " " +
               std::to_string((i >> 2) & 1) + "\n";
    // Corner numbers from 0; each is shifted by first to give the file's 1-based index.
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        out += "f " + std::to_string(first + f[0]) + " " + std::to_string(first + f[1]) + " " +
               std::to_string(first + f[2]) + "\n";
    return out;
}

TEST(ObjParser, SplitsObjectsAndRebasesIndices) {
    std::vector<std::string> lines;
    // The second cube is numbered from 9 because eight vertices come before it. There are no
    // object lines, so the split comes from vertices following faces.
    const ObjModel model = parse("# two cubes\n" + cube(0, 1) + cube(5, 9), &lines);
    ASSERT_TRUE(model.error.empty()) << model.error;
    ASSERT_EQ(model.objects.size(), 2u);
    for (const t3DObject& object : model.objects) {
        EXPECT_EQ(object.vertexCount, 8);
        EXPECT_EQ(object.faceCount, 12);
        // 12 triangles of 3 corners each give 36.
        EXPECT_EQ(object.drawCount, 36);
        for (const tFace& face : object.faces)
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(face.vertIndex[k] >= 0 && face.vertIndex[k] < 8);
        EXPECT_EQ(object.normals.size(), 8u);
    }
    EXPECT_EQ(model.objects[1].boxMin.x, 5);
    EXPECT_EQ(model.boxMin.x, 0);
    // The model's box covers both cubes: x from 0 to 6, the second cube spanning 5 to 6.
    EXPECT_EQ(model.boxMax.x, 6);
    EXPECT_EQ(model.boxMax.z, 1);
    EXPECT_EQ(lines.front(), "default......");
    EXPECT_EQ(lines[1], "v......");
    // Entry 9 follows the first entry and the eight vertex entries; entry 21 follows 1 + 8 + 12
    // entries, where the second cube begins.
    EXPECT_EQ(lines[9], "f......");
    EXPECT_EQ(lines[21], "v......");
    EXPECT_EQ(lines[22], "v ben fill......");
    EXPECT_EQ(lines.back(), "vege......");
}

TEST(ObjParser, TextureCoordinatesSwitchTheFaceFormat) {
    const ObjModel model = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/3 2/2 3/1 4/4\n");
    ASSERT_TRUE(model.error.empty()) << model.error;
    ASSERT_EQ(model.objects.size(), 1u);
    const t3DObject& object = model.objects[0];
    EXPECT_TRUE(object.hasTexture);
    EXPECT_EQ(object.texCoordCount, 3);
    // Texture indices are 1-based too, so vt 3 on the first corner becomes 2.
    EXPECT_EQ(object.faces[0].coordIndex[0], 2);
    EXPECT_EQ(object.faces[0].vertIndex[2], 2);
    // Counter-clockwise in x-y seen from +z: the normal points to +z.
    EXPECT_NEAR(object.normals[0].z, 1.0f, 1e-6f);
}

// Indices are the file's: an object's own list starts after the vertices of
// the objects before it, wherever its first face starts; negative indices
// count back from the last vertex read.
TEST(ObjParser, IndicesCountAcrossTheFile) {
    const ObjModel model = parse(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 3 1 2\n"
        "v 0 0 1\nv 1 0 1\nv 0 1 1\nv 1 1 1\nf 7 5 6\nf -1 -2 -3\n");
    ASSERT_TRUE(model.error.empty()) << model.error;
    ASSERT_EQ(model.objects.size(), 2u);
    // f 3 1 2 in the first object gives 2, 0, 1.
    EXPECT_EQ(model.objects[0].faces[0].vertIndex[0], 2);
    const tFace& first = model.objects[1].faces[0];
    // Three vertices precede the second object, so 7, 5 and 6 become 3, 1 and 2.
    EXPECT_EQ(first.vertIndex[0], 3);
    EXPECT_EQ(first.vertIndex[1], 1);
    EXPECT_EQ(first.vertIndex[2], 2);
    const tFace& relative = model.objects[1].faces[1];
    // -1 is the seventh vertex read, local 3; -2 and -3 give 2 and 1.
    EXPECT_EQ(relative.vertIndex[0], 3);
    EXPECT_EQ(relative.vertIndex[1], 2);
    EXPECT_EQ(relative.vertIndex[2], 1);
}

TEST(ObjParser, RefusesIndicesOutsideTheObject) {
    // With 3 vertices, -4 counts back to 0 and is refused like a literal 0, and an index that
    // cannot fit the list is reported as read.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "OBJ object 1: face 1 names vertex 4 of 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -4\n", "OBJ object 1: face 1 names vertex 0 of 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 0\n", "OBJ object 1: face 2 names vertex 0 of 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/2 3/1\n", "OBJ object 1: face 1 names texture coordinate 2 of 1"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1 2/2/2 3/3/3\n", "OBJ object 1: face 1 names vertex 0 of 3"},
        {"f 2147483647 1 1\n", "OBJ object 1: face 1 names vertex 2147483647 of 0"},
    };
    for (const auto& c : cases) {
        const ObjModel model = parse(c.text);
        EXPECT_EQ(model.error, c.error) << c.text;
        // A refused file yields no objects at all.
        EXPECT_TRUE(model.objects.empty());
    }
}

TEST(ObjParser, EmptyInputGivesOneEmptyObject) {
    // Empty input still yields one object, with no vertices, rather than an empty list.
    const ObjModel model = parse("");
    ASSERT_EQ(model.objects.size(), 1u);
    EXPECT_EQ(model.objects[0].vertexCount, 0);
}

}  // namespace
