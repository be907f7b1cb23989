/*
 * Checks that B::add prints each point with six decimals and keeps the points in the order added,
 * and that a default A holds NaN in both coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Test/A.h"
#include "Test/B.h"

namespace {

TEST(BTest, EachAdditionPrintsItsLineAndIsKeptInOrder) {
    struct Case {
        float x, y;
        const char* line;
    };
    // 123456.789f is stored as the nearest float, which prints as 123456.789062, and 1e-7 rounds
    // to 0.000000 at six places.
    const Case cases[] = {
        {1.5f, -2.0f, "X: 1.500000, Y: -2.000000\n"},
        {0.0f, 0.0f, "X: 0.000000, Y: 0.000000\n"},
        {123456.789f, 1e-7f, "X: 123456.789062, Y: 0.000000\n"},
    };
    B b;
    std::string expected;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        b.add(c.x, c.y);
        expected += c.line;
    }
    // The flush pushes buffered C stdio output into the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    ASSERT_EQ(b.getList().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b.getList()[i].x, cases[i].x);
        EXPECT_EQ(b.getList()[i].y, cases[i].y);
    }
}

TEST(BTest, AnUnsetAIsNotANumber) {
    const A a;
    EXPECT_TRUE(std::isnan(a.x));
    EXPECT_TRUE(std::isnan(a.y));
}

}  // namespace
