// Comparisons of the engine against a peer library on the same work.
//
// A benchmark file registers, at namespace scope,
//
//   MARTEN_COMPARE("TGA 24-bit 2048x2048", "BM_Tga/ours/24", "stb_image", "BM_Tga/stb/24", "ms");
//
// naming two Google Benchmark runs (their full names, as the console shows
// them). After every benchmark has run, marten_bench prints one line per
// comparison whose two runs both ran:
//
//   compare TGA 24-bit 2048x2048: ours 0.91 ms, stb_image 1.32 ms, ratio 0.69
//
// The value is the run's real time per iteration (the median when the run is
// repeated) in the given unit: "ns", "us", "ms" or "s"; a unit ending in
// "/<counter>" (for example "ns/px") divides that time by the run's user
// counter of that name.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Comparison {
    std::string what;
    std::string oursRun;
    std::string peer;
    std::string peerRun;
    std::string unit;
};

// Every comparison registered so far, in registration order.
std::vector<Comparison>& comparisons();

struct CompareRegistrar {
    explicit CompareRegistrar(Comparison c) { comparisons().push_back(std::move(c)); }
};

// "1.23", "12.3", "123": three significant digits, no exponent.
std::string formatValue(double value);

// The line printed for one comparison, without the newline.
std::string compareLine(const Comparison& c, double ours, double peer);

}  // namespace bench

#define MARTEN_COMPARE_CAT2(a, b) a##b
#define MARTEN_COMPARE_CAT(a, b) MARTEN_COMPARE_CAT2(a, b)
#define MARTEN_COMPARE(what, oursRun, peer, peerRun, unit)                                   \
    static const bench::CompareRegistrar MARTEN_COMPARE_CAT(martenCompare_, __COUNTER__)( \
        bench::Comparison{what, oursRun, peer, peerRun, unit})
