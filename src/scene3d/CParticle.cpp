#include "scene3d/CParticle.h"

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

// Drawing and motion come with the 3D particle renderer; until then a
// particle only holds its state.
void CParticle::drawVertex() {}

void CParticle::drawPoint() {}

void CParticle::drawQuad(const CVector3&, const CVector3&) {}

void CParticle::update(const CVector3&, const CVector3&) {}

void CParticle::updateFaded(const CVector3&, const CVector3&) {}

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
