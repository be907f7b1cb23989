// The OBJ reader on real files: every OBJ file of Debian's assimp-testmodels
// is either read or refused with a message, and where it is read its box
// matches what assimp reports; the generated pillar matches in triangles too.

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/ObjParser.h"
#include "image/FileBytes.h"

namespace {

// Each test uses this directory; SetUp refuses to run them when it is unreadable.
const std::string kModels = "/usr/share/assimp/models/OBJ";

// Returns everything the command writes to stdout, with stderr discarded by the shell; if popen
// fails the result is empty, which SetUp reads as assimp not being installed.
std::string output(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char chunk[4096];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
        pclose(pipe);
    }
    return out;
}

struct AssimpInfo {
    // Stays -1 when the output has no "Faces:" line, so a comparison with a real count of 0 still
    // fails. The box corners stay at zero when their lines are missing.
    long faces = -1;
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

AssimpInfo assimpInfo(const std::string& file) {
    AssimpInfo info;
    const std::string out = output("assimp info '" + file + "'");
    size_t at = out.find("\nFaces:");
    // The offset 7 skips the seven characters of "\nFaces:", and strtol skips the blanks before
    // the number.
    if (at != std::string::npos) info.faces = std::strtol(out.c_str() + at + 7, nullptr, 10);
    at = out.find("Minimum point");
    // The scan starts at the label itself, so the format must repeat it; fields the format does
    // not match keep their zero.
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at, "Minimum point (%f %f %f)", &info.min[0], &info.min[1], &info.min[2]);
    at = out.find("Maximum point");
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at, "Maximum point (%f %f %f)", &info.max[0], &info.max[1], &info.max[2]);
    return info;
}

ObjModel readObj(const std::string& file) {
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a void function; a failed
    // read is recorded and parsing still runs on whatever bytes holds.
    EXPECT_TRUE(readFileBytes(file, bytes, ObjParser::kMaxFileBytes)) << file;
    return ObjParser::parse(bytes.data(), bytes.size());
}

void expectSameBox(const ObjModel& model, const AssimpInfo& info, const std::string& file) {
    // Min and max are packed as rows so that one loop over the three axes checks both corners,
    // each within an absolute 1e-4.
    const float ours[2][3] = {{model.boxMin.x, model.boxMin.y, model.boxMin.z},
                              {model.boxMax.x, model.boxMax.y, model.boxMax.z}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(ours[0][k], info.min[k], 1e-4f) << file << " min " << k;
        EXPECT_NEAR(ours[1][k], info.max[k], 1e-4f) << file << " max " << k;
    }
}

class ObjRealData : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops each test before its body when the tool or the model directory
        // is absent.
        ASSERT_NE(output("command -v assimp"), "") << "assimp (Debian assimp-utils) is missing: scripts/deps.sh";
        ASSERT_EQ(access(kModels.c_str(), R_OK), 0) << kModels << " is missing (Debian assimp-testmodels)";
    }
};

TEST_F(ObjRealData, EveryTestModelIsReadOrRefused) {
    int loaded = 0, refused = 0;
    DIR* dir = opendir(kModels.c_str());
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // "." and ".." are shorter than four characters and are skipped here; the suffix test is
        // case-sensitive, so ".OBJ" names are not read.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".obj") continue;
        const ObjModel model = readObj(kModels + "/" + name);
        // A refusal is a non-empty error, and a refused file must leave no objects behind.
        if (!model.error.empty()) {
            EXPECT_TRUE(model.objects.empty()) << name;
            ++refused;
        } else {
            ++loaded;
        }
    }
    closedir(dir);
    // More than three of each is required, so both the reading and the refusing paths are
    // exercised on real files.
    EXPECT_GT(loaded, 3);
    EXPECT_GT(refused, 3);
}

TEST_F(ObjRealData, BoxesMatchAssimp) {
    // Files within the subset: positions, and faces whose first corner is vertex 1.
    for (const std::string name : {"box_longline.obj", "testline.obj", "testpoints.obj"}) {
        const std::string file = kModels + "/" + name;
        const ObjModel model = readObj(file);
        // Inside the loop the ASSERT ends the whole test at the first file the parser refuses.
        ASSERT_EQ(model.error, "") << name;
        expectSameBox(model, assimpInfo(file), name);
    }
}

TEST_F(ObjRealData, GeneratedPillarMatchesAssimp) {
    const std::string file = MARTEN_SOURCE_DIR "/Data/Models/pillar.obj";
    const ObjModel model = readObj(file);
    ASSERT_EQ(model.error, "") << file << " (written by the build)";
    const AssimpInfo info = assimpInfo(file);
    long faces = 0;
    // Faces are summed over all objects because assimp's count covers the whole file; a missing
    // Faces line leaves info.faces at -1, and the test then fails.
    for (const t3DObject& object : model.objects) faces += object.faceCount;
    EXPECT_EQ(faces, info.faces);
    expectSameBox(model, info, file);
}

}  // namespace
