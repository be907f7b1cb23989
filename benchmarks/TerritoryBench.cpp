// Cost of the territory game's border moves on long trails: every move on
// the border scans all 600 rows and 600 columns for trail points.
#include <benchmark/benchmark.h>

#include <string>

#include "VeilbreakGame/CGameManager.h"

namespace {

void quiet(CPixelBuffer& board) {
    board.setMessageSink([](const std::string&) {});
}

// Drives the head from the start through a serpentine of horizontal runs
// (x 10 to 590, two pixels apart) until the trail has about `points`
// points, then up out of the serpentine and right onto the right edge. The
// trail never meets itself, so nothing is wiped.
void layTrail(CGameManager& game, long points) {
    for (int i = 0; i < 20; ++i) game.moveUp();     // (300, 10)
    for (int i = 0; i < 580; ++i) game.moveLeft();  // (10, 10)
    for (int i = 0; i < 4; ++i) game.moveUp();      // (10, 12)
    bool rightwards = true;
    while (static_cast<long>(game.getLine().size()) < points &&
           game.getLineHead().getPosition().y < 580) {
        for (int i = 0; i < 1160; ++i) rightwards ? game.moveRight() : game.moveLeft();
        for (int i = 0; i < 4; ++i) game.moveUp();
        rightwards = !rightwards;
    }
    for (int i = 0; i < 4; ++i) game.moveUp();
    while (game.getLineHead().getPosition().x < 600) game.moveRight();
}

// One move past the right edge: a full row and column scan on a trail of
// the given length (the trail grows by one point per move).
void BM_BorderMove(benchmark::State& state) {
    CGameManager game;
    quiet(game.getPixelBuffer());
    layTrail(game, state.range(0));
    for (auto _ : state) game.moveRight();
    state.counters["trail"] = static_cast<double>(game.getLine().size());
}
BENCHMARK(BM_BorderMove)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A move off the border: the trail only grows (the "been here" test).
void BM_InnerMove(benchmark::State& state) {
    CGameManager game;
    quiet(game.getPixelBuffer());
    layTrail(game, state.range(0));
    for (int i = 0; i < 10; ++i) game.moveUp();
    bool rightwards = false;
    long steps = 0;
    for (auto _ : state) {
        // Back and forth along fresh rows inside the board.
        if (++steps % 1000 == 0) {
            game.moveUp();
            game.moveUp();
            rightwards = !rightwards;
        } else if (rightwards) {
            game.moveRight();
        } else {
            game.moveLeft();
        }
    }
}
BENCHMARK(BM_InnerMove)->Arg(16000)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The two scans alone on a fixed trail.
void BM_Fills(benchmark::State& state) {
    CGameManager game;
    quiet(game.getPixelBuffer());
    layTrail(game, state.range(0));
    CPixelBuffer board;
    board.create(600, 600);
    quiet(board);
    for (auto _ : state) {
        board.fillHorizontal(game.getLine(), game.getLineHead());
        board.fillVertical(game.getLine(), game.getLineHead());
    }
    state.counters["trail"] = static_cast<double>(game.getLine().size());
}
BENCHMARK(BM_Fills)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// For comparison: finding each row's and column's hits by walking the whole
// trail, 1200 times per border move.
void BM_WholeTrailWalk(benchmark::State& state) {
    CGameManager game;
    quiet(game.getPixelBuffer());
    layTrail(game, state.range(0));
    const std::vector<CVector2>& points = game.getLine().getPoints();
    for (auto _ : state) {
        size_t hits = 0;
        for (unsigned int y = 0; y < 600; ++y)
            for (const CVector2& p : points) hits += p.y == static_cast<float>(y);
        for (unsigned int x = 0; x < 600; ++x)
            for (const CVector2& p : points) hits += p.x == static_cast<float>(x);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_WholeTrailWalk)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}
