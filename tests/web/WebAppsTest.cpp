// Every application in headless chromium (WebGL on SwiftShader) against the
// same run of the desktop program (OpenGL on llvmpipe): a fixed step, a seed,
// the same replayed input and frame count; the last frames must agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../e2e/MartenProcess.h"
#include "WebHarness.h"

namespace {

// The tolerance, measured on every application at 40 frames: SwiftShader
// and llvmpipe round blending, filtering and depth a few levels apart.
// particle2d: 14,429 of 786,432 pixels differ at all, none by more than 8 in
// a channel, mean absolute difference 0.013; gui 0.001; simple-parallax
// 0.011; cogclash 0.003; territory 0.000003; parallax 0.27 (the fade's
// translucent layer), all with no pixel beyond 16. engine-test: 0.056% of
// the pixels beyond 16, mean 0.52, all in the point-sprite cluster (sprites
// sized and blended a little apart); shadows (shadow map): 0.11%, mean
// 0.13, along the map's edges (PCF taps at SwiftShader's depth precision).
// A pixel counts as differing when a channel is further apart than
// kChannelThreshold (twice the worst 2D measure); at most kMaxDifferingShare
// of them may (about twice the worst 3D measure), so that a 64 x 64 sprite
// gone wrong (0.52% of 1024 x 768) fails; and the mean absolute difference
// over every channel (0 to 255) stays under kMaxMeanAbsolute.
constexpr int kChannelThreshold = 16;
constexpr double kMaxDifferingShare = 0.002;
constexpr double kMaxMeanAbsolute = 1.0;

struct AppCase {
    const char* name;  // the row's name, and its replay's and pictures' names
    const char* app;
    const char* input;  // the replayed input before its end
    int frames;
    std::vector<KnownFault> known;  // faults being fixed: reported as a skip, not a failure
};

std::ostream& operator<<(std::ostream& out, const AppCase& c) { return out << c.name; }

// The mouse rests where each desktop test puts it: the browser has no pointer
// of its own in a headless run, and the applications draw theirs.
const AppCase kApps[] = {
    {"particle2d", "particle2d", "0 mouse 900 700\n", 40, {}},
    {"simple-parallax", "simple-parallax", "0 mouse 512 384\n", 40, {}},
    {"parallax", "parallax", "0 mouse 512 384\n", 40, {}},
    {"cogclash", "cogclash", "0 mouse 512 384\n", 40, {}},
    {"territory", "territory", "0 mouse 512 384\n", 40, {}},
    // The first check box clicked: its ticked picture shows.
    {"gui", "gui", "0 mouse 166 495\n5 buttondown 1 166 495\n6 buttonup 1 166 495\n", 40, {}},
    {"engine-test", "engine-test", "0 mouse 400 300\n", 40, {}},
    // The shadows in each of the three modes: none, stencil volumes (two
    // passes: WebGL has no two-sided stencil here), the shadow map.
    {"shadows-none", "shadows", "0 mouse 400 300\n2 keydown 49\n3 keyup 49\n", 40, {}},
    {"shadows-volumes", "shadows", "0 mouse 400 300\n2 keydown 50\n3 keyup 50\n", 40, {}},
    {"shadows-map", "shadows", "0 mouse 400 300\n", 40, {}},
};

const WebHarness& harness() {
    static const WebHarness served(MARTEN_WEB_DIR);
    return served;
}

class WebApps : public testing::TestWithParam<AppCase> {};

TEST_P(WebApps, LastFrameMatchesTheDesktop) {
    const AppCase& c = GetParam();
    const std::string frames = std::to_string(c.frames);
    const std::string input = std::string(c.input) + "end " + frames + "\n";

    // The replay beside the page, where the page fetches it.
    const std::string replayName = std::string("test-replays/") + c.name + ".txt";
    std::filesystem::create_directories(std::string(MARTEN_WEB_DIR) + "/test-replays");
    std::ofstream(std::string(MARTEN_WEB_DIR) + "/" + replayName) << input;
    ASSERT_TRUE(harness().serving()) << "python3 -m http.server did not start for " << MARTEN_WEB_DIR;
    const PageRun page = harness().run(
        "index.html", std::string("app=") + c.app + "&frames=" + frames + "&fixed-step=20&seed=1&replay=" + replayName);

    MartenProcess desktop;
    std::ofstream(desktop.dir() + "/input.txt") << input;
    const std::string shot = desktop.dir() + "/shot.png";
    ASSERT_EQ(desktop.run({"--app", c.app, "--replay", desktop.dir() + "/input.txt", "--frames", frames, "--fixed-step",
                           "20", "--seed", "1", "--screenshot", shot},
                          120),
              0)
        << desktop.errors();
    const Picture expected = Picture::fromFile(shot);
    ASSERT_EQ(blankness(expected), "") << "the desktop run's own picture";

    std::vector<std::string> problems = page.problems();
    std::string pictureProblem = blankness(page.screenshot);
    PictureDifference d;
    if (!page.screenshot.empty()) d = compare(page.screenshot, expected, kChannelThreshold);
    if (pictureProblem.empty()) {
        if (page.screenshot.width != expected.width || page.screenshot.height != expected.height)
            pictureProblem = "the browser's picture is " + std::to_string(page.screenshot.width) + " x " +
                             std::to_string(page.screenshot.height) + ", the desktop's " +
                             std::to_string(expected.width) + " x " + std::to_string(expected.height);
        else if (d.differingShare > kMaxDifferingShare || d.meanAbsolute > kMaxMeanAbsolute)
            pictureProblem = "the pictures differ: " + std::to_string(d.differingShare * 100) +
                             "% of the pixels by more than " + std::to_string(kChannelThreshold) +
                             " in a channel, mean absolute difference " + std::to_string(d.meanAbsolute);
    }
    // Both pictures beside the build, to look at when they differ.
    if (!pictureProblem.empty() || std::getenv("MARTEN_WEB_KEEP_SHOTS")) {
        const std::string kept = std::string(MARTEN_BINARY_DIR) + "/web-shots/" + c.name;
        std::filesystem::create_directories(std::string(MARTEN_BINARY_DIR) + "/web-shots");
        std::ofstream(kept + "-browser.png", std::ios::binary) << page.screenshotPng;
        std::filesystem::copy_file(shot, kept + "-desktop.png", std::filesystem::copy_options::overwrite_existing);
        if (!pictureProblem.empty()) pictureProblem += " (" + kept + "-browser.png and -desktop.png)";
    }
    if (!pictureProblem.empty()) problems.push_back(pictureProblem);
    std::cout << c.name << ": " << d.differingShare * 100 << "% of the pixels differ, mean absolute difference "
              << d.meanAbsolute << "\n";

    // A known fault being fixed elsewhere reports as a skip with what this
    // run found; anything else fails. A known fault that no longer shows
    // says so, so that it can be cleared from the table.
    std::vector<KnownFault> known = kStartupWebGlErrors;
    known.insert(known.end(), c.known.begin(), c.known.end());
    std::vector<std::string> unexpected, gone;
    const std::string skip = sortProblems(problems, known, unexpected, gone);
    for (const std::string& problem : unexpected) ADD_FAILURE() << problem;
    if (!unexpected.empty()) std::cout << "console in the browser:\n" << page.console;
    for (const std::string& why : gone) std::cout << c.name << ": no longer seen, clear it: " << why << "\n";
    if (!skip.empty() && !HasFailure()) GTEST_SKIP() << skip;
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, WebApps, testing::ValuesIn(kApps),
                         [](const testing::TestParamInfo<AppCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// A page that cannot start its program says so instead of hanging or
// passing: the harness itself must see a failure.
TEST(WebHarness, AMissingApplicationFailsThePage) {
    ASSERT_TRUE(harness().serving());
    const PageRun page = harness().run("index.html", "app=no-such-app&frames=5&fixed-step=20&seed=1", 30000);
    EXPECT_TRUE(page.ended);
    EXPECT_NE(page.exitStatus, 0) << page.status;
    EXPECT_FALSE(page.problems().empty());
    EXPECT_NE(blankness(page.screenshot), "");
}

}  // namespace
