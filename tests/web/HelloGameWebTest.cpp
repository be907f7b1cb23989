// examples/hello-game built for the browser from its own folder, against the
// engine's web build, and run in headless chromium.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../e2e/MartenProcess.h"
#include "WebHarness.h"

namespace {

TEST(HelloGameWeb, BuildsFromItsFolderAndItsSpriteMovesInTheBrowser) {
    const std::string build = std::string(MARTEN_BINARY_DIR) + "/hello-game-web";
    std::string out;
    const std::string command = "export NODE_PATH=/usr/share/nodejs PATH=/usr/bin:$PATH && "
                                "emcmake cmake -S " MARTEN_SOURCE_DIR "/examples/hello-game -B " + build +
                                " -DCMAKE_BUILD_TYPE=Release -DMARTEN_WEB_BUILD=" MARTEN_WEB_DIR
                                " && cmake --build " + build + " -j2 2>&1";
    ASSERT_EQ(shell(command, &out), 0) << out;
    for (const char* file : {"index.html", "hello-game.js", "hello-game.wasm", "hello-game.data"})
        ASSERT_TRUE(std::filesystem::exists(build + "/" + file)) << file;

    // test-hello-game.sh's run: the right arrow held for 25 frames of 20 ms.
    std::filesystem::create_directories(build + "/test-replays");
    std::ofstream(build + "/test-replays/right.txt") << "5 keydown 275\n30 keyup 275\nend 40\n";
    const WebHarness served(build);
    ASSERT_TRUE(served.serving());
    const PageRun page = served.run("index.html", "frames=40&fixed-step=20&seed=1&replay=test-replays/right.txt");

    ASSERT_EQ(blankness(page.screenshot), "") << page.console;
    ASSERT_EQ(page.screenshot.width, 1024);
    ASSERT_EQ(page.screenshot.height, 768);
    // The sprite starts at (200, 400), 64 x 64, and moves about 100 pixels;
    // its middle is a dark blue-grey (36, 51, 65).
    auto near = [&](int x, int y) {
        const unsigned char* p = page.screenshot.at(x, y);
        const int dr = p[0] - 36, dg = p[1] - 51, db = p[2] - 65;
        return dr * dr + dg * dg + db * db < 300;
    };
    EXPECT_TRUE(near(332, 432)) << "no sprite at (332, 432) after moving right";
    EXPECT_FALSE(near(232, 432)) << "the sprite did not move";

    // The start-up WebGL errors every page has today report as a skip.
    std::vector<std::string> unexpected, gone;
    const std::string skip = sortProblems(page.problems(), kStartupWebGlErrors, unexpected, gone);
    for (const std::string& problem : unexpected) ADD_FAILURE() << problem;
    for (const std::string& why : gone) std::cout << "no longer seen, clear it: " << why << "\n";
    if (!skip.empty() && !HasFailure()) GTEST_SKIP() << skip;
}

}  // namespace
