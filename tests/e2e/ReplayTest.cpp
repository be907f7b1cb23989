/*
 * Tests record and replay end to end. recordAndReplay runs an application with --record while
 * xdotool sends real X input, then replays the written file in a fresh directory. It requires the
 * same console transcript, the same log and a byte-identical screenshot. The other tests write
 * replay files by hand and check several cases: runs that reach their end, a quit key that ends
 * them, and bad or unreadable files that exit with status 2 and one error line before anything is
 * printed. Signals must end a replay with a closed log, and hand-written clicks must reach the gui
 * application.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "MartenProcess.h"

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The console output without the runner's closing screenshot line.
std::string transcript(const MartenProcess& p) {
    // Cuts from the last "Screenshot saved to". The two runs save to different paths, and that
    // line would otherwise make the transcripts differ.
    std::string out = p.output();
    const auto at = out.rfind("Screenshot saved to ");
    if (at != std::string::npos) out.erase(at);
    return out;
}

// Binary mode keeps the bytes exactly as given, so a copied recording matches the original.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Records a run of `app` with real X input that ends with Escape, replays
// it, and compares console output, log and final screenshot byte for byte.
void recordAndReplay(const std::string& app, const std::string& xdotoolActions) {
    MartenProcess recording;
    const std::string record = recording.dir() + "/input.txt";
    const std::string first = recording.dir() + "/recorded.png";
    // 20000 frames is only a ceiling; Escape ends the run. The replay is started with nothing but
    // the file and a screenshot path, so the recording itself must carry what the run needs.
    recording.start({"--app", app, "--frames", "20000", "--fixed-step", "20", "--seed", "3", "--record", record,
                     "--screenshot", first});
    // The first pass of the main loop writes the pointer position: from then
    // on the application takes input.
    for (int i = 0; i < 600 && readBytes(record).find(" mouse ") == std::string::npos; ++i) usleep(50000);
    ASSERT_NE(readBytes(record).find(" mouse "), std::string::npos) << recording.output();
    const unsigned long window = findWindow(recording.pid(), 30);
    ASSERT_NE(window, 0ul);
    const std::string id = std::to_string(window);
    // "%1" in the actions stands for the window.
    std::string actions = xdotoolActions;
    // Each pass searches from the start again. This ends because the numeric window id never
    // contains "%1".
    for (auto at = actions.find("%1"); at != std::string::npos; at = actions.find("%1")) actions.replace(at, 2, id);
    // Moves the pointer to (300, 300) inside the window and waits for focus before the actions, so
    // key events reach the program. The trailing Escape ends the recording.
    shell("xdotool mousemove --window " + id + " 300 300 windowfocus --sync " + id + " " + actions +
          " sleep 0.2 key Escape");
    ASSERT_EQ(recording.wait(120), 0) << recording.errors();
    const std::string recorded = readBytes(record);
    // A finished recording must hold its end line and at least one key entry and one mouse entry.
    ASSERT_NE(recorded.find("end "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("keydown"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" mouse "), std::string::npos) << recorded;

    MartenProcess replay;
    const std::string copy = replay.dir() + "/input.txt";
    // The replay reads a copy in its own directory, so nothing from the recording's directory is
    // reused.
    writeFile(copy, recorded);
    const std::string second = replay.dir() + "/replayed.png";
    ASSERT_EQ(replay.run({"--replay", copy, "--screenshot", second}, 120), 0) << replay.errors();

    // Both transcripts have the screenshot line removed. The log and the PNG files must match byte
    // for byte, encoding included.
    EXPECT_EQ(transcript(replay), transcript(recording));
    EXPECT_EQ(replay.log(), recording.log());
    const std::string a = readBytes(first), b = readBytes(second);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "screenshots differ for " << app << "\n" << recorded;
}

TEST(Replay, ParticleDemoReplaysToTheSameScreenshot) {
    recordAndReplay("particle2d", "mousemove_relative 40 20 keydown Left sleep 0.3 keyup Left key Right");
}

TEST(Replay, ScrollingDemosReplayMouseAndKeys) {
    const std::string actions =
        "sleep 0.5 keydown Right sleep 0.3 keyup Right mousemove_relative -- -300 0 sleep 0.3 "
        "mousemove_relative 200 0 keydown Up sleep 0.3 keyup Up key q";
    // Each of the three applications records and replays its own run with the same actions.
    for (const char* app : {"simple-parallax", "parallax", "cogclash"}) recordAndReplay(app, actions);
}

TEST(Replay, TerritoryGameReplaysItsMoves) {
    recordAndReplay("territory",
                    "sleep 0.5 keydown Right sleep 0.5 keyup Right keydown Up sleep 0.5 keyup Up "
                    "keydown Left sleep 0.3 keyup Left");
}

TEST(Replay, GuiDragsAndClicksReplay) {
    // Drag the window by its title bar, then click on a control.
    recordAndReplay("gui",
                    "sleep 0.5 mousemove --window %1 300 90 mousedown 1 mousemove --window %1 340 110 "
                    "sleep 0.2 mouseup 1 mousemove --window %1 200 400 click 1 sleep 0.2");
}

TEST(Replay, ShadowsShowcaseReplaysMouseLookAndLight) {
    // The mouse look puts the pointer back in the middle every time it moves.
    recordAndReplay("shadows",
                    "sleep 0.5 key 2 mousemove_relative 40 15 sleep 0.2 keydown w sleep 0.3 keyup w "
                    "keydown Left sleep 0.3 keyup Left key space key 3 mousemove_relative -- -30 0 sleep 0.2");
}

TEST(Replay, EngineTestReplaysCameraLightAndToggles) {
    recordAndReplay("engine-test",
                    "sleep 0.5 mousemove_relative 30 10 sleep 0.2 keydown d sleep 0.3 keyup d "
                    "keydown Left sleep 0.3 keyup Left key space key q sleep 0.2");
}

// Runs one hand-written file twice in separate directories; equal screenshots show that a replay
// repeats exactly.
TEST(Replay, HandWrittenFileRunsToItsEnd) {
    MartenProcess p;
    writeFile(p.dir() + "/bug.txt",
              "# wind to the left, then quit\n"
              "seed 1\nfixed-step 20\n"
              "0 mouse 100 100\n"
              "5 keydown 276\n"
              "30 keyup 276\n"
              "end 40\n");
    ASSERT_EQ(p.run({"--replay", p.dir() + "/bug.txt", "--screenshot", p.dir() + "/a.png"}), 0) << p.errors();
    MartenProcess again;
    writeFile(again.dir() + "/bug.txt", readBytes(p.dir() + "/bug.txt"));
    ASSERT_EQ(again.run({"--replay", again.dir() + "/bug.txt", "--screenshot", again.dir() + "/a.png"}), 0);
    EXPECT_TRUE(readBytes(p.dir() + "/a.png") == readBytes(again.dir() + "/a.png"));
}

TEST(Replay, QuitInTheFileEndsTheRun) {
    MartenProcess p;
    // The keydown on pass 3 ends the run long before its end entry; the log must still close.
    writeFile(p.dir() + "/quit.txt", "fixed-step 20\n3 keydown 27\nend 1000\n");
    ASSERT_EQ(p.run({"--replay", p.dir() + "/quit.txt"}), 0) << p.errors();
    EXPECT_NE(p.log().find("Logger stopped..."), std::string::npos);
}

TEST(Replay, BadFilesStopBeforeTheApplicationStarts) {
    // Each error names the file, the line and the reason. Status 2 with empty stdout shows the
    // application never started.
    const std::pair<const char*, const char*> cases[] = {
        {"seed 1\n10 keydown\n", "line 2: 'keydown' takes a key code"},
        {"5 quit\n3 quit\n", "line 2: passes must grow"},
        {"12 teleport 3 4\n", "line 1: unknown entry 'teleport'"},
    };
    for (const auto& c : cases) {
        MartenProcess p;
        const std::string file = p.dir() + "/bad.txt";
        writeFile(file, c.first);
        EXPECT_EQ(p.run({"--replay", file}), 2);
        EXPECT_EQ(p.errors().rfind("marten: " + file + ": " + c.second, 0), 0u) << p.errors();
        EXPECT_EQ(p.output(), "");
    }
    MartenProcess missing;
    EXPECT_EQ(missing.run({"--replay", missing.dir() + "/none.txt"}), 2);
    EXPECT_NE(missing.errors().find("cannot read"), std::string::npos);
}

TEST(Replay, DirectoryOrUnreadablePathIsAOneLineError) {
    MartenProcess p;
    // One MartenProcess serves all three runs. Each start reopens stderr.txt for writing, so
    // errors() holds only the latest run.
    for (const std::string& path : {p.dir(), std::string("/dev/null"), p.dir() + "/none.txt"}) {
        EXPECT_EQ(p.run({"--replay", path}), 2) << path;
        const std::string errors = p.errors();
        EXPECT_EQ(errors.rfind("marten: " + path + ": cannot read " + path + ": ", 0), 0u) << errors;
        // The whole error must fit on one line.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(p.output(), "");
    }
}

TEST(Replay, ABinaryLineIsQuotedShortAndEscaped) {
    MartenProcess p;
    const std::string file = p.dir() + "/binary.txt";
    // One line of 1 MiB of byte 0x07. The message quotes only the first 40 bytes, each escaped,
    // followed by "...".
    writeFile(file, "3 " + std::string(1 << 20, '\x07') + "\n");
    EXPECT_EQ(p.run({"--replay", file}), 2);
    std::string bells;
    for (int i = 0; i < 40; ++i) bells += "\\x07";
    EXPECT_EQ(p.errors(), "marten: " + file + ": line 1: unknown entry '" + bells + "...'\n");
}

// SIGTERM and SIGINT end a replay as they end a normal run: status 0, whole log.
TEST(Replay, SignalsEndAReplayWithACompleteLog) {
    for (int signal : {SIGTERM, SIGINT}) {
        MartenProcess p;
        // The end entry is so far off that only the signal can end the run within the wait.
        writeFile(p.dir() + "/long.txt", "fixed-step 20\n0 mouse 10 10\nend 1000000000\n");
        p.start({"--replay", p.dir() + "/long.txt"});
        ASSERT_TRUE(p.waitForOutput("Loading Texture: Data/moveWindow.png", 60)) << p.output() << p.errors();
        // The extra half second lets the main loop run after startup before the signal arrives.
        usleep(500000);
        ASSERT_EQ(kill(p.pid(), signal), 0);
        EXPECT_EQ(p.wait(30), 0) << "signal " << signal << "\n" << p.errors();
        const std::string log = p.log();
        const std::string last = "Logger stopped...\n";
        // The log must end exactly with the logger's closing line, so nothing was cut off.
        ASSERT_GE(log.size(), last.size());
        EXPECT_EQ(log.substr(log.size() - last.size()), last) << log;
    }
}

// A click written by hand lands where its line says, with no mouse line.
TEST(Replay, HandWrittenClicksMoveThePointer) {
    struct Case {
        const char* lines;
        const char* expected;
    };
    // The window starts at (0, 80): its first check box at (150, 480), Start at (150, 380).
    const Case cases[] = {
        {"10 mousemove 155 485\n11 buttondown 1 155 485\n12 buttonup 1 155 485\n", "Check box 986 checked"},
        {"11 buttondown 1 152 382\n12 buttonup 1 152 382\n", "Button 1 clicked"},
    };
    // The first case moves the pointer first; the second has no move, so the button lines' own
    // coordinates must place the pointer.
    for (const Case& c : cases) {
        MartenProcess p;
        writeFile(p.dir() + "/click.txt", std::string("app gui\nfixed-step 20\n") + c.lines + "end 30\n");
        ASSERT_EQ(p.run({"--replay", p.dir() + "/click.txt"}), 0) << p.errors();
        EXPECT_NE(p.log().find(c.expected), std::string::npos) << c.lines << p.log();
    }
}

}
