// The 3DS loader: chunk walking, materials and face materials, the axis
// swap, outward normals, its progress lines, hostile files, real files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/CLoad3DS.h"
#include "formats/ModelSummary.h"
#include "gen_assets/Writer3DS.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A cube of side 2 about the origin: 8 vertices, 12 counter-clockwise triangles.
Writer3DS::Mesh cube(const std::string& name, const std::string& material) {
    // Positions are flat x,y,z triples, texCoords are u,v pairs and faces are triples of vertex
    // indices.
    Writer3DS::Mesh m;
    m.name = name;
    m.material = material;
    m.vertices = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1};
    m.texCoords = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    m.faces = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 2, 3, 7, 2, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return m;
}

// Plain has no texture map and Wall has a colour and WALL.JPG, so both material kinds appear.
std::vector<Writer3DS::Material> materials() {
    return {{"Plain", {10, 20, 30}, ""}, {"Wall", {200, 100, 50}, "WALL.JPG"}};
}

// Reads from memory. "test.3ds" is only the name used in messages.
bool load(const Bytes& bytes, t3DModel& model, CLoad3DS& loader, bool swapYZ = false) {
    return loader.import3DS(model, bytes.data(), bytes.size(), "test.3ds", swapYZ);
}

// Writes v little-endian at b[at..at+3], so 0x01020304 becomes 04 03 02 01.
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the first chunk with this id after `from` (found by its id bytes).
size_t find(const Bytes& b, uint16_t id, size_t from = 0) {
    // Matches the id's two bytes in little-endian order, starting at from.
    for (size_t i = from; i + 1 < b.size(); ++i)
        if (b[i] == (id & 0xFF) && b[i + 1] == (id >> 8)) return i;
    ADD_FAILURE() << "no chunk " << id;
    return 0;
}

TEST(Load3DS, CubeRoundTripWithMaterialsAndOutwardNormals) {
    CLoad3DS loader;
    t3DModel model;
    ASSERT_TRUE(load(Writer3DS::write(materials(), {cube("Box", "Wall"), cube("Other", "Nothing")}), model, loader))
        << loader.error();
    // "Other" names a material that does not exist, so it gets materialId -1 and no texture.
    // vertexTotal 72 is 2 objects * 12 faces * 3 corners.
    ASSERT_EQ(model.numOfObjects, 2);
    ASSERT_EQ(model.numOfMaterials, 2);
    EXPECT_STREQ(model.materials[1].name, "Wall");
    EXPECT_STREQ(model.materials[1].fileName, "WALL.JPG");
    EXPECT_EQ(model.materials[0].fileName[0], '\0');
    EXPECT_EQ(model.materials[1].color[0], 200);
    EXPECT_EQ(model.materials[1].color[2], 50);
    const t3DObject& box = model.objects[0];
    EXPECT_STREQ(box.name, "Box");
    EXPECT_EQ(box.vertexCount, 8);
    EXPECT_EQ(box.faceCount, 12);
    EXPECT_EQ(box.texCoordCount, 8);
    EXPECT_EQ(box.materialId, 1);
    EXPECT_TRUE(box.hasTexture);
    EXPECT_EQ(model.objects[1].materialId, -1);   // names no material
    EXPECT_FALSE(model.objects[1].hasTexture);
    EXPECT_EQ(model.vertexTotal, 72);
    for (int v = 0; v < box.vertexCount; ++v) {
        const CVector3& n = box.normals[v];
        const CVector3& p = box.vertices[v];
        EXPECT_NEAR(n.length(), 1.0f, 1e-5f);
        // At a cube corner p = (±1,±1,±1), the outward unit normal is p/√3, whose dot with p is √3
        // ≈ 1.73. An inward normal gives -1.73, so the 0.5 threshold separates them.
        EXPECT_GT(n.x * p.x + n.y * p.y + n.z * p.z, 0.5f) << "vertex " << v << " normal points inwards";
    }
    EXPECT_FLOAT_EQ(box.boxMin.x, -1);
    EXPECT_FLOAT_EQ(model.boxMax.z, 1);
    // The radius is the distance from the origin to a corner, √3.
    EXPECT_NEAR(model.radius, std::sqrt(3.0f), 1e-5f);
    // The expanded arrays hold one entry per face corner: 12 * 3 * 3 floats of position and 12 * 3
    // * 2 of texture coordinate.
    EXPECT_EQ(CLoad3DS::expandPositions(box).size(), 12u * 9);
    EXPECT_EQ(CLoad3DS::expandTexCoords(box).size(), 12u * 6);
    EXPECT_TRUE(loader.warnings().empty());
}

TEST(Load3DS, SwapYZTurnsZUpIntoYUp) {
    Writer3DS::Mesh m;
    m.name = "P";
    m.vertices = {1, 2, 3, 0, 0, 0, 1, 0, 0};
    m.faces = {0, 1, 2};
    for (bool swap : {false, true}) {
        CLoad3DS loader;
        t3DModel model;
        ASSERT_TRUE(load(Writer3DS::write({}, {m}), model, loader, swap)) << loader.error();
        const CVector3 v = model.objects[0].vertices[0];
        EXPECT_FLOAT_EQ(v.x, 1);
        // The swap maps (x, y, z) to (x, z, -y), so (1, 2, 3) becomes (1, 3, -2).
        EXPECT_FLOAT_EQ(v.y, swap ? 3 : 2);
        EXPECT_FLOAT_EQ(v.z, swap ? -2 : 3);
    }
}

TEST(Load3DS, ProgressLinesAndVersionWarning) {
    CLoad3DS loader;
    t3DModel model;
    // The last argument to write sets the file version. Version 4 is above 3, so loading it adds
    // exactly one warning.
    ASSERT_TRUE(load(Writer3DS::write(materials(), {cube("Box", "Wall")}, 4), model, loader));
    const std::string& p = loader.progress();
    for (const char* line :
         {"\nVertex beolvas\xE1s ut\xE1n: OBJECT VERTICES.", "\nVertex beolvas\xE1s ut\xE1n: OBJECT FACES...",
          "\nOBJ MATERIAL...\nOBJ MATERIAL...END", "\nUV READ...\nUV READ...END", "\nChunk add...\nChunk prev...",
          "\nChunk add...END", "\ndelete chunk\nF\xFCgg v\xE9ge"})
        EXPECT_NE(p.find(line), std::string::npos) << line;
    // The last 18 characters are the newline plus the 17 of "Delete chunk 2...".
    EXPECT_EQ(p.substr(p.size() - 18), "\nDelete chunk 2...");
    ASSERT_EQ(loader.warnings().size(), 1u);
    EXPECT_EQ(loader.warnings()[0], "This 3DS file is over version 3 so it may load incorrectly");
}

// Each case spoils a good file in one place and expects a message containing the given text. The
// model must stay empty after the refusal.
TEST(Load3DS, HostileFilesAreRefusedWithAMessage) {
    const Bytes good = Writer3DS::write(materials(), {cube("Box", "Wall")});
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not a 3DS file", [](Bytes& b) { b[0] = 'P'; }, "Unable to find the file: test.3ds!"},
        {"empty", [](Bytes& b) { b.clear(); }, "Unable to find the file: test.3ds!"},
        {"truncated", [](Bytes& b) { b.resize(b.size() - 10); }, "outside the file"},
        {"primary longer than the file", [](Bytes& b) { put32(b, 2, static_cast<uint32_t>(b.size() + 1)); },
         "outside the file"},
        {"vertex list overruns its mesh",
         [](Bytes& b) {
             // at + 2 is a chunk's length field, after its 2-byte id, as chunk() below lays out.
             // at + 6 is its first data byte.
             const size_t at = find(b, 0x4110);
             put32(b, at + 2, static_cast<uint32_t>(b.size() - at));
         },
         "overruns"},
        {"chunk shorter than its header", [](Bytes& b) { put32(b, find(b, 0x4110) + 2, 3); }, "outside the file"},
        {"more vertices than the chunk holds", [](Bytes& b) { b[find(b, 0x4110) + 6] = 200; }, "do not fit"},
        {"more vertices than the buffer",
         [](Bytes& b) {
             const size_t at = find(b, 0x4110);
             // Count 0xFFFF exceeds the 16666 limit before any vertex is read.
             b[at + 6] = 0xFF;
             b[at + 7] = 0xFF;
         },
         "more than 16666"},
        {"more faces than the chunk holds", [](Bytes& b) { b[find(b, 0x4120) + 7] = 0x40; }, "do not fit"},
        {"face names a missing vertex", [](Bytes& b) { b[find(b, 0x4120) + 8] = 9; }, "names vertex 9 of 8"},
        {"object name without its end",
         [](Bytes& b) {
             // Cuts the file right after the object chunk's header and "Box", with no terminating
             // zero. It then rewrites the lengths of the enclosing chunk and of the primary chunk
             // so that only the name is at fault.
             const size_t at = find(b, 0x4000);
             b.resize(at + 9);
             std::memcpy(&b[at + 6], "Box", 3);
             put32(b, at + 2, 9);
             const uint32_t info = static_cast<uint32_t>(b.size() - find(b, 0x3D3D));
             put32(b, find(b, 0x3D3D) + 2, info);
             put32(b, 2, static_cast<uint32_t>(b.size()));
         },
         "has no end"},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.spoil(bytes);
        CLoad3DS loader;
        t3DModel model;
        EXPECT_FALSE(load(bytes, model, loader)) << c.what;
        EXPECT_NE(loader.error().find(c.message), std::string::npos) << c.what << ": " << loader.error();
        EXPECT_TRUE(model.objects.empty() && model.materials.empty()) << c.what;
    }
}

// Wraps data in chunks: the limits on skipped data, materials and nesting.
Bytes chunk(uint16_t id, const Bytes& data) {
    Bytes b = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 0, 0, 0, 0};
    put32(b, 2, static_cast<uint32_t>(data.size() + 6));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(Load3DS, ReadingLimitsAreChecks) {
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    // 101 nested 0x4100 chunks inside an object named "A" exceed the nesting limit.
    Bytes nested = chunk(0x4100, {});
    for (int i = 0; i < 100; ++i) nested = chunk(0x4100, nested);
    Bytes object = {'A', 0};
    object.insert(object.end(), nested.begin(), nested.end());
    Bytes manyMaterials = chunk(0x3D3E, {3, 0, 0, 0});
    // 101 material chunks, each holding the name "M", exceed the limit of 100.
    for (int i = 0; i < 101; ++i) {
        const Bytes m = chunk(0xAFFF, chunk(0xA000, {'M', 0}));
        manyMaterials.insert(manyMaterials.end(), m.begin(), m.end());
    }
    const std::vector<Case> cases = {
        {"skipped chunk over 200,000 bytes", chunk(0x4D4D, chunk(0xB000, Bytes(200001))), "more than 200000"},
        {"more than 100 materials", chunk(0x4D4D, chunk(0x3D3D, manyMaterials)), "more than 100 materials"},
        {"deep nesting", chunk(0x4D4D, chunk(0x3D3D, [&] {
                                   Bytes info = chunk(0x3D3E, {3, 0, 0, 0});
                                   const Bytes o = chunk(0x4000, object);
                                   info.insert(info.end(), o.begin(), o.end());
                                   return info;
                               }())),
         "nested too deeply"},
    };
    for (const Case& c : cases) {
        CLoad3DS loader;
        t3DModel model;
        EXPECT_FALSE(load(c.file, model, loader)) << c.what;
        EXPECT_NE(loader.error().find(c.message), std::string::npos) << c.what << ": " << loader.error();
    }
    // Exactly at the skip limit still loads.
    CLoad3DS loader;
    t3DModel model;
    // 200000 bytes sits exactly at the limit and still loads, while 200001 above is refused.
    EXPECT_TRUE(load(chunk(0x4D4D, chunk(0xB000, Bytes(200000))), model, loader)) << loader.error();
}

TEST(Load3DS, MissingFile) {
    CLoad3DS loader;
    t3DModel model;
    // The path overload reports a missing file with the same message the byte overload gives to
    // non-3DS data.
    EXPECT_FALSE(loader.import3DS(model, "Data/Models/none.3ds", false));
    EXPECT_EQ(loader.error(), "Unable to find the file: Data/Models/none.3ds!");
}

std::string need(const std::string& path, const char* from) {
    // EXPECT rather than ASSERT, so the check is recorded and the caller goes on to fail on the
    // missing file itself.
    EXPECT_EQ(access(path.c_str(), R_OK), 0) << path << " is missing: " << from;
    return path;
}

TEST(Load3DS, GeneratedKnight) {
    const std::string path =
        need(MARTEN_SOURCE_DIR "/Data/Models/crusader.3ds", "the build generates it (tools/gen_assets)");
    // The knight is summarised with y up, which is why its lowest y is 0.
    const ModelSummary s = summarize3DS(path);
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.objects, 7);
    EXPECT_EQ(s.materials, 5);
    EXPECT_EQ(s.faces, s.vertices / 2);   // boxes: 24 vertices, 12 triangles each
    EXPECT_EQ(s.texcoords, s.vertices);
    EXPECT_EQ(s.textures, (std::vector<std::string>{"crusader.jpg", "crusader.jpg"}));
    EXPECT_NEAR(s.boundsMin[1], 0.0f, 1e-5f);   // stands on the ground, y up
    EXPECT_NEAR(s.boundsMax[1], 24.0f, 1e-3f);
    CLoad3DS loader;
    t3DModel model;
    ASSERT_TRUE(loader.import3DS(model, path, true));
    // Every object must name a material that exists, unlike the -1 case in the cube test.
    for (const t3DObject& o : model.objects) EXPECT_GE(o.materialId, 0) << o.name;
}

// Debian's assimp-testmodels, against what `assimp info` reports: the same
// triangle counts, and the same box where assimp applies no keyframer
// placement (fels.3ds). test1.3ds holds nine boxes; assimp keeps only the
// five its keyframer places (60 triangles).
TEST(Load3DS, RealFiles) {
    const std::string dir = "/usr/share/assimp/models/3DS/";
    // Only test1.3ds is checked for presence; a missing package then fails here with an install
    // hint.
    need(dir + "test1.3ds", "install Debian's assimp-testmodels (scripts/deps.sh)");
    struct Case {
        const char* file;
        int64_t faces;
        std::vector<std::string> textures;
    };
    const Case cases[] = {
        {"CameraRollAnim.3ds", 12, {}},
        {"CameraRollAnimWithChildObject.3ds", 24, {}},
        {"TargetCameraAnim.3ds", 12, {}},
        {"RotatingCube.3DS", 12, {}},
        {"cube_with_diffuse_texture.3DS", 12, {"TEST.PNG"}},
        {"cube_with_specular_texture.3DS", 12, {}},
        {"cubes_with_alpha.3DS", 60, {"BERETTA_.JPG"}},
        {"fels.3ds", 768, {}},
        {"test1.3ds", 9 * 12, {"IMAGE1.JPG", "CWALL02.JPG", "IMAGE2.JPG"}},
    };
    for (const Case& c : cases) {
        const ModelSummary s = summarize3DS(dir + c.file);
        ASSERT_EQ(s.error, "") << c.file;
        EXPECT_EQ(s.faces, c.faces) << c.file;
        EXPECT_EQ(s.textures, c.textures) << c.file;
    }
    const ModelSummary fels = summarize3DS(dir + "fels.3ds");
    // Reference bounds for fels.3ds, compared per axis to 1e-5.
    const float min[3] = {-2.221913f, -2.564741f, -0.121266f}, max[3] = {1.282885f, 2.116860f, 3.084285f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(fels.boundsMin[k], min[k], 1e-5f) << k;
        EXPECT_NEAR(fels.boundsMax[k], max[k], 1e-5f) << k;
    }
    // An empty file gets the same message as a file that is not 3DS.
    EXPECT_EQ(summarize3DS("/usr/share/assimp/models/invalid/empty.3ds").error,
              "Unable to find the file: /usr/share/assimp/models/invalid/empty.3ds!");
}

}  // namespace
