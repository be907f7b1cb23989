/*
 * Keeps a window's rectangle, flags and child lists, and draws every child offset by a corner
 * point. The background is created in the constructor, so it is images[0] and lies under any later
 * picture. The child lists hold plain pointers, which point either at caller objects or into the
 * owned vectors. draw handles title-bar hover and dragging before drawing, so a window dragged
 * this frame draws at its new place; drawAt skips that step and takes the corner from its caller.
 */
#include "GUI/CWindow.h"

#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CStaticText.h"
#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"

CWindow::CWindow() = default;

CWindow::CWindow(int left_, int top_, int right_, int bottom_, const std::string& imagePath, bool stretch,
                 float alpha, unsigned int titleBarHeight_, int id_, bool movable_)
    : top(static_cast<float>(top_)), right(static_cast<float>(right_)), bottom(static_cast<float>(bottom_)),
      left(static_cast<float>(left_)), movable(movable_), id(id_), titleBarHeight(titleBarHeight_) {
    auto background = std::make_unique<CTexture>(imagePath, alpha);
    const float w = getWidth();
    // Without stretch the background is only cut down, never enlarged: a 300x200 window keeps a
    // 512x512 picture at 300x200 and a 100x50 picture at 100x50.
    const float h = getHeight();
    if (w < background->getWidth()) background->setWidth(w);
    if (h < background->getHeight()) background->setHeight(h);
    if (stretch) {
        background->setWidth(w);
        background->setHeight(h);
    }
    // The raw pointer is taken before the move; moving a unique_ptr leaves the texture where it
    // is, so the pointer stays valid.
    images.push_back(background.get());
    ownedImages.push_back(std::move(background));
}

CWindow::~CWindow() = default;

template <typename Control>
void CWindow::keepInside(Control& control) {
    // Positions are local to the window: with width 200, a 50-wide button at x 180 ends at 230 and
    // moves to x 150. Only the right and bottom edges are checked, and a control wider than the
    // window gets a negative x.
    const float w = control.getWidth();
    const float h = control.getHeight();
    if (control.getX() + w > right - left) control.setX((right - left) - w);
    if (control.getY() + h > bottom - top) control.setY((bottom - top) - h);
}

void CWindow::addButton(CButton& button) {
    keepInside(button);
    buttons.push_back(&button);
}

void CWindow::addButton(const std::string& spritePath, unsigned int frameCount, unsigned int x, unsigned int y,
                        int buttonId) {
    auto button = std::make_unique<CButton>(spritePath, frameCount, static_cast<float>(x), static_cast<float>(y),
                                            buttonId);
    // The new button goes through the reference form first so it is clamped; moving ownership
    // afterwards leaves the pointer in buttons naming the same object.
    addButton(*button);
    ownedButtons.push_back(std::move(button));
}

void CWindow::addCheckBox(CCheckBox& box) {
    keepInside(box);
    checkBoxes.push_back(&box);
}

void CWindow::addCheckBox(const std::string& offSpritePath, unsigned int offFrames, const std::string& onSpritePath,
                          unsigned int onFrames, unsigned int x, unsigned int y, int boxId) {
    auto box = std::make_unique<CCheckBox>(offSpritePath, offFrames, onSpritePath, onFrames, static_cast<float>(x),
                                           static_cast<float>(y), boxId);
    addCheckBox(*box);
    ownedCheckBoxes.push_back(std::move(box));
}

void CWindow::addImage(CTexture& image) { images.push_back(&image); }

void CWindow::addImage(const std::string& path, unsigned int x, unsigned int y, float alpha) {
    auto image = std::make_unique<CTexture>(path);
    image->x = static_cast<float>(x);
    image->y = static_cast<float>(y);
    image->setAlpha(alpha);
    images.push_back(image.get());
    ownedImages.push_back(std::move(image));
}

void CWindow::addStaticText(CStaticText& text) { staticTexts.push_back(&text); }

void CWindow::drawChildren(float x, float y) {
    // The kinds are drawn in a fixed order, so texts always end up over buttons and pictures,
    // whatever order they were added in.
    for (CTexture* image : images) image->draw(image->x + x, image->y + y, 1, 0, 1, 1, 1);
    for (CButton* button : buttons) button->drawAt(x, y);
    for (CCheckBox* box : checkBoxes) box->drawAt(x, y);
    for (CStaticText* text : staticTexts) text->drawAt(x, y);
}

void CWindow::drawAt(float x, float y) {
    if (visible) drawChildren(x, y);
}

void CWindow::draw() {
    if (!visible) return;
    titleBarHovered = false;
    if (movable) {
        if (isMouseOverTitleBar()) {
            titleBarHovered = true;
            // dragging changes only when an event is pending, so it holds between frames without
            // events. Once set, drag keeps running below even after the pointer leaves the bar,
            // until an event over the bar finds the left button up.
            if (eventManager->hasEvent()) dragging = eventManager->isLeftButtonDown();
            drawTooltip();
        }
        if (dragging) drag();
    }
    // Read after dragging: a moved window draws its children at the new place.
    drawChildren(left, top);
}

void CWindow::setActive(bool a) {
    active = a;
    // Together with setVisible this keeps the rule that an active window is always visible.
    if (a) visible = true;
}

void CWindow::setVisible(bool v) {
    visible = v;
    if (!v) active = false;
}

void CWindow::setRect(int left_, int top_, int right_, int bottom_) {
    left = static_cast<float>(left_);
    top = static_cast<float>(top_);
    right = static_cast<float>(right_);
    bottom = static_cast<float>(bottom_);
}

bool CWindow::isMouseOverTitleBar() {
    const float mx = static_cast<float>(eventManager->getMouseX());
    const float my = static_cast<float>(eventManager->getMouseY());
    // The bar is the full width and reaches titleBarHeight pixels down, both edges included: with
    // top 100 and height 15, y from 100 to 115 counts.
    const bool over = left <= mx && mx <= right && top <= my && my <= top + static_cast<float>(titleBarHeight);
    if (movable) graphicsCore->useMoveCursor(over);
    return over;
}

void CWindow::drawTooltip() {
    if (!tooltipEnabled || tooltipText.empty()) return;
    if (CFont* font = fontManager->getFont(1)) font->print(tooltipPosition.x, tooltipPosition.y, 0, tooltipText);
}

void CWindow::drag() {
    const float dx = static_cast<float>(eventManager->getMouseDeltaX());
    const float dy = static_cast<float>(eventManager->getMouseDeltaY());
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void CWindow::setMovable(bool m) { movable = m; }
bool CWindow::isVisible() { return visible; }
bool CWindow::isActive() { return active; }
int CWindow::getId() { return id; }

void CWindow::setTooltip(const std::string& text, int, Color4f color, float x, float y, int) {
    tooltipText = text;
    tooltipPosition = CVector2(x, y);
    tooltipEnabled = true;
    tooltipColor = color;
}

void CWindow::setTooltipEnabled(bool on) { tooltipEnabled = on; }
