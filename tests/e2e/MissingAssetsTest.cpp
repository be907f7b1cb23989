/*
 * Runs each built-in application with Data/ swapped for an empty folder. It checks that the
 * loaders report the missing font and pointer image, that the screenshot is still written and that
 * the log closes. A second test empties shaders/ and runs the default demo to its normal end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MartenProcess.h"

namespace {

// Without any asset the loaders report, the objects stay empty, and every
// application still runs its frames and ends normally.
TEST(MissingAssets, EveryApplicationRunsOnWithEmptyObjects) {
    // The shadows showcase turns the view with the mouse and shows no pointer.
    const struct { const char* app; bool pointer; } cases[] = {
        {"particle2d", true}, {"simple-parallax", true}, {"parallax", true}, {"cogclash", true},
        {"territory", true},  {"gui", true},             {"shadows", false}, {"engine-test", true},
    };
    // Each case builds its own MartenProcess, so every application starts from a fresh directory
    // with fresh links.
    for (const auto& [app, pointer] : cases) {
        MartenProcess p;
        // remove deletes only the symlink, not the repository folder it points to. The empty
        // directory then stands where assets are looked for.
        std::filesystem::remove(p.dir() + "/Data");
        std::filesystem::create_directory(p.dir() + "/Data");
        const std::string shot = p.dir() + "/shot.png";
        // The frame limit and fixed step make each run end by itself; status 0 means the
        // application ended normally with nothing loaded.
        EXPECT_EQ(p.run({"--app", app, "--frames", "30", "--fixed-step", "20", "--screenshot", shot}), 0)
            << app << "\n" << p.errors();
        EXPECT_NE(p.output().find("Could not open texture file: Data/Font/font.tga"), std::string::npos) << app;
        if (pointer)
            EXPECT_NE(p.output().find("Failed to load the image: Data/MousePointer.png"), std::string::npos) << app;
        EXPECT_TRUE(std::filesystem::exists(shot)) << app;
        EXPECT_NE(p.log().find("Logger stopped..."), std::string::npos) << app;
    }
}

TEST(MissingAssets, MissingShadersLeaveProgramZeroAndTheDemoRuns) {
    MartenProcess p;
    // Without --app the program runs its default demo, which must get through 20 frames with no
    // shader files.
    std::filesystem::remove(p.dir() + "/shaders");
    std::filesystem::create_directory(p.dir() + "/shaders");
    EXPECT_EQ(p.run({"--frames", "20", "--fixed-step", "20"}), 0) << p.errors();
    // Matching the whole block, blank lines included, also pins the order: announcement, vertex
    // failure, then fragment failure.
    EXPECT_NE(p.output().find("Loading simple texture shader...\n\nCannot Load vertex shader: "
                              "shaders/simpleTexture.vert\n\nCannot Load fragment shader: shaders/simpleTexture.frag\n"),
              std::string::npos)
        << p.output();
}

}
