/*
 * Holds one particle's motion, colour and life, and emits it through the Batcher as a single
 * vertex or as the four corners of a textured quad. The caller opens and closes the batch for
 * drawVertex and drawQuad, while drawPoint wraps its own. The update forms without a time step
 * read the engine's frame time and forward to the inline forms.
 */
#include "scene3d/CParticle.h"

#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "render/Batcher.h"

CParticle::CParticle()
    : position(0, 0, 0),
      spare(0, 0, 0),
      velocity(0, 0, 0),
      red(1.0f),
      green(0.4f),
      blue(0.0f),
      alpha(0.5f),
      life(300.0f),
      fade(1.0f / 300.0f),
      size(1, 2, 1) {}

void CParticle::setVelocity(float x, float y, float z) {
    velocity.x = x;
    velocity.y = y;
    velocity.z = z;
}

void CParticle::setLife(float l) {
    life = l;
    // Example: l = 300 gives fade 1/300, so at life 150 updateFaded sets alpha to 0.5.
    fade = 1.0f / l;
}

void CParticle::setSize(const CVector3& s) {
    size.x = s.x;
    size.y = s.y;
    size.z = s.z;
}

void CParticle::drawVertex() {
    Batcher::color(red, green, blue, alpha);
    Batcher::vertex(position.x, position.y, position.z);
}

void CParticle::drawPoint() {
    Batcher::begin(Batcher::POINTS);
    drawVertex();
    Batcher::end();
}

// Corners run lower left, lower right, upper right, upper left as the camera sees them: position
// minus and plus the scaled diagonals. Each corner gets the matching texture corner.
void CParticle::drawQuad(const CVector3& right, const CVector3& up) {
    const CVector3 diagonal = (right + up) * size;
    const CVector3 antiDiagonal = (right - up) * size;
    Batcher::color(red, green, blue, alpha);
    Batcher::texCoord(0.0f, 0.0f);
    Batcher::vertex(position.x - diagonal.x, position.y - diagonal.y, position.z - diagonal.z);
    Batcher::texCoord(1.0f, 0.0f);
    Batcher::vertex(position.x + antiDiagonal.x, position.y + antiDiagonal.y, position.z + antiDiagonal.z);
    Batcher::texCoord(1.0f, 1.0f);
    Batcher::vertex(position.x + diagonal.x, position.y + diagonal.y, position.z + diagonal.z);
    Batcher::texCoord(0.0f, 1.0f);
    Batcher::vertex(position.x - antiDiagonal.x, position.y - antiDiagonal.y, position.z - antiDiagonal.z);
}

namespace {
// Without the engine utilities the step is 0, so an update neither moves nor ages the particle.
float frameTime() { return utils ? utils->getFrameTime() : 0.0f; }
}

void CParticle::update(const CVector3& gravity, const CVector3& wind) { update(gravity, wind, frameTime()); }

void CParticle::updateFaded(const CVector3& gravity, const CVector3& wind) { updateFaded(gravity, wind, frameTime()); }

void CParticle::setPosition(float x, float y, float z) {
    position.x = x;
    position.y = y;
    position.z = z;
}

void CParticle::setColorAGBR(float a, float g, float b, float r) {
    alpha = a;
    green = g;
    blue = b;
    red = r;
}

void CParticle::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}
