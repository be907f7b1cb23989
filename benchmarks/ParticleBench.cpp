// Per-particle cost of the 2D particle simulation (advance: respawn, fade and
// motion of every particle, no drawing), with a fire-like configuration that
// respawns particles continuously, beside a plain loop over a vector of
// plain structs doing the same arithmetic with the same random draws: the
// floor for that work. Allocations per update are counted through the global
// operator new and reported as the "allocs" counter; it should stay 0.
//
// This file also holds marten_bench's one replacement of the global operator
// new (see AllocationCounter.h).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "Compare.h"
#include "core/CRandom.h"
#include "scene2d/Particle/CParticleSystem2D.h"

namespace {
std::atomic<std::uint64_t> allocations{0};
}

std::uint64_t bench::allocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kDt = 1.0f / 60.0f;  // 60 frames per second
constexpr std::uint32_t kSeed = 7;

// The fire: emitter at (200, 350), wind to the right, 10..50 px spread,
// rising at 101..180 px/s, lives of 3..12 units (0.3 to 1.2 s), growing.
struct Fire {
    float x = 200, y = 350;
    float windX = 100, windY = 0;
    float gravityX = 0, gravityY = 0;
    int offsetMinX = 10, offsetMaxX = 50;
    float offsetDivX = 1.0f;
    int offsetMinY = 0, offsetMaxY = 0;
    float offsetDivY = 10.0f;
    int velMinX = 0, velMaxX = 0;
    float velDivX = 0.0f;
    int velMinY = 100, velMaxY = 180;
    float velDivY = -1.0f;
    int lifeMin = 2, lifeMax = 12;
    float r = 1.0f, g = 0.4f, b = 0.0f, a = 0.0f;
    float size = 30, growth = 23;
};

void configure(CParticleSystem2D& system, const Fire& f) {
    system.setWind(f.windX, f.windY);
    system.setPosition(f.x, f.y);
    system.setLifeRange(f.lifeMin, f.lifeMax);
    system.setColor(f.r, f.g, f.b, f.a);
    system.setOffsetRangeX(f.offsetMinX, f.offsetMaxX, f.offsetDivX);
    system.setOffsetRangeY(f.offsetMinY, f.offsetMaxY, f.offsetDivY);
    system.setVelocityRangeX(f.velMinX, f.velMaxX, f.velDivX);
    system.setVelocityRangeY(f.velMinY, f.velMaxY, f.velDivY);
    system.setParticleSize(f.size, f.size, f.size);
    system.setGrowth(f.growth);
}

// The plain version: one struct per particle, all of them in a vector.
struct PlainParticle {
    float x, y, vx, vy;
    float r, g, b, a;
    float life, lifeScale;
    float w, h;
};

class PlainFire {
public:
    PlainFire(const Fire& fire, int count) : f(fire), rng(kSeed), particles(static_cast<size_t>(count)) {
        for (PlainParticle& p : particles) {
            spawn(p);
            p.w = p.h = f.size;
        }
    }

    void advance(float dt) {
        for (PlainParticle& p : particles) {
            if (p.life <= 0.0f) {
                spawn(p);
                p.w = p.h = f.size;
            }
            p.a = p.life == 0.0f ? 0.05f : p.life * p.lifeScale;
            p.vx += f.gravityX * dt;
            p.vy += f.gravityY * dt;
            p.vx += f.windX * dt;
            p.vy += f.windY * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.life -= dt * 10.0f;
            p.w += f.growth * dt;
            p.h += f.growth * dt;
        }
    }

    const std::vector<PlainParticle>& get() const { return particles; }

private:
    // min + 1 + r mod (max - min), divided; equal bounds give min.
    float draw(int min, int max, float divisor) {
        if (min == max) return static_cast<float>(min);
        if (min > max) std::swap(min, max);
        const float v = static_cast<float>(
            static_cast<std::int64_t>(rng() % static_cast<std::uint32_t>(max - min)) + min + 1);
        return divisor == 0.0f ? v : v / divisor;
    }

    void spawn(PlainParticle& p) {
        p.x = f.x + draw(f.offsetMinX, f.offsetMaxX, f.offsetDivX);
        p.y = f.y + draw(f.offsetMinY, f.offsetMaxY, f.offsetDivY);
        p.vx = draw(f.velMinX, f.velMaxX, f.velDivX);
        p.vy = draw(f.velMinY, f.velMaxY, f.velDivY);
        p.life = draw(f.lifeMin, f.lifeMax, 0.0f);
        p.lifeScale = 1.0f / p.life;
        p.r = f.r;
        p.g = f.g;
        p.b = f.b;
        p.a = f.a;
    }

    Fire f;
    std::mt19937 rng;
    std::vector<PlainParticle> particles;
};

// The plain loop must do exactly the engine's work: after a few hundred
// frames (several lives) both pools hold the same particles, bit for bit.
bool plainMatchesEngine() {
    const Fire fire;
    CRandom::seed(kSeed);
    CParticleSystem2D system;
    configure(system, fire);
    system.initParticles(100);
    PlainFire plain(fire, 100);
    for (int frame = 0; frame < 300; ++frame) {
        system.advance(kDt);
        plain.advance(kDt);
    }
    for (unsigned int i = 0; i < 100; ++i) {
        CParticle2D& e = *system.getParticle(i);
        const PlainParticle& p = plain.get()[i];
        if (e.getPosition().x != p.x || e.getPosition().y != p.y || e.getVelocity().x != p.vx ||
            e.getVelocity().y != p.vy || e.getLife() != p.life || e.getAlpha() != p.a ||
            e.getSize().x != p.w || e.getSize().y != p.h)
            return false;
    }
    return true;
}

void BM_Particle2D_ours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CRandom::seed(kSeed);
    CParticleSystem2D system;
    configure(system, Fire());
    system.initParticles(count);
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        system.advance(kDt);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["particles"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Particle2D_ours)->Name("BM_Particle2D/ours")->Arg(2000)->Arg(20000);

void BM_Particle2D_plain(benchmark::State& state) {
    static const bool same = plainMatchesEngine();
    if (!same) {
        state.SkipWithError("the plain loop does not reproduce the engine's particles");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    PlainFire plain(Fire(), count);
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        plain.advance(kDt);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["particles"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Particle2D_plain)->Name("BM_Particle2D/plain")->Arg(2000)->Arg(20000);

}  // namespace

MARTEN_COMPARE("2D particle update per particle, 2000 particles", "BM_Particle2D/ours/2000", "plain struct loop",
               "BM_Particle2D/plain/2000", "ns/particles");
MARTEN_COMPARE("2D particle update per particle, 20000 particles", "BM_Particle2D/ours/20000", "plain struct loop",
               "BM_Particle2D/plain/20000", "ns/particles");
