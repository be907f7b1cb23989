// Every loader gives a closed mesh normals that point out of it, on real
// files and on the generated ones, so lighting reaches the side that faces
// the light. The test is the divergence theorem: summing each face's area
// times the loader's normal dotted with the face's centre gives the enclosed
// volume, positive when the normals point outwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "Basic/C3DMath.h"
#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "formats/ObjParser.h"
#include "image/FileBytes.h"

namespace {

struct Volumes {
    double withNormals = 0;   // signed by the loader's normals
    double geometric = 0;     // unsigned: the mesh's own volume
};

// `normals` holds one unit normal per vertex; a face's normal is the mean of its three.
void addVolumes(const std::vector<CVector3>& vertices, const std::vector<CVector3>& normals,
                const std::vector<tFace>& faces, Volumes& v) {
    double counterClockwise = 0;
    for (const tFace& f : faces) {
        const CVector3& p = vertices[f.vertIndex[0]];
        const CVector3& q = vertices[f.vertIndex[1]];
        const CVector3& r = vertices[f.vertIndex[2]];
        CVector3 area = cross(q - p, r - p) * 0.5f;
        const CVector3 centre = (p + q + r) / 3.0f;
        CVector3 n = normals[f.vertIndex[0]] + normals[f.vertIndex[1]] + normals[f.vertIndex[2]];
        if (n.length() > 0) n.normalize();
        v.withNormals += area.length() * dot(n, centre) / 3.0;
        counterClockwise += dot(area, centre) / 3.0;
    }
    v.geometric += std::fabs(counterClockwise);
}

std::string need(const std::string& path) {
    EXPECT_EQ(access(path.c_str(), R_OK), 0) << path << " is missing (the build generates Data/; "
                                             << "scripts/deps.sh installs assimp-testmodels)";
    return path;
}

void expectOutwards(const Volumes& v, const std::string& file) {
    ASSERT_GT(v.geometric, 0) << file;
    // Smoothed vertex normals tilt at the edges, so the sum falls short of
    // the volume; pointing inwards would make it negative.
    EXPECT_GT(v.withNormals, 0.5 * v.geometric) << file;
}

TEST(OutwardNormals, MD2) {
    for (const std::string& file : {std::string(MARTEN_SOURCE_DIR "/Data/Models/MD2/tris.md2"),
                                    std::string("/usr/share/assimp/models/MD2/sydney.md2"),
                                    std::string("/usr/share/assimp/models/MD2/faerie.md2")}) {
        tMD2Model model;
        CMD2Loader loader;
        ASSERT_TRUE(loader.importMD2(model, need(file), "")) << loader.error();
        Volumes v;
        const t3DObject& first = model.objects[0];
        addVolumes(first.vertices, first.normals, first.faces, v);
        expectOutwards(v, file);
    }
}

TEST(OutwardNormals, OBJ) {
    for (const std::string& file : {std::string(MARTEN_SOURCE_DIR "/Data/Models/pillar.obj"),
                                    std::string("/usr/share/assimp/models/OBJ/box.obj")}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readFileBytes(need(file), bytes, ObjParser::kMaxFileBytes)) << file;
        ObjModel model = ObjParser::parse(bytes.data(), bytes.size());
        ASSERT_EQ(model.error, "") << file;
        ObjParser::computeNormals(model);
        Volumes v;
        for (const t3DObject& o : model.objects) addVolumes(o.vertices, o.normals, o.faces, v);
        expectOutwards(v, file);
    }
}

TEST(OutwardNormals, ThreeDS) {
    struct Case {
        std::string file;
        bool swapYZ;
    };
    for (const Case& c : {Case{MARTEN_SOURCE_DIR "/Data/Models/crusader.3ds", true},
                          Case{"/usr/share/assimp/models/3DS/cube_with_diffuse_texture.3DS", false},
                          Case{"/usr/share/assimp/models/3DS/cube_with_diffuse_texture.3DS", true}}) {
        t3DModel model;
        CLoad3DS loader;
        ASSERT_TRUE(loader.import3DS(model, need(c.file), c.swapYZ)) << c.file;
        Volumes v;
        for (const t3DObject& o : model.objects) addVolumes(o.vertices, o.normals, o.faces, v);
        expectOutwards(v, c.file + (c.swapYZ ? " (y and z swapped)" : ""));
    }
}

}  // namespace
