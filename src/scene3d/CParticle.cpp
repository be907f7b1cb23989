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

CVector3& CParticle::getVelocity() { return velocity; }

void CParticle::setLife(float l) {
    life = l;
    fade = 1.0f / l;
}

float CParticle::getLife() const { return life; }

void CParticle::setSize(const CVector3& s) {
    size.x = s.x;
    size.y = s.y;
    size.z = s.z;
}

CVector3& CParticle::getSize() { return size; }

void CParticle::drawVertex() {
    Batcher::color(red, green, blue, alpha);
    Batcher::vertex(position.x, position.y, position.z);
}

void CParticle::drawPoint() {
    Batcher::begin(Batcher::POINTS);
    drawVertex();
    Batcher::end();
}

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

void CParticle::update(const CVector3& gravity, const CVector3& wind) {
    const float dt = utils ? utils->getFrameTime() : 0.0f;
    velocity += gravity * dt;
    velocity += wind * dt;
    position += velocity * dt;
    life -= dt * 10.0f;
}

void CParticle::updateFaded(const CVector3& gravity, const CVector3& wind) {
    // fade is 1 / the spawn life, so life * fade is the share of life left:
    // the particle goes from its spawn opacity 1 down to 0 as it ages.
    alpha = life == 0.0f ? 0.1f : life * fade;
    update(gravity, wind);
}

void CParticle::setPosition(float x, float y, float z) {
    position.x = x;
    position.y = y;
    position.z = z;
}

CVector3& CParticle::getPosition() { return position; }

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
