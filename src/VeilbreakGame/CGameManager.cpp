/*
 * Applies the game rules to the board, the head and the trail. Each move shifts the head one step
 * and calls update, which paints the head and records the position in the trail. If the position
 * is already in the trail, the trail is erased and the head goes back to its saved position. On a
 * border, the enclosed area is filled and the head is saved there.
 */
#include "VeilbreakGame/CGameManager.h"

// Gives the constant storage at namespace scope, which C++ before C++17 needs when it is odr-used.
constexpr unsigned int CGameManager::BOARD_SIZE;

CGameManager::CGameManager() {
    pixelBuffer.create(BOARD_SIZE, BOARD_SIZE);
    lineHead.setPosition(BOARD_SIZE / 2, 0);
    const CPixelBuffer::Color& head = CPixelBuffer::HEAD_COLOR;
    // The head starts at (300, 0), which is already on the bottom border but not yet in the trail.
    pixelBuffer.setPixel(lineHead.getPosition(), head[0], head[1], head[2]);
}

void CGameManager::update() {
    const CPixelBuffer::Color& head = CPixelBuffer::HEAD_COLOR;
    pixelBuffer.setPixel(lineHead.getPosition(), head[0], head[1], head[2]);
    if (line.addPointIfNew(lineHead.getPosition())) {
        // Back on its own trail: the trail is lost.
        lineHead.restore();
        pixelBuffer.eraseLine(line);
        return;
    }
    if (isHeadOnBorder()) {
        pixelBuffer.fillHorizontal(line, lineHead);
        pixelBuffer.fillVertical(line, lineHead);
        // Saving only after the fills makes this border point the place a later repeat returns to.
        lineHead.save();
        lineHead.setLastBorder(pixelBuffer.getLastBorder());
    }
}

bool CGameManager::isHeadOnBorder() { return pixelBuffer.isOnBorder(lineHead.getPosition()); }

void CGameManager::moveLeft() {
    lineHead.moveLeft();
    update();
}

void CGameManager::moveRight() {
    lineHead.moveRight();
    update();
}

void CGameManager::moveUp() {
    lineHead.moveUp();
    update();
}

void CGameManager::moveDown() {
    lineHead.moveDown();
    update();
}

void CGameManager::draw() { pixelBuffer.draw(); }

bool CGameManager::steer(bool left, bool right, bool up, bool down) {
    // The bools add as 0 or 1, so left and up together sum to 2 and nothing moves.
    if (left + right + up + down != 1) return false;
    if (left) moveLeft();
    else if (right) moveRight();
    else if (up) moveUp();
    else moveDown();
    return true;
}
