#ifndef MARTEN_CSPRITE_H
#define MARTEN_CSPRITE_H

#include <memory>
#include <string>
#include <vector>

#include "Basic/CVector2.h"

class CTexture;

// A flip-book animation: numbered PNG frames, a position and a clock that
// advances the shown frame at a fixed rate.
class CSprite {
public:
    CSprite();
    CSprite(const std::string& basePath, unsigned int count, float x, float y);
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    void loadFrames(const std::string& basePath, unsigned int count);
    void draw();
    void draw(const CVector2& at);
    void animate();
    void drawOnce();
    void drawOnce(float x, float y);
    void drawOnce(const CVector2& at);
    void drawFrame(unsigned int index);
    void drawFrame(unsigned int index, const CVector2& at);
    void drawFrame(unsigned int index, float x, float y);
    void resetAnimation();
    // Null for an index outside the frames.
    CTexture* getFrame(unsigned int index) const;
    unsigned int getFrameCount() const;
    void setFps(unsigned int fps);
    CVector2& getPosition();
    void setPosition(float x, float y);
    void setX(float x);
    void setY(float y);
    // Shares the caller's vector from now on (no copy).
    void setPosition(CVector2& v);
    unsigned int getFps() const;

    unsigned int getCurrentFrame() const { return currentFrame; }

private:
    // The texture of the current frame, or null when there is none.
    CTexture* current() const;
    bool clockPassed(uint32_t now);
    void oneShotStep(uint32_t now);

    std::vector<std::unique_ptr<CTexture>> frames;
    unsigned int frameCount;
    unsigned int currentFrame;
    std::unique_ptr<CVector2> ownPosition;
    CVector2* position;
    uint32_t lastFrameTime;
    unsigned int fps;
};

#endif
