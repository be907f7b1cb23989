// Where relative asset and shader names are opened: the working directory
// by default, or the folders a game sets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "image/FileBytes.h"
#include "image/ResourcePath.h"
#include "render/CShader.h"

namespace {

// The resource root and shader folder are process-wide engine settings. TearDown resets both to
// empty so later tests resolve names from the working directory again, and removes the temporary
// folder if one was made.
class ResourcePathTest : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::setResourceRoot("");
        Engine::setShaderDir("");
        if (!dir.empty()) ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    // mkdtemp replaces the X's in place with a unique name and creates the folder. On failure this
    // returns an empty string and leaves dir empty, so TearDown removes nothing.
    std::string makeDir() {
        char pattern[] = "/tmp/marten-resources-XXXXXX";
        if (!mkdtemp(pattern)) return "";
        dir = pattern;
        return dir;
    }
    // The parent folders are created first. For "game/Data/a.png" that is dir + "/game/Data".
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir + "/" + name.substr(0, name.rfind('/')));
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    std::string dir;
};

TEST_F(ResourcePathTest, ResolvesNamesByRootAndShaderFolder) {
    struct Case {
        const char* root;
        const char* shaders;
        const char* name;
        const char* file;
    };
    // The rules the table pins down: an empty root leaves a name relative, and a trailing slash on
    // the root is not doubled. A leading "shaders/" is swapped for the shader folder only when one
    // is set, and only at the start, so "Data/shaders/" is untouched. Absolute and empty names
    // come back unchanged.
    const Case cases[] = {
        {"", "", "Data/Font/font.tga", "Data/Font/font.tga"},
        {"", "", "shaders/color.vert", "shaders/color.vert"},
        {"/games/hello", "", "Data/MousePointer.png", "/games/hello/Data/MousePointer.png"},
        {"/games/hello/", "", "Data/MousePointer.png", "/games/hello/Data/MousePointer.png"},
        {"/games/hello", "", "shaders/color.vert", "/games/hello/shaders/color.vert"},
        {"/games/hello", "/usr/share/marten/shaders", "shaders/color.vert", "/usr/share/marten/shaders/color.vert"},
        {"", "/usr/share/marten/shaders", "shaders/color.vert", "/usr/share/marten/shaders/color.vert"},
        {"", "/usr/share/marten/shaders", "Data/shaders/x.vert", "Data/shaders/x.vert"},
        {"/games/hello", "/opt/s", "/abs/picture.png", "/abs/picture.png"},
        {"/games/hello", "/opt/s", "", ""},
    };
    for (const Case& c : cases) {
        Engine::setResourceRoot(c.root);
        Engine::setShaderDir(c.shaders);
        // The streamed root, folder and name label whichever case fails.
        EXPECT_EQ(ResourcePath::resolve(c.name), c.file) << c.root << " | " << c.shaders << " | " << c.name;
    }
}

// The loaders open what the names resolve to: pictures through the file
// reader every decoder uses, shader sources through the shader.
TEST_F(ResourcePathTest, LoadersOpenFilesUnderTheSetFolders) {
    ASSERT_FALSE(makeDir().empty());
    write("game/Data/a.png", "0123456789");
    write("engine/shaders/a.vert", "void main() {}\n");
    std::vector<uint8_t> bytes;
    // With no root set the name is looked up from the working directory, where no such file
    // exists.
    EXPECT_FALSE(readFileBytes("Data/a.png", bytes, 100));
    Engine::setResourceRoot(dir + "/game");
    ASSERT_TRUE(readFileBytes("Data/a.png", bytes, 100));
    EXPECT_EQ(bytes.size(), 10u);

    CShader shader;
    // readTextFile gives an empty string when the resolved file cannot be read.
    EXPECT_EQ(shader.readTextFile("shaders/a.vert"), "");
    Engine::setShaderDir(dir + "/engine/shaders");
    EXPECT_EQ(shader.readTextFile("shaders/a.vert"), "void main() {}\n");
}

}  // namespace
