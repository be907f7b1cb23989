#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "VeilbreakGame/CGameManager.h"

namespace {

using Color = CPixelBuffer::Color;
using Words = std::vector<std::string>;

const Color EMPTY = CPixelBuffer::EMPTY_COLOR;
const Color HEAD = CPixelBuffer::HEAD_COLOR;
const Color ROW = CPixelBuffer::ROW_FILL_COLOR;
const Color EDGE = CPixelBuffer::EDGE_FILL_COLOR;
const Color PAIR = CPixelBuffer::COLUMN_PAIR_COLOR;
const Color PAIRS = CPixelBuffer::COLUMN_PAIRS_COLOR;

// The board a test expects, built up from spans; starts empty.
class ExpectedBoard {
public:
    explicit ExpectedBoard(unsigned int size = 600) : size(size), pixels(size * size, EMPTY) {}
    ExpectedBoard& pixel(unsigned int x, unsigned int y, Color c) {
        pixels[y * size + x] = c;
        return *this;
    }
    // x0 to x1 inclusive on row y.
    ExpectedBoard& row(unsigned int y, unsigned int x0, unsigned int x1, Color c) {
        for (unsigned int x = x0; x <= x1; ++x) pixel(x, y, c);
        return *this;
    }
    ExpectedBoard& column(unsigned int x, unsigned int y0, unsigned int y1, Color c) {
        for (unsigned int y = y0; y <= y1; ++y) pixel(x, y, c);
        return *this;
    }
    Color at(unsigned int x, unsigned int y) const { return pixels[y * size + x]; }

    unsigned int size;

private:
    std::vector<Color> pixels;
};

std::string describe(Color c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// Every pixel compared; the first few differences reported.
::testing::AssertionResult sameBoard(const CPixelBuffer& board, const ExpectedBoard& expected) {
    if (board.getWidth() != expected.size || board.getHeight() != expected.size ||
        board.getPixels().size() != size_t(expected.size) * expected.size * 3)
        return ::testing::AssertionFailure() << "board size differs";
    std::string report;
    int differences = 0;
    for (unsigned int y = 0; y < expected.size; ++y)
        for (unsigned int x = 0; x < expected.size; ++x)
            if (board.getPixel(x, y) != expected.at(x, y)) {
                if (++differences <= 5)
                    report += "\n  pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                              describe(board.getPixel(x, y)) + ", expected " + describe(expected.at(x, y));
            }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ:" << report;
}

Words repeat(const Words& group, int times) {
    Words out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), group.begin(), group.end());
    return out;
}

Words operator+(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A game whose console words are collected instead of printed.
class TerritoryGame : public ::testing::Test {
protected:
    TerritoryGame() {
        game.getPixelBuffer().setMessageSink([this](const std::string& w) { words.push_back(w); });
    }
    // Runs the moves ("L", "R", "U", "D" repeated `times`) and returns the
    // words they printed.
    Words move(char direction, int times = 1) {
        words.clear();
        for (int i = 0; i < times; ++i) {
            switch (direction) {
                case 'L': game.moveLeft(); break;
                case 'R': game.moveRight(); break;
                case 'U': game.moveUp(); break;
                case 'D': game.moveDown(); break;
            }
        }
        return words;
    }
    void expectHead(float x, float y) const {
        EXPECT_EQ(game.getLineHead().getPosition().x, x);
        EXPECT_EQ(game.getLineHead().getPosition().y, y);
    }
    void expectSaved(float x, float y) const {
        EXPECT_EQ(game.getLineHead().getSavedPosition().x, x);
        EXPECT_EQ(game.getLineHead().getSavedPosition().y, y);
    }

    CGameManager game;
    Words words;
};

const Words rowFillStart = {"Fillrectangle..."};
const Words columnFillStart = {"Fillrectangle...vertically"};

TEST_F(TerritoryGame, StartsWithAnEmptyBoardAndTheHeadMidBottom) {
    expectHead(300, 0);
    expectSaved(300, 0);
    EXPECT_EQ(game.getLine().size(), 0u);
    EXPECT_EQ(game.getPixelBuffer().getLastBorder(), -1);
    EXPECT_EQ(game.getLineHead().getLastBorder(), 0);
    EXPECT_EQ(game.getLineHead().getStep(), 0.5f);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), ExpectedBoard().pixel(300, 0, HEAD)));
}

TEST_F(TerritoryGame, RightLeftRightFromTheStartClaimsThenWipes) {
    EXPECT_EQ(move('R'), (rowFillStart + Words{"Cumi 1....", "jobb"} + columnFillStart));
    expectHead(300.5f, 0);
    expectSaved(300.5f, 0);
    EXPECT_EQ(game.getLineHead().getLastBorder(), 3);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), ExpectedBoard().row(0, 300, 599, ROW)));

    // (300, 0) is new: the start point is never in the trail. Row 0 has two
    // hits half a pixel apart; column 300 has one, with the head at the bottom.
    EXPECT_EQ(move('L'), (rowFillStart + columnFillStart + Words{"Cumi 1....", "fent"}));
    expectHead(300, 0);
    expectSaved(300, 0);
    EXPECT_EQ(game.getLine().size(), 2u);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), ExpectedBoard().row(0, 300, 599, ROW)));

    // Back on the trail: the head returns and both trail points (pixel
    // (300, 0)) are wiped; the rest of the row stays claimed.
    EXPECT_EQ(move('R'), Words{});
    expectHead(300, 0);
    EXPECT_EQ(game.getLine().size(), 0u);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), ExpectedBoard().row(0, 301, 599, ROW)));
}

TEST_F(TerritoryGame, ClimbingToTheTopEdgeClaimsTheRightHalf) {
    EXPECT_EQ(move('U', 1199), Words{});
    EXPECT_EQ(game.getPixelBuffer().getLastBorder(), -1);
    EXPECT_EQ(move('U'), rowFillStart + repeat({"Cumi 1....", "jobb"}, 599) + columnFillStart);
    expectHead(300, 600);
    expectSaved(300, 600);
    EXPECT_EQ(game.getLineHead().getLastBorder(), 2);
    EXPECT_EQ(game.getLine().size(), 1200u);
    // Rows 1 to 599 from x 300 to the right edge; column 300's 1200 hits
    // paint pairwise from row 0 to 599 over them.
    ExpectedBoard expected;
    for (unsigned int y = 1; y < 600; ++y) expected.row(y, 301, 599, ROW);
    expected.column(300, 0, 599, PAIRS);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), expected));

    // One more: 1201 hits in column 300 paint nothing, and the rows are
    // painted again over the column.
    EXPECT_EQ(move('U'), rowFillStart + repeat({"Cumi 1....", "jobb"}, 599) + columnFillStart);
    expected.column(300, 1, 599, ROW);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), expected));
}

TEST_F(TerritoryGame, SingleMovesFromTheStart) {
    struct Case {
        char direction;
        Words words;
        ExpectedBoard board;
    };
    const std::vector<Case> cases = {
        {'R', rowFillStart + Words{"Cumi 1....", "jobb"} + columnFillStart, ExpectedBoard().row(0, 300, 599, ROW)},
        // Nearer the left edge: the left part is claimed.
        {'L', rowFillStart + Words{"Cumi 1....", "bal"} + columnFillStart,
         ExpectedBoard().row(0, 0, 299, ROW).pixel(300, 0, HEAD)},
        // Off the board at y -0.5: truncated onto row 0, the span down to
        // it is empty.
        {'D', rowFillStart + columnFillStart + Words{"Cumi 1....", "fent"}, ExpectedBoard().pixel(300, 0, HEAD)},
        // (300, 0.5) is not on the border: no fill.
        {'U', Words{}, ExpectedBoard().pixel(300, 0, HEAD)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("move ") + c.direction);
        CGameManager fresh;
        Words got;
        fresh.getPixelBuffer().setMessageSink([&got](const std::string& w) { got.push_back(w); });
        switch (c.direction) {
            case 'L': fresh.moveLeft(); break;
            case 'R': fresh.moveRight(); break;
            case 'U': fresh.moveUp(); break;
            case 'D': fresh.moveDown(); break;
        }
        EXPECT_EQ(got, c.words);
        EXPECT_TRUE(sameBoard(fresh.getPixelBuffer(), c.board));
    }
}

TEST_F(TerritoryGame, OnlyASingleHeldArrowMoves) {
    struct Case {
        bool left, right, up, down;
        float x, y;
    };
    const std::vector<Case> cases = {
        {true, false, false, false, 299.5f, 0},  {false, true, false, false, 300.5f, 0},
        {false, false, true, false, 300, 0.5f},  {false, false, false, true, 300, -0.5f},
        {true, false, true, false, 300, 0},      {true, true, false, false, 300, 0},
        {false, false, true, true, 300, 0},      {true, true, true, true, 300, 0},
        {false, false, false, false, 300, 0},
    };
    for (const Case& c : cases) {
        CGameManager fresh;
        fresh.getPixelBuffer().setMessageSink([](const std::string&) {});
        const bool single = c.left + c.right + c.up + c.down == 1;
        EXPECT_EQ(fresh.steer(c.left, c.right, c.up, c.down), single);
        EXPECT_EQ(fresh.getLineHead().getPosition().x, c.x);
        EXPECT_EQ(fresh.getLineHead().getPosition().y, c.y);
        EXPECT_EQ(fresh.getLine().size(), single ? 1u : 0u);
    }
}

TEST_F(TerritoryGame, HeadPastTheRightEdgeStaysOnTheBorder) {
    move('U', 2);                  // (300, 1), not on the border
    EXPECT_EQ(move('R', 599), Words{});
    expectHead(599.5f, 1);
    // Reaching x 600: row 1 has 601 hits, all neighbours, so nothing between
    // them is claimed and the join to the right edge is empty; each column
    // 301..599 has one hit above the head's row.
    EXPECT_EQ(move('R'), rowFillStart + Words{"Cumi 2...."} + repeat({"Hitpointok...601"}, 600) + columnFillStart +
                             repeat({"Cumi 1....", "fent"}, 299));
    EXPECT_EQ(game.getPixelBuffer().getLastBorder(), 1);
    ExpectedBoard atEdge;
    atEdge.pixel(300, 0, PAIR).row(0, 301, 599, ROW).row(1, 300, 599, HEAD);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), atEdge));

    for (int i = 1; i <= 10; ++i) {
        const Words w = move('R');
        ASSERT_FALSE(w.empty()) << "move " << i << " past the edge ran no fill";
        EXPECT_EQ(w.front(), "Fillrectangle...");
        expectHead(600 + 0.5f * i, 1);
        expectSaved(600 + 0.5f * i, 1);
        EXPECT_EQ(game.getPixelBuffer().getLastBorder(), 1);
        EXPECT_EQ(game.getLineHead().getLastBorder(), 1);
    }
    EXPECT_EQ(game.getLine().size(), 2u + 600u + 10u);
    // Nothing was written past the row's end (it would show on row 2), and
    // row 1 is now claimed in pairs.
    ExpectedBoard past;
    past.pixel(300, 0, PAIR).row(0, 301, 599, ROW).row(1, 300, 599, ROW);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), past));
}

TEST_F(TerritoryGame, HeadFarOffTheBoardWritesNothing) {
    // Down and away from the start: every move is on the bottom border and
    // fills, but nothing lies on the board.
    move('D', 2000);
    expectHead(300, -1000);
    EXPECT_EQ(game.getLine().size(), 2000u);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), ExpectedBoard().pixel(300, 0, HEAD)));
    // Left from the corner and far off the board, then back: no wipe
    // unless a trail point is met.
    CGameManager left;
    left.getPixelBuffer().setMessageSink([](const std::string&) {});
    for (int i = 0; i < 1000; ++i) left.moveLeft();
    EXPECT_EQ(left.getLineHead().getPosition().x, -200);
    EXPECT_TRUE(sameBoard(left.getPixelBuffer(), ExpectedBoard().row(0, 0, 299, ROW).pixel(300, 0, HEAD)));
}

TEST_F(TerritoryGame, CrossingTheTrailWipesItAndReturnsTheHead) {
    move('U', 4);  // (300, 2)
    move('R', 2);  // (301, 2)
    move('D', 2);  // (301, 1)
    // The second step left lands on (300, 1), a trail point.
    EXPECT_EQ(move('L', 2), Words{});
    expectHead(300, 0);
    EXPECT_EQ(game.getLine().size(), 0u);
    // The wiped trail includes (300, 0.5), which is pixel (300, 0): the
    // board is empty again.
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), ExpectedBoard()));
    // The trail starts anew: the old points are free again.
    EXPECT_EQ(move('U'), Words{});
    expectHead(300, 0.5f);
    EXPECT_EQ(game.getLine().size(), 1u);
}

TEST_F(TerritoryGame, OddHitsJoinTheLastHitToTheNearerEdge) {
    move('U', 20);    // (300, 10)
    move('R', 2);     // (301, 10): row 10 has three neighbouring hits
    EXPECT_EQ(move('U', 1179), Words{});
    // (301, 600): the top border, a different border from the head's last (0).
    EXPECT_EQ(move('U'), (rowFillStart + repeat({"Cumi 1....", "jobb"}, 9) +
                          Words{"Cumi 2....", "Hitpointok...3", "Hitpointok...3"} +
                          repeat({"Cumi 1....", "jobb"}, 589) + columnFillStart));
    ExpectedBoard expected;
    expected.column(300, 0, 9, PAIRS);
    for (unsigned int y = 1; y <= 9; ++y) expected.row(y, 301, 599, ROW);
    expected.pixel(300, 10, HEAD).row(10, 301, 599, EDGE);
    for (unsigned int y = 11; y < 600; ++y) expected.row(y, 301, 599, ROW);
    EXPECT_TRUE(sameBoard(game.getPixelBuffer(), expected));
}

// The scans on trails built point by point.
class TerritoryScan : public ::testing::Test {
protected:
    TerritoryScan() {
        board.create(600, 600);
        board.setMessageSink([this](const std::string& w) { words.push_back(w); });
    }
    CPixelBuffer board;
    CLine line;
    CLineHead head;
    Words words;
};

TEST_F(TerritoryScan, EvenHitsPairInTrailOrder) {
    for (auto p : {std::pair<unsigned, unsigned>{10, 5}, {20, 5}, {40, 5}, {30, 5}, {50, 7}, {45, 7}})
        line.addPoint(p.first, p.second);
    head.setPosition(100, 100);
    board.fillHorizontal(line, head);
    EXPECT_EQ(words, rowFillStart);
    ExpectedBoard expected;
    expected.row(5, 10, 19, ROW).row(5, 30, 39, ROW).row(7, 45, 49, ROW);
    EXPECT_TRUE(sameBoard(board, expected));

    CLine columns;
    for (auto p : {std::pair<unsigned, unsigned>{8, 10}, {8, 20}, {8, 40}, {8, 30}, {9, 50}, {9, 45}, {11, 3},
                   {11, 4}, {11, 5}})
        columns.addPoint(p.first, p.second);
    words.clear();
    board.create(600, 600);
    board.fillVertical(columns, head);
    // Column 11 has three hits: nothing, not even a word.
    EXPECT_EQ(words, columnFillStart);
    ExpectedBoard expectedColumns;
    expectedColumns.column(8, 10, 19, PAIRS).column(8, 30, 39, PAIRS).column(9, 45, 49, PAIR);
    EXPECT_TRUE(sameBoard(board, expectedColumns));
}

TEST_F(TerritoryScan, LoneColumnHitJoinsTheEdgeNearerTheHead) {
    line.addPoint(20, 100);
    head.setPosition(0, 400);  // nearer the top: claim upwards from the hit
    board.fillVertical(line, head);
    EXPECT_EQ(words, (columnFillStart + Words{"Cumi 1....", "lent"}));
    EXPECT_TRUE(sameBoard(board, ExpectedBoard().column(20, 100, 599, ROW)));
}

TEST_F(TerritoryScan, OddHitsWithGapsPaintEveryOverlappingPair) {
    // Row 3: 10, 20, 20.5 in trail order: pairs (10, 20) painted, (20, 20.5)
    // skipped; the head's last border equals the board's, so no join.
    line.addPointIfNew(CVector2(10, 3));
    line.addPointIfNew(CVector2(20, 3));
    line.addPointIfNew(CVector2(20.5f, 3));
    head.setPosition(300, 0);
    head.setLastBorder(-1);
    board.fillHorizontal(line, head);
    EXPECT_EQ(words, (rowFillStart + Words{"Cumi 2....", "Hitpointok...3", "Hitpointok...3"}));
    EXPECT_TRUE(sameBoard(board, ExpectedBoard().row(3, 10, 19, ROW)));
}

TEST(TerritoryConsole, WordsGoToStandardOutputOnePerLine) {
    CPixelBuffer board;
    board.create(600, 600);
    CLine line;
    line.addPoint(10, 20);
    CLineHead head;
    head.setPosition(500, 0);
    ::testing::internal::CaptureStdout();
    board.fillHorizontal(line, head);
    board.fillVertical(line, head);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Fillrectangle...\nCumi 1....\njobb\nFillrectangle...vertically\nCumi 1....\nfent\n");
}

TEST(TerritoryPixels, OffBoardWritesAreIgnored) {
    CPixelBuffer board;
    board.create(600, 600);
    const std::vector<unsigned char> before = board.getPixels();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const CVector2& p : {CVector2(600, 0), CVector2(600, 598), CVector2(0, 600), CVector2(-1, 0),
                              CVector2(0, -1), CVector2(-1.5f, 3), CVector2(-1e9f, -1e9f), CVector2(1e9f, 5),
                              CVector2(5, 4.3e9f), CVector2(inf, 0), CVector2(-inf, 0), CVector2(nan, 0),
                              CVector2(0, nan)})
        board.setPixel(p, 1, 2, 3);
    board.setPixel(600u, 0u, 1, 2, 3);  // would be the first pixel of row 1
    board.setPixel(0u, 600u, 1, 2, 3);
    board.setPixel(4294967295u, 4294967295u, 1, 2, 3);
    EXPECT_EQ(board.getPixels(), before);
    EXPECT_EQ(board.getPixels().size(), 600u * 600u * 3u);

    // Truncation towards zero: just left of or below the board still lands
    // on its first column or row.
    board.setPixel(CVector2(-0.5f, 7.5f), 1, 2, 3);
    EXPECT_EQ(board.getPixel(0, 7), (Color{1, 2, 3}));
    board.setPixel(CVector2(599.5f, -0.5f), 4, 5, 6);
    EXPECT_EQ(board.getPixel(599, 0), (Color{4, 5, 6}));
}

TEST(TerritoryPixels, BorderCodesInTestOrder) {
    CPixelBuffer board;
    board.create(600, 600);
    struct Case {
        CVector2 p;
        bool on;
        int border;
    };
    // Corners resolve by the order right, top, left, bottom.
    const std::vector<Case> cases = {
        {CVector2(300, 300), false, -1}, {CVector2(600, 0), true, 1},   {CVector2(0, 600), true, 2},
        {CVector2(0, 0), true, 0},       {CVector2(300, 0), true, 3},   {CVector2(300, -7), true, 3},
        {CVector2(-0.5f, 600.5f), true, 2}, {CVector2(599.5f, 0.5f), false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.isOnBorder(c.p), c.on) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(board.getLastBorder(), c.border) << c.p.x << ", " << c.p.y;
    }
}

TEST(TerritoryLine, ExactMembershipAndIndexes) {
    CLine line;
    EXPECT_FALSE(line.addPointIfNew(CVector2(3, 4)));
    EXPECT_FALSE(line.addPointIfNew(CVector2(3.5f, 4)));
    EXPECT_FALSE(line.addPointIfNew(CVector2(3, 4.5f)));
    line.addPoint(7, 4);
    EXPECT_TRUE(line.addPointIfNew(CVector2(3, 4)));
    EXPECT_TRUE(line.contains(CVector2(3.5f, 4)));
    EXPECT_FALSE(line.contains(CVector2(3.25f, 4)));
    EXPECT_FALSE(line.contains(CVector2(4, 3)));
    EXPECT_EQ(line.size(), 4u);
    // -0 equals 0.
    line.addPoint(0, 0);
    EXPECT_TRUE(line.contains(CVector2(-0.0f, -0.0f)));

    const std::vector<CVector2>& row4 = line.pointsOnRow(4);
    ASSERT_EQ(row4.size(), 3u);
    EXPECT_EQ(row4[0].x, 3);
    EXPECT_EQ(row4[1].x, 3.5f);
    EXPECT_EQ(row4[2].x, 7);
    EXPECT_EQ(line.pointsOnColumn(3).size(), 2u);
    EXPECT_TRUE(line.pointsOnRow(4.25f).empty());

    line.clear();
    EXPECT_EQ(line.size(), 0u);
    EXPECT_FALSE(line.contains(CVector2(3, 4)));
    EXPECT_TRUE(line.pointsOnRow(4).empty());
}

}
