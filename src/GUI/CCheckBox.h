#ifndef MARTEN_CCHECKBOX_H
#define MARTEN_CCHECKBOX_H

#include <memory>
#include <string>

#include "Basic/CVector2.h"
#include "Basic/Color4f.h"

class CSprite;

// A two-state control: one sprite while unchecked, one while checked. It
// tests the mouse while it is drawn; a left press over an enabled box
// reports its id and flips the state.
class CCheckBox {
public:
    // An empty box: no sprites, unchecked, id -1.
    CCheckBox();
    // A box with the frames offSpritePath + "1.png"... while unchecked and
    // onSpritePath + "1.png"... while checked, its top left corner at (x, y)
    // (screen pixels, or relative to its window). A click reports `id`
    // through CEventManager::getClickedId. Starts unchecked.
    CCheckBox(const std::string& offSpritePath, unsigned int offFrames, const std::string& onSpritePath,
              unsigned int onFrames, float x, float y, int id);
    virtual ~CCheckBox();
    CCheckBox(const CCheckBox&) = delete;
    CCheckBox& operator=(const CCheckBox&) = delete;

    // Moves the top left corner (pixels; relative inside a window).
    virtual void setPosition(float x, float y);
    // The top left corner; 0 without sprites.
    //@{
    virtual float getX();
    virtual float getY();
    //@}
    // Sets the state without reporting a click.
    virtual void setChecked(bool on);
    // Draws the current state's frames at its position and tests the
    // pointer: a left press over an enabled box flips the state (drawn in
    // the same frame) and reports the id. Nothing while invisible. Call once
    // a frame (a window does it for its boxes).
    virtual void draw();
    // Draws and hit-tests at the absolute point (x, y), ignoring the position.
    virtual void draw(float x, float y);
    // Draws and hit-tests at the position offset by (x, y), e.g. a window's
    // top left corner.
    virtual void drawAt(float x, float y);
    // True when the pointer is over the box placed at its position offset by
    // (x, y); a left press taken this pass also flips it, as draw.
    virtual bool isMouseOver(float x, float y);
    // True when the event taken this pass is a left mouse button press,
    // wherever the pointer is.
    virtual bool isClicked();
    // A disabled box still draws but ignores clicks.
    virtual void setEnabled(bool on);
    // Sets the hover flag; the next draw sets it again from the pointer.
    virtual void setHovered(bool on);
    // Text printed with the default font at (x, y), absolute screen pixels,
    // while the pointer is over the control; enables the tooltip. `p2`, `p6`
    // and `color` are kept for compatibility and not used (the font's own
    // colour shows).
    virtual void setTooltip(const std::string& text, int p2, Color4f color, float x, float y, int p6);
    // Shows or hides the tooltip set with setTooltip.
    virtual void setTooltipEnabled(bool on);
    // Stretches every frame of both states to width x height pixels.
    virtual void setSize(int width, int height);
    // Size in pixels of the unchecked state's frame 1; 0 without it.
    //@{
    virtual float getWidth();
    virtual float getHeight();
    //@}
    // Moves the top left corner (pixels; relative inside a window).
    //@{
    virtual void setX(float x);
    virtual void setY(float y);
    //@}

    // The state.
    bool isChecked() const { return checked; }
    // Whether clicks flip it (setEnabled).
    bool isEnabled() const { return enabled; }
    // Whether the last draw found the pointer over the box.
    bool isHovered() const { return hovered; }
    // An invisible box neither draws nor takes clicks; visible by default.
    //@{
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }
    //@}
    // The id a click reports.
    int getId() const { return id; }
    // The unchecked and checked frames; null for the default-constructed
    // box. Owned by the box.
    //@{
    CSprite* getOffSprite() const { return offSprite.get(); }
    CSprite* getOnSprite() const { return onSprite.get(); }
    //@}

private:
    void drawControl(float hitX, float hitY, float drawX, float drawY);
    bool hitTest(float left, float top);
    CSprite* currentSprite() const;

    bool enabled = true;
    bool hovered = false;
    bool visible = true;
    std::unique_ptr<CSprite> offSprite;
    std::unique_ptr<CSprite> onSprite;
    bool checked = false;
    std::string tooltipText;
    bool tooltipEnabled = false;
    CVector2 tooltipPosition;
    Color4f tooltipColor;
    int id = -1;
};

#endif
