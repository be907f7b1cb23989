// The MD2 loader: decoding and the axis change, animation grouping, skin
// material, hostile files, real files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formats/CMD2Loader.h"
#include "formats/ModelSummary.h"
#include "gen_assets/WriterMD2.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A tetrahedron-like model with named frames; frame f moves vertex 0 up by f.
WriterMD2::Model model(const std::vector<std::string>& names) {
    WriterMD2::Model m;
    m.skinWidth = 32;
    m.skinHeight = 16;
    m.skinName = "skin.pcx";
    // Three (s, t) pairs in skin pixels on a 32 by 16 skin: s is divided by the width, and t
    // becomes 1 minus t over the height, so (32, 0) gives x 1 and y 1, and (16, 16) gives y 0.
    m.texCoords = {0, 0, 32, 0, 16, 16};
    // Two triangles of six values each: three vertex indices, then three texture coordinate
    // indices, so the second triangle is vertices 0, 2, 3 with coordinates 0, 1, 2.
    m.triangles = {0, 1, 2, 0, 1, 2, 0, 2, 3, 0, 1, 2};
    for (size_t f = 0; f < names.size(); ++f)
        m.frames.push_back({names[f], {0, 0, 255.0f + f, 255, 0, 0, 0, 255, 0, 0, 0, 0}});
    return m;
}

// Uses the in-memory overload, so every case reports the same file name test.md2 in its messages.
bool load(const Bytes& bytes, tMD2Model& out, CMD2Loader& loader, const std::string& skin = "") {
    return loader.importMD2(out, bytes.data(), bytes.size(), "test.md2", skin);
}

// Writes a little-endian 32-bit value over four bytes of an already sized buffer, for patching
// header fields.
void put32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST(MD2Loader, DecodesFramesWithTheAxisChange) {
    CMD2Loader loader;
    tMD2Model m;
    ASSERT_TRUE(load(WriterMD2::write(model({"stand01", "stand02"})), m, loader)) << loader.error();
    ASSERT_EQ(m.objectCount, 2);
    const t3DObject& f0 = m.objects[0];
    EXPECT_EQ(f0.vertexCount, 4);
    EXPECT_EQ(f0.faceCount, 2);
    EXPECT_EQ(f0.texCoordCount, 3);
    // File (x, y, z) becomes (x, z, -y): z up turns into y up.
    EXPECT_NEAR(f0.vertices[0].y, 255, 1e-3f);
    EXPECT_NEAR(f0.vertices[1].x, 255, 1e-3f);
    EXPECT_NEAR(f0.vertices[2].z, -255, 1e-3f);
    EXPECT_NEAR(m.objects[1].vertices[0].y, 256, 1e-3f);
    // Only frame 0 carries faces and texture coordinates.
    ASSERT_EQ(f0.faces.size(), 2u);
    EXPECT_EQ(f0.faces[1].vertIndex[1], 2);
    EXPECT_EQ(f0.faces[1].coordIndex[2], 2);
    EXPECT_TRUE(m.objects[1].faces.empty());
    EXPECT_FLOAT_EQ(f0.texCoords[1].x, 1.0f);
    EXPECT_FLOAT_EQ(f0.texCoords[2].y, 0.0f);   // t measured down the skin
    EXPECT_FLOAT_EQ(f0.texCoords[0].y, 1.0f);
    for (const t3DObject& frame : m.objects)
        for (int v = 0; v < frame.vertexCount; ++v) EXPECT_NEAR(frame.normals[v].length(), 1.0f, 1e-5f);
    EXPECT_TRUE(m.materials.empty());
    // With no skin given, no material is made and the progress text stays empty; SkinMaterial
    // shows the text produced when a skin is given.
    EXPECT_EQ(loader.progress(), "");
}

TEST(MD2Loader, SkinMaterial) {
    CMD2Loader loader;
    tMD2Model m;
    ASSERT_TRUE(load(WriterMD2::write(model({"a1"})), m, loader, "Data/skin.bmp"));
    ASSERT_EQ(m.materialCount, 1);
    EXPECT_STREQ(m.materials[0].fileName, "Data/skin.bmp");
    // The material keeps the given path but gets texture id 0, so loading alone creates no
    // texture.
    EXPECT_EQ(m.materials[0].textureId, 0);
    EXPECT_EQ(loader.progress(),
              "STRCPY elott\nMaterial Name1: Data/skin.bmp\nMaterial Name2: Data/skin.bmp\nSTRCPY utan\n");
}

// Formats base and number with a printf pattern, two-digit zero padding by default: names("stand",
// 1, 3) gives stand01, stand02, stand03; results longer than 31 characters are cut by snprintf.
std::vector<std::string> names(const std::string& base, int from, int to, const char* format = "%s%02d") {
    std::vector<std::string> out;
    char buf[32];
    for (int i = from; i <= to; ++i) {
        std::snprintf(buf, sizeof buf, format, base.c_str(), i);
        out.push_back(buf);
    }
    return out;
}

// The left vector is taken by value, so concatenating leaves the caller's first list unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MD2Loader, AnimationGroupingByFrameNames) {
    struct Anim {
        std::string name;
        int start, end;
        bool operator==(const Anim& o) const { return name == o.name && start == o.start && end == o.end; }
    };
    struct Case {
        const char* what;
        std::vector<std::string> frames;
        std::vector<Anim> animations;
    };
    // The animation name is the frame name with at most two trailing digits removed. Thus walk100
    // and walk101 both become walk1 and form one group, and run1 becomes run. A lone frame yields
    // no animation.
    const std::vector<Case> cases = {
        {"stand01..40 then run1..6", names("stand", 1, 40) + names("run", 1, 6, "%s%d"),
         {{"stand", 0, 40}, {"run", 40, 45}}},
        {"one frame", {"base"}, {}},
        {"a last frame of its own name", {"a1", "a2", "b1"}, {{"a", 0, 2}}},
        {"digits inside a name are kept", {"pain1a01", "pain1a02", "pain2a01", "pain2a02"},
         {{"pain1a", 0, 2}, {"pain2a", 2, 3}}},
        {"only the last two places count", {"walk100", "walk101"}, {{"walk1", -1, 1}}},
    };
    for (const Case& c : cases) {
        CMD2Loader loader;
        tMD2Model m;
        ASSERT_TRUE(load(WriterMD2::write(model(c.frames)), m, loader)) << c.what << ": " << loader.error();
        std::vector<Anim> got;
        for (const tAnimationInfo& a : m.animations) got.push_back({a.name, a.startFrame, a.endFrame});
        // The stored count must agree with the vector it describes.
        EXPECT_EQ(m.animationCount, static_cast<int>(got.size())) << c.what;
        EXPECT_TRUE(got == c.animations) << c.what;
    }
}

TEST(MD2Loader, HostileFilesAreRefusedWithAMessage) {
    const Bytes good = WriterMD2::write(model({"stand01", "stand02"}));
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        std::string message;
    };
    // One frame of this model is a 40-byte header plus four vertices of four bytes each.
    const int32_t frameSize = 40 + 16;
    // Offsets follow the 68-byte MD2 header: 4 version, 8 skin width, 16 frame size, 24 vertex
    // count, 32 triangle count, 40 frame count, 48, 52 and 56 the coordinate, triangle and frame
    // offsets. After it come a 64-byte skin name, 12 bytes of coordinates and two 12-byte
    // triangles. Five vertices need 60 bytes against a 56-byte frame. A triangle count of
    // 0x7FFFFFFF times 12 bytes overflows 32 bits, so the expected refusal shows the size is not
    // allowed to wrap. The name patch turns stand01 into stand1x.
    const std::vector<Case> cases = {
        {"shorter than the header", [](Bytes& b) { b.resize(60); }, "shorter than its header"},
        {"version 7", [](Bytes& b) { put32(b, 4, 7); }, "Invalid file format (Version not 8): test.md2.*!"},
        {"frames over 8320 bytes", [](Bytes& b) { put32(b, 16, 8324); }, "more than 8320"},
        {"vertices larger than the frame", [](Bytes& b) { put32(b, 24, 5); }, "do not fit a frame"},
        {"negative count", [](Bytes& b) { put32(b, 32, -1); }, "negative count"},
        {"no frames", [](Bytes& b) { put32(b, 40, 0); }, "no frames"},
        {"frames beyond the end", [](Bytes& b) { put32(b, 40, 3); }, "frames lie outside"},
        {"frame offset beyond the end", [=](Bytes& b) { put32(b, 56, static_cast<int32_t>(b.size()) - frameSize); },
         "frames lie outside"},
        {"negative triangle offset", [](Bytes& b) { put32(b, 52, -12); }, "triangles lie outside"},
        {"huge triangle count", [](Bytes& b) { put32(b, 32, 0x7FFFFFFF); }, "triangles lie outside"},
        {"texture coordinates outside", [](Bytes& b) { put32(b, 48, 1 << 30); }, "texture coordinates lie outside"},
        {"triangle names vertex 4 of 4", [](Bytes& b) { b[68 + 64 + 12 + 12] = 4; }, "names vertex 4 of 4"},
        {"triangle names a missing texture coordinate", [](Bytes& b) { b[68 + 64 + 12 + 6] = 3; },
         "names texture coordinate 3 of 3"},
        {"skin without a size", [](Bytes& b) { put32(b, 8, 0); }, "a skin without a size"},
        {"frame number not ending the name", [](Bytes& b) { b[68 + 64 + 12 + 24 + 24 + 5] = '1', b[68 + 64 + 12 + 24 + 24 + 6] = 'x'; },
         "does not end in its number"},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.spoil(bytes);
        CMD2Loader loader;
        tMD2Model m;
        EXPECT_FALSE(load(bytes, m, loader)) << c.what;
        EXPECT_NE(loader.error().find(c.message), std::string::npos) << c.what << ": " << loader.error();
        // A refused file must leave no partly decoded frames behind.
        EXPECT_TRUE(m.objects.empty()) << c.what;
    }
    CMD2Loader loader;
    tMD2Model m;
    // The path overload reads from disk, and a missing file gets its own exact message before any
    // decoding.
    EXPECT_FALSE(loader.importMD2(m, "Data/Models/MD2/none.md2", ""));
    EXPECT_EQ(loader.error(), "Unable to find MD2 file: Data/Models/MD2/none.md2!");
}

std::string need(const std::string& path, const char* from) {
    // EXPECT rather than ASSERT lets the test go on, so the summary's own error is also reported;
    // the path is returned unchanged for inline use.
    EXPECT_EQ(access(path.c_str(), R_OK), 0) << path << " is missing: " << from;
    return path;
}

TEST(MD2Loader, GeneratedCreature) {
    const ModelSummary s =
        summarizeMD2(need(MARTEN_SOURCE_DIR "/Data/Models/MD2/tris.md2", "the build generates it (tools/gen_assets)"));
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.frames, 28);
    EXPECT_EQ(s.objects, 28);
    ASSERT_EQ(s.animations.size(), 2u);
    EXPECT_EQ(s.animations[0].name, "stand");
    EXPECT_EQ(s.animations[0].end, 20);
    EXPECT_EQ(s.animations[1].name, "run");
    EXPECT_EQ(s.animations[1].start, 20);
    EXPECT_EQ(s.animations[1].end, 27);
    EXPECT_EQ(s.textures, std::vector<std::string>{"hobgoblin.bmp"});
    // Feet near y 0 and a top above 25 show that the file's z-up heights now lie on y.
    EXPECT_NEAR(s.boundsMin[1], 0.0f, 0.2f);   // feet on the ground, y up
    EXPECT_GT(s.boundsMax[1], 25.0f);
}

// Debian's assimp-testmodels: triangle counts and frame-0 boxes as `assimp info` reports them.
TEST(MD2Loader, RealFiles) {
    const std::string dir = "/usr/share/assimp/models/MD2/";
    need(dir + "faerie.md2", "install Debian's assimp-testmodels (scripts/deps.sh)");
    struct Case {
        const char* file;
        int64_t faces;
        float min[3], max[3];
        size_t animations;
    };
    const Case cases[] = {
        {"faerie.md2", 654, {-16.813763f, -24.530266f, -12.083273f}, {3.271729f, 27.438080f, 14.130598f}, 20},
        {"sydney.md2", 679, {-7.734574f, -24.014330f, -10.102956f}, {5.501323f, 30.943087f, 11.988738f}, 16},
    };
    for (const Case& c : cases) {
        const ModelSummary s = summarizeMD2(dir + c.file);
        ASSERT_EQ(s.error, "") << c.file;
        EXPECT_EQ(s.faces, c.faces) << c.file;
        // Both files hold 198 frames.
        EXPECT_EQ(s.frames, 198) << c.file;
        EXPECT_EQ(s.animations.size(), c.animations) << c.file;
        EXPECT_EQ(s.animations[0].name, "stand");
        EXPECT_EQ(s.animations[0].end, 40);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(s.boundsMin[k], c.min[k], 1e-4f) << c.file << " " << k;
            EXPECT_NEAR(s.boundsMax[k], c.max[k], 1e-4f) << c.file << " " << k;
        }
    }
}

}  // namespace
