// The engine's matrix stack keeps on the CPU exactly what OpenGL's own stack
// holds, for every operation and every stack.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GlTestSupport.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"

namespace {

// The driver query follows the mode, and any mode other than PROJECTION or TEXTURE reads the
// modelview matrix. Each of the 16 elements is compared with a tolerance that grows with its size:
// an element of 3000 allows about 0.03.
void expectSameAsDriver(MatrixStack::Mode mode, const std::string& what) {
    const GLenum query = mode == MatrixStack::PROJECTION ? GL_PROJECTION_MATRIX
                         : mode == MatrixStack::TEXTURE  ? GL_TEXTURE_MATRIX
                                                         : GL_MODELVIEW_MATRIX;
    float driver[16];
    glGetFloatv(query, driver);
    const matrix4x4f& ours = MatrixStack::current(mode);
    for (int i = 0; i < 16; ++i) {
        const float tolerance = 1e-5f * (1 + std::abs(driver[i]));
        EXPECT_NEAR(ours.m[i], driver[i], tolerance) << what << ", element " << i;
    }
}

// A named step applied to the current stack.
struct Case {
    std::string name;
    std::function<void()> apply;
};

class MatrixStackTest : public testing::Test {
protected:
    // Projection and modelview are pushed so tests may change them freely and TearDown can pop
    // back. The texture stack is not pushed, so tests that use it reset it themselves.
    void SetUp() override {
        saved = MatrixStack::currentMode();
        for (MatrixStack::Mode m : {MatrixStack::PROJECTION, MatrixStack::MODELVIEW}) {
            MatrixStack::mode(m);
            MatrixStack::push();
        }
    }
    void TearDown() override {
        for (MatrixStack::Mode m : {MatrixStack::PROJECTION, MatrixStack::MODELVIEW}) {
            MatrixStack::mode(m);
            MatrixStack::pop();
        }
        MatrixStack::mode(saved);
    }
    MatrixStack::Mode saved = MatrixStack::MODELVIEW;
};

TEST_F(MatrixStackTest, EveryOperationMatchesTheDriver) {
    // Column-major like OpenGL: the last column holds the translation (3, -4, 5) plus an
    // off-diagonal shear.
    const float shear[16] = {1, 0.5f, 0, 0, 0.25f, 2, 0, 0, 0, 0, 1, 0, 3, -4, 5, 1};
    const std::vector<Case> cases = {
        {"identity", [] { MatrixStack::identity(); }},
        {"translate", [] { MatrixStack::translate(3.5f, -2, 100); }},
        {"rotate about an unnormalised axis", [] { MatrixStack::rotate(37, 1, 2, 3); }},
        {"rotate about z", [] { MatrixStack::rotate(-90, 0, 0, 1); }},
        {"rotate about a zero axis", [] { MatrixStack::rotate(45, 0, 0, 0); }},
        {"scale", [] { MatrixStack::scale(2, 0.5f, -1); }},
        {"load", [shear] { MatrixStack::load(shear); }},
        {"multiply", [shear] { MatrixStack::multiply(shear); }},
        {"ortho", [] { MatrixStack::ortho(0, 800, 600, 0, -1, 1); }},
        {"frustum", [] { MatrixStack::frustum(-0.1, 0.1, -0.075, 0.075, 0.1, 3000); }},
        {"perspective", [] { MatrixStack::perspective(60, 4.0 / 3.0, 0.1, 3000); }},
        {"look-at", [] { MatrixStack::lookAt(0, 110, 190, 0, 0, 10, 0, 1, 0); }},
        {"look-at straight down the axis", [] { MatrixStack::lookAt(5, 5, 5, 5, 5, -5, 0, 1, 0); }},
        {"push, change, pop", [] {
             MatrixStack::push();
             MatrixStack::translate(1, 2, 3);
             MatrixStack::pop();
         }},
    };
    // Identity before and after each mode keeps one mode's product from leaking into the other.
    for (MatrixStack::Mode mode : {MatrixStack::MODELVIEW, MatrixStack::PROJECTION}) {
        MatrixStack::mode(mode);
        MatrixStack::identity();
        // Each case applies on top of the ones before, so products are checked too.
        for (const Case& c : cases) {
            c.apply();
            expectSameAsDriver(mode, c.name);
        }
        MatrixStack::identity();
    }
}

TEST_F(MatrixStackTest, StacksAreSeparateAndPopsBalance) {
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::identity();
    MatrixStack::translate(1, 0, 0);
    // The depth is taken before the projection push, to show that the projection pop leaves the
    // modelview stack untouched.
    const int modelviewDepth = MatrixStack::depth(MatrixStack::MODELVIEW);
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::push();
    MatrixStack::scale(3, 3, 3);
    expectSameAsDriver(MatrixStack::PROJECTION, "projection");
    expectSameAsDriver(MatrixStack::MODELVIEW, "modelview under a projection change");
    MatrixStack::pop();
    EXPECT_EQ(MatrixStack::depth(MatrixStack::MODELVIEW), modelviewDepth);
    expectSameAsDriver(MatrixStack::PROJECTION, "projection after its pop");

    // The texture stack of unit 1, chosen through the state module.
    {
        // Choosing texture unit 1 and the texture mode through GLState must also switch
        // MatrixStack to that unit's texture stack. The test expects that leaving the block
        // returns both the engine's and the driver's mode to projection.
        GLState state;
        state.activeTexture(GL_TEXTURE1_ARB);
        state.matrixMode(GL_TEXTURE);
        MatrixStack::push();
        MatrixStack::translate(0.5f, 0.5f, 0.5f);
        MatrixStack::scale(0.5f, 0.5f, 0.5f);
        expectSameAsDriver(MatrixStack::TEXTURE, "texture matrix of unit 1");
        MatrixStack::pop();
    }
    EXPECT_EQ(MatrixStack::currentMode(), MatrixStack::PROJECTION);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
}

TEST_F(MatrixStackTest, PopOnTheLastMatrixIsIgnoredAsByTheDriver) {
    MatrixStack::mode(MatrixStack::TEXTURE);
    // The texture stack is at its bottom matrix, so the pop below has nothing to remove.
    ASSERT_EQ(MatrixStack::depth(MatrixStack::TEXTURE), 0);
    MatrixStack::translate(2, 0, 0);
    MatrixStack::pop();
    // The driver records a stack underflow for the extra pop. Draining the error queue keeps it
    // from showing up in later checks.
    while (glGetError() != GL_NO_ERROR) {
    }
    expectSameAsDriver(MatrixStack::TEXTURE, "after a pop too many");
    // The texture matrix is reset by hand because the fixture did not push it.
    MatrixStack::identity();
    MatrixStack::mode(MatrixStack::MODELVIEW);
}

}
