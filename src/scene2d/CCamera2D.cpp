/*
 * Holds one 2D offset. Each mover adds its argument to one axis or subtracts it; up and left
 * subtract. getPosition hands out the stored vector itself, so writes through it move the camera.
 */
#include "scene2d/CCamera2D.h"

CCamera2D::CCamera2D() : position(0, 0) {}
CCamera2D::CCamera2D(float x, float y) : position(x, y) {}

void CCamera2D::moveRight(float d) { position.x += d; }
void CCamera2D::moveLeft(float d) { position.x -= d; }
void CCamera2D::moveDown(float d) { position.y += d; }
void CCamera2D::moveUp(float d) { position.y -= d; }

void CCamera2D::move(float dx, float dy) {
    position.x += dx;
    position.y += dy;
}

void CCamera2D::setPosition(float x, float y) {
    position.x = x;
    position.y = y;
}

void CCamera2D::setPosition(const CVector2& v) { position.set(v); }
CVector2& CCamera2D::getPosition() { return position; }
