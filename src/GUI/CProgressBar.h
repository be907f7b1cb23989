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
    CProgressBar();
    CProgressBar(const std::string& imagePath, float x, float y, unsigned int maximum);
    virtual ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    virtual unsigned int getValue();
    virtual void setValue(unsigned int value);
    virtual void add(unsigned int amount);
    virtual void setPosition(float x, float y);
    virtual CVector2& getPosition();
    virtual void draw();
    virtual void drawImage(float x, float y);

    unsigned int getMaximum() const { return maximum; }
    void setMaximum(unsigned int m) { maximum = m; }
    const TextureRegion& getClipRect() const { return clipRect; }
    CTexture* getImage() const { return image.get(); }

private:
    std::unique_ptr<CTexture> image;
    unsigned int maximum = 0;
    unsigned int value = 0;
    CVector2 position;
    TextureRegion clipRect = {1, std::numeric_limits<float>::quiet_NaN(), 1, 1};
};

#endif
