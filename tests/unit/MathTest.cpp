/*
 * Unit tests for the vector and matrix math: CVector2, CVector3, the free functions and C3DMath
 * helpers, and matrix4x4f. Each test uses small values whose results can be worked by hand,
 * compared exactly or within a tolerance. Beyond arithmetic they pin down conventions callers
 * depend on. These include which operators change their left operand and that normalizing a zero
 * vector leaves it zero. They also cover the right-handed cross product, counter-clockwise
 * rotations, the x translation in element 12, and a product that applies its right operand first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "Basic/C3DMath.h"
#include "Basic/CVector2.h"
#include "Basic/CVector3.h"
#include "Basic/Matrix4x4f.h"

namespace {

// Default tolerance; many checks pass 0 instead, demanding exact results where the arithmetic is
// exactly representable.
constexpr float kTol = 1e-6f;

void expectVec(const CVector3& v, float x, float y, float z, float tol = kTol)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Compares all 16 elements and names the failing element's index.
void expectMatrixNear(const matrix4x4f& a, const matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], kTol) << "element " << i;
}

} // namespace

// ---------------------------------------------------------------- CVector2

TEST(MathVector2, LengthAndNormalize)
{
    CVector2 v(3.0f, 4.0f);
    // A 3-4-5 triangle gives the exact length 5 and unit components 0.6 and 0.8.
    EXPECT_FLOAT_EQ(v.length(), 5.0f);
    v.normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(MathVector2, NormalizeLeavesDegenerateVectorsAlone)
{
    CVector2 zero;
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);

    // A NaN length must not spread NaN into the other component.
    CVector2 bad(std::numeric_limits<float>::quiet_NaN(), 2.0f);
    // The vector is left as it was: x stays NaN and y keeps 2 instead of being divided by a NaN
    // length.
    bad.normalize();
    EXPECT_TRUE(std::isnan(bad.x));
    EXPECT_EQ(bad.y, 2.0f);
}

TEST(MathVector2, PlusAccumulatesIntoLeftOperand)
{
    CVector2 a(1.0f, 2.0f);
    const CVector2 b(10.0f, 20.0f);
    // Unlike minus, times and divide, CVector2's plus adds into a and returns a reference to it,
    // so a + b changes a.
    CVector2& r = a + b;
    EXPECT_EQ(&r, &a);
    EXPECT_EQ(a.x, 11.0f);
    EXPECT_EQ(a.y, 22.0f);
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(b.y, 20.0f);
}

TEST(MathVector2, MinusTimesDivideReturnNewVectors)
{
    const CVector2 a(6.0f, 8.0f);
    const CVector2 b(1.0f, 2.0f);
    const CVector2 d = a - b;
    const CVector2 m = a * 0.5f;
    const CVector2 q = a / 2.0f;
    EXPECT_EQ(d.x, 5.0f);
    EXPECT_EQ(d.y, 6.0f);
    EXPECT_EQ(m.x, 3.0f);
    EXPECT_EQ(m.y, 4.0f);
    EXPECT_EQ(q.x, 3.0f);
    EXPECT_EQ(q.y, 4.0f);
    EXPECT_EQ(a.x, 6.0f);
    EXPECT_EQ(a.y, 8.0f);

    CVector2 c(6.0f, 8.0f);
    c -= b;
    c *= 2.0f;
    c /= 4.0f;
    // Trace: (6, 8) minus (1, 2) is (5, 6), times 2 is (10, 12), divided by 4 is (2.5, 3).
    EXPECT_EQ(c.x, 2.5f);
    EXPECT_EQ(c.y, 3.0f);
    c.set(b);
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_EQ(c.y, 2.0f);
}

// ---------------------------------------------------------------- CVector3

TEST(MathVector3, NormalizeAndZeroVector)
{
    CVector3 v(0.0f, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.length(), 5.0f);
    v.normalize();
    expectVec(v, 0.0f, 0.6f, 0.8f);

    CVector3 zero;
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

TEST(MathVector3, DivisionByIntegerAndFloat)
{
    const CVector3 v(2.0f, -4.0f, 7.0f);
    const std::size_t two = 2;
    // Integer, long long, size_t, float and double divisors must all reach the same result;
    // halving is exact, so the tolerance is 0.
    const CVector3 results[] = {v / 2, v / 2LL, v / two, v / 2.0f, v / 2.0};
    for (const CVector3& r : results)
        expectVec(r, 1.0f, -2.0f, 3.5f, 0.0f);
    expectVec(v, 2.0f, -4.0f, 7.0f, 0.0f);
}

TEST(MathVector3, ComponentWiseOperators)
{
    const CVector3 a(1.0f, 2.0f, 3.0f);
    const CVector3 b(4.0f, 5.0f, 6.0f);
    expectVec(a + b, 5.0f, 7.0f, 9.0f, 0.0f);
    expectVec(a - b, -3.0f, -3.0f, -3.0f, 0.0f);
    // Vector times vector multiplies component by component; it is not a dot product.
    expectVec(a * b, 4.0f, 10.0f, 18.0f, 0.0f);
    expectVec(a * 2.0f, 2.0f, 4.0f, 6.0f, 0.0f);

    CVector3 c = b;
    // Component-wise division: (4 / 1, 5 / 2, 6 / 3) gives (4, 2.5, 2).
    c /= a;
    expectVec(c, 4.0f, 2.5f, 2.0f, 0.0f);
    c *= a;
    expectVec(c, 4.0f, 5.0f, 6.0f, 0.0f);
    c += a;
    c -= b;
    expectVec(c, 1.0f, 2.0f, 3.0f, 0.0f);
    c *= 3.0f;
    expectVec(c, 3.0f, 6.0f, 9.0f, 0.0f);
}

TEST(MathVector3, DataIsContiguousXYZ)
{
    CVector3 v(1.0f, 2.0f, 3.0f);
    // data() points at x with y and z following, so writes through the pointer change the vector.
    float* p = v.data();
    EXPECT_EQ(p, &v.x);
    EXPECT_EQ(p[1], 2.0f);
    EXPECT_EQ(p[2], 3.0f);
    p[2] = 9.0f;
    EXPECT_EQ(v.z, 9.0f);
}

// ---------------------------------------------------------------- C3DMath

TEST(MathFree, CrossFollowsRightHandRule)
{
    struct Case { CVector3 a, b, expected; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") x ("
                                        << c.b.x << "," << c.b.y << "," << c.b.z << ")");
        // For (1, 2, 3) and (4, 5, 6): (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) gives (-3, 6, -3).
        const CVector3 r = cross(c.a, c.b);
        expectVec(r, c.expected.x, c.expected.y, c.expected.z, 0.0f);
    }
}

TEST(MathFree, DifferenceIsFromSecondToFirst)
{
    const CVector3 a(5.0f, 5.0f, 5.0f);
    const CVector3 b(1.0f, 2.0f, 3.0f);
    // difference(a, b) is a minus b, (5-1, 5-2, 5-3); the dot product is 5 + 10 + 15 = 30.
    expectVec(difference(a, b), 4.0f, 3.0f, 2.0f, 0.0f);
    expectVec(C3DMath::addVectors(a, b), 6.0f, 7.0f, 8.0f, 0.0f);
    expectVec(divideByScalar(a, 2.0f), 2.5f, 2.5f, 2.5f, 0.0f);
    // (1, 2, 3) to (4, 6, 3) differs by (3, 4, 0), another 3-4-5 triangle; (2, 3, 6) has length 7.
    EXPECT_FLOAT_EQ(distance(CVector3(1, 2, 3), CVector3(4, 6, 3)), 5.0f);
    EXPECT_FLOAT_EQ(magnitude(CVector3(2, 3, 6)), 7.0f);
    EXPECT_FLOAT_EQ(dot(a, b), 30.0f);
}

TEST(MathFree, NormalizeIsInPlaceAndReturnsArgument)
{
    CVector3 v(0.0f, 0.0f, -8.0f);
    // normalize works in place and returns its own argument, so calls can be chained.
    CVector3& r = normalize(v);
    EXPECT_EQ(&r, &v);
    expectVec(v, 0.0f, 0.0f, -1.0f, 0.0f);

    // A degenerate face normal stays zero instead of becoming NaN.
    CVector3 zero;
    C3DMath::normalize(zero);
    expectVec(zero, 0.0f, 0.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- matrix4x4f

TEST(MathMatrix, DefaultIsIdentity)
{
    const matrix4x4f a;
    // i % 5 == 0 selects elements 0, 5, 10 and 15, the diagonal of a 4 by 4 stored as 16 floats.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << "element " << i;
}

TEST(MathMatrix, AxisRotationsAreCounterClockwise)
{
    // Looking down each axis, +90 degrees turns the next axis into the one after.
    struct Case { void (matrix4x4f::*set)(float); CVector3 in, out; const char* name; };
    const Case cases[] = {
        {&matrix4x4f::setRotationX, {0, 1, 0}, {0, 0, 1}, "X"},
        {&matrix4x4f::setRotationY, {0, 0, 1}, {1, 0, 0}, "Y"},
        {&matrix4x4f::setRotationZ, {1, 0, 0}, {0, 1, 0}, "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matrix4x4f r;
        (r.*c.set)(90.0f);
        CVector3 p = c.in;
        // transformPoint overwrites its argument with the result.
        r.transformPoint(p);
        expectVec(p, c.out.x, c.out.y, c.out.z);
    }
}

TEST(MathMatrix, ArbitraryAxisMatchesAxisRotationsAndNormalizesAxis)
{
    // The same turn seen from the negative end of the axis has the opposite angle.
    struct Case { void (matrix4x4f::*set)(float); float setAngle; CVector3 axis; float angle; CVector3 unit; const char* name; };
    const Case cases[] = {
        {&matrix4x4f::setRotationZ, 90.0f, {0, 0, 2}, 90.0f, {0, 0, 1}, "Z"},
        {&matrix4x4f::setRotationX, 35.0f, {-3, 0, 0}, -35.0f, {-1, 0, 0}, "-X"},
        {&matrix4x4f::setRotationY, 200.0f, {0, 0.5f, 0}, 200.0f, {0, 1, 0}, "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each axis setter gives the expected matrix; setRotation must match it for an axis of any
        // nonzero length, writing the unit axis back into its argument, and rotating about -X by
        // -35 equals rotating about X by 35.
        matrix4x4f expected;
        (expected.*c.set)(c.setAngle);
        matrix4x4f actual;
        // No identity is loaded first, so every element must be written.
        for (float& e : actual.m)
            e = 42.0f;
        CVector3 axis = c.axis;
        actual.setRotation(c.angle, axis);
        expectMatrixNear(actual, expected);
        expectVec(axis, c.unit.x, c.unit.y, c.unit.z, 0.0f);
    }
}

TEST(MathMatrix, TranslationMovesPointsButNotVectors)
{
    matrix4x4f t;
    t.setTranslation(CVector3(1.0f, 2.0f, 3.0f));
    CVector3 p;
    CVector3 v;
    // transformPoint adds the translation and transformVector ignores it: the origin moves to (1,
    // 2, 3) while the zero vector stays zero.
    t.transformPoint(p);
    t.transformVector(v);
    expectVec(p, 1.0f, 2.0f, 3.0f, 0.0f);
    expectVec(v, 0.0f, 0.0f, 0.0f, 0.0f);

    matrix4x4f tx, ty, tz;
    tx.setTranslationX(4.0f);
    ty.setTranslationY(5.0f);
    tz.setTranslationZ(6.0f);
    CVector3 q(1.0f, 1.0f, 1.0f);
    tx.transformPoint(q);
    ty.transformPoint(q);
    tz.transformPoint(q);
    // Applied in turn, (1, 1, 1) moves by 4 in x, 5 in y and 6 in z.
    expectVec(q, 5.0f, 6.0f, 7.0f, 0.0f);

    matrix4x4f s;
    s.setScale(CVector3(2.0f, 3.0f, 4.0f));
    CVector3 w(1.0f, 1.0f, 1.0f);
    s.transformVector(w);
    // Scaling, unlike translation, does reach vectors.
    expectVec(w, 2.0f, 3.0f, 4.0f, 0.0f);
}

TEST(MathMatrix, ProductAppliesRightOperandFirst)
{
    matrix4x4f t;
    t.setTranslation(CVector3(10.0f, 0.0f, 0.0f));
    matrix4x4f r;
    r.setRotationZ(90.0f);

    // t * r: rotate (1,0,0) to (0,1,0), then move by 10 along x.
    CVector3 p(1.0f, 0.0f, 0.0f);
    (t * r).transformPoint(p);
    // 1e-5 because cos of 90 degrees in float is not exactly zero.
    expectVec(p, 10.0f, 1.0f, 0.0f, 1e-5f);

    // r * t: move to (11,0,0) first, then rotate onto the y axis.
    CVector3 q(1.0f, 0.0f, 0.0f);
    (r * t).transformPoint(q);
    expectVec(q, 0.0f, 11.0f, 0.0f, 1e-5f);

    // The product is not the element-wise one and leaves operands untouched.
    const matrix4x4f id;
    expectMatrixNear(t * id, t);
    expectMatrixNear(id * r, r);
    // Both products leave t unchanged.
    EXPECT_EQ(t.m[12], 10.0f);
}

TEST(MathMatrix, ElementWiseArithmetic)
{
    matrix4x4f a;
    for (int i = 0; i < 16; ++i)
        a.m[i] = static_cast<float>(i + 1);
    const matrix4x4f twice = a + a;
    const matrix4x4f scaled = a * 2.0f;
    const matrix4x4f none = a - a;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(twice.m[i], scaled.m[i]);
        EXPECT_EQ(none.m[i], 0.0f);
        EXPECT_EQ(a.m[i], static_cast<float>(i + 1));
    }
}

TEST(MathMatrix, DegreeRadianConversions)
{
    EXPECT_FLOAT_EQ(matrix4x4f::degToRad(180.0f), 3.1415927f);
    EXPECT_FLOAT_EQ(matrix4x4f::radToDeg(3.1415927f), 180.0f);
    // Negative angles and angles past 360 degrees must round-trip, showing that no wrapping takes
    // place.
    for (float deg : {-720.0f, -90.0f, 0.0f, 1.0f, 45.0f, 359.5f}) {
        SCOPED_TRACE(deg);
        EXPECT_FLOAT_EQ(matrix4x4f::radToDeg(matrix4x4f::degToRad(deg)), deg);
    }
}
