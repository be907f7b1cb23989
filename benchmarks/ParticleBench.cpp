// Per-frame cost of the 2D particle simulation (advance: respawn, fade and
// motion of every particle, no drawing), with a fire-like configuration that
// respawns particles continuously. Allocations per frame are counted through
// the global operator new and reported as a counter; it should stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/CRandom.h"
#include "scene2d/Particle/CParticleSystem2D.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_ParticleSystem2DAdvance(benchmark::State& state) {
    CRandom::seed(7);
    CParticleSystem2D system;
    system.setWind(100, 0);
    system.setPosition(200, 350);
    system.setLifeRange(2, 12);
    system.setColor(1.0f, 0.4f, 0.0f, 0.0f);
    system.setOffsetRangeX(10, 50, 1.0f);
    system.setOffsetRangeY(0, 0, 10.0f);
    system.setVelocityRangeY(100, 180, -1.0f);
    system.setParticleSize(30, 30, 30);
    system.setGrowth(23);
    system.initParticles(static_cast<int>(state.range(0)));
    const long before = allocations.load();
    for (auto _ : state) {
        // 60 frames per second.
        system.advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = static_cast<double>(allocations.load() - before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleSystem2DAdvance)->Arg(200)->Arg(2000);
