#include <gtest/gtest.h>

#include <filesystem>

#include "MartenProcess.h"

namespace {

TEST(Runner, FramesAndScreenshotWriteAPicture) {
    MartenProcess p;
    const std::string shot = p.dir() + "/shot.png";
    ASSERT_EQ(p.run({"--frames", "10", "--fixed-step", "20", "--seed", "1", "--screenshot", shot}), 0)
        << p.errors();
    int w = 0, h = 0, c = 0;
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(readPng(shot, w, h, c, pixels));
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
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "zero"}, {"--seed", "-5"}, {"--app", "no-such-app"}, {"--wat"}, {"--fixed-step"},
    };
    for (const auto& args : cases) {
        MartenProcess p;
        EXPECT_EQ(p.run(args), 2) << args[0];
        const std::string err = p.errors();
        EXPECT_EQ(err.rfind("marten: ", 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // Nothing started: no engine banner.
        EXPECT_EQ(p.output(), "");
    }
}

}
