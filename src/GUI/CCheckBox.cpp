/*
 * The check box is built on two sprites, one per state, and every position setter moves both. The
 * box keeps no position of its own and reads it from the unchecked sprite. Each draw runs the hit
 * test first, which can flip `checked` on a left press, then draws whichever sprite matches the
 * state. Size, too, comes from the unchecked sprite's first frame.
 */
#include "GUI/CCheckBox.h"

#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CTexture.h"
#include "scene2d/CSprite.h"

CCheckBox::CCheckBox() = default;

CCheckBox::CCheckBox(const std::string& offSpritePath, unsigned int offFrames, const std::string& onSpritePath,
                     unsigned int onFrames, float x, float y, int id_)
    : offSprite(std::make_unique<CSprite>(offSpritePath, offFrames, x, y)),
      onSprite(std::make_unique<CSprite>(onSpritePath, onFrames, x, y)), tooltipPosition(x, y), id(id_) {}

CCheckBox::~CCheckBox() = default;

void CCheckBox::setPosition(float x, float y) {
    if (offSprite) offSprite->setPosition(x, y);
    if (onSprite) onSprite->setPosition(x, y);
}

// Both sprites share one position, so the unchecked one stands for the box.
float CCheckBox::getX() { return offSprite ? offSprite->getPosition().x : 0.0f; }
float CCheckBox::getY() { return offSprite ? offSprite->getPosition().y : 0.0f; }

void CCheckBox::setChecked(bool on) { checked = on; }

CSprite* CCheckBox::currentSprite() const { return checked ? onSprite.get() : offSprite.get(); }

bool CCheckBox::hitTest(float left, float top) {
    const float mx = static_cast<float>(eventManager->getMouseX());
    const float my = static_cast<float>(eventManager->getMouseY());
    // Taken from the unchecked state only, so a checked state with larger frames still hit-tests
    // at the unchecked size.
    const float w = getWidth();
    const float h = getHeight();
    // Inclusive edges, as for the button: a 32-pixel box at x 100 covers 100 to 132.
    const bool over = left <= mx && mx <= left + w && top <= my && my <= top + h;
    if (over && enabled && isClicked()) {
        eventManager->setClickedId(id);
        // The state flips after the id is reported; each later press over the box flips it again.
        checked = !checked;
    }
    return over;
}

bool CCheckBox::isMouseOver(float x, float y) { return hitTest(getX() + x, getY() + y); }

void CCheckBox::drawControl(float hitX, float hitY, float drawX, float drawY) {
    if (!visible) return;
    // The hit test may flip the state: the new state is drawn in the same frame.
    const bool over = hitTest(hitX, hitY);
    CSprite* s = currentSprite();
    if (over) {
        hovered = true;
        if (s) s->drawOnce(drawX, drawY);
        if (tooltipEnabled) {
            if (CFont* font = fontManager->getFont(1)) font->print(tooltipPosition, 0, tooltipText);
        }
    } else {
        hovered = false;
        if (s) {
            s->resetAnimation();
            // Frame 0 of the current state is the idle picture.
            s->drawFrame(0, drawX, drawY);
        }
    }
}

// getX and getY read the unchecked sprite, giving 0 and 0 for a box without sprites.
void CCheckBox::draw() { drawControl(getX(), getY(), getX(), getY()); }

void CCheckBox::draw(float x, float y) { drawControl(x, y, x, y); }

void CCheckBox::drawAt(float x, float y) {
    const float ax = getX() + x;
    const float ay = getY() + y;
    drawControl(ax, ay, ax, ay);
}

bool CCheckBox::isClicked() {
    if (!eventManager->hasEvent()) return false;
    const SDL_Event e = eventManager->getEvent();
    // Any left press counts; the pointer test and the enabled check belong to hitTest.
    return e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
}

void CCheckBox::setEnabled(bool on) { enabled = on; }
void CCheckBox::setHovered(bool on) { hovered = on; }

void CCheckBox::setTooltip(const std::string& text, int, Color4f color, float x, float y, int) {
    tooltipText = text;
    tooltipPosition = CVector2(x, y);
    tooltipEnabled = true;
    tooltipColor = color;
}

void CCheckBox::setTooltipEnabled(bool on) { tooltipEnabled = on; }

void CCheckBox::setSize(int width, int height) {
    // Null sprites of a default-constructed box are skipped; both states get the size so switching
    // state keeps it.
    for (CSprite* s : {offSprite.get(), onSprite.get()}) {
        if (!s) continue;
        for (unsigned int i = 0; i < s->getFrameCount(); ++i) {
            if (CTexture* frame = s->getFrame(i)) {
                frame->setWidth(static_cast<float>(width));
                frame->setHeight(static_cast<float>(height));
            }
        }
    }
}

float CCheckBox::getWidth() {
    CTexture* first = offSprite ? offSprite->getFrame(0) : nullptr;
    return first ? first->getWidth() : 0.0f;
}

float CCheckBox::getHeight() {
    CTexture* first = offSprite ? offSprite->getFrame(0) : nullptr;
    return first ? first->getHeight() : 0.0f;
}

void CCheckBox::setX(float x) {
    // Both sprites are moved so that they keep one shared position.
    if (offSprite) offSprite->setX(x);
    if (onSprite) onSprite->setX(x);
}

void CCheckBox::setY(float y) {
    if (offSprite) offSprite->setY(y);
    if (onSprite) onSprite->setY(y);
}
