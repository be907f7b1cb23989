/*
 * Starts the marten program and checks its console transcript and its log file, and that both
 * Escape and a window close request end it with status 0. Runs limited by --frames are checked
 * after they exit. The interactive tests start() the process and wait for the last loader line,
 * which marks the window as up. They then find its X window by process id, drive it with xdotool
 * or a close request, and wait() with a limit; a result of -1 means the process is still running.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "MartenProcess.h"

namespace {

// The console output of a normal start up to the loading of the default font.
// Tests run on SDL's dummy audio driver, so the sound manager's line is
// plain; the three hardware lines vary with the driver.
std::string expectedStartRegex() {
    // The raw string begins with a newline after ^, so the output must open with an empty line.
    // Dots are escaped to match literally, and [^\n]+ accepts any vendor, renderer or version
    // text.
    std::string r = R"(^
Marten Engine version 0\.03\.\.\.


Initialize Graphics Core\.\.\.done\.
Initialize Utils\.\.\.done\.
Initialize Font Manager\.\.\.done\.
Initialize Texture Manager\.\.\.done\.
Initialize Event Manager\.\.\.done\.
Initialize Window Manager\.\.\.done\.
Initialize Sound Manager\.\.\.done\.
Initialize the Camera\.\.\.done\.
Initialize Camera Manager\.\.\.done\.
Initialize Shader Manager\.\.\.done\.
Initialize Light Manager\.\.\.done\.
Initialize Logger\.\.\.done\.
Initialize 3D Game Object Manager\.\.\.done\.
Initialize 2D Game Object Manager\.\.\.done\.

SUPPORT FBO
Detected Video Card Vendor: [^\n]+
Detected Renderer: [^\n]+
Detected OpenGL version: [^\n]+

-------------========= Loading built in shaders ==========------------

Loading simple texture shader\.\.\.
Loading simple color shader\.\.\.
Loading color with texture shader\.\.\.
Loading heightmap texture shader\.\.\.
Loading Directional Per Pixel Diffuse lightning shader\.\.\.
Loading Directional Per Vertex Diffuse lightning shader\.\.\.
Loading Point Per Pixel lightning shader\.\.\.
Loading Spot Per Pixel lightning shader\.\.\.
Loading Toon shader\.\.\.
Loading vertex diffuse light with texture shader\.\.\.
Loading pixel diffuse light with texture shader\.\.\.
Loading shadow mapping shader\.\.\.
Loading shadow mapping pcf shader\.\.\.
Loading parallax map shader\.\.\.
Loading Font: Data/Font/font\.tga
)";
    return r;
}

TEST(Startup, ParticleDemoPrintsTheStartTranscript) {
    MartenProcess p;
    ASSERT_EQ(p.run({"--frames", "5"}), 0) << p.errors();
    const std::string out = p.output();
    // regex_search with ^ anchors only the start, so any lines after the font line are allowed.
    EXPECT_TRUE(std::regex_search(out, std::regex(expectedStartRegex()))) << out;
    // The leading newline makes the texture line start a line of its own instead of matching
    // inside another one.
    EXPECT_NE(out.find("\nLoading Texture: Data/MousePointer.png"), std::string::npos) << out;
    EXPECT_NE(out.find("\nLoading Texture: Data/moveWindow.png"), std::string::npos) << out;
}

TEST(Startup, LogFileIsCompleteAfterANormalExit) {
    MartenProcess p;
    ASSERT_EQ(p.run({"--frames", "3"}), 0) << p.errors();
    const std::string log = p.log();
    EXPECT_EQ(log.rfind("Marten Engine Logger.", 0), 0u) << log;
    // If the log had no newline, find gives npos and npos + 1 wraps to 0, so rest would be the
    // whole log and the next check would fail.
    const std::string rest = log.substr(log.find('\n') + 1);
    EXPECT_EQ(rest.rfind("Logger started...\n", 0), 0u) << log;
    EXPECT_EQ(log.substr(log.size() - std::string("Logger stopped...\n").size()), "Logger stopped...\n") << log;
}

TEST(Startup, UnwritableLogStillRuns) {
    MartenProcess p;
    // A directory in the log file's place: the file cannot be created.
    std::filesystem::create_directory(p.dir() + "/Marten_Engine.log");
    ASSERT_EQ(p.run({"--frames", "3"}), 0) << p.errors();
    // The logger's message breaks its own start-up line: the error and a newline come before
    // "done.".
    EXPECT_NE(p.output().find("Initialize Logger...Cannot create log file!\ndone.\n"), std::string::npos)
        << p.output();
}

TEST(Startup, EscapeEndsTheProgramWithStatusZero) {
    MartenProcess p;
    // A fixed clock passes the one-second mark after 51 frames: the caption
    // then carries the frame rate.
    p.start({"--fixed-step", "20"});
    ASSERT_TRUE(p.waitForOutput("Loading Texture: Data/moveWindow.png", 30)) << p.output();
    const unsigned long window = findWindow(p.pid(), 10);
    ASSERT_NE(window, 0ul);
    const std::string id = std::to_string(window);
    std::string title;
    // Polls the caption up to 100 times, 50 ms apart (about five seconds), until the frame rate
    // appears in it.
    for (int i = 0; i < 100 && title.find(" Current FPS: ") == std::string::npos; ++i) {
        shell("xdotool getwindowname " + id, &title);
        usleep(50000);
    }
    EXPECT_EQ(title.rfind("Marten Engine Current FPS: ", 0), 0u) << title;
    // Real X key events, through the XTEST extension, to the focused window.
    shell("xdotool mousemove --window " + id + " 200 200 windowfocus --sync " + id + " key Escape");
    // wait() returns -1 when the process is still running at the limit, which is treated as a
    // failure here.
    int status = p.wait(10);
    if (status == -1) GTEST_FAIL() << "still running after Escape\n" << p.output();
    EXPECT_EQ(status, 0);
}

TEST(Startup, ClosingTheWindowEndsTheProgramWithStatusZero) {
    MartenProcess p;
    p.start({});
    ASSERT_TRUE(p.waitForOutput("Loading Texture: Data/moveWindow.png", 30)) << p.output();
    const unsigned long window = findWindow(p.pid(), 10);
    ASSERT_NE(window, 0ul);
    // This ends the program through the window's close request, with no key pressed, unlike the
    // Escape test.
    ASSERT_TRUE(sendCloseRequest(window));
    EXPECT_EQ(p.wait(10), 0) << p.output();
    // The log is closed properly on this path too.
    EXPECT_NE(p.log().find("Logger stopped...\n"), std::string::npos);
}

}
