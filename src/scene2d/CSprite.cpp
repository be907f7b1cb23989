/*
 * Plays numbered PNG frames as an animation. loadFrames fills the owned texture list. draw and
 * drawOnce show the current frame, then clockPassed checks the tick source to decide whether to
 * advance; drawFrame shows any frame without touching the clock. currentFrame counts from 1 and
 * frame indices from 0, and current() converts between them. The position is an owned vector until
 * setPosition(CVector2&) switches it to the caller's.
 */
#include "scene2d/CSprite.h"

#include <cstdio>

#include "core/CTickSource.h"
#include "core/CUtils.h"
#include "render/CTexture.h"

// With no frames, currentFrame starts at 0; current() then returns null, so drawing draws nothing.
CSprite::CSprite()
    : frameCount(0), currentFrame(0), ownPosition(std::make_unique<CVector2>()), position(ownPosition.get()),
      lastFrameTime(CTickSource::getTicks()), fps(20) {}

CSprite::CSprite(const std::string& basePath, unsigned int count, float x, float y)
    : frameCount(count), currentFrame(1), lastFrameTime(CTickSource::getTicks()), fps(20) {
    loadFrames(basePath, count);
    ownPosition = std::make_unique<CVector2>(x, y);
    position = ownPosition.get();
}

CSprite::~CSprite() = default;

void CSprite::loadFrames(const std::string& basePath, unsigned int count) {
    for (unsigned int i = 1; i <= count; ++i) {
        char number[16];
        // Ten digits plus ".png" and the terminator fit the 16-byte buffer for any unsigned count.
        std::snprintf(number, sizeof number, "%u.png", i);
        frames.push_back(std::make_unique<CTexture>(basePath + number));
    }
}

CTexture* CSprite::current() const {
    // A frame outside the list draws nothing rather than reading past it.
    if (currentFrame < 1 || currentFrame > frames.size()) return nullptr;
    return frames[currentFrame - 1].get();
}

bool CSprite::clockPassed(uint32_t now) {
    // fps 0: the interval is endless and the frame never changes.
    if (fps == 0) return false;
    // The unsigned subtraction, cast back to 32 bits, stays correct when the tick counter wraps.
    // Example: fps 20 gives a 50 ms interval, so the frame changes once more than 50 ms have
    // passed.
    if (static_cast<double>(static_cast<uint32_t>(now - lastFrameTime)) > 1000.0 / fps) {
        lastFrameTime = now;
        return true;
    }
    return false;
}

void CSprite::oneShotStep(uint32_t now) {
    // Stops at frameCount instead of wrapping, so the last frame stays shown.
    if (clockPassed(now) && currentFrame < frameCount) ++currentFrame;
}

void CSprite::draw() {
    if (CTexture* t = current()) t->draw(*position, 1, 0, 1, 1, 1, 1);
    animate();
}

void CSprite::draw(const CVector2& at) {
    if (CTexture* t = current()) t->draw(at, 1, 0, 1, 1, 1, 1);
    animate();
}

void CSprite::animate() {
    if (clockPassed(CTickSource::getTicks())) {
        // Example: with 3 frames, 3 becomes 4, which wraps back to 1.
        ++currentFrame;
        if (currentFrame > frameCount) currentFrame = 1;
    }
}

void CSprite::drawOnce() {
    // The tick is read before drawing, as in the CVector2 overload.
    const uint32_t now = CTickSource::getTicks();
    if (CTexture* t = current()) t->draw(*position, 1, 0, 1, 1, 1, 1);
    oneShotStep(now);
}

void CSprite::drawOnce(float x, float y) {
    if (CTexture* t = current()) t->draw(x, y, 1, 0, 1, 1, 1, 1);
    oneShotStep(CTickSource::getTicks());
}

void CSprite::drawOnce(const CVector2& at) {
    const uint32_t now = CTickSource::getTicks();
    if (CTexture* t = current()) t->draw(at, 1, 0, 1, 1, 1, 1);
    oneShotStep(now);
}

void CSprite::drawFrame(unsigned int index) {
    if (CTexture* t = getFrame(index)) t->draw(position->x, position->y, 1, 0, 1, 1, 1, 1);
}

void CSprite::drawFrame(unsigned int index, const CVector2& at) {
    if (CTexture* t = getFrame(index)) t->draw(at, 1, 0, 1, 1, 1, 1);
}

void CSprite::drawFrame(unsigned int index, float x, float y) {
    if (CTexture* t = getFrame(index)) t->draw(x, y, 1, 0, 1, 1, 1, 1);
}

void CSprite::resetAnimation() { currentFrame = 1; }

CTexture* CSprite::getFrame(unsigned int index) const {
    return index < frames.size() ? frames[index].get() : nullptr;
}

unsigned int CSprite::getFrameCount() const { return frameCount; }
void CSprite::setFps(unsigned int value) { fps = value; }
CVector2& CSprite::getPosition() { return *position; }

void CSprite::setPosition(float x, float y) {
    position->x = x;
    position->y = y;
}

void CSprite::setX(float x) { position->x = x; }
void CSprite::setY(float y) { position->y = y; }

void CSprite::setPosition(CVector2& v) {
    // The pointer is switched before the owned vector is freed; the caller's vector must stay
    // alive while the sprite uses it.
    position = &v;
    ownPosition.reset();
}

unsigned int CSprite::getFps() const { return fps; }
