#ifndef MARTEN_CBUTTON_H
#define MARTEN_CBUTTON_H

#include <limits>
#include <memory>
#include <string>

#include "Basic/CVector2.h"
#include "Basic/Color4f.h"

class CSprite;
class CTexture;

// A push button: a sprite animation that tests the mouse while it is drawn.
// The pointer over it plays the frames once and shows the tooltip; a left
// press over an enabled button reports its id through the event manager.
class CButton {
public:
    CButton();
    CButton(const std::string& spritePath, unsigned int frameCount, float x, float y, int id);
    virtual ~CButton();
    // The sprite shares the button's position vector: buttons stay in place.
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;

    virtual void load(const std::string& spritePath, unsigned int frameCount);
    virtual void draw();
    // Draws and hit-tests at the absolute point (x, y), ignoring the position.
    virtual void draw(float x, float y);
    virtual void drawAt(float x, float y);
    virtual bool isMouseOver(float x, float y);
    virtual void setEnabled(bool on);
    virtual void setHovered(bool on);
    virtual void setTooltip(const std::string& text, int p2, Color4f color, float x, float y, int p6);
    virtual void setTooltipEnabled(bool on);
    // Null for an index outside the frames.
    virtual CTexture* getFrame(unsigned int index);
    virtual void setX(float x);
    virtual void setY(float y);
    virtual void setSize(int width, int height);
    virtual float getWidth();
    virtual float getHeight();
    virtual void setFps(unsigned int fps);
    virtual float getX();
    virtual float getY();
    virtual CVector2& getPosition();
    virtual bool isClicked();

    bool isEnabled() const { return enabled; }
    bool isHovered() const { return hovered; }
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }
    int getId() const { return id; }
    CSprite* getSprite() const { return sprite.get(); }

private:
    // Hit test at (hitX, hitY) + position, picture at (drawX, drawY).
    void drawControl(float hitX, float hitY, float drawX, float drawY);
    bool hitTest(float left, float top);
    // The hit-test size: frame 0's, or the stored size without frames.
    float hitWidth() const;
    float hitHeight() const;

    CVector2 position;
    bool enabled = true;
    bool hovered = false;
    bool visible = true;
    std::unique_ptr<CSprite> sprite;
    std::string tooltipText;
    bool tooltipEnabled = false;
    float tooltipX = std::numeric_limits<float>::quiet_NaN();
    float tooltipY = std::numeric_limits<float>::quiet_NaN();
    Color4f tooltipColor;
    float width = 0;
    float height = 0;
    int id = -1;
};

#endif
