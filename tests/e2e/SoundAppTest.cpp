#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MartenProcess.h"

namespace {

std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loudest 16-bit sample in SDL's raw disk output.
int peak(const std::vector<char>& raw) {
    int loudest = 0;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        int16_t sample = 0;
        std::memcpy(&sample, raw.data() + i, 2);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

// The GUI showcase with its Start button clicked (or not) by a replay. SDL's
// "disk" audio driver writes what the mixer outputs to a file, so what a
// player would hear is there to read; --mute must leave the sound card
// SDL_AUDIODRIVER names alone and still run clean, even where none exists.
TEST(SoundApp, ButtonClickIsHeardAndMuteRunsCleanWithOrWithoutADevice) {
    const struct {
        const char* name;
        const char* driver;
        bool mute;
        bool click;
        const char* soundLine;  // what the sound manager's start-up line must read
        const char* loadError;  // printed when the click cannot be loaded, or null
        bool heard;
    } cases[] = {
        {"clicked", "disk", false, true, "Initialize Sound Manager...done.\n", nullptr, true},
        {"not clicked", "disk", false, false, "Initialize Sound Manager...done.\n", nullptr, false},
        {"muted", "disk", true, true, "Initialize Sound Manager...done.\n", nullptr, false},
        {"no device", "no-such-driver", false, true, "Initialize Sound Manager...Unable to open audio!done.\n",
         "Failed to load sound: Data/Sound/click.wav", false},
        {"muted, no device", "no-such-driver", true, true, "Initialize Sound Manager...done.\n", nullptr, false},
    };
    for (const auto& c : cases) {
        MartenProcess p;
        const std::string raw = p.dir() + "/audio.raw";
        p.setEnv("SDL_AUDIODRIVER", c.driver);
        p.setEnv("SDL_DISKAUDIOFILE", raw.c_str());
        // A buffer every 20 ms, faster than it plays: the click is mixed
        // and written within the frames that follow it.
        p.setEnv("SDL_DISKAUDIODELAY", "20");
        std::string input = "app gui\nfixed-step 20\n";
        if (c.click) input += "11 buttondown 1 152 382\n12 buttonup 1 152 382\n";
        input += "end 150\n";
        std::ofstream(p.dir() + "/click.txt") << input;
        std::vector<std::string> args = {"--replay", p.dir() + "/click.txt"};
        if (c.mute) args.push_back("--mute");
        ASSERT_EQ(p.run(args, 120), 0) << c.name << "\n" << p.output() << p.errors();

        const std::string out = p.output();
        EXPECT_NE(out.find(c.soundLine), std::string::npos) << c.name << "\n" << out;
        EXPECT_EQ(out.find("Failed to play sound"), std::string::npos) << c.name << "\n" << out;
        if (c.loadError) EXPECT_NE(out.find(c.loadError), std::string::npos) << c.name << "\n" << out;
        else EXPECT_EQ(out.find("Failed to load"), std::string::npos) << c.name << "\n" << out;
        EXPECT_EQ(p.log().find("Button 1 clicked\n") != std::string::npos, c.click) << c.name << "\n" << p.log();

        const std::vector<char> written = readBytes(raw);
        if (c.heard) {
            // The click peaks at 70 % of full scale, at the default mixer volume.
            EXPECT_GT(peak(written), 32767 / 5) << c.name << ": " << written.size() << " bytes of output";
        } else if (std::string(c.driver) == "disk" && !c.mute) {
            EXPECT_FALSE(written.empty()) << c.name << ": the disk driver wrote nothing";
            EXPECT_EQ(peak(written), 0) << c.name;
        } else {
            EXPECT_TRUE(written.empty()) << c.name << ": the sound card named by SDL_AUDIODRIVER was opened";
        }
    }
}

}  // namespace
