/*
 * Keeps a float position moved by a fixed step of 0.5, a saved copy that restore returns to, and
 * the border code stored at the last claim.
 */
#include "VeilbreakGame/CLineHead.h"

CLineHead::CLineHead() : position(0, 0), savedPosition(0, 0), step(0.5f), lastBorder(0) {}

void CLineHead::setPosition(unsigned int x, unsigned int y) {
    position = CVector2(static_cast<float>(x), static_cast<float>(y));
    savedPosition = position;
}

void CLineHead::restore() { position = savedPosition; }

void CLineHead::save() { savedPosition = position; }

void CLineHead::moveLeft() { position.x -= step; }

void CLineHead::moveRight() { position.x += step; }

void CLineHead::moveDown() { position.y -= step; }

void CLineHead::moveUp() { position.y += step; }
