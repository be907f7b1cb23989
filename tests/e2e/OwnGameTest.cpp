// A game of its own on marten::run (tests/games/FixtureGame.cpp): the
// runner options, the frame limit without a quit test, finding its assets,
// and the quiet switch.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "MartenProcess.h"

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(OwnGame, FramesEndTheRunWithOrWithoutAQuitTest) {
    for (const char* quitTest : {"0", "1"}) {
        MartenProcess p;
        p.setBinary(MARTEN_FIXTURE_GAME);
        p.setEnv("MARTEN_FIXTURE_QUIT", quitTest);
        const std::string shot = p.dir() + "/shot.png";
        ASSERT_EQ(p.run({"--frames", "5", "--fixed-step", "20", "--screenshot", shot}, 60), 0)
            << quitTest << p.errors();
        int w = 0, h = 0, c = 0;
        std::vector<unsigned char> pixels;
        ASSERT_TRUE(readPng(shot, w, h, c, pixels)) << quitTest;
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        EXPECT_TRUE(endsWith(p.output(), "\nScreenshot saved to " + shot + "\n")) << p.output();
        EXPECT_TRUE(endsWith(p.log(), "Logger stopped...\n")) << quitTest;
    }
    // A replay ends it the same way, after the frame its file ends with.
    MartenProcess r;
    r.setBinary(MARTEN_FIXTURE_GAME);
    const std::string input = r.dir() + "/in.txt";
    FILE* f = std::fopen(input.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("fixed-step 20\n3 keydown 97\nend 8\n", f);
    std::fclose(f);
    EXPECT_EQ(r.run({"--replay", input}, 60), 0) << r.errors();
}

TEST(OwnGame, OptionsAreTheRunnersLessTheApplicationChoice) {
    MartenProcess help;
    help.setBinary(MARTEN_FIXTURE_GAME);
    ASSERT_EQ(help.run({"--help"}), 0);
    EXPECT_EQ(help.output().rfind("Usage: marten_fixture_game [options]\n", 0), 0u) << help.output();
    EXPECT_EQ(help.output().find("--app"), std::string::npos);
    EXPECT_NE(help.output().find("--data DIR"), std::string::npos);
    const std::vector<std::vector<std::string>> bad = {{"--app", "particle2d"}, {"--shaders", "no-such-folder"},
                                                       {"--data", "no-such-folder"}, {"--frames", "x"}};
    for (const auto& args : bad) {
        MartenProcess p;
        p.setBinary(MARTEN_FIXTURE_GAME);
        EXPECT_EQ(p.run(args), 2) << args[0];
        EXPECT_EQ(p.errors().rfind("marten_fixture_game: ", 0), 0u) << p.errors();
        EXPECT_EQ(p.output(), "") << args[0];
    }
}

// Run from a folder without Data/ or shaders/: --data and --shaders say where.
TEST(OwnGame, DataAndShadersFromNamedFolders) {
    MartenProcess p;
    p.setBinary(MARTEN_FIXTURE_GAME);
    fs::remove(fs::path(p.dir()) / "Data");
    fs::remove(fs::path(p.dir()) / "shaders");
    ASSERT_EQ(p.run({"--frames", "3", "--data", MARTEN_SOURCE_DIR, "--shaders",
                     std::string(MARTEN_SOURCE_DIR) + "/shaders"}),
              0)
        << p.errors();
    EXPECT_EQ(p.output().find("Cannot"), std::string::npos) << p.output();
    EXPECT_EQ(p.output().find("Could not"), std::string::npos) << p.output();
    EXPECT_NE(p.output().find("Loading Font: Data/Font/font.tga\n"), std::string::npos) << p.output();
}

// --quiet: the loaders' progress goes to the log, errors stay on the console.
TEST(OwnGame, QuietSendsLoaderProgressToTheLogOnly) {
    MartenProcess p;
    fs::remove(fs::path(p.dir()) / "Data");
    fs::create_directory(fs::path(p.dir()) / "Data");
    for (const char* folder : {"Font", "Models", "TModel", "Logo"})
        fs::create_directory_symlink(fs::path(MARTEN_SOURCE_DIR) / "Data" / folder, fs::path(p.dir()) / "Data" / folder);
    ASSERT_EQ(p.run({"--app", "engine-test", "--frames", "3", "--fixed-step", "20", "--seed", "1", "--quiet"}), 0)
        << p.errors();
    const std::string out = p.output();
    for (const char* progress : {"Loading Texture", "Loading built in shaders", "Loading Font", "MAts:"}) {
        EXPECT_EQ(out.find(progress), std::string::npos) << progress << "\n" << out;
        EXPECT_NE(p.log().find(progress), std::string::npos) << progress;
    }
    EXPECT_NE(out.find("Initialize 2D Game Object Manager...done.\n"), std::string::npos) << out;
    // A missing picture is an error, not progress.
    EXPECT_NE(out.find("Failed to load the image: "), std::string::npos) << out;
}

}  // namespace

namespace {

// Hot reload under --watch while a headless run goes on: the picture and the
// shader are rewritten on disk, the running game picks them up; a picture
// that does not decode and a shader that does not compile keep the last
// good ones, the latter with the compiler's message.
class HotReload : public testing::Test {
protected:
    void SetUp() override {
        p.setBinary(MARTEN_FIXTURE_GAME);
        p.setEnv("MARTEN_FIXTURE_QUIT", "1");
        // Own copies of what the test rewrites.
        fs::remove(fs::path(p.dir()) / "shaders");
        fs::copy(fs::path(MARTEN_SOURCE_DIR) / "shaders", fs::path(p.dir()) / "shaders");
        fs::remove(fs::path(p.dir()) / "Data");
        fs::create_directories(fs::path(p.dir()) / "Data/fixture");
        fs::create_directory_symlink(fs::path(MARTEN_SOURCE_DIR) / "Data/Font", fs::path(p.dir()) / "Data/Font");
        picture = p.dir() + "/Data/fixture/picture.png";
        paint("#ff0000", picture);
    }
    static void paint(const std::string& colour, const std::string& file) {
        ASSERT_EQ(shell("convert -size 64x64 'xc:" + colour + "' PNG24:'" + file + "'"), 0);
    }
    static void write(const std::string& file, const std::string& text) {
        FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    // The middle pixel of the last frame, after SIGTERM ends the run.
    std::vector<unsigned char> finish() {
        kill(p.pid(), SIGTERM);
        EXPECT_EQ(p.wait(30), 0) << p.errors();
        int w = 0, h = 0, c = 0;
        std::vector<unsigned char> pixels;
        EXPECT_TRUE(readPng(shot(), w, h, c, pixels));
        if (pixels.empty()) return {0, 0, 0};
        const size_t at = (static_cast<size_t>(h / 2) * w + w / 2) * c;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    std::string shot() const { return p.dir() + "/shot.png"; }
    void start() {
        p.start({"--watch", "--fixed-step", "20", "--mute", "--screenshot", shot()});
        ASSERT_TRUE(p.waitForOutput("fixture: running\n", 30)) << p.output();
    }

    // The picture turns blue on disk, then into no picture at all: the blue
    // one shows to the end.
    void bluePictureThenABrokenOne() {
        start();
        paint("#0000ff", picture);
        ASSERT_TRUE(p.waitForOutput("Reloaded texture: Data/fixture/picture.png\n", 20)) << p.output();
        write(picture, "not a picture at all");
        ASSERT_TRUE(p.waitForOutput("Failed to load the image: Data/fixture/picture.png\n", 20)) << p.output();
        const auto middle = finish();
        EXPECT_LT(middle[0], 40);
        EXPECT_GT(middle[2], 215) << "the blue picture stays";
    }

    MartenProcess p;
    std::string picture;
};

TEST_F(HotReload, APictureChangedOnDiskShowsAndABrokenOneKeepsTheLast) { bluePictureThenABrokenOne(); }

TEST_F(HotReload, AShaderChangedOnDiskShowsAndABrokenOneKeepsTheLastProgram) {
    start();
    const std::string frag = p.dir() + "/shaders/simpleTexture.frag";
    write(frag, "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    ASSERT_TRUE(p.waitForOutput("Reloaded shader: shaders/simpleTexture.vert, shaders/simpleTexture.frag\n", 20))
        << p.output();
    write(frag, "void main() { this is not GLSL }\n");
    ASSERT_TRUE(p.waitForOutput("\nCannot compile fragment shader: shaders/simpleTexture.frag: ", 20)) << p.output();
    const auto middle = finish();
    EXPECT_LT(middle[0], 40);
    EXPECT_GT(middle[1], 215) << "the green program stays";
    EXPECT_LT(middle[2], 40);
}

// A texture made by utils->loadTexture is filled again under the same name,
// which the game keeps drawing; a broken file keeps the last good picture.
TEST_F(HotReload, AUtilsTextureShowsTheNewPictureUnderItsOwnName) {
    p.setEnv("MARTEN_FIXTURE_UTILS", "1");
    bluePictureThenABrokenOne();
}

// Without --watch nothing is reloaded.
TEST_F(HotReload, NothingWithoutTheSwitch) {
    p.start({"--fixed-step", "20", "--mute", "--screenshot", shot()});
    ASSERT_TRUE(p.waitForOutput("fixture: running\n", 30)) << p.output();
    paint("#0000ff", picture);
    usleep(300000);
    const auto middle = finish();
    EXPECT_GT(middle[0], 215) << "still the red picture";
    EXPECT_EQ(p.output().find("Reloaded"), std::string::npos);
}

}  // namespace
