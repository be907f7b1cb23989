/*
 * Tests for CLogger covering three destinations: a temporary file, a path that cannot be created,
 * and /dev/full. The file test checks that an existing file is replaced rather than appended to.
 * It checks that the file starts with a banner line followed by start and stop lines, and that
 * entries are readable while the logger is still alive. The boolean argument of log decides
 * whether an entry is also echoed to stdout, followed by an empty line. When the file cannot be
 * created or written, one console message appears and echoed entries still reach stdout.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CLogger.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path tempLog(const char* name) {
    // The process id in the name gives separate test processes separate files.
    return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()) + ".log");
}

TEST(Logger, WritesBannerEntriesAndClosingLine) {
    const fs::path path = tempLog("marten-logger");
    {
        // The file is filled beforehand so the check after the scope can show that opening the log
        // discarded this text.
        std::ofstream(path) << "an older run\n";
        CLogger logger(path.string());
        EXPECT_TRUE(logger.isOpen());
        testing::internal::CaptureStdout();
        logger.log("quiet entry", false);
        logger.log("Init Camera 2D", true);
        // Only the entry logged with true is echoed, and the echo adds an empty line after it.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init Camera 2D\n\n");
        // Flushed at once: the file is complete while the logger still runs.
        const std::string during = readAll(path);
        EXPECT_NE(during.find("quiet entry\nInit Camera 2D\n"), std::string::npos);
    }
    // The file is read after the logger's scope has closed, so the closing line must already be
    // there.
    const std::string text = readAll(path);
    fs::remove(path);
    // rfind with position 0 can only match at the start, so this is a prefix check; the rest of
    // the banner line is not compared.
    EXPECT_EQ(text.rfind("Marten Engine Logger.", 0), 0u) << text;
    EXPECT_EQ(text.find("an older run"), std::string::npos);
    const auto banner = text.find('\n');
    EXPECT_EQ(text.substr(banner + 1), "Logger started...\nquiet entry\nInit Camera 2D\nLogger stopped...\n");
}

TEST(Logger, UnwritablePlaceOnlyEchoes) {
    testing::internal::CaptureStdout();
    {
        CLogger logger("/nonexistent-dir/for/sure/Marten_Engine.log");
        EXPECT_FALSE(logger.isOpen());
        logger.log("still shown", true);
        logger.log("not shown", false);
    }
    // The creation failure is reported once, at construction, and the entry logged with false
    // produces no output at all.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot create log file!\nstill shown\n\n");
}

// A full disk: one console line at the first failed write, and the
// entries still reach the console.
TEST(Logger, WriteFailuresAreOneConsoleLine) {
    testing::internal::CaptureStdout();
    {
        // /dev/full opens successfully but every write to it fails with ENOSPC, so isOpen stays
        // true.
        CLogger logger("/dev/full");
        EXPECT_TRUE(logger.isOpen());
        logger.log("still shown", true);
        logger.log("not shown", false);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cannot write the log file /dev/full: No space left on device\nstill shown\n\n");
}

}
