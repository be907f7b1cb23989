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
    // An empty button: no frames until load, 0 x 0, id -1.
    CButton();
    // A button showing the frames spritePath + "1.png" to spritePath + "N.png"
    // (N = frameCount) with its top left corner at (x, y) (screen pixels, or
    // relative to the window it is added to); its size is frame 1's. `id` is
    // what a click reports through CEventManager::getClickedId.
    CButton(const std::string& spritePath, unsigned int frameCount, float x, float y, int id);
    virtual ~CButton();
    // The sprite shares the button's position vector: buttons stay in place.
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;

    // Replaces the frames as the constructor loads them; enables the button.
    virtual void load(const std::string& spritePath, unsigned int frameCount);
    // Draws at its position and tests the pointer: over it the frames play
    // once and the tooltip shows, otherwise frame 1 shows; a left press over
    // an enabled button reports its id. Nothing while invisible. Call once a
    // frame (a window does it for its buttons).
    virtual void draw();
    // Draws and hit-tests at the absolute point (x, y), ignoring the position.
    virtual void draw(float x, float y);
    // Draws and hit-tests at the position offset by (x, y), e.g. a window's
    // top left corner.
    virtual void drawAt(float x, float y);
    // True when the pointer is over the button placed at its position offset
    // by (x, y); a left press taken this pass also reports the id, as draw.
    virtual bool isMouseOver(float x, float y);
    // A disabled button still draws and hovers but reports no clicks.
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
    // Null for an index outside the frames.
    virtual CTexture* getFrame(unsigned int index);
    // Moves the top left corner (pixels; relative inside a window).
    //@{
    virtual void setX(float x);
    virtual void setY(float y);
    //@}
    // Stretches every frame to width x height pixels.
    virtual void setSize(int width, int height);
    // Size in pixels: frame 1's, or the one set with setSize.
    //@{
    virtual float getWidth();
    virtual float getHeight();
    //@}
    // Frames per second of the hover animation (20 by default).
    virtual void setFps(unsigned int fps);
    // The top left corner (pixels; relative inside a window).
    //@{
    virtual float getX();
    virtual float getY();
    virtual CVector2& getPosition();
    //@}
    // True when the event taken this pass is a left mouse button press,
    // wherever the pointer is.
    virtual bool isClicked();

    // Whether clicks are reported (setEnabled).
    bool isEnabled() const { return enabled; }
    // Whether the last draw found the pointer over the button.
    bool isHovered() const { return hovered; }
    // An invisible button neither draws nor reports clicks; visible by
    // default.
    //@{
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }
    //@}
    // The id a click reports.
    int getId() const { return id; }
    // The frames; null before any are loaded. Owned by the button.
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
