#include "scene2d/CBoundingBox2D.h"

#include <limits>

#include "render/Batcher.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"

CBoundingBox2D::CBoundingBox2D()
    : width(std::numeric_limits<float>::quiet_NaN()), height(std::numeric_limits<float>::quiet_NaN()) {}

void CBoundingBox2D::setSize(float w, float h) {
    width = w;
    height = h;
}

void CBoundingBox2D::setCorners(const CVector2& newMin, const CVector2& newMax) {
    min.set(newMin);
    max.set(newMax);
}

void CBoundingBox2D::move(const CVector2& delta) {
    min += delta;
    max += delta;
}

namespace {
void setWireframe(bool on) {
    if (graphicsCore) graphicsCore->setWireframe(on);
    else Batcher::setOutlines(on);
}
}

void CBoundingBox2D::draw(const CVector2& at) {
    // The outline leaves texturing off and the colour red: whatever draws
    // next sets its own. It must not switch off the application's own
    // wireframe view, though.
    const bool wasWireframe = graphicsCore && graphicsCore->isWireframe();
    GLState state(GLState::KEEP);
    state.useProgram(0);
    setWireframe(true);
    state.disable(GL_TEXTURE_2D);
    Batcher::color(1, 0, 0, 1);
    Batcher::begin(Batcher::QUADS);
    Batcher::vertex(at.x, at.y + height, 0);
    Batcher::vertex(at.x + width, at.y + height, 0);
    Batcher::vertex(at.x + width, at.y, 0);
    Batcher::vertex(at.x, at.y, 0);
    Batcher::end();
    setWireframe(wasWireframe);
}
