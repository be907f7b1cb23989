#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MartenProcess.h"

namespace {

// Brightness (r + g + b) of pixels of the last frame of `--app shadows`
// replaying `input`; `white` receives the share of pure-white pixels.
std::vector<int> brightness(const std::string& input, const std::vector<std::pair<int, int>>& points,
                            double* white = nullptr) {
    MartenProcess p;
    std::ofstream(p.dir() + "/input.txt") << input;
    const std::string shot = p.dir() + "/shot.png";
    EXPECT_EQ(p.run({"--app", "shadows", "--replay", p.dir() + "/input.txt", "--fixed-step", "20", "--seed", "1",
                     "--screenshot", shot}),
              0)
        << p.errors();
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    std::vector<int> out;
    if (!readPng(shot, width, height, channels, pixels) || width != 800 || height != 600) {
        ADD_FAILURE() << "no 800 x 600 screenshot: " << p.output();
        return std::vector<int>(points.size(), 0);
    }
    if (white) *white = pureWhiteShare(pixels, channels);
    for (const auto& [x, y] : points) {
        const unsigned char* px = &pixels[(static_cast<size_t>(y) * width + x) * channels];
        out.push_back(px[0] + px[1] + px[2]);
    }
    return out;
}

// Floor points of the showcase's view: behind the left column and beside it.
const std::vector<std::pair<int, int>> kPoints = {{230, 358}, {230, 420}};

TEST(ShadowsApp, EachModeShowsItsShadow) {
    const struct { char key; bool shadowed; } modes[] = {{'1', false}, {'2', true}, {'3', true}};
    for (const auto& mode : modes) {
        const int code = mode.key;
        const auto b = brightness("0 mouse 400 300\n2 keydown " + std::to_string(code) + "\n3 keyup " +
                                      std::to_string(code) + "\nend 40\n",
                                  kPoints);
        if (mode.shadowed) EXPECT_LT(b[0] * 10, b[1] * 7) << "mode " << mode.key << ": " << b[0] << " vs " << b[1];
        else EXPECT_NEAR(b[0], b[1], 30) << "mode " << mode.key;
    }
}

// Lit surfaces keep their colours in every mode: nothing burns out to white,
// and the sky shows behind the scene (the top rows are blue).
TEST(ShadowsApp, NoModeBurnsOutAndTheSkyIsBehind) {
    for (char key : {'1', '2', '3'}) {
        const int code = key;
        double white = 1;
        const auto sky = brightness("0 mouse 400 300\n2 keydown " + std::to_string(code) + "\n3 keyup " +
                                        std::to_string(code) + "\nend 40\n",
                                    {{60, 60}, {740, 120}}, &white);
        EXPECT_LT(white, 0.02) << "mode " << key;
        for (int level : sky) EXPECT_GT(level, 200) << "mode " << key << ": no sky";
    }
}

TEST(ShadowsApp, ShadowFollowsTheLight) {
    // LEFT held for six passes moves the light 90 units along x.
    const auto still = brightness("0 mouse 400 300\nend 40\n", kPoints);
    const auto moved = brightness("0 mouse 400 300\n2 keydown 276\n8 keyup 276\nend 40\n", kPoints);
    EXPECT_LT(still[0] * 10, still[1] * 7);
    EXPECT_NEAR(moved[0], moved[1], 60) << "the shadow left the point behind the column";
}

}
