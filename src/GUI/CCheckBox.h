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
    CCheckBox();
    CCheckBox(const std::string& offSpritePath, unsigned int offFrames, const std::string& onSpritePath,
              unsigned int onFrames, float x, float y, int id);
    virtual ~CCheckBox();
    CCheckBox(const CCheckBox&) = delete;
    CCheckBox& operator=(const CCheckBox&) = delete;

    virtual void setPosition(float x, float y);
    virtual float getX();
    virtual float getY();
    virtual void setChecked(bool on);
    virtual void draw();
    // Draws and hit-tests at the absolute point (x, y), ignoring the position.
    virtual void draw(float x, float y);
    virtual void drawAt(float x, float y);
    virtual bool isMouseOver(float x, float y);
    virtual bool isClicked();
    virtual void setEnabled(bool on);
    virtual void setHovered(bool on);
    virtual void setTooltip(const std::string& text, int p2, Color4f color, float x, float y, int p6);
    virtual void setTooltipEnabled(bool on);
    virtual void setSize(int width, int height);
    virtual float getWidth();
    virtual float getHeight();
    virtual void setX(float x);
    virtual void setY(float y);

    bool isChecked() const { return checked; }
    bool isEnabled() const { return enabled; }
    bool isHovered() const { return hovered; }
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }
    int getId() const { return id; }
    CSprite* getOffSprite() const { return offSprite.get(); }
    CSprite* getOnSprite() const { return onSprite.get(); }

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
