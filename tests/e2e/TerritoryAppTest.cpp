// The territory game through the real program: real X key presses, the
// console words and the last frame's pixels.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MartenProcess.h"

namespace {

using Color = std::array<unsigned char, 3>;

const Color EMPTY = {150, 200, 250};
const Color HEAD = {250, 10, 10};
const Color ROW = {200, 200, 60};
const Color PAIRS = {120, 80, 80};
const Color BLACK = {0, 0, 0};

// The board is drawn from raster position (50, 700) upwards: board pixel
// (x, y) is window pixel (50 + x, 699 - y), top-left origin.
constexpr int BOARD_LEFT = 50;
constexpr int BOARD_BOTTOM = 699;
constexpr int BOARD_SIZE = 600;

struct Shot {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;

    Color at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * channels;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Color board(int x, int y) const { return at(BOARD_LEFT + x, BOARD_BOTTOM - y); }
};

std::string describe(Color c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// Every board pixel against the expected colour, and the black frame just
// outside the board's left, top and bottom edges.
::testing::AssertionResult boardIs(const Shot& shot, const std::function<Color(int, int)>& expected) {
    if (shot.width != 1024 || shot.height != 768)
        return ::testing::AssertionFailure() << "screenshot is " << shot.width << " x " << shot.height;
    int differences = 0;
    std::string report;
    auto check = [&](int sx, int sy, Color want, const std::string& where) {
        const Color got = shot.at(sx, sy);
        if (got == want) return;
        if (++differences <= 5) report += "\n  " + where + " is " + describe(got) + ", expected " + describe(want);
    };
    for (int y = 0; y < BOARD_SIZE; ++y)
        for (int x = 0; x < BOARD_SIZE; ++x)
            check(BOARD_LEFT + x, BOARD_BOTTOM - y, expected(x, y),
                  "board (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    for (int x = -1; x < BOARD_SIZE; ++x) {
        check(BOARD_LEFT + x, BOARD_BOTTOM + 1, BLACK, "below the board at x " + std::to_string(x));
        check(BOARD_LEFT + x, BOARD_BOTTOM - BOARD_SIZE, BLACK, "above the board at x " + std::to_string(x));
    }
    for (int y = 0; y < BOARD_SIZE; ++y)
        check(BOARD_LEFT - 1, BOARD_BOTTOM - y, BLACK, "left of the board at y " + std::to_string(y));
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ:" << report;
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The game's words: everything from the first fill on, up to the runner's
// closing line, without the empty lines the engine may print on its way out.
std::string gameWords(const std::string& output) {
    const size_t start = output.find("Fillrectangle...");
    if (start == std::string::npos) return "";
    const size_t end = output.find("Screenshot saved to ", start);
    std::string words = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (words.size() >= 2 && words.compare(words.size() - 2, 2, "\n\n") == 0) words.pop_back();
    return words;
}

// The game running under the runner with a screenshot of its last frame,
// focused and ready for keys.
class TerritoryApp : public ::testing::Test {
protected:
    void SetUp() override {
        shotPath = process.dir() + "/territory.png";
        process.start({"--app", "territory", "--fixed-step", "20", "--seed", "1", "--screenshot", shotPath});
        // The loader lines end only when the next one starts.
        ASSERT_TRUE(process.waitForOutput("Loading Texture: Data/moveWindow.png", 30)) << process.output() << process.errors();
        window = findWindow(process.pid(), 10);
        ASSERT_NE(window, 0ul);
        id = std::to_string(window);
        ASSERT_EQ(shell("xdotool mousemove --window " + id + " 200 200 windowfocus --sync " + id), 0);
    }
    void TearDown() override {
        // Never leave a key held on the shared display.
        shell("xdotool keyup Left Right Up Down");
    }
    // Sends X key events while the game is stopped, so that they all reach
    // its queue before it looks again: the game takes one event per pass, so
    // a key pressed and released here is down for exactly one pass, however
    // the X server spaces the events.
    void keysWhilePaused(const std::string& xdotoolArgs) {
        ASSERT_EQ(kill(process.pid(), SIGSTOP), 0);
        const int status = shell("xdotool " + xdotoolArgs);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(kill(process.pid(), SIGCONT), 0);
        ASSERT_EQ(status, 0);
    }
    void tap(const std::string& key) { keysWhilePaused("key --delay 0 " + key); }
    void quitAndReadShot(Shot& shot) {
        tap("Escape");
        const int status = process.wait(20);
        ASSERT_EQ(status, 0) << process.output() << process.errors();
        ASSERT_TRUE(readPng(shotPath, shot.width, shot.height, shot.channels, shot.pixels)) << process.output();
    }

    MartenProcess process;
    std::string shotPath;
    unsigned long window = 0;
    std::string id;
};

TEST(TerritoryAppStart, ShowsTheEmptyBoardWithTheHeadMidBottom) {
    MartenProcess p;
    const std::string shotPath = p.dir() + "/start.png";
    ASSERT_EQ(p.run({"--app", "territory", "--fixed-step", "20", "--seed", "1", "--frames", "5", "--screenshot",
                     shotPath}),
              0)
        << p.errors();
    Shot shot;
    ASSERT_TRUE(readPng(shotPath, shot.width, shot.height, shot.channels, shot.pixels));
    EXPECT_TRUE(boardIs(shot, [](int x, int y) { return x == 300 && y == 0 ? HEAD : EMPTY; }));
    EXPECT_EQ(p.output().find("Fillrectangle"), std::string::npos);
}

TEST_F(TerritoryApp, RightLeftRightClaimsTheRowThenWipesTheTrail) {
    tap("Right");
    ASSERT_TRUE(process.waitForOutput("jobb\nFillrectangle...vertically\n", 20)) << process.output();
    tap("Left");
    ASSERT_TRUE(process.waitForOutput("fent\n", 20)) << process.output();
    tap("Right");
    Shot shot;
    quitAndReadShot(shot);
    EXPECT_EQ(gameWords(process.output()),
              "Fillrectangle...\nCumi 1....\njobb\nFillrectangle...vertically\n"
              "Fillrectangle...\nFillrectangle...vertically\nCumi 1....\nfent\n");
    EXPECT_TRUE(boardIs(shot, [](int x, int y) { return y == 0 && x > 300 ? ROW : EMPTY; }));
}

TEST_F(TerritoryApp, HoldingUpClimbsToTheTopAndClaimsTheRightHalf) {
    ASSERT_EQ(shell("xdotool keydown Up"), 0);
    // 1200 passes with the key held.
    const bool reached = process.waitForOutput("Fillrectangle...vertically\n", 120);
    shell("xdotool keyup Up");
    ASSERT_TRUE(reached) << process.output();
    Shot shot;
    quitAndReadShot(shot);
    // Every move from the top edge on repeats the same scans: the rows from
    // x 300 rightwards, and column 300 pairwise only while its hit count is
    // even, so the column shows the pair colour after an odd number of scans
    // and the row colour (painted over it) after an even number.
    const std::string scan = "Fillrectangle...\n" + repeat("Cumi 1....\njobb\n", 599) + "Fillrectangle...vertically\n";
    const std::string words = gameWords(process.output());
    const size_t scans = words.size() / scan.size();
    ASSERT_GE(scans, 1u);
    EXPECT_EQ(words, repeat(scan, static_cast<int>(scans)));
    const Color column = scans % 2 == 1 ? PAIRS : ROW;
    EXPECT_TRUE(boardIs(shot, [column](int x, int y) {
        if (x == 300) return y == 0 ? PAIRS : column;
        return y > 0 && x > 300 ? ROW : EMPTY;
    })) << scans << " scans";
}

TEST_F(TerritoryApp, TwoArrowsHeldTogetherMoveNothing) {
    // Left goes down a pass before Up: one move left, then none while both
    // are held.
    keysWhilePaused("keydown --delay 0 Left Up");
    ASSERT_TRUE(process.waitForOutput("bal\nFillrectangle...vertically\n", 20)) << process.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string held = process.output();
    Shot shot;
    quitAndReadShot(shot);  // Escape while both arrows are still down
    EXPECT_EQ(gameWords(held), "Fillrectangle...\nCumi 1....\nbal\nFillrectangle...vertically\n");
    EXPECT_EQ(gameWords(process.output()), gameWords(held));
    EXPECT_TRUE(boardIs(shot, [](int x, int y) {
        if (y != 0) return EMPTY;
        return x < 300 ? ROW : x == 300 ? HEAD : EMPTY;
    }));
}

}
