/*
 * A 2D actor whose position and heading are either vectors it owns or vectors the caller shares.
 * Its sprites are a list of pointers; the ones it loads itself are kept alive in ownSprites. Moves
 * change only nextPosition until acceptMove copies it into the position or rejectMove drops it.
 * The single bounding box is rebuilt on each request from one of the two positions, so
 * getBoundingBox and getNextBoundingBox overwrite each other.
 */
#include "scene2d/CGameObject.h"

#include "render/CTexture.h"
#include "scene2d/CSprite.h"

namespace {
// Size of a sprite's first frame; a sprite without frames has no size.
CVector2 firstFrameSize(const CSprite* sprite) {
    // A null sprite or a missing frame 0 gives (0, 0).
    const CTexture* frame = sprite ? sprite->getFrame(0) : nullptr;
    return frame ? CVector2(frame->width, frame->height) : CVector2(0, 0);
}
}

// ownPosition and ownDirection are declared before position and direction, so they already exist
// when the pointers are taken from them.
CGameObject2D::CGameObject2D(const std::string& spritePath, unsigned int frameCount, float x, float y, int id_)
    : ownPosition(std::make_unique<CVector2>(x, y)), position(ownPosition.get()), nextPosition(x, y),
      ownDirection(std::make_unique<CVector2>(1, 0)), direction(ownDirection.get()), speed(0), visible(true),
      currentSprite(0), id(id_) {
    ownSprites.push_back(std::make_unique<CSprite>(spritePath, frameCount, x, y));
    appendSprite(ownSprites.back().get());
    // Only the constructor's animation gets 7 fps here.
    sprites[0]->setFps(7);
    const CVector2 size = firstFrameSize(sprites[0]);
    boundingBox.setCorners(CVector2(x, y), CVector2(x + size.x, y + size.y));
    boundingBox.setSize(size.x, size.y);
}

CGameObject2D::~CGameObject2D() = default;

void CGameObject2D::appendSprite(CSprite* sprite) {
    sprites.push_back(sprite);
    // A new animation resizes the box to its first frame, placed at the position.
    const CVector2 size = firstFrameSize(sprite);
    // The box is placed at the accepted position: at (10, 20) with a 32x16 first frame, the
    // corners are (10, 20) and (42, 36).
    boundingBox.setCorners(*position, CVector2(position->x + size.x, position->y + size.y));
    boundingBox.setSize(size.x, size.y);
}

void CGameObject2D::addSprite(CSprite& sprite) { appendSprite(&sprite); }

void CGameObject2D::addSprite(const std::string& spritePath, unsigned int frameCount) {
    ownSprites.push_back(std::make_unique<CSprite>(spritePath, frameCount, position->x, position->y));
    appendSprite(ownSprites.back().get());
}

void CGameObject2D::setPosition(CVector2& p) {
    // The owned vector is no longer used from here on. The pending proposal is dropped.
    position = &p;
    nextPosition.set(p);
}

void CGameObject2D::setPosition(float x, float y) {
    // Writes through the pointer, so a shared vector belonging to the caller changes too.
    position->x = x;
    position->y = y;
    nextPosition.set(*position);
}

CVector2& CGameObject2D::getPosition() { return *position; }

void CGameObject2D::moveLeft(float d) { nextPosition.x -= d; }
void CGameObject2D::moveRight(float d) { nextPosition.x += d; }
void CGameObject2D::moveUp(float d) { nextPosition.y -= d; }
void CGameObject2D::moveDown(float d) { nextPosition.y += d; }

void CGameObject2D::move(CVector2& dir, float distance) {
    // The caller's vector changes: (3, 4) becomes (0.6, 0.8), and a distance of 10 proposes (6,
    // 8).
    dir.normalize();
    nextPosition.x += dir.x * distance;
    nextPosition.y += dir.y * distance;
}

void CGameObject2D::moveForward() {
    // A shared heading is normalised in the caller's vector. With a speed of 0 nothing is
    // proposed.
    direction->normalize();
    nextPosition.x += direction->x * speed;
    nextPosition.y += direction->y * speed;
}

void CGameObject2D::setSpeed(float s) { speed = s; }
float CGameObject2D::getSpeed() const { return speed; }
void CGameObject2D::setVisible(bool v) { visible = v; }
bool CGameObject2D::isVisible() const { return visible; }

void CGameObject2D::draw() {
    drawSprite();
    drawBoundingBox();
}

void CGameObject2D::drawSprite() {
    // Drawn at the accepted position, never at the proposal.
    if (getSpriteCount() != 0 && visible) sprites[currentSprite]->draw(*position);
}

void CGameObject2D::drawOnce() {
    if (getSpriteCount() != 0 && visible) sprites[currentSprite]->drawOnce(*position);
}

void CGameObject2D::drawOnce(int32_t offsetX, int32_t offsetY) {
    // The offset is added to a copy; the position stays as it is.
    if (getSpriteCount() != 0 && visible)
        sprites[currentSprite]->drawOnce(CVector2(position->x + offsetX, position->y + offsetY));
}

void CGameObject2D::setAnimationFps(unsigned int fps, int index) {
    // -1 means every animation; any other negative index is ignored.
    if (index == -1) {
        for (CSprite* sprite : sprites) sprite->setFps(fps);
    } else if (index >= 0 && static_cast<unsigned int>(index) < getSpriteCount()) {
        sprites[index]->setFps(fps);
    }
}

void CGameObject2D::resetAnimation(unsigned int index) {
    if (index < getSpriteCount()) sprites[index]->resetAnimation();
}

void CGameObject2D::resetAnimation() {
    if (currentSprite < getSpriteCount()) sprites[currentSprite]->resetAnimation();
}

void CGameObject2D::setCurrentSprite(unsigned int index) {
    // The new animation is not reset.
    if (index < getSpriteCount()) currentSprite = index;
}

void CGameObject2D::setDirection(CVector2& dir) { direction = &dir; }

void CGameObject2D::drawBoundingBox() { boundingBox.draw(*position); }

void CGameObject2D::refreshBox(const CVector2& p) {
    // The corners use the size held so far; the size then follows the first
    // animation's first frame, for the next refresh.
    boundingBox.min.set(p);
    // Example: a 48x48 animation was just added, then getBoundingBox at (100, 50) gives max (148,
    // 98). The size then goes back to sprites[0]'s first frame, say 32x32, which the next call
    // will use.
    boundingBox.max.x = p.x + boundingBox.width;
    boundingBox.max.y = p.y + boundingBox.height;
    const CVector2 size = firstFrameSize(sprites.empty() ? nullptr : sprites[0]);
    boundingBox.setSize(size.x, size.y);
}

CBoundingBox2D& CGameObject2D::getBoundingBox() {
    refreshBox(*position);
    return boundingBox;
}

CBoundingBox2D& CGameObject2D::getNextBoundingBox() {
    refreshBox(nextPosition);
    return boundingBox;
}

// Writes through the pointer, so a shared position vector changes for its owner.
void CGameObject2D::acceptMove() { position->set(nextPosition); }
void CGameObject2D::rejectMove() { nextPosition.set(*position); }

CSprite* CGameObject2D::getSprite(unsigned int index) const {
    // Null past the end instead of an out-of-range read.
    return index < sprites.size() ? sprites[index] : nullptr;
}
