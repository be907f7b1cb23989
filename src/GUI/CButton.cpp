/*
 * Each visible draw runs a hit test against the event manager's pointer position and current
 * event, records the hover state, and then draws either the sprite's play-once animation with the
 * tooltip or its first frame. Size comes from the sprite's first frame when one loads. setSize
 * stores a size and stretches every frame to it. draw, draw(x, y), drawAt and isMouseOver differ
 * only in where the hit box is placed.
 */
#include "GUI/CButton.h"

#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CTexture.h"
#include "scene2d/CSprite.h"

CButton::CButton() = default;

CButton::CButton(const std::string& spritePath, unsigned int frameCount, float x, float y, int id_)
    : position(x, y), id(id_) {
    sprite = std::make_unique<CSprite>(spritePath, frameCount, x, y);
    sprite->setPosition(position);
    // Without a loaded first frame the size stays 0 x 0, which still hit-tests as a single point.
    if (CTexture* first = sprite->getFrame(0)) {
        width = first->getWidth();
        height = first->getHeight();
    }
}

CButton::~CButton() = default;

void CButton::load(const std::string& spritePath, unsigned int frameCount) {
    enabled = true;
    hovered = false;
    sprite = std::make_unique<CSprite>(spritePath, frameCount, 0.0f, 0.0f);
    sprite->setPosition(position);
    // Cleared first so that an empty new sprite does not keep the old frames' size.
    width = 0;
    height = 0;
    if (CTexture* first = sprite->getFrame(0)) {
        width = first->getWidth();
        height = first->getHeight();
    }
}

float CButton::hitWidth() const {
    CTexture* first = sprite ? sprite->getFrame(0) : nullptr;
    // The frame's current size wins over the stored one, so the hit box follows the frames as they
    // are now.
    return first ? first->getWidth() : width;
}

float CButton::hitHeight() const {
    CTexture* first = sprite ? sprite->getFrame(0) : nullptr;
    return first ? first->getHeight() : height;
}

bool CButton::hitTest(float left, float top) {
    const float mx = static_cast<float>(eventManager->getMouseX());
    const float my = static_cast<float>(eventManager->getMouseY());
    // Inclusive on both edges: at left 10 with width 64, x from 10 to 74 counts as over.
    const bool over = left <= mx && mx <= left + hitWidth() && top <= my && my <= top + hitHeight();
    // In this order, isClicked is only asked while the pointer is over an enabled button.
    if (over && enabled && isClicked()) eventManager->setClickedId(id);
    return over;
}

bool CButton::isMouseOver(float x, float y) { return hitTest(position.x + x, position.y + y); }

void CButton::drawControl(float hitX, float hitY, float drawX, float drawY) {
    if (!visible) return;
    if (hitTest(hitX, hitY)) {
        hovered = true;
        if (sprite) sprite->drawOnce(drawX, drawY);
        if (tooltipEnabled) {
            if (CFont* font = fontManager->getFont(1)) font->print(tooltipX, tooltipY, 0, tooltipText);
        }
    } else {
        hovered = false;
        if (sprite) {
            // Reset on every frame the pointer is away, and frame 0 is then shown as the idle
            // picture.
            sprite->resetAnimation();
            sprite->drawFrame(0, drawX, drawY);
        }
    }
}

void CButton::draw() { drawControl(position.x, position.y, position.x, position.y); }

void CButton::draw(float x, float y) { drawControl(x, y, x, y); }

void CButton::drawAt(float x, float y) {
    const float ax = position.x + x;
    const float ay = position.y + y;
    drawControl(ax, ay, ax, ay);
}

void CButton::setEnabled(bool on) { enabled = on; }
void CButton::setHovered(bool on) { hovered = on; }

void CButton::setTooltip(const std::string& text, int, Color4f color, float x, float y, int) {
    tooltipText = text;
    tooltipX = x;
    tooltipY = y;
    tooltipEnabled = true;
    tooltipColor = color;
}

void CButton::setTooltipEnabled(bool on) { tooltipEnabled = on; }

CTexture* CButton::getFrame(unsigned int index) { return sprite ? sprite->getFrame(index) : nullptr; }

void CButton::setX(float x) { position.x = x; }
void CButton::setY(float y) { position.y = y; }

void CButton::setSize(int w, int h) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    if (!sprite) return;
    // Every frame gets the size, not only the first, so the hover frames match the idle one.
    for (unsigned int i = 0; i < sprite->getFrameCount(); ++i) {
        if (CTexture* frame = sprite->getFrame(i)) {
            frame->setWidth(width);
            frame->setHeight(height);
        }
    }
}

float CButton::getWidth() { return width; }
float CButton::getHeight() { return height; }

void CButton::setFps(unsigned int fps) {
    if (sprite) sprite->setFps(fps);
}

float CButton::getX() { return position.x; }
float CButton::getY() { return position.y; }
CVector2& CButton::getPosition() { return position; }

bool CButton::isClicked() {
    // Reads the event without any pointer check; hitTest supplies that check.
    if (!eventManager->hasEvent()) return false;
    const SDL_Event e = eventManager->getEvent();
    return e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
}
