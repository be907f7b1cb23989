// A game of its own on marten::run (tests/games/FixtureGame.cpp): the
// runner options, the frame limit without a quit test, finding its assets,
// and the quiet switch.
#include <gtest/gtest.h>

#include <chrono>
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
