/*
 * Holds the setters and drawing of a 2D particle. The per-frame motion and fade steps are inline
 * in the header, and these overloads only feed them the engine frame time. draw sends a textured
 * quad through Batcher under a pushed matrix; drawPoint and drawAsPoint send one coloured vertex.
 */
#include "scene2d/Particle/CParticle2D.h"

#include "core/CUtils.h"
#include "render/Batcher.h"
#include "render/MatrixStack.h"
#include "core/EngineGlobals.h"

namespace {
// The engine's frame time; nothing has elapsed before the engine is up.
float frameTime() { return utils ? utils->getFrameTime() : 0.0f; }
}

// The default colour draws as red 1, green 0.4, blue 0.5. lifeScale 1/300 makes the fade alpha
// life/300, for example 0.5 once 150 units remain.
CParticle2D::CParticle2D()
    : position(0, 0),
      velocity(0, 0),
      red(1.0f),
      blue(0.5f),
      green(0.4f),
      alpha(1.0f),
      life(300.0f),
      lifeScale(1.0f / 300.0f),
      size(1, 1),
      initialSize(1, 1),
      growth(0.0f),
      growing(false) {}

void CParticle2D::setVelocity(float x, float y) {
    velocity.x = x;
    velocity.y = y;
}

void CParticle2D::setLife(float l) {
    life = l;
    // Keeping the reciprocal lets the fade multiply instead of divide. Example: after
    // setLife(200), 10 s at 10 units a second leaves 100, so alpha is 0.5.
    lifeScale = 1.0f / l;
}

void CParticle2D::setSize(float width, float height) {
    size.x = width;
    size.y = height;
    initialSize = size;
}

void CParticle2D::setSize(const CVector2& s) {
    size.set(s);
    initialSize.set(size);
}

void CParticle2D::resetSize() { size.set(initialSize); }

void CParticle2D::drawPoint() {
    Batcher::color(red, green, blue, alpha);
    Batcher::vertex(position.x, position.y);
}

void CParticle2D::drawAsPoint() {
    Batcher::begin(Batcher::POINTS);
    drawPoint();
    Batcher::end();
}

void CParticle2D::draw() {
    Batcher::color(red, green, blue, alpha);
    // The push/pop pair keeps this translation from reaching later drawing; the vertices are
    // relative to the position, with texture v = 1 on the y = size.y edge.
    MatrixStack::push();
    MatrixStack::translate(position.x, position.y, 0.0f);
    Batcher::begin(Batcher::QUADS);
    Batcher::texCoord(0, 1); Batcher::vertex(0, size.y);
    Batcher::texCoord(1, 1); Batcher::vertex(size.x, size.y);
    Batcher::texCoord(1, 0); Batcher::vertex(size.x, 0);
    Batcher::texCoord(0, 0); Batcher::vertex(0, 0);
    Batcher::end();
    MatrixStack::pop();
}

// Before the engine is up the frame time is 0, so the step changes nothing.
void CParticle2D::update(const CVector2& wind, const CVector2& gravity) { update(wind, gravity, frameTime()); }

void CParticle2D::updateWithFade(const CVector2& wind, const CVector2& gravity) {
    updateWithFade(wind, gravity, frameTime());
}

void CParticle2D::setPosition(float x, float y) {
    position.x = x;
    position.y = y;
}

void CParticle2D::setColorAGBR(float a, float g, float b, float r) {
    alpha = a;
    green = g;
    blue = b;
    red = r;
}

void CParticle2D::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void CParticle2D::setGrowth(float rate) {
    growth = rate;
    growing = true;
}
