#ifndef MARTEN_CWINDOW_H
#define MARTEN_CWINDOW_H

#include <memory>
#include <string>
#include <vector>

#include "Basic/CVector2.h"
#include "Basic/Color4f.h"

class CButton;
class CCheckBox;
class CStaticText;
class CTexture;

// A GUI window: a background picture and child controls placed relative to
// its top-left corner. A movable window can be dragged by its title bar.
//
// Controls and pictures passed by reference stay owned by the caller, who
// keeps them alive as long as the window; the forms that take a path create
// controls the window owns.
class CWindow {
public:
    // An empty, hidden window with a zero rectangle, id -1.
    CWindow();
    // A hidden window covering left..right x top..bottom (screen pixels) with
    // the picture at imagePath as background at opacity `alpha` (0 to 1): cut
    // to the window's size when larger, stretched to it when `stretch`. The
    // top titleBarHeight pixels are the title bar a movable window is dragged
    // by. Show it with setVisible or setActive, and register it with the
    // window manager.
    CWindow(int left, int top, int right, int bottom, const std::string& imagePath, bool stretch, float alpha,
            unsigned int titleBarHeight, int id, bool movable);
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Adds a button placed relative to the window's top left corner, moved
    // in when it sticks out right or below. The reference form keeps the
    // caller's button; the path form makes one the window owns (see
    // CButton's constructor).
    //@{
    virtual void addButton(CButton& button);
    virtual void addButton(const std::string& spritePath, unsigned int frameCount, unsigned int x, unsigned int y,
                           int id);
    //@}
    // Adds a check box, as addButton.
    //@{
    virtual void addCheckBox(CCheckBox& box);
    virtual void addCheckBox(const std::string& offSpritePath, unsigned int offFrames, const std::string& onSpritePath,
                             unsigned int onFrames, unsigned int x, unsigned int y, int id);
    //@}
    // Adds a picture drawn at its x, y relative to the window's corner, over
    // the earlier ones. The reference form keeps the caller's texture; the
    // path form loads one the window owns, at (x, y) with opacity `alpha`.
    //@{
    virtual void addImage(CTexture& image);
    virtual void addImage(const std::string& path, unsigned int x, unsigned int y, float alpha);
    //@}
    // Adds a text printed relative to the window's corner (the caller keeps it).
    virtual void addStaticText(CStaticText& text);
    // Draws the contents with the window's corner at (x, y), without the
    // title-bar handling; nothing while hidden.
    virtual void drawAt(float x, float y);
    // One frame of a visible window: a movable one follows the pointer while
    // dragged by its title bar; then the pictures, buttons, check boxes and
    // texts, in that order. The window manager calls it for its windows.
    virtual void draw();
    // Active also shows the window; inactive leaves it as it is.
    virtual void setActive(bool a);
    // Hidden also makes the window inactive; a hidden window draws nothing.
    virtual void setVisible(bool v);
    // Moves and resizes the window (screen pixels); the background keeps its
    // size.
    virtual void setRect(int left, int top, int right, int bottom);
    // True when the pointer is over the title bar; a movable window also
    // switches the mouse cursor to the move cursor there.
    virtual bool isMouseOverTitleBar();
    // Prints the tooltip, if set and enabled.
    virtual void drawTooltip();
    // Moves the window by the pointer's movement of this pass.
    virtual void drag();
    // Whether the title bar drags the window.
    virtual void setMovable(bool m);
    // See setVisible.
    virtual bool isVisible();
    // See setActive.
    virtual bool isActive();
    // The id given at construction (CWindowManager::activateWindow finds it
    // by it).
    virtual int getId();
    // Text printed with the default font at (x, y), absolute screen pixels,
    // while the pointer is over the title bar of a movable window; enables
    // the tooltip. `p2`, `p6` and `color` are kept for compatibility and not
    // used.
    virtual void setTooltip(const std::string& text, int p2, Color4f color, float x, float y, int p6);
    // Shows or hides the tooltip set with setTooltip.
    virtual void setTooltipEnabled(bool on);

    // The window's rectangle in screen pixels (it changes while dragged).
    //@{
    float getLeft() const { return left; }
    float getTop() const { return top; }
    float getRight() const { return right; }
    float getBottom() const { return bottom; }
    float getWidth() const { return right - left; }
    float getHeight() const { return bottom - top; }
    //@}
    // See setMovable.
    bool isMovable() const { return movable; }
    // True while the title bar is held with the left button.
    bool isDragging() const { return dragging; }
    // Height of the title bar in pixels (15 by default).
    unsigned int getTitleBarHeight() const { return titleBarHeight; }
    // Whether the last draw found the pointer over the title bar of this movable window.
    bool wasTitleBarHovered() const { return titleBarHovered; }
    // The children in the order added (the background is the first image).
    //@{
    const std::vector<CButton*>& getButtons() const { return buttons; }
    const std::vector<CTexture*>& getImages() const { return images; }
    const std::vector<CCheckBox*>& getCheckBoxes() const { return checkBoxes; }
    const std::vector<CStaticText*>& getStaticTexts() const { return staticTexts; }
    //@}

private:
    // Pulls a control back inside when it sticks out to the right or bottom.
    template <typename Control>
    void keepInside(Control& control);
    void drawChildren(float x, float y);

    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
    bool active = false;
    bool visible = false;
    bool movable = false;
    std::vector<CButton*> buttons;
    std::vector<CTexture*> images;
    std::vector<CCheckBox*> checkBoxes;
    std::vector<CStaticText*> staticTexts;
    int id = -1;
    unsigned int titleBarHeight = 15;
    bool dragging = false;
    std::string tooltipText;
    bool tooltipEnabled = false;
    CVector2 tooltipPosition;
    Color4f tooltipColor;

    bool titleBarHovered = false;
    std::vector<std::unique_ptr<CButton>> ownedButtons;
    std::vector<std::unique_ptr<CCheckBox>> ownedCheckBoxes;
    std::vector<std::unique_ptr<CTexture>> ownedImages;
};

#endif
