/*
 * Draws three aids for finding one's way in 3D through the Batcher: a cube with a different colour
 * on each face, a floor grid and coordinate axes. Each drawing first disables 2D texturing in a
 * GLState scope with the KEEP policy, so the change outlasts the call. cube and grid move the
 * current matrix by the position and then translate back by its negation, instead of pushing a
 * matrix.
 */
#include "render/DebugDrawing.h"

#include "Basic/CVector3.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"

namespace {
// Untextured from here on: the drawings' end state.
void noTexturing() { GLState(GLState::KEEP).disable(GL_TEXTURE_2D); }
}  // namespace

void DebugDrawing::cube(const CVector3& p) {
    noTexturing();
    // Translating back by -p afterwards leaves the matrix as it was, apart from floating-point
    // rounding; nothing is pushed or popped.
    MatrixStack::translate(p.x, p.y, p.z);
    // Six faces of four vertices give one QUADS batch of 24 vertices; each color call applies to
    // the face whose vertices follow it.
    Batcher::begin(Batcher::QUADS);
    Batcher::color(0, 1, 0);  // top
    Batcher::vertex(1, 1, -1); Batcher::vertex(-1, 1, -1); Batcher::vertex(-1, 1, 1); Batcher::vertex(1, 1, 1);
    Batcher::color(1, 0.5f, 0);  // bottom
    Batcher::vertex(1, -1, 1); Batcher::vertex(-1, -1, 1); Batcher::vertex(-1, -1, -1); Batcher::vertex(1, -1, -1);
    Batcher::color(1, 0, 0);  // front
    Batcher::vertex(1, 1, 1); Batcher::vertex(-1, 1, 1); Batcher::vertex(-1, -1, 1); Batcher::vertex(1, -1, 1);
    Batcher::color(1, 1, 0);  // back
    Batcher::vertex(1, -1, -1); Batcher::vertex(-1, -1, -1); Batcher::vertex(-1, 1, -1); Batcher::vertex(1, 1, -1);
    Batcher::color(0, 0, 1);  // left
    Batcher::vertex(-1, 1, 1); Batcher::vertex(-1, 1, -1); Batcher::vertex(-1, -1, -1); Batcher::vertex(-1, -1, 1);
    Batcher::color(1, 0, 1);  // right
    Batcher::vertex(1, 1, -1); Batcher::vertex(1, 1, 1); Batcher::vertex(1, -1, 1); Batcher::vertex(1, -1, -1);
    Batcher::end();
    MatrixStack::translate(-p.x, -p.y, -p.z);
    // Resets the colour to white so later untextured drawing is not tinted by the last face
    // colour.
    Batcher::color(1, 1, 1);
}

void DebugDrawing::grid(const CVector3& p) {
    noTexturing();
    MatrixStack::translate(p.x, p.y, p.z);
    Batcher::color(0.5f, 0.5f, 0.5f);
    Batcher::begin(Batcher::LINES);
    // i runs over the 61 values from -30 to 30; each step adds one line along z and one along x,
    // so the batch has 122 lines and 244 vertices.
    for (int i = -30; i <= 30; ++i) {
        const float f = static_cast<float>(i);
        Batcher::vertex(f, 0, -30);
        Batcher::vertex(f, 0, 30);
        Batcher::vertex(30, 0, f);
        Batcher::vertex(-30, 0, f);
    }
    Batcher::end();
    MatrixStack::translate(-p.x, -p.y, -p.z);
}

void DebugDrawing::axes() {
    noTexturing();
    // Each colour is set before the pair of vertices it tints, so every axis line is a single
    // colour.
    Batcher::begin(Batcher::LINES);
    Batcher::color(1, 0, 0); Batcher::vertex(0, 0, 0); Batcher::vertex(10, 0, 0);
    Batcher::color(0, 1, 0); Batcher::vertex(0, 0, 0); Batcher::vertex(0, 10, 0);
    Batcher::color(0, 0, 1); Batcher::vertex(0, 0, 0); Batcher::vertex(0, 0, 10);
    Batcher::end();
}
