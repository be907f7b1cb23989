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
    CWindow();
    CWindow(int left, int top, int right, int bottom, const std::string& imagePath, bool stretch, float alpha,
            unsigned int titleBarHeight, int id, bool movable);
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    virtual void addButton(CButton& button);
    virtual void addButton(const std::string& spritePath, unsigned int frameCount, unsigned int x, unsigned int y,
                           int id);
    virtual void addCheckBox(CCheckBox& box);
    virtual void addCheckBox(const std::string& offSpritePath, unsigned int offFrames, const std::string& onSpritePath,
                             unsigned int onFrames, unsigned int x, unsigned int y, int id);
    virtual void addImage(CTexture& image);
    virtual void addImage(const std::string& path, unsigned int x, unsigned int y, float alpha);
    virtual void addStaticText(CStaticText& text);
    virtual void drawAt(float x, float y);
    virtual void draw();
    virtual void setActive(bool a);
    virtual void setVisible(bool v);
    virtual void setRect(int left, int top, int right, int bottom);
    virtual bool isMouseOverTitleBar();
    virtual void drawTooltip();
    virtual void drag();
    virtual void setMovable(bool m);
    virtual bool isVisible();
    virtual bool isActive();
    virtual int getId();
    virtual void setTooltip(const std::string& text, int p2, Color4f color, float x, float y, int p6);
    virtual void setTooltipEnabled(bool on);

    float getLeft() const { return left; }
    float getTop() const { return top; }
    float getRight() const { return right; }
    float getBottom() const { return bottom; }
    float getWidth() const { return right - left; }
    float getHeight() const { return bottom - top; }
    bool isMovable() const { return movable; }
    bool isDragging() const { return dragging; }
    unsigned int getTitleBarHeight() const { return titleBarHeight; }
    // Whether the last draw found the pointer over the title bar of this movable window.
    bool wasTitleBarHovered() const { return titleBarHovered; }
    const std::vector<CButton*>& getButtons() const { return buttons; }
    const std::vector<CTexture*>& getImages() const { return images; }
    const std::vector<CCheckBox*>& getCheckBoxes() const { return checkBoxes; }
    const std::vector<CStaticText*>& getStaticTexts() const { return staticTexts; }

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
