// Per-particle cost of the 3D particle step, beside a plain loop over a
// vector of plain structs doing the same arithmetic: the floor for that work.
//
// The engine side is the systems themselves (CParticleSystem,
// CRainParticlesystem) stepped headless by advance(): what render() does to
// every particle before it draws it (spent ones re-emitted first with the
// engine's random draws; rain drops wrapped from the bottom of their band
// to its top). Allocations per update are the "allocs" counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "Compare.h"
#include "core/CRandom.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "scene3d/CParticle.h"
#include "scene3d/CParticleSystem.h"
#include "scene3d/CRainParticlesystem.h"

namespace {

// Both sides start from this seed: the engine through CRandom::seed, the plain loops through their
// own std::mt19937. fountainMatches and rainMatches compare the two bit for bit, so the draws must
// line up.
constexpr std::uint32_t kSeed = 11;
// The fixed tick step FixedFrame installs in CTickSource. The frame time every step uses is
// whatever frameUtils derives from it.
constexpr std::uint32_t kFrameMs = 16;

// Publishes a CUtils whose frame time is one fixed 16 ms frame for as long
// as it lives; the engine's globals go back afterwards.
class FixedFrame {
public:
    // Saves the global utils pointer and the fixed step first, so the destructor can put them
    // back. Ticks are set to 0 and the frame clock is reset before the first updateFPS, and ticks
    // advance by kFrameMs before the second. The frame time is therefore measured across exactly
    // one 16 ms gap.
    FixedFrame() : savedUtils(utils), savedStep(CTickSource::getFixedStep()) {
        utils = &frameUtils;
        CTickSource::setFixedStep(kFrameMs);
        CTickSource::setTicks(0);
        CUtils::resetFrameClock();
        frameUtils.updateFPS();
        CTickSource::setTicks(kFrameMs);
        frameUtils.updateFPS();
    }
    // Restores the step before resetting the clock and handing the global pointer back. Later
    // engine code then starts from a fresh frame clock.
    ~FixedFrame() {
        CTickSource::setFixedStep(savedStep);
        CUtils::resetFrameClock();
        utils = savedUtils;
    }
    // Copying is deleted because the global utils points at this object's own frameUtils. A copy
    // would leave it pointing at the wrong member, and both destructors would restore the globals.
    FixedFrame(const FixedFrame&) = delete;
    FixedFrame& operator=(const FixedFrame&) = delete;
    float dt() const { return frameUtils.getFrameTime(); }

private:
    // While this object lives, the global utils points here. Every engine step must therefore run
    // inside a FixedFrame's lifetime.
    CUtils frameUtils;
    CUtils* savedUtils;
    std::uint32_t savedStep;
};

// Draws from min+1 to max inclusive; equal bounds return min without drawing, and reversed bounds
// are swapped. With min -10, max 10 and divisor 100: span 20, next() % 20 gives 0..19, and the
// result is -9..10, i.e. -0.09..0.10. The span is computed in 64 bits so that max - min cannot
// overflow int32. A divisor of zero returns the whole number undivided.
template <typename Rng>
float spread(Rng& next, std::int32_t min, std::int32_t max, float divisor) {
    if (min == max) return static_cast<float>(min);
    if (min > max) std::swap(min, max);
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::int64_t value = static_cast<std::int64_t>(next() % span) + min + 1;
    return divisor == 0.0f ? static_cast<float>(value) : static_cast<float>(value) / divisor;
}

// The unsigned twin of spread. For y with 100..300 over 100, the value is 101..300, i.e.
// 1.01..3.00.
template <typename Rng>
float velocity(Rng& next, std::uint32_t min, std::uint32_t max, float divisor) {
    if (min == max) return static_cast<float>(min);
    if (min > max) std::swap(min, max);
    const std::uint64_t value = static_cast<std::uint64_t>(next() % (max - min)) + min + 1;
    return divisor == 0.0f ? static_cast<float>(value) : static_cast<float>(value) / divisor;
}

// A fountain: emitter at (0, 1, 0), 0.2 units of spread on x and z, thrown
// up at 1..3 units/s and sideways at up to 1, under gravity 9.8 and a light
// wind, lives of 6..30 units (0.6 to 3 s).
struct Fountain {
    float x = 0, y = 1, z = 0;
    // The y spread has min equal to max, 0, so spread returns 0 at once without consuming a random
    // draw.
    std::int32_t spreadMin[3] = {-10, 0, -10};
    std::int32_t spreadMax[3] = {10, 0, 10};
    float spreadDiv[3] = {100, 1, 100};
    std::uint32_t velMin[3] = {0, 100, 0};
    std::uint32_t velMax[3] = {100, 300, 100};
    float velDiv[3] = {100, 100, 100};
    // Since spread adds 1 to min, lives come out as whole numbers 6..30, not 5..30.
    std::int32_t lifeMin = 5, lifeMax = 30;
    float r = 0.3f, g = 0.5f, b = 1.0f, a = 1.0f;
    // The engine takes gravity as a single magnitude, the negated y component (see setGravity
    // below). Only the y entry matters on that side.
    float gravity[3] = {0, -9.8f, 0};
    float wind[3] = {0.5f, 0, 0};
};

struct PlainParticle {
    float x, y, z, vx, vy, vz;
    float r, g, b, a;
    float life, fade;
};

class PlainFountain {
public:
    // Spawns the whole pool up front. Each particle draws x, y, z, vx, vy, vz and life in that
    // order. The bit-for-bit check depends on this sequence of draws.
    PlainFountain(const Fountain& fountain, int count) : f(fountain), rng(kSeed), particles(static_cast<size_t>(count)) {
        for (PlainParticle& p : particles) spawn(p);
    }

    // Gravity and wind are scaled by dt once per frame here. The engine scales them per particle,
    // which gives the same products.
    void step(float dt) {
        const float gx = f.gravity[0] * dt, gy = f.gravity[1] * dt, gz = f.gravity[2] * dt;
        const float wx = f.wind[0] * dt, wy = f.wind[1] * dt, wz = f.wind[2] * dt;
        for (PlainParticle& p : particles) {
            // A spent particle is respawned before it is moved, so it is updated in the same frame
            // it reappears.
            if (p.life <= 0.0f) spawn(p);
            // Since fade is 1/life at spawn, alpha starts at 1. It falls linearly as life drops:
            // for example, life 6 gives fade 1/6, and at life 3 alpha is 0.5. A life of exactly
            // zero gives 0.1.
            p.a = p.life == 0.0f ? 0.1f : p.life * p.fade;
            // Gravity and wind are added in two separate steps rather than as one summed vector.
            // Float rounding would differ otherwise, and the equality check would fail.
            p.vx += gx;
            p.vy += gy;
            p.vz += gz;
            p.vx += wx;
            p.vy += wy;
            p.vz += wz;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.z += p.vz * dt;
            // Life falls by ten times dt each step. A life of 6 runs out once the summed dt
            // reaches 0.6.
            p.life -= dt * 10.0f;
        }
    }

    const std::vector<PlainParticle>& get() const { return particles; }

private:
    void spawn(PlainParticle& p) {
        p.x = f.x + spread(rng, f.spreadMin[0], f.spreadMax[0], f.spreadDiv[0]);
        p.y = f.y + spread(rng, f.spreadMin[1], f.spreadMax[1], f.spreadDiv[1]);
        p.z = f.z + spread(rng, f.spreadMin[2], f.spreadMax[2], f.spreadDiv[2]);
        p.vx = velocity(rng, f.velMin[0], f.velMax[0], f.velDiv[0]);
        p.vy = velocity(rng, f.velMin[1], f.velMax[1], f.velDiv[1]);
        p.vz = velocity(rng, f.velMin[2], f.velMax[2], f.velDiv[2]);
        // A divisor of 1 keeps the life whole. Fade is taken from this value, which is never zero
        // for these settings.
        p.life = spread(rng, f.lifeMin, f.lifeMax, 1.0f);
        p.fade = 1.0f / p.life;
        p.r = f.r;
        p.g = f.g;
        p.b = f.b;
        p.a = f.a;
    }

    Fountain f;
    std::mt19937 rng;
    std::vector<PlainParticle> particles;
};

// The engine's system with the fountain's settings, stepped headless.
class EngineFountain {
public:
    // Reseeding CRandom restarts the engine's global draws. Each EngineFountain or EngineRain
    // built afterwards therefore sees the same sequence.
    EngineFountain(const Fountain& f, int count) {
        CRandom::seed(kSeed);
        system.setPosition(f.x, f.y, f.z);
        system.setSpreadX(f.spreadMin[0], f.spreadMax[0], f.spreadDiv[0]);
        system.setSpreadY(f.spreadMin[1], f.spreadMax[1], f.spreadDiv[1]);
        system.setSpreadZ(f.spreadMin[2], f.spreadMax[2], f.spreadDiv[2]);
        system.setVelocityX(f.velMin[0], f.velMax[0], f.velDiv[0]);
        system.setVelocityY(f.velMin[1], f.velMax[1], f.velDiv[1]);
        system.setVelocityZ(f.velMin[2], f.velMax[2], f.velDiv[2]);
        system.setLifeRange(f.lifeMin, f.lifeMax);
        system.setColor(f.r, f.g, f.b, f.a);
        // The engine takes a positive magnitude, so 9.8 is passed here.
        system.setGravity(-f.gravity[1]);
        system.setWind(f.wind[0], f.wind[1], f.wind[2]);
        system.initParticles(count);
    }

    // What CParticleSystem::render does to the pool, without the drawing.
    void step(float dt) { system.advance(dt); }

    // Dereferences getParticle without a check, so i must be below the count given to
    // initParticles.
    CParticle& get(unsigned int i) { return *system.getParticle(i); }

private:
    CParticleSystem system;
};

// The plain loops must do exactly the engine's work: after a few hundred
// frames both pools hold the same particles, bit for bit (the plain loop
// scales gravity and wind once per frame, the engine once per particle: the
// same products).
bool fountainMatches() {
    // The frame is built first so that both systems step with the same dt.
    FixedFrame frame;
    const Fountain fountain;
    EngineFountain engine(fountain, 100);
    PlainFountain plain(fountain, 100);
    // Both pools take 300 identical steps, so spawn and respawn paths are exercised before
    // comparing. The comparison uses exact float equality on position, vx, vy, life and alpha.
    for (int i = 0; i < 300; ++i) {
        engine.step(frame.dt());
        plain.step(frame.dt());
    }
    for (unsigned int i = 0; i < 100; ++i) {
        CParticle& e = engine.get(i);
        const PlainParticle& p = plain.get()[i];
        if (e.getPosition().x != p.x || e.getPosition().y != p.y || e.getPosition().z != p.z ||
            e.getVelocity().x != p.vx || e.getVelocity().y != p.vy || e.getLife() != p.life || e.getAlpha() != p.a)
            return false;
    }
    return true;
}

// Setup happens before `before` is read, so the allocs counter covers only the steps, averaged per
// iteration. ClobberMemory keeps the particle writes from being optimised away.
void BM_Particle3D_ours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FixedFrame frame;
    EngineFountain engine(Fountain(), count);
    const float dt = frame.dt();
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine.step(dt);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["particles"] = count;
    // Items are particles, so the reported rate is particles per second.
    state.SetItemsProcessed(state.iterations() * count);
}
// Name plus Arg yields run names such as "BM_Particle3D/ours/2000", which the compare lines at the
// end of the file refer to.
BENCHMARK(BM_Particle3D_ours)->Name("BM_Particle3D/ours")->Arg(2000)->Arg(20000);

void BM_Particle3D_plain(benchmark::State& state) {
    // The static runs the check once per process. If it fails, both sizes skip.
    static const bool same = fountainMatches();
    if (!same) {
        state.SkipWithError("the plain loop does not reproduce the engine's particles");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    FixedFrame frame;
    PlainFountain plain(Fountain(), count);
    const float dt = frame.dt();
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        plain.step(dt);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["particles"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Particle3D_plain)->Name("BM_Particle3D/plain")->Arg(2000)->Arg(20000);

// Rain: drops fall at 20 units/s in a 30-unit band above the emitter, in a
// wind; no respawn, no fade, only the wrap at the bottom of the band.
struct Rain {
    float x = 0, y = 0, z = 0;
    float top = 30, bottom = 0;
    float vx = 0, vy = -20, vz = 0;
    float wind[3] = {0.2f, 0, 0.1f};
    // Drops spread from -19.99 to 20.00 on x and z (-1999..2000 over 100).
    std::int32_t spreadMin[3] = {-2000, 0, -2000};
    std::int32_t spreadMax[3] = {2000, 0, 2000};
    float spreadDiv[3] = {100, 1, 100};
};

// The drops' starting places, as CRainParticlesystem::init draws them.
template <typename Rng, typename Place>
void placeDrops(const Rain& rain, int count, Rng& next, Place place) {
    // The band is top minus bottom, or top when the two are equal. Here 30 - 0 gives heights
    // next() % 30 + 1, i.e. 1..30 above bottom. A band of zero or less puts every drop at bottom.
    // The draws go x, z, then y for each drop.
    const long band = std::lround(rain.top != rain.bottom ? rain.top - rain.bottom : rain.top);
    for (int i = 0; i < count; ++i) {
        const float x = spread(next, rain.spreadMin[0], rain.spreadMax[0], rain.spreadDiv[0]);
        const float z = spread(next, rain.spreadMin[2], rain.spreadMax[2], rain.spreadDiv[2]);
        const float y =
            band > 0 ? rain.bottom + static_cast<float>(next() % static_cast<std::uint32_t>(band)) + 1.0f : rain.bottom;
        place(rain.x + x, rain.y + y, rain.z + z);
    }
}

// The engine's rain with the same settings, stepped headless.
class EngineRain {
public:
    // The y spread is passed to the engine, but placeDrops draws none. Heights come only from the
    // band.
    EngineRain(const Rain& rain, int count) {
        CRandom::seed(kSeed);
        system.setPosition(rain.x, rain.y, rain.z);
        system.setSpreadX(rain.spreadMin[0], rain.spreadMax[0], rain.spreadDiv[0]);
        system.setSpreadY(rain.spreadMin[1], rain.spreadMax[1], rain.spreadDiv[1]);
        system.setSpreadZ(rain.spreadMin[2], rain.spreadMax[2], rain.spreadDiv[2]);
        system.setVelocity(rain.vx, rain.vy, rain.vz);
        system.setWind(rain.wind[0], rain.wind[1], rain.wind[2]);
        system.initDrops(count, rain.top, rain.bottom);
    }

    // What CRainParticlesystem::render does to the drops, without the drawing.
    void step(float dt) { system.advance(dt); }

    CParticle& get(unsigned int i) { return *system.getParticle(i); }

private:
    CRainParticlesystem system;
};

struct PlainDrop {
    float x, y, z, vx, vy, vz, life;
};

class PlainRain {
public:
    PlainRain(const Rain& r, int count) : rain(r) {
        // The generator is local because only placement draws numbers; stepping the rain uses
        // none.
        std::mt19937 rng(kSeed);
        drops.reserve(static_cast<size_t>(count));
        placeDrops(rain, count, rng, [this](float x, float y, float z) {
            // Every drop starts with life 300. Nothing respawns, so life only falls.
            drops.push_back(PlainDrop{x, y, z, rain.vx, rain.vy, rain.vz, 300.0f});
        });
    }

    void step(float dt) {
        const float wx = rain.wind[0] * dt, wy = rain.wind[1] * dt, wz = rain.wind[2] * dt;
        for (PlainDrop& d : drops) {
            // A drop at or below bottom moves to the top, keeping its overshoot. For example, y
            // -0.3 with rain.y 0 and top 30 becomes 29.7.
            if (d.y <= rain.bottom) d.y = rain.y + rain.top - std::fabs(rain.bottom - d.y);
            // No gravity in the rain: adding zero changes nothing.
            d.vx += wx;
            d.vy += wy;
            d.vz += wz;
            d.x += d.vx * dt;
            d.y += d.vy * dt;
            d.z += d.vz * dt;
            d.life -= dt * 10.0f;
        }
    }

    const std::vector<PlainDrop>& get() const { return drops; }

private:
    Rain rain;
    std::vector<PlainDrop> drops;
};

// Compares position, vx and life after 300 equal frames. vy and vz are not checked.
bool rainMatches() {
    FixedFrame frame;
    const Rain rain;
    EngineRain engine(rain, 100);
    PlainRain plain(rain, 100);
    for (int i = 0; i < 300; ++i) {
        engine.step(frame.dt());
        plain.step(frame.dt());
    }
    for (unsigned int i = 0; i < 100; ++i) {
        CParticle& e = engine.get(i);
        const PlainDrop& p = plain.get()[i];
        if (e.getPosition().x != p.x || e.getPosition().y != p.y || e.getPosition().z != p.z ||
            e.getVelocity().x != p.vx || e.getLife() != p.life)
            return false;
    }
    return true;
}

// Registered only at 20000 drops, matching the single rain compare line.
void BM_Rain_ours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FixedFrame frame;
    EngineRain engine(Rain(), count);
    const float dt = frame.dt();
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine.step(dt);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["particles"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Rain_ours)->Name("BM_Rain/ours")->Arg(20000);

void BM_Rain_plain(benchmark::State& state) {
    static const bool same = rainMatches();
    if (!same) {
        state.SkipWithError("the plain loop does not reproduce the engine's drops");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    FixedFrame frame;
    PlainRain plain(Rain(), count);
    const float dt = frame.dt();
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        plain.step(dt);
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["particles"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Rain_plain)->Name("BM_Rain/plain")->Arg(20000);

}  // namespace

// Each pair names runs registered above. The strings must match their Name() and Arg() exactly,
// with no real_time suffix because these runs do not use real time.
MARTEN_COMPARE("3D particle step per particle, 2000 particles", "BM_Particle3D/ours/2000", "plain struct loop",
               "BM_Particle3D/plain/2000", "ns/particles");
MARTEN_COMPARE("3D particle step per particle, 20000 particles", "BM_Particle3D/ours/20000", "plain struct loop",
               "BM_Particle3D/plain/20000", "ns/particles");
MARTEN_COMPARE("3D rain drop step per drop, 20000 drops", "BM_Rain/ours/20000", "plain struct loop",
               "BM_Rain/plain/20000", "ns/particles");
