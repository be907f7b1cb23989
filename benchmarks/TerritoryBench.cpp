// The territory game's claim on long trails. A move that ends on the border
// runs both fills: every one of the 600 rows and 600 columns takes the
// trail points on it (in trail order) and paints between them. The trail
// keeps every point since the last wipe, so a long game gives long trails.
//
// The fill is compared with the plain whole-trail scan: the same fill where
// each row and each column finds its points by walking the whole trail
// point list, the simplest form of the game's border move. Both work on the
// same trail and board, and must paint the same pixels.
//
// The trails are laid by real game moves: a serpentine of horizontal runs
// (x 10 to 590 in half steps, rows 2 apart: 1164 points a run, some 330,000
// on the whole board), so 100,000 points fit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Compare.h"
#include "VeilbreakGame/CGameManager.h"

namespace {

void quiet(CPixelBuffer& board) {
    board.setMessageSink([](const std::string&) {});
}

// Moves from a point of the serpentine to the border: up 4 onto the next,
// still empty, row, then to the nearer side edge in half steps.
long exitMoves(float x) { return 4 + static_cast<long>(2.0f * std::fmin(x, 600.0f - x)); }

// Drives the head from the start up and left to (10, 12), then through the
// serpentine until the points laid plus the way out make `points` (give or
// take one), then out onto the nearer side edge, where the last move
// claims. The trail never meets itself, so nothing is wiped. Trails shorter
// than the lead-in (some 630 points) come out at that length.
void layTrail(CGameManager& game, long points) {
    for (int i = 0; i < 20; ++i) game.moveUp();     // (300, 10)
    for (int i = 0; i < 580; ++i) game.moveLeft();  // (10, 10)
    for (int i = 0; i < 4; ++i) game.moveUp();      // (10, 12)
    const auto laid = [&] {
        return static_cast<long>(game.getLine().size()) + exitMoves(game.getLineHead().getPosition().x);
    };
    bool rightwards = true;
    while (laid() < points && game.getLineHead().getPosition().y < 580) {
        for (int i = 0; i < 1160 && laid() < points; ++i) rightwards ? game.moveRight() : game.moveLeft();
        if (laid() >= points) break;
        for (int i = 0; i < 4; ++i) game.moveUp();
        rightwards = !rightwards;
    }
    for (int i = 0; i < 4; ++i) game.moveUp();
    if (game.getLineHead().getPosition().x < 300) {
        while (game.getLineHead().getPosition().x > 0) game.moveLeft();
    } else {
        while (game.getLineHead().getPosition().x < 600) game.moveRight();
    }
}

// One game per trail length, laid once and shared by the runs (they only
// read it).
const CGameManager& gameWithTrail(long points) {
    static std::map<long, std::unique_ptr<CGameManager>> games;
    std::unique_ptr<CGameManager>& game = games[points];
    if (!game) {
        game = std::make_unique<CGameManager>();
        quiet(game->getPixelBuffer());
        layTrail(*game, points);
    }
    return *game;
}

// An empty board that remembers the same last border as the game's, as the
// board is when a border move starts its fills.
void freshBoard(CPixelBuffer& board, const CGameManager& game) {
    quiet(board);
    board.create(CGameManager::BOARD_SIZE, CGameManager::BOARD_SIZE);
    board.isOnBorder(game.getLineHead().getPosition());
}

// The reference: the game's fills over a plain pixel array, each row and
// each column walking the whole trail for its points.
class WholeTrailScan {
public:
    using Color = CPixelBuffer::Color;

    WholeTrailScan(unsigned int w, unsigned int h, int lastBorder)
        : width(w), height(h), lastBorder(lastBorder), pixels(static_cast<size_t>(w) * h * 3) {
        for (size_t i = 0; i < pixels.size(); i += 3)
            for (int c = 0; c < 3; ++c) pixels[i + c] = CPixelBuffer::EMPTY_COLOR[c];
    }

    void fill(const std::vector<CVector2>& trail, const CLineHead& head) {
        fillRows(trail, head);
        fillColumns(trail, head);
    }

    const std::vector<unsigned char>& getPixels() const { return pixels; }

private:
    void fillRows(const std::vector<CVector2>& trail, const CLineHead& head) {
        for (unsigned int y = 0; y < height; ++y) {
            hits.clear();
            const float row = static_cast<float>(y);
            for (const CVector2& p : trail)
                if (p.y == row) hits.push_back(p);
            const size_t count = hits.size();
            if (count == 0) continue;
            if (count % 2 == 0) {
                for (size_t k = 0; k + 1 < count; k += 2) paintRowBetween(hits[k], hits[k + 1], CPixelBuffer::ROW_FILL_COLOR);
            } else if (count == 1) {
                toNearerSideEdge(hits[0], head, CPixelBuffer::ROW_FILL_COLOR);
            } else {
                bool lastFilled = false;
                for (size_t k = 0; k + 1 < count; ++k) {
                    if (std::fabs(hits[k].x - hits[k + 1].x) == head.getStep()) {
                        lastFilled = false;
                        continue;
                    }
                    paintRowBetween(hits[k], hits[k + 1], CPixelBuffer::ROW_FILL_COLOR);
                    lastFilled = true;
                }
                if (!lastFilled && head.getLastBorder() != lastBorder)
                    toNearerSideEdge(hits[count - 1], head, CPixelBuffer::EDGE_FILL_COLOR);
            }
        }
    }

    void fillColumns(const std::vector<CVector2>& trail, const CLineHead& head) {
        for (unsigned int x = 0; x < width; ++x) {
            hits.clear();
            const float column = static_cast<float>(x);
            for (const CVector2& p : trail)
                if (p.x == column) hits.push_back(p);
            const size_t count = hits.size();
            if (count == 2) {
                paintColumnBetween(hits[0], hits[1], CPixelBuffer::COLUMN_PAIR_COLOR);
            } else if (count >= 4 && count % 2 == 0) {
                for (size_t k = 0; k + 1 < count; k += 2)
                    paintColumnBetween(hits[k], hits[k + 1], CPixelBuffer::COLUMN_PAIRS_COLOR);
            } else if (count == 1) {
                const CVector2& p = hits[0];
                const float headY = head.getPosition().y;
                if (std::fabs(headY - static_cast<float>(height)) > std::fabs(headY))
                    paintColumn(CVector2(p.x, 0.0f), p, CPixelBuffer::ROW_FILL_COLOR);
                else
                    paintColumn(p, CVector2(p.x, static_cast<float>(height)), CPixelBuffer::ROW_FILL_COLOR);
            }
        }
    }

    static bool boardIndex(double v, unsigned int limit, unsigned int& out) {
        if (!(v > -1.0) || !(v < static_cast<double>(limit))) return false;
        out = static_cast<unsigned int>(v);
        return true;
    }

    static double firstStepOnBoard(double start) { return start > -1.0 ? 0.0 : std::floor(-1.0 - start) + 1.0; }

    void set(unsigned int x, unsigned int y, const Color& c) {
        unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    }

    void paintRowBetween(const CVector2& a, const CVector2& b, const Color& c) {
        if (b.x < a.x) paintRow(b, a, c);
        else paintRow(a, b, c);
    }

    void paintColumnBetween(const CVector2& a, const CVector2& b, const Color& c) {
        if (b.y < a.y) paintColumn(b, a, c);
        else paintColumn(a, b, c);
    }

    // From a (painted) towards b (not painted) in whole steps.
    void paintRow(const CVector2& a, const CVector2& b, const Color& c) {
        unsigned int y = 0;
        if (!boardIndex(a.y, height, y)) return;
        const double start = a.x, length = static_cast<double>(b.x) - start;
        for (double i = firstStepOnBoard(start); i < length; i += 1.0) {
            unsigned int x = 0;
            if (!boardIndex(start + i, width, x)) break;
            set(x, y, c);
        }
    }

    void paintColumn(const CVector2& a, const CVector2& b, const Color& c) {
        unsigned int x = 0;
        if (!boardIndex(a.x, width, x)) return;
        const double start = a.y, length = static_cast<double>(b.y) - start;
        for (double i = firstStepOnBoard(start); i < length; i += 1.0) {
            unsigned int y = 0;
            if (!boardIndex(start + i, height, y)) break;
            set(x, y, c);
        }
    }

    void toNearerSideEdge(const CVector2& p, const CLineHead& head, const Color& c) {
        const float headX = head.getPosition().x;
        if (std::fabs(headX - static_cast<float>(width)) > std::fabs(headX))
            paintRow(CVector2(0.0f, p.y), p, c);
        else
            paintRow(p, CVector2(static_cast<float>(width), p.y), c);
    }

    unsigned int width, height;
    int lastBorder;
    std::vector<unsigned char> pixels;
    std::vector<CVector2> hits;
};

// The reference must claim exactly what the game claims.
bool referenceMatches(long points) {
    const CGameManager& game = gameWithTrail(points);
    CPixelBuffer board;
    freshBoard(board, game);
    board.fillHorizontal(game.getLine(), game.getLineHead());
    board.fillVertical(game.getLine(), game.getLineHead());
    WholeTrailScan scan(board.getWidth(), board.getHeight(), board.getLastBorder());
    scan.fill(game.getLine().getPoints(), game.getLineHead());
    return scan.getPixels() == board.getPixels();
}

// Both fills of a border move on the game's trail.
void BM_TerritoryFill_ours(benchmark::State& state) {
    const CGameManager& game = gameWithTrail(state.range(0));
    CPixelBuffer board;
    freshBoard(board, game);
    for (auto _ : state) {
        board.fillHorizontal(game.getLine(), game.getLineHead());
        board.fillVertical(game.getLine(), game.getLineHead());
        benchmark::ClobberMemory();
    }
    state.counters["trail"] = static_cast<double>(game.getLine().size());
}
BENCHMARK(BM_TerritoryFill_ours)
    ->Name("BM_TerritoryFill/ours")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_TerritoryFill_wholeTrail(benchmark::State& state) {
    static const bool same = referenceMatches(1000) && referenceMatches(10000);
    if (!same) {
        state.SkipWithError("the whole-trail scan does not paint what the game paints");
        return;
    }
    const CGameManager& game = gameWithTrail(state.range(0));
    CPixelBuffer board;
    freshBoard(board, game);
    WholeTrailScan scan(board.getWidth(), board.getHeight(), board.getLastBorder());
    for (auto _ : state) {
        scan.fill(game.getLine().getPoints(), game.getLineHead());
        benchmark::ClobberMemory();
    }
    state.counters["trail"] = static_cast<double>(game.getLine().size());
}
BENCHMARK(BM_TerritoryFill_wholeTrail)
    ->Name("BM_TerritoryFill/wholeTrail")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A whole move on the border, further off the board past the side edge the
// trail ended on, as the player makes it: paint the head, grow the trail by
// one point, both fills. 200 moves grow the trail by 200 points.
void BM_BorderMove(benchmark::State& state) {
    CGameManager game;
    quiet(game.getPixelBuffer());
    layTrail(game, state.range(0));
    const bool leftEdge = game.getLineHead().getPosition().x <= 0;
    for (auto _ : state) leftEdge ? game.moveLeft() : game.moveRight();
    state.counters["trail"] = static_cast<double>(game.getLine().size());
}
BENCHMARK(BM_BorderMove)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A move off the border: the trail only grows (the "been here" test).
void BM_InnerMove(benchmark::State& state) {
    CGameManager game;
    quiet(game.getPixelBuffer());
    layTrail(game, state.range(0));
    for (int i = 0; i < 10; ++i) game.moveUp();
    // Back in over the board from the edge the trail ended on, far enough
    // that the back and forth below stays off the border.
    bool rightwards = game.getLineHead().getPosition().x <= 0;
    for (int i = 0; i < 20; ++i) rightwards ? game.moveRight() : game.moveLeft();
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
BENCHMARK(BM_InnerMove)->Arg(100000)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

MARTEN_COMPARE("territory fill, 1000-point trail", "BM_TerritoryFill/ours/1000", "whole-trail scan",
               "BM_TerritoryFill/wholeTrail/1000", "us");
MARTEN_COMPARE("territory fill, 10000-point trail", "BM_TerritoryFill/ours/10000", "whole-trail scan",
               "BM_TerritoryFill/wholeTrail/10000", "us");
MARTEN_COMPARE("territory fill, 100000-point trail", "BM_TerritoryFill/ours/100000", "whole-trail scan",
               "BM_TerritoryFill/wholeTrail/100000", "us");
