#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "../e2e/MartenProcess.h"

// Every application runs thousands of frames of random input under the
// sanitizers, the same input twice: no report, and its memory at the end
// close to its memory when the second time began. MARTEN_SOAK_FRAMES makes
// the run longer.
namespace {

long soakFrames() {
    const char* frames = std::getenv("MARTEN_SOAK_FRAMES");
    const long n = frames ? std::atol(frames) : 0;
    return n >= 1000 ? n : 3000;
}

// Keys the applications react to; never Escape, which ends the run.
const int kKeys[] = {273, 274, 275, 276, 113, 50, 51, 32, 119, 97, 115, 100};

// `passes` passes of random input from pass `from` on: key presses and
// releases, pointer moves, clicks and drags, from a fixed seed, every key
// released by the end. Pointer positions stay inside `width` x `height`.
std::string randomInput(long from, long passes, unsigned seed, int width, int height) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::ostringstream out;
    std::map<int, bool> held;
    long pass = 1;
    while (pass < passes - 40) {
        const int what = below(10);
        if (what < 4) {
            const int key = kKeys[below(sizeof kKeys / sizeof kKeys[0])];
            out << from + pass << (held[key] ? " keyup " : " keydown ") << key << "\n";
            held[key] = !held[key];
        } else if (what < 7) {
            out << from + pass << " mousemove " << below(width) << " " << below(height) << "\n";
        } else {
            // A click, or a drag over a few passes.
            int x = below(width), y = below(height);
            const int button = below(4) == 0 ? 3 : 1;
            out << from + pass << " buttondown " << button << " " << x << " " << y << "\n";
            for (int step = below(4); step > 0; --step) {
                x = std::min(width - 1, std::max(0, x + below(81) - 40));
                y = std::min(height - 1, std::max(0, y + below(81) - 40));
                out << from + (pass += 1 + below(3)) << " mousemove " << x << " " << y << "\n";
            }
            out << from + (pass += 1 + below(3)) << " buttonup " << button << " " << x << " " << y << "\n";
        }
        pass += 1 + below(12);
    }
    for (const auto& key : held)
        if (key.second) out << from + pass++ << " keyup " << key.first << "\n";
    return out.str();
}

// A replay of `frames` passes: the same random input twice, the second time
// from pass `half` on. The first time warms the driver's caches for every
// mode and combination of state the input reaches (the 3D showcase keeps
// compiling shader variants for thousands of frames of new input); the
// second reaches the same ones again, so memory that still grows then is a
// leak, not a cache filling.
std::string randomReplay(const std::string& app, long frames, long half, unsigned seed, int width, int height) {
    std::ostringstream out;
    out << "app " << app << "\nseed 1\nfixed-step 20\n";
    out << randomInput(0, half, seed, width, height) << randomInput(half, frames - half, seed, width, height);
    out << "end " << frames << "\n";
    return out.str();
}

struct Soak {
    const char* app;
    int width, height;  // where the pointer may go
};

// Test names show the application, not the parameter's bytes.
void PrintTo(const Soak& soak, std::ostream* out) { *out << soak.app; }

class SoakTest : public testing::TestWithParam<Soak> {};

TEST_P(SoakTest, RandomInputKeepsMemoryFlatAndTheSanitizersQuiet) {
    const Soak soak = GetParam();
    const long frames = soakFrames();
    MartenProcess p;
    const std::string replay = p.dir() + "/soak.txt";
    const std::string report = p.dir() + "/rss.txt";
    // Reports come every 500 passes: the second half starts on one.
    const long half = frames / 2 / 500 * 500;
    std::ofstream(replay) << randomReplay(soak.app, frames, half, 20240611u, soak.width, soak.height);
    p.setEnv("MARTEN_RSS_REPORT", report.c_str());
    // AddressSanitizer holds freed memory back (256 MB by default) to catch
    // late uses: a small quarantine keeps that from passing for growth.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
    p.setEnv("ASAN_OPTIONS", options.c_str());
    ASSERT_EQ(p.run({"--replay", replay}, 900), 0) << p.errors();
    EXPECT_EQ(p.errors().find("Sanitizer"), std::string::npos) << p.errors();
    EXPECT_EQ(p.errors().find("runtime error"), std::string::npos) << p.errors();

    std::map<long, long> rss;
    std::ifstream in(report);
    std::string word;
    long pass = 0, kilobytes = 0;
    while (in >> word >> pass >> word >> kilobytes) rss[pass] = kilobytes;
    // The baseline is the report at the start of the second pass over the
    // same input, when every state it reaches has been seen once.
    ASSERT_EQ(rss.count(half), 1u) << "no figure at frame " << half << " in " << report;
    ASSERT_EQ(rss.rbegin()->first, frames - 1) << "the run ended early";
    const long early = rss[half], late = rss.rbegin()->second;
    std::printf("%s: %ld frames, rss %ld kB at frame %ld, %ld kB at the end (%+.1f%%)\n", soak.app, frames, early,
                half, late, 100.0 * (late - early) / early);
    EXPECT_LE(late, early + early / 20) << soak.app << ": memory grew from " << early << " kB to " << late << " kB";
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, SoakTest,
                         testing::Values(Soak{"particle2d", 1024, 768}, Soak{"simple-parallax", 1024, 768},
                                         Soak{"parallax", 1024, 768}, Soak{"cogclash", 1024, 768},
                                         Soak{"territory", 1024, 768}, Soak{"gui", 1024, 768},
                                         Soak{"shadows", 800, 600}, Soak{"engine-test", 800, 600}),
                         [](const testing::TestParamInfo<Soak>& info) {
                             std::string name = info.param.app;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}
