/*
 * Runs the marten program as a child process through MartenProcess and checks its command-line
 * runner: frame-limited runs that save a screenshot, the app list and help text, bad options, and
 * the frame report written to the file MARTEN_FRAME_REPORT names. Each test makes its own
 * MartenProcess. Its dir() gives a directory for output files, run() returns the exit status, and
 * output() and errors() give the captured text afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MartenProcess.h"

namespace {

TEST(Runner, FramesAndScreenshotWriteAPicture) {
    MartenProcess p;
    const std::string shot = p.dir() + "/shot.png";
    // errors() is shown only when the status is not 0, so a failed run reports the program's own
    // message.
    ASSERT_EQ(p.run({"--frames", "10", "--fixed-step", "20", "--seed", "1", "--screenshot", shot}), 0)
        << p.errors();
    int w = 0, h = 0, c = 0;
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(readPng(shot, w, h, c, pixels));
    // The screenshot has the window's full size, which is 1024 x 768 for the app started without
    // --app.
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_NE(p.output().find("Screenshot saved to " + shot), std::string::npos);
}

TEST(Runner, ListAndHelp) {
    MartenProcess p;
    ASSERT_EQ(p.run({"--list-apps"}), 0);
    for (const char* name : {"particle2d", "simple-parallax", "parallax", "cogclash", "territory", "engine-test"})
        EXPECT_NE(p.output().find(name), std::string::npos) << name;
    MartenProcess h;
    ASSERT_EQ(h.run({"--help"}), 0);
    EXPECT_NE(h.output().find("--fixed-step"), std::string::npos);
}

TEST(Runner, BadOptionsAreOneLineErrorsWithStatusTwo) {
    // One case of each kind: a non-number count, a negative seed, an unknown app, an unknown
    // option, and an option whose value is missing.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "zero"}, {"--seed", "-5"}, {"--app", "no-such-app"}, {"--wat"}, {"--fixed-step"},
    };
    for (const auto& args : cases) {
        MartenProcess p;
        EXPECT_EQ(p.run(args), 2) << args[0];
        const std::string err = p.errors();
        EXPECT_EQ(err.rfind("marten: ", 0), 0u) << err;
        // Together with the prefix check above, this requires exactly one newline, and it must be
        // the last character.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // Nothing started: no engine banner.
        EXPECT_EQ(p.output(), "");
    }
}

TEST(Runner, FrameReportGivesRealTimeOfTheFramesAfterWarmUp) {
    MartenProcess p;
    const std::string report = p.dir() + "/frames.txt";
    p.setEnv("MARTEN_FRAME_REPORT", report.c_str());
    // A minute per frame on the engine clock: the report must still be wall time.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(p.run({"--app", "simple-parallax", "--frames", "25", "--fixed-step", "60000", "--seed", "1", "--mute"}),
              0)
        << p.errors();
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report at " << report;
    std::string line, rest;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_FALSE(std::getline(in, rest)) << "one line only";
    std::istringstream fields(line);
    std::string k[7];
    long frames = 0, measured = 0;
    double median = 0, mean = 0, p90 = 0, low = 0, high = 0;
    fields >> k[0] >> frames >> k[1] >> measured >> k[2] >> median >> k[3] >> mean >> k[4] >> p90 >> k[5] >> low >>
        k[6] >> high;
    // The stream must be both good and at its end: all fourteen fields parsed and nothing left
    // over.
    ASSERT_TRUE(fields && fields.eof()) << line;
    EXPECT_EQ(k[0] + k[1] + k[2] + k[3] + k[4] + k[5] + k[6], "framesmeasuredmedian_msmean_msp90_msmin_msmax_ms")
        << line;
    EXPECT_EQ(frames, 25);
    // 24 passes between 25 swaps, the first 10 of them warm-up.
    EXPECT_EQ(measured, 14);
    EXPECT_GT(low, 0.0) << line;
    EXPECT_LE(low, median) << line;
    EXPECT_LE(median, p90) << line;
    EXPECT_LE(p90, high) << line;
    EXPECT_GE(mean, low) << line;
    EXPECT_LE(mean, high) << line;
    // If the engine clock were reported, 14 frames of 60000 ms would sum to 840000 ms, far beyond
    // the run's real elapsed time, so this bound tells wall time apart.
    EXPECT_LT(mean * static_cast<double>(measured), elapsedMs) << line;
}

}
