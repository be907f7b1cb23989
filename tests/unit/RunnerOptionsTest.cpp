/*
 * Checks CRunner's command-line handling, its usage text, its search for the data and shader
 * folders, and the key constants. CRunner::parse turns the arguments into a RunOptions whose
 * action is Run, ListApps, Help or Error. Bad input is reported by setting Error with a message,
 * not by failing the call. usage builds the help text from a program name and a flag that leaves
 * out the application choice. findDataRoot and findShaderDir look at the current working
 * directory, so the test that calls them moves into a temporary folder and moves back afterwards.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>
#include <unistd.h>

#include <filesystem>

#include "engine/CRunner.h"
#include "input/Keys.h"

namespace {

// Copies the arguments into a vector so each test can pass a brace list.
RunOptions parse(std::vector<std::string> args) { return CRunner::parse(args); }

// With no arguments, frames and fixedStep stay 0, no seed is recorded and sound is not muted.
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

// 4294967295 is the largest 32-bit unsigned value and is accepted; BadValuesAreErrors shows that
// 4294967296, one more, is refused.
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

// Each entry fails differently: a missing value, zero or negative numbers, trailing characters, an
// empty value, a seed out of range, an unknown option, or a bare word with no option before it.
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
        // Every error must carry a message that fits on one line.
        EXPECT_EQ(o.error.find('\n'), std::string::npos);
    }
}

}

namespace {

// --data and --shaders take their values as given, whether absolute or relative. A missing or
// empty value is an error.
TEST(RunnerOptions, FoldersQuietAndWatch) {
    const RunOptions o = parse({"--data", "/opt/game", "--shaders", "sh", "--quiet", "--watch"});
    EXPECT_EQ(o.action, RunOptions::Action::Run);
    EXPECT_EQ(o.dataDir, "/opt/game");
    EXPECT_EQ(o.shaderDir, "sh");
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.watch);
    const RunOptions plain = parse({});
    EXPECT_FALSE(plain.quiet);
    EXPECT_FALSE(plain.watch);
    for (const auto& args : std::vector<std::vector<std::string>>{{"--data"}, {"--shaders"}, {"--data", ""}})
        EXPECT_EQ(parse(args).action, RunOptions::Action::Error) << args[0];
    // A game of its own gets the same options, less the application choice.
    const std::string game = CRunner::usage("hello-game", false);
    // rfind from position 0 can only match at the start, so this checks the text begins with the
    // usage line for the given name.
    EXPECT_EQ(game.rfind("Usage: hello-game [options]\n", 0), 0u);
    EXPECT_EQ(game.find("--app"), std::string::npos);
    for (const char* option : {"--frames", "--replay", "--data", "--shaders", "--quiet", "--watch"})
        EXPECT_NE(game.find(option), std::string::npos) << option;
    // The default usage, for the runner with its application choice, lists --list-apps.
    EXPECT_NE(CRunner::usage().find("--list-apps"), std::string::npos);
}

// Where a program finds Data/ and the shaders when nothing is given.
TEST(RunnerOptions, AssetsAreFoundFromTheWorkingDirectoryTheProgramOrTheInstall) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs apart, and remove_all clears anything a crashed run
    // left behind.
    const fs::path base = fs::temp_directory_path() / ("marten-find-" + std::to_string(::getpid()));
    fs::remove_all(base);
    const fs::path cwd = base / "cwd", game = base / "game", prefix = base / "prefix";
    fs::create_directories(cwd);
    fs::create_directories(game / "Data");
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/marten/shaders");
    fs::create_directories(prefix / "share/marten/Data");
    const fs::path before = fs::current_path();
    // The empty working directory has neither Data nor shaders, so the first lookups fall through
    // to the given program folders.
    fs::current_path(cwd);
    // A game beside its Data/, run from elsewhere: its own folder; no shaders there.
    EXPECT_EQ(CRunner::findDataRoot(game.string()), game.string());
    // The game folder has Data/ but no shaders/, so no shader folder is found and the result is an
    // empty string.
    EXPECT_EQ(CRunner::findShaderDir(game.string(), game.string()), "");
    // The installed program: share/marten next to bin/.
    const std::string share = fs::weakly_canonical(prefix / "share/marten").string();
    EXPECT_EQ(CRunner::findDataRoot((prefix / "bin").string()), share);
    EXPECT_EQ(CRunner::findShaderDir("", (prefix / "bin").string()), share + "/shaders");
    // A working directory with its own assets wins, and keeps the names as given.
    fs::create_directories(cwd / "shaders");
    // Creating only cwd/shaders is enough: both lookups now return an empty string, meaning names
    // stay relative to the working directory.
    EXPECT_EQ(CRunner::findDataRoot((prefix / "bin").string()), "");
    EXPECT_EQ(CRunner::findShaderDir("", (prefix / "bin").string()), "");
    // The old working directory is restored before base is removed, since the process is still
    // inside base/cwd.
    fs::current_path(before);
    fs::remove_all(base);
}

// Each loop adds its index to the first SDL symbol, so it relies on SDL numbering letters, digits
// and F1 to F15 one after another.
TEST(Keys, EveryLetterDigitAndFunctionKeyHasItsSdlValue) {
    const int letters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
                           KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    for (int i = 0; i < 26; ++i) EXPECT_EQ(letters[i], SDLK_a + i) << i;
    const int digits[] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(digits[i], SDLK_0 + i) << i;
    const int functions[] = {KEY_F1, KEY_F2, KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7, KEY_F8,
                             KEY_F9, KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(functions[i], SDLK_F1 + i) << i;
}

}  // namespace
