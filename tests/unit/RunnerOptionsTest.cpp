#include <gtest/gtest.h>

#include "engine/CRunner.h"

namespace {

RunOptions parse(std::vector<std::string> args) { return CRunner::parse(args); }

TEST(RunnerOptions, DefaultsRunTheParticleDemoUntilQuit) {
    const RunOptions o = parse({});
    EXPECT_EQ(o.action, RunOptions::Action::Run);
    EXPECT_EQ(o.app, "particle2d");
    EXPECT_EQ(o.frames, 0);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_EQ(o.fixedStep, 0u);
    EXPECT_FALSE(o.hasSeed);
    EXPECT_FALSE(o.mute);
}

TEST(RunnerOptions, AllOptionsTogether) {
    const RunOptions o = parse({"--app", "parallax", "--frames", "60", "--screenshot", "/tmp/a.png",
                                "--fixed-step", "20", "--seed", "4294967295", "--mute"});
    EXPECT_EQ(o.action, RunOptions::Action::Run);
    EXPECT_EQ(o.app, "parallax");
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshot, "/tmp/a.png");
    EXPECT_EQ(o.fixedStep, 20u);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(parse({"--list-apps"}).action, RunOptions::Action::ListApps);
    EXPECT_EQ(parse({"--help"}).action, RunOptions::Action::Help);
}

TEST(RunnerOptions, BadValuesAreErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},         {"--frames", "0"},         {"--frames", "-3"},    {"--frames", "12x"},
        {"--frames", ""},     {"--fixed-step", "0"},     {"--fixed-step", "abc"}, {"--seed", "4294967296"},
        {"--seed", "-1"},     {"--screenshot"},          {"--app"},             {"--bogus"},
        {"particle2d"},
    };
    for (const auto& args : bad) {
        const RunOptions o = parse(args);
        EXPECT_EQ(o.action, RunOptions::Action::Error) << args[0];
        EXPECT_FALSE(o.error.empty());
        EXPECT_EQ(o.error.find('\n'), std::string::npos);
    }
}

}
