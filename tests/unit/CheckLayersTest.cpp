// scripts/check-layers.sh on small planted trees: each boundary it guards
// fails with a line naming the offence; comments, strings and the renderer's
// own calls pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "ShellCommand.h"

namespace fs = std::filesystem;

namespace {

class CheckLayers : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marten-layers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }
    void write(const std::string& name, const std::string& text) {
        const fs::path path = fs::path(root) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Runs the script on the planted tree with the environment given.
    Outcome check(const std::string& environment = "") {
        // The switches are named here: a suite run with them in its own
        // environment tests the same.
        return runShell("CHECK_LAYERS_ROOT='" + root + "' CHECK_LAYERS_GL=1 CHECK_LAYERS_MODULE_LOOPS=0 " +
                        environment + " bash " MARTEN_SOURCE_DIR "/scripts/check-layers.sh 2>&1");
    }
    // A tree that keeps every rule, with OpenGL where it belongs and the
    // names of calls only in comments and strings elsewhere.
    void plantCleanTree() {
        write("src/platform/GL.h", "#include <GL/glew.h>\n");
        write("src/core/CThing.h", "#ifndef T\n#define T\nclass CThing {\npublic:\n    void run();\n};\n#endif\n");
        write("src/core/CThing.cpp", "#include \"core/CThing.h\"\nvoid CThing::run() {}\n");
        write("src/render/CPainter.h", "#include \"core/CThing.h\"\nclass CPainter;\n");
        write("src/render/CPainter.cpp",
              "#include \"render/CPainter.h\"\n#include \"platform/GL.h\"\nvoid paint() { glEnable(GL_BLEND); }\n");
        write("src/scene2d/CSprite.cpp",
              "#include \"render/CPainter.h\"\n"
              "// glEnable(GL_BLEND) would be wrong here\n"
              "/* nor glDisable(GL_BLEND);\n   glBegin(GL_QUADS) */\n"
              "const char* text = \"glEnable(\";\n"
              "int glowCount(int glyphs);\n");
        write("tools/marten-inspect/main.cpp", "#include \"formats/ModelSummary.h\"\n#include \"Json.h\"\n");
        write("benchmarks/frames/Floor.cpp", "#include \"engine/Engine.h\"\nvoid f() { glClear(0); }\n");
    }

    std::string root;
};

TEST_F(CheckLayers, ACleanTreePasses) {
    plantCleanTree();
    const Outcome o = check();
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("check-layers: every include goes downwards"), std::string::npos) << o.out;
}

// Each planted offence on its own: the script fails and names it.
TEST_F(CheckLayers, EachPlantedOffenceFailsWithItsLine) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* line;
    };
    const Case cases[] = {
        {"an OpenGL call in the 2D scene",
         {{"src/scene2d/CSprite.cpp", "void draw() {\n    glEnable(GL_BLEND);\n}\n"}},
         "check-layers: src/scene2d/CSprite.cpp:2: calls OpenGL (glEnable): only src/render/ and src/platform/ may"},
        {"a GLU call after a comment on the same line",
         {{"src/scene3d/CCam.cpp", "/* look */ gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);\n"}},
         "src/scene3d/CCam.cpp:1: calls OpenGL (gluLookAt)"},
        {"an OpenGL call in a tool", {{"tools/fuzz/fuzz_x.cpp", "void f() { glFlush (); }\n"}},
         "tools/fuzz/fuzz_x.cpp:1: calls OpenGL (glFlush)"},
        {"an upward include", {{"src/core/CThing.cpp", "#include \"render/CPainter.h\"\n"}},
         "core/CThing.cpp includes \"render/CPainter.h\": core may not use render"},
        {"a tool using the renderer", {{"tools/marten-inspect/main.cpp", "#include \"render/CPainter.h\"\n"}},
         "tools/marten-inspect/main.cpp includes \"render/CPainter.h\": tools/marten-inspect may not use src/render"},
        {"a member defined in another folder",
         {{"src/render/ThingDrawing.cpp", "#include \"core/CThing.h\"\nint CThing::draw(int x) { return x; }\n"}},
         "src/render/ThingDrawing.cpp:2: CThing::draw is defined outside src/core/, the folder of class CThing"},
        {"an include loop in one folder",
         {{"src/render/A.h", "#include \"render/B.h\"\n"}, {"src/render/B.h", "#include \"C.h\"\n"},
          {"src/render/C.h", "#include \"render/A.h\"\n"}},
         "include loop: src/render/A.h -> src/render/B.h -> src/render/C.h -> src/render/A.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        plantCleanTree();
        for (const auto& [name, text] : c.files) write(name, text);
        const Outcome o = check();
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_NE(o.out.find(c.line), std::string::npos) << o.out;
    }
}

// While code moves behind the renderer the OpenGL check can be switched off;
// a class's source including another's header whose source includes its
// header is a loop when modules are asked for.
TEST_F(CheckLayers, SwitchesForTheOpenGLCheckAndModuleLoops) {
    plantCleanTree();
    write("src/scene2d/CSprite.cpp", "void draw() { glEnable(GL_BLEND); }\n");
    EXPECT_EQ(check("CHECK_LAYERS_GL=0").status, 0);
    EXPECT_EQ(check().status, 1);
    write("src/scene2d/CSprite.cpp", "#include \"scene2d/CSheet.h\"\n");
    write("src/scene2d/CSheet.cpp", "#include \"scene2d/CSprite.h\"\n");
    write("src/scene2d/CSprite.h", "\n");
    write("src/scene2d/CSheet.h", "\n");
    EXPECT_EQ(check().status, 0);
    const Outcome o = check("CHECK_LAYERS_MODULE_LOOPS=1");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("include loop: src/scene2d/CS"), std::string::npos) << o.out;
}

}  // namespace
