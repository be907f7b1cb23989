#include "render/SpriteBatch.h"

#include <vector>

#include "render/MatrixStack.h"

namespace {
std::vector<Batcher::TexturedVertex>& corners() {
    static std::vector<Batcher::TexturedVertex> waiting;
    return waiting;
}
}

void SpriteBatch::add(const Batcher::TexturedVertex* quad) {
    corners().insert(corners().end(), quad, quad + 4);
    waiting = true;
}

size_t SpriteBatch::pending() { return corners().size() / 4; }

void SpriteBatch::drawWaiting() {
    // Taken out first: what the drawing below calls may flush again.
    std::vector<Batcher::TexturedVertex> quads;
    quads.swap(corners());
    waiting = false;
    const MatrixStack::Mode mode = MatrixStack::currentMode();
    if (mode != MatrixStack::MODELVIEW) MatrixStack::mode(MatrixStack::MODELVIEW);
    // A full stack ignores a push: then the matrix is put back by value.
    const bool pushes = MatrixStack::depth(MatrixStack::MODELVIEW) + 1 < MatrixStack::MODELVIEW_DEPTH;
    const matrix4x4f modelview = MatrixStack::current(MatrixStack::MODELVIEW);
    if (pushes) MatrixStack::push();
    MatrixStack::identity();
    Batcher::drawQuads(quads.data(), quads.size());
    if (pushes) MatrixStack::pop();
    else MatrixStack::load(modelview.m);
    if (mode != MatrixStack::MODELVIEW) MatrixStack::mode(mode);
    // The buffer's room is kept for the next run.
    if (corners().empty()) {
        quads.clear();
        quads.swap(corners());
    }
}
