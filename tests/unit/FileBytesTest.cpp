// Reading picture files: whole regular files up to a limit, nothing else.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "image/FileBytes.h"

namespace {

class FileBytes : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX of the pattern in place, so each test gets its own fresh folder;
    // if it fails the assertion ends SetUp and dir stays empty, which TearDown skips.
    void SetUp() override {
        char pattern[] = "/tmp/marten-filebytes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    // Fills the file with size bytes of 'x'; the temporary stream closes at the end of the
    // statement, so the file is complete before any read.
    std::string write(const std::string& name, size_t size) {
        const std::string file = dir + "/" + name;
        std::ofstream(file, std::ios::binary) << std::string(size, 'x');
        return file;
    }
    std::string dir;
};

// The limit is inclusive, whether the size query or the stream itself tells.
TEST_F(FileBytes, ReadsRegularFilesUpToTheLimit) {
    std::vector<uint8_t> bytes;
    const std::string file = write("ten", 10);
    EXPECT_TRUE(readFileBytes(file, bytes, 10));
    EXPECT_EQ(bytes.size(), 10u);
    // A file one byte over the limit is refused, and the refusal leaves bytes empty.
    EXPECT_FALSE(readFileBytes(file, bytes, 9));
    EXPECT_TRUE(bytes.empty());

    const std::string big = write("big", 200000);  // past the reading chunk
    std::FILE* stream = openRegularFile(big);
    ASSERT_NE(stream, nullptr);
    // The same open stream is read twice: the first call stops at 150000 bytes and fails, and the
    // second ends with all 200000 bytes.
    EXPECT_FALSE(readStreamBytes(stream, bytes, 150000));
    EXPECT_EQ(bytes.size(), 150000u);
    EXPECT_TRUE(readStreamBytes(stream, bytes, 200000));
    EXPECT_EQ(bytes.size(), 200000u);
    std::fclose(stream);
    // An empty regular file reads as success with zero bytes.
    EXPECT_TRUE(readFileBytes(write("empty", 0), bytes, 10));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileBytes, RefusesWhatIsNotARegularFile) {
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    // A link to a device is refused like the device itself; "missing" is never created.
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero").c_str()), 0);
    ASSERT_EQ(symlink(write("real", 4).c_str(), (dir + "/link").c_str()), 0);
    std::vector<uint8_t> bytes;
    for (const char* name : {"pipe", "folder", "zero", "missing"}) {
        EXPECT_EQ(openRegularFile(dir + "/" + name), nullptr) << name;
        EXPECT_FALSE(readFileBytes(dir + "/" + name, bytes, 1000)) << name;
    }
    // A link to a regular file is that file.
    EXPECT_TRUE(readFileBytes(dir + "/link", bytes, 1000));
    EXPECT_EQ(bytes.size(), 4u);
}

}  // namespace
