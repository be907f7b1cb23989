#ifndef MARTEN_BENCH_FRAMESTATS_H
#define MARTEN_BENCH_FRAMESTATS_H

// The frame programs' timing, the same as the engine runner's
// MARTEN_FRAME_REPORT: the wall time from the end of one buffer swap to the
// end of the next, the first 10 passes left out as warm-up, printed as one
// line "frames N measured M median_ms .. mean_ms .. p90_ms .. min_ms .. max_ms ..".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

class FrameStats {
public:
    explicit FrameStats(long expectedFrames) { times.reserve(static_cast<size_t>(std::max(expectedFrames, 1L))); }

    // Call right after each buffer swap.
    void swapped() {
        const Clock::time_point now = Clock::now();
        if (frames > 0) times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        ++frames;
    }

    void print(FILE* out = stdout) const {
        std::vector<double> t = times;
        const long skip = std::min(10L, static_cast<long>(t.size()) / 2);
        t.erase(t.begin(), t.begin() + skip);
        double median = 0, mean = 0, p90 = 0;
        if (!t.empty()) {
            for (double v : t) mean += v;
            mean /= static_cast<double>(t.size());
            std::sort(t.begin(), t.end());
            const size_t n = t.size();
            median = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
            p90 = t[std::min(n - 1, (n * 9) / 10)];
        }
        std::fprintf(out, "frames %ld measured %zu median_ms %.3f mean_ms %.3f p90_ms %.3f min_ms %.3f max_ms %.3f\n",
                     frames, t.size(), median, mean, p90, t.empty() ? 0.0 : t.front(), t.empty() ? 0.0 : t.back());
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last;
    std::vector<double> times;
    long frames = 0;
};

#endif
