// marten_bench replaces the global operator new once, for the whole program,
// and counts its calls. Any benchmark reads the count before and after the
// work it measures:
//
//   const auto before = bench::allocationCount();
//   for (auto _ : state) work();
//   state.counters["allocs"] = benchmark::Counter(
//       static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
//
// Every thread's allocations count, Google Benchmark's own included, so read
// it around the timed loop only. (The replacement lives in ParticleBench.cpp.)
#pragma once

#include <cstdint>

namespace bench {

// Calls of the global operator new (any form that ends in it, new[] and the
// nothrow forms included) since the program started.
std::uint64_t allocationCount();

}  // namespace bench
