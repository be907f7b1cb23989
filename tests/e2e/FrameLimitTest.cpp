#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MartenProcess.h"

namespace {

size_t count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// The territory game moves its head once per pass, after the frame, while an
// arrow key is held, and on the bottom edge every move runs the fills: the
// fills counted are the passes the game ran to the end.
TEST(FrameLimit, TheLastFrameIsAWholePassOfTheApplication) {
    for (const int frames : {1, 3}) {
        MartenProcess p;
        const std::string input = p.dir() + "/right.txt";
        std::ofstream(input) << "app territory\nfixed-step 20\n0 keydown 275\n";
        ASSERT_EQ(p.run({"--replay", input, "--frames", std::to_string(frames)}), 0) << p.errors();
        EXPECT_EQ(count(p.output(), "Fillrectangle...\n"), static_cast<size_t>(frames)) << frames;
        EXPECT_EQ(count(p.output(), "Fillrectangle...vertically\n"), static_cast<size_t>(frames)) << frames;
    }
}

}  // namespace
