#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MartenProcess.h"

namespace fs = std::filesystem;

// Faults from outside the program: missing, cut or garbled files, no display,
// no audio, an unwritable place for the log, a kill in the middle of a run.
// Each ends with a clear message and the exit status the README gives, never a crash.
namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the link to the repository's `folder` in the scratch directory by
// a tree of links to each of its files, so that single files can be changed.
void mirror(const MartenProcess& p, const std::string& folder) {
    const fs::path source = fs::path(MARTEN_SOURCE_DIR) / folder, target = fs::path(p.dir()) / folder;
    fs::remove(target);
    fs::create_directory(target);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path place = target / fs::relative(entry.path(), source);
        if (entry.is_directory()) fs::create_directory(place);
        else fs::create_symlink(entry.path(), place);
    }
}

enum class Damage { Missing, Truncated, Garbage };

void damage(const MartenProcess& p, const std::string& file, Damage how) {
    const fs::path place = fs::path(p.dir()) / file;
    const std::string original = readBytes(place);
    ASSERT_FALSE(original.empty()) << "the generated asset " << file << " is missing: build first (./test)";
    fs::remove(place);
    if (how == Damage::Missing) return;
    std::ofstream out(place, std::ios::binary);
    if (how == Damage::Truncated) {
        out << original.substr(0, original.size() / 2);
    } else {
        for (int i = 0; i < 200; ++i) out << "not a picture, not a shader {{ \x01\x02\xff\n";
    }
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(FaultInjection, EachAssetKindMissingCutOrGarbledIsReportedAndTheRunGoesOn) {
    struct Case {
        const char* folder;
        const char* file;
        Damage how;
        const char* message;
    };
    const Case cases[] = {
        {"Data", "Data/MousePointer.png", Damage::Missing, "Failed to load the image: Data/MousePointer.png\n"},
        {"Data", "Data/MousePointer.png", Damage::Truncated, "Failed to load the image: Data/MousePointer.png\n"},
        {"Data", "Data/MousePointer.png", Damage::Garbage, "Failed to load the image: Data/MousePointer.png\n"},
        {"Data", "Data/Font/font.tga", Damage::Missing, "Could not open texture file: Data/Font/font.tga\n"},
        {"Data", "Data/Font/font.tga", Damage::Truncated, "Could not read image data: Data/Font/font.tga\n"},
        {"Data", "Data/Font/font.tga", Damage::Garbage,
         "TGA file be type 2 or type 10, Invalid Image: Data/Font/font.tga\n"},
        {"shaders", "shaders/simpleTexture.frag", Damage::Missing,
         "\nCannot Load fragment shader: shaders/simpleTexture.frag\n"},
        // Cut before its main(): it compiles, the program does not link.
        {"shaders", "shaders/simpleTexture.frag", Damage::Truncated,
         "\nCannot link shader program: shaders/simpleTexture.vert, shaders/simpleTexture.frag: "},
        {"shaders", "shaders/simpleTexture.frag", Damage::Garbage,
         "\nCannot compile fragment shader: shaders/simpleTexture.frag: "},
        {"shaders", "shaders/color.vert", Damage::Garbage, "\nCannot compile vertex shader: shaders/color.vert: "},
    };
    for (const Case& c : cases) {
        MartenProcess p;
        mirror(p, c.folder);
        damage(p, c.file, c.how);
        const std::string shot = p.dir() + "/shot.png";
        EXPECT_EQ(p.run({"--frames", "5", "--fixed-step", "20", "--screenshot", shot}, 60), 0)
            << c.file << " " << static_cast<int>(c.how) << "\n" << p.errors();
        EXPECT_NE(p.output().find(c.message), std::string::npos) << c.message << "\n" << p.output();
        EXPECT_TRUE(fs::exists(shot)) << c.file;
        EXPECT_TRUE(endsWith(p.log(), "Logger stopped...\n")) << c.file;
    }
}

TEST(FaultInjection, NoDataOrNoShadersFolderStillRuns) {
    struct Case {
        const char* folder;
        const char* message;
    };
    const Case cases[] = {
        {"Data", "Could not open texture file: Data/Font/font.tga\n"},
        {"shaders", "\nCannot Load vertex shader: shaders/simpleTexture.vert\n"},
    };
    for (const Case& c : cases) {
        MartenProcess p;
        fs::remove(fs::path(p.dir()) / c.folder);
        EXPECT_EQ(p.run({"--app", "gui", "--frames", "5", "--fixed-step", "20"}, 60), 0) << c.folder << p.errors();
        EXPECT_NE(p.output().find(c.message), std::string::npos) << p.output();
        EXPECT_TRUE(endsWith(p.log(), "Logger stopped...\n")) << c.folder;
    }
}

TEST(FaultInjection, NoDisplayIsOneLineWithStatusOne) {
    MartenProcess p;
    p.setEnv("DISPLAY", ":9973");
    EXPECT_EQ(p.run({"--frames", "5"}, 30), 1);
    const std::string errors = p.errors();
    const auto at = errors.find("marten: Cannot open the window: ");
    ASSERT_NE(at, std::string::npos) << errors;
    // The program's own line; libraries may add theirs.
    EXPECT_TRUE(at == 0 || errors[at - 1] == '\n') << errors;
}

TEST(FaultInjection, NoAudioDeviceLeavesTheVideoWorking) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        MartenProcess p;
        p.setEnv("SDL_AUDIODRIVER", c.driver);
        const std::string shot = p.dir() + "/shot.png";
        ASSERT_EQ(p.run({"--frames", "40", "--fixed-step", "20", "--seed", "1", "--screenshot", shot}, 60), 0)
            << c.driver << p.errors();
        const bool failed = p.output().find("Initialize Sound Manager...Unable to open audio!done.\n") !=
                            std::string::npos;
        EXPECT_EQ(failed, !c.opens) << c.driver << "\n" << p.output();
        int width = 0, height = 0, channels = 0;
        std::vector<unsigned char> pixels;
        ASSERT_TRUE(readPng(shot, width, height, channels, pixels)) << c.driver;
        bool drawn = false;
        for (unsigned char v : pixels) drawn = drawn || v > 16;
        EXPECT_TRUE(drawn) << c.driver << ": the frame is black";
    }
}

TEST(FaultInjection, UnwritableOutputsAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {{"--frames", "3", "--screenshot", "/nonexistent/dir/shot.png"}, 1,
         "marten: cannot save the screenshot: cannot open /nonexistent/dir/shot.png for writing\n"},
        {{"--frames", "3", "--record", "/nonexistent/dir/input.txt"}, 2,
         "marten: cannot write the recording /nonexistent/dir/input.txt\n"},
        // A full disk: the recording, and the screenshot.
        {{"--frames", "3", "--record", "/dev/full"}, 2,
         "marten: cannot write the recording /dev/full: No space left on device\n"},
        {{"--frames", "3", "--screenshot", "/dev/full"}, 1, "marten: cannot save the screenshot: "},
    };
    for (const Case& c : cases) {
        MartenProcess p;
        EXPECT_EQ(p.run(c.args, 60), c.status) << p.errors();
        const std::string errors = p.errors();
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_EQ(errors.find("marten: "), errors.rfind("marten: ")) << "one line\n" << errors;
    }
    // The log's place taken by a directory: the program says so and runs on
    // without a log.
    MartenProcess p;
    fs::create_directory(p.dir() + "/Marten_Engine.log");
    EXPECT_EQ(p.run({"--frames", "3"}, 60), 0) << p.errors();
    EXPECT_NE(p.output().find("Initialize Logger...Cannot create log file!\ndone.\n"), std::string::npos);
}

// The log on a full disk: one console line, and the run goes on.
TEST(FaultInjection, ALogThatCannotBeWrittenIsOneLineAndTheRunGoesOn) {
    MartenProcess p;
    fs::create_symlink("/dev/full", p.dir() + "/Marten_Engine.log");
    EXPECT_EQ(p.run({"--frames", "3"}, 60), 0) << p.errors();
    const std::string out = p.output();
    const std::string line = "Cannot write the log file Marten_Engine.log: No space left on device\n";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find(line), out.rfind(line)) << out;
}

// A named pipe in place of a sound or a music file is refused at once: the
// run does not wait for a writer that never comes.
TEST(FaultInjection, NamedPipesInPlaceOfSoundsAreRefused) {
    struct Case {
        const char* app;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"gui", "Data/Sound/click.wav", "Failed to load sound: Data/Sound/click.wav"},
        {"engine-test", "Data/Music/theme.wav", "Failed to load music: Data/Music/theme.wav (not a regular file)\n"},
    };
    for (const Case& c : cases) {
        MartenProcess p;
        p.setEnv("SDL_AUDIODRIVER", "dummy");
        mirror(p, "Data");
        const fs::path place = fs::path(p.dir()) / c.file;
        fs::remove(place);
        ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);
        EXPECT_EQ(p.run({"--app", c.app, "--frames", "3", "--fixed-step", "20"}, 120), 0) << c.app << p.errors();
        EXPECT_NE(p.output().find(c.message), std::string::npos) << c.app << "\n" << p.output();
        EXPECT_TRUE(endsWith(p.log(), "Logger stopped...\n")) << c.app;
    }
}

// SIGTERM as soon as the program has started, before its window is up: the
// run still ends as a quit request ends it, status 0 and a complete log.
TEST(FaultInjection, AnEarlySignalStillEndsTheRunCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        MartenProcess p;
        p.start({"--app", "shadows", "--fixed-step", "20"});
        // The log is created before the window opens.
        for (int i = 0; i < 6000 && !fs::exists(p.dir() + "/Marten_Engine.log"); ++i) usleep(1000);
        ASSERT_EQ(kill(p.pid(), signal), 0);
        EXPECT_EQ(p.wait(60), 0) << "signal " << signal << "\n" << p.errors();
        EXPECT_TRUE(endsWith(p.log(), "Logger stopped...\n")) << p.log();
    }
}

TEST(FaultInjection, KillNineLeavesALogOfWholeLines) {
    MartenProcess p;
    // The GUI logs every click: a check box toggled again and again.
    std::ofstream replay(p.dir() + "/clicks.txt");
    replay << "app gui\nfixed-step 20\n";
    for (long pass = 10; pass < 200000; pass += 4)
        replay << pass << " buttondown 1 155 485\n" << pass + 1 << " buttonup 1 155 485\n";
    replay.close();
    p.start({"--replay", p.dir() + "/clicks.txt"});
    ASSERT_TRUE(p.waitForOutput("Check box 986 unchecked", 60)) << p.output();
    usleep(300000);
    ASSERT_EQ(kill(p.pid(), SIGKILL), 0);
    EXPECT_EQ(p.wait(10), 128 + SIGKILL);
    const std::string log = p.log();
    EXPECT_NE(log.find("Check box 986 checked\n"), std::string::npos) << log.substr(0, 400);
    EXPECT_TRUE(endsWith(log, "\n")) << log.substr(log.size() > 200 ? log.size() - 200 : 0);
}

}
