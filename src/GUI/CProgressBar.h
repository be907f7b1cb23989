#ifndef MARTEN_CPROGRESSBAR_H
#define MARTEN_CPROGRESSBAR_H

#include <limits>
#include <memory>
#include <string>

#include "Basic/CVector2.h"
#include "render/CTexture.h"

// Shows the left part of its picture in proportion to value / maximum.
class CProgressBar {
public:
    // No picture, maximum 0: draws nothing.
    CProgressBar();
    // A bar showing the picture at imagePath with its top left corner at
    // (x, y) screen pixels, full at `maximum`; starts empty.
    CProgressBar(const std::string& imagePath, float x, float y, unsigned int maximum);
    virtual ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    // The current value, 0 to (normally) the maximum.
    virtual unsigned int getValue();
    // Sets the value as given (not clamped; above the maximum shows full).
    virtual void setValue(unsigned int value);
    // Raises the value by `amount`, stopping at the maximum.
    virtual void add(unsigned int amount);
    // Top left corner in screen pixels.
    //@{
    virtual void setPosition(float x, float y);
    virtual CVector2& getPosition();
    //@}
    // Draws the left value / maximum part of the picture at the position;
    // nothing when empty or the maximum is 0. Call once a frame in 2D.
    virtual void draw();
    // Draws the whole picture at (x, y) screen pixels (e.g. the bar's frame).
    virtual void drawImage(float x, float y);

    // The value at which the bar is full.
    //@{
    unsigned int getMaximum() const { return maximum; }
    void setMaximum(unsigned int m) { maximum = m; }
    //@}
    // The part of the picture the last draw showed.
    const TextureRegion& getClipRect() const { return clipRect; }
    // The picture, owned by the bar; null for the default-constructed bar.
    CTexture* getImage() const { return image.get(); }

private:
    std::unique_ptr<CTexture> image;
    unsigned int maximum = 0;
    unsigned int value = 0;
    CVector2 position;
    TextureRegion clipRect = {1, std::numeric_limits<float>::quiet_NaN(), 1, 1};
};

#endif
