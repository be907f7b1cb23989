// marten_bench's entry point: Google Benchmark's run, then one "compare"
// line per registered comparison (see Compare.h). With
// --compare_out=FILE the lines are also appended to FILE.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Compare.h"

namespace bench {

// A function-local static, so MARTEN_COMPARE registrations made by other files' static
// initialisers find the vector built, whatever order those files initialise in.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> all;
    return all;
}

std::string formatValue(double value) {
    const double magnitude = std::fabs(value);
    // Decimals shrink as magnitude grows: 0.5 gives "0.500", 12.34 gives "12.3", and 1234.4 gives
    // "1234".
    const int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : magnitude >= 1 ? 2 : 3;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string compareLine(const Comparison& c, double ours, double peer) {
    char ratio[32];
    // The ratio is ours divided by peer, e.g. 0.91 / 1.32 gives 0.69, so below 1 means ours took
    // less. A non-positive peer value gives 0.00.
    std::snprintf(ratio, sizeof ratio, "%.2f", peer > 0 ? ours / peer : 0.0);
    return "compare " + c.what + ": ours " + formatValue(ours) + " " + c.unit + ", " + c.peer + " " +
           formatValue(peer) + " " + c.unit + ", ratio " + ratio;
}

}  // namespace bench

namespace {

struct Measured {
    double seconds = 0;  // real time per iteration
    std::map<std::string, double> counters;
    // Set once the entry holds a median aggregate, so that later plain repetitions cannot replace
    // it.
    bool median = false;
};

// Prints as the console reporter does and keeps each run's time per
// iteration (the median aggregate, when there is one) by run name.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Measured> runs;

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            // Only the median survives among aggregates. Mean, standard deviation and the others
            // are skipped.
            const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !isMedian) continue;
            // Plain repetitions with the same name overwrite one another, so the last one stands
            // until a median arrives.
            Measured& m = runs[run.run_name.str()];
            if (m.median && !isMedian) continue;
            m.median = isMedian;
            // GetAdjustedRealTime is per iteration in the run's time unit. Dividing by that unit's
            // multiplier gives seconds.
            m.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m.counters.clear();
            for (const auto& counter : run.counters) m.counters[counter.first] = counter.second.value;
        }
        // The console output is unchanged, since the base reporter still prints every run.
        ConsoleReporter::ReportRuns(reports);
    }
};

// The run's value in `unit`, or a negative number when it cannot be given.
double valueIn(const Measured& m, const std::string& unit) {
    const std::string::size_type slash = unit.find('/');
    const std::string timeUnit = unit.substr(0, slash);
    double scale = 0;
    // Only these four time units are understood. Anything else makes the comparison unprintable.
    if (timeUnit == "ns") scale = 1e9;
    else if (timeUnit == "us") scale = 1e6;
    else if (timeUnit == "ms") scale = 1e3;
    else if (timeUnit == "s") scale = 1;
    else return -1;
    double value = m.seconds * scale;
    if (slash != std::string::npos) {
        const auto counter = m.counters.find(unit.substr(slash + 1));
        if (counter == m.counters.end() || counter->second <= 0) return -1;
        // For example, "ns/px" with 0.004 s per iteration and a px counter of 4,194,304 gives 4e6
        // / 4194304, about 0.95.
        value /= counter->second;
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    std::string compareOut;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // --compare_out= is taken out before Initialize, which would otherwise report it as
        // unrecognised and exit.
        if (std::strncmp(argv[i], "--compare_out=", 14) == 0) compareOut = argv[i] + 14;
        else args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // Initialize removes the flags it consumes from args and lowers count to match.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::ofstream out;
    // The file is appended to, not truncated. If opening fails, the lines are still printed.
    if (!compareOut.empty()) out.open(compareOut, std::ios::app);
    for (const bench::Comparison& c : bench::comparisons()) {
        const auto ours = reporter.runs.find(c.oursRun);
        const auto peer = reporter.runs.find(c.peerRun);
        // A comparison is skipped when either run did not happen, for instance when a filter
        // excluded it.
        if (ours == reporter.runs.end() || peer == reporter.runs.end()) continue;
        const double o = valueIn(ours->second, c.unit);
        const double p = valueIn(peer->second, c.unit);
        if (o < 0 || p < 0) continue;
        const std::string line = bench::compareLine(c, o, p);
        std::printf("%s\n", line.c_str());
        if (out) out << line << '\n';
    }
    return 0;
}
