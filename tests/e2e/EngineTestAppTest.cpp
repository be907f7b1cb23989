#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MartenProcess.h"

namespace {

struct Shot {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    std::string output;
    int brightness(int x, int y) const {
        const unsigned char* px = &pixels[(static_cast<size_t>(y) * width + x) * channels];
        return px[0] + px[1] + px[2];
    }
    // Mean brightness of the 9 x 9 block around (x, y): the ground's tiles vary.
    double block(int x, int y) const {
        double sum = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) sum += brightness(x + dx, y + dy);
        return sum / 81;
    }
};

// The last frame of `--app engine-test` replaying `input` with a fixed step.
Shot replay(const std::string& input) {
    MartenProcess p;
    std::ofstream(p.dir() + "/input.txt") << input;
    const std::string file = p.dir() + "/shot.png";
    Shot shot;
    EXPECT_EQ(p.run({"--app", "engine-test", "--replay", p.dir() + "/input.txt", "--fixed-step", "20", "--seed", "1",
                     "--screenshot", file}),
              0)
        << p.errors();
    shot.output = p.output();
    if (!readPng(file, shot.width, shot.height, shot.channels, shot.pixels) || shot.width != 800 ||
        shot.height != 600) {
        ADD_FAILURE() << "no 800 x 600 screenshot: " << p.output();
        shot = Shot{};
    }
    return shot;
}

TEST(EngineTestApp, ShowsTheModelsTheInformationWindowAndTheVertexCount) {
    const Shot shot = replay("0 mouse 400 300\nend 40\n");
    ASSERT_FALSE(shot.pixels.empty());
    for (const char* line : {"Loading Texture: Data/informationConsol2.png", "Init Camera 2D",
                             "Loading Texture: Data/Logo/mwxlogo.png"})
        EXPECT_NE(shot.output.find(line), std::string::npos) << line;
    EXPECT_EQ(shot.output.find("Failed to load"), std::string::npos) << shot.output;
    // The information window is a dark blue panel in the top-left corner,
    // with the vertex counter's white text across it.
    int text = 0;
    for (int x = 1; x < 300; ++x)
        for (int y = 80; y < 95; ++y) text += shot.brightness(x, y) > 600;
    EXPECT_GT(text, 100) << "no vertex counter";
    EXPECT_LT(shot.brightness(200, 120), 300) << "no information window";
    // The textured ground, lit, in front of the camera; the knight's red cross.
    EXPECT_GT(shot.brightness(300, 400), 300);
    const unsigned char* cross = &shot.pixels[(static_cast<size_t>(255) * 800 + 556) * shot.channels];
    EXPECT_GT(cross[0], 2 * cross[1]) << "no knight";
    // The sparks: orange points against the dark sky beyond the ground.
    int sparks = 0;
    for (int x = 420; x < 580; ++x)
        for (int y = 100; y < 170; ++y) {
            const unsigned char* px = &shot.pixels[(static_cast<size_t>(y) * 800 + x) * shot.channels];
            sparks += px[0] > 120 && px[0] > px[2] + 60;
        }
    EXPECT_GT(sparks, 30) << "no particles";
    // Textured and lit, not burnt out.
    EXPECT_LT(pureWhiteShare(shot.pixels, shot.channels), 0.03);
}

TEST(EngineTestApp, HoldingLeftMovesTheLightAndTheShadow) {
    // Six passes with LEFT held: the light moves 90 units and the knight's
    // shadow falls on ground that was lit, while ground nearer the camera
    // keeps its light. (The default light's strong ambient part keeps four
    // fifths of the light in the shadow.)
    const Shot still = replay("0 mouse 400 300\nend 40\n");
    const Shot moved = replay("0 mouse 400 300\n2 keydown 276\n8 keyup 276\nend 40\n");
    ASSERT_FALSE(still.pixels.empty());
    ASSERT_FALSE(moved.pixels.empty());
    EXPECT_GT(still.block(430, 310), 400);
    EXPECT_LT(moved.block(430, 310), 0.9 * still.block(430, 310)) << "no shadow";
    EXPECT_GT(moved.block(430, 355), 0.97 * still.block(430, 355)) << "the ground beside the shadow darkened";
}

// W moves the camera forward from the first frame, before the mouse has
// turned the view: the knight, ahead and to the right, grows and moves right.
TEST(EngineTestApp, WMovesForwardBeforeTheMouseHasMoved) {
    const Shot still = replay("0 mouse 400 300\nend 40\n");
    const Shot forward = replay("0 mouse 400 300\n2 keydown 119\n12 keyup 119\nend 40\n");
    ASSERT_FALSE(still.pixels.empty());
    ASSERT_FALSE(forward.pixels.empty());
    auto redCross = [](const Shot& s) {
        long x = 0, n = 0;
        for (int y = 150; y < 450; ++y)
            for (int px = 400; px < 800; ++px) {
                const unsigned char* p = &s.pixels[(static_cast<size_t>(y) * 800 + px) * s.channels];
                if (p[0] > 120 && p[1] < 60 && p[2] < 60) {
                    x += px;
                    ++n;
                }
            }
        return std::pair<long, long>(n, n ? x / n : 0);
    };
    const auto [before, xBefore] = redCross(still);
    const auto [after, xAfter] = redCross(forward);
    ASSERT_GT(before, 20) << "no knight";
    EXPECT_GT(after, before) << "W did not bring the knight nearer";
    EXPECT_GT(xAfter, xBefore);
}

TEST(EngineTestApp, QSwitchesWireframeAndBack) {
    const Shot once = replay("0 mouse 400 300\n2 keydown 113\n3 keyup 113\nend 40\n");
    const Shot twice = replay("0 mouse 400 300\n2 keydown 113\n3 keyup 113\n5 keydown 113\n6 keyup 113\nend 40\n");
    ASSERT_FALSE(once.pixels.empty());
    ASSERT_FALSE(twice.pixels.empty());
    // Wireframe leaves the ground's inside unfilled.
    int dark = 0;
    for (int x = 250; x < 350; ++x) dark += once.brightness(x, 450) < 100;
    EXPECT_GT(dark, 80) << "Q did not switch to wireframe";
    EXPECT_GT(twice.brightness(300, 450), 300) << "a second Q did not switch back";
}

TEST(EngineTestApp, WithNoDataItStillRunsAndEscapeEndsIt) {
    MartenProcess p;
    std::filesystem::remove(p.dir() + "/Data");
    std::filesystem::create_directory(p.dir() + "/Data");
    std::ofstream(p.dir() + "/input.txt") << "0 mouse 400 300\n10 keydown 27\n";
    EXPECT_EQ(p.run({"--app", "engine-test", "--replay", p.dir() + "/input.txt", "--fixed-step", "20"}), 0)
        << p.errors();
    for (const char* line : {"Data/TModel/plane_new.xml", "Data/Models/MD2/tris.md2", "Data/Models/crusader.3ds",
                             "Data/SkyDome/clouds2.png", "Data/Particle/particle.png", "Data/Particle/rain.png",
                             "Failed to load music: Data/Music/theme.wav"})
        EXPECT_NE(p.output().find(line), std::string::npos) << line << " is not reported";
    EXPECT_NE(p.log().find("Logger stopped..."), std::string::npos);
}

}
