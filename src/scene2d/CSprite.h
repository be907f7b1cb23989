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
    // No frames, at (0, 0), 20 frames per second.
    CSprite();
    // Loads the frames basePath + "1.png" to basePath + "N.png" (N = count;
    // a missing file gives an empty frame, reported by the texture loader)
    // with the top left corner at (x, y) screen pixels; 20 frames per second.
    CSprite(const std::string& basePath, unsigned int count, float x, float y);
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Appends the frames basePath + "1.png"... + "N.png" (N = count) after
    // those already loaded; the frame count is not changed.
    void loadFrames(const std::string& basePath, unsigned int count);
    // Draws the current frame at the position (or at `at`, screen pixels,
    // top left corner) and advances the looping animation (see animate).
    // Call once a frame in 2D.
    //@{
    void draw();
    void draw(const CVector2& at);
    //@}
    // Moves to the next frame, back to the first after the last, once
    // 1000 / fps milliseconds of the engine clock have passed since the last
    // change; fps 0 stops the animation.
    void animate();
    // Like draw, but the animation plays once and then stays on its last
    // frame until resetAnimation.
    //@{
    void drawOnce();
    void drawOnce(float x, float y);
    void drawOnce(const CVector2& at);
    //@}
    // Draws the frame at `index` (0 is the first file, "1.png") at the
    // position or the given point, without animating; an index outside the
    // frames draws nothing.
    //@{
    void drawFrame(unsigned int index);
    void drawFrame(unsigned int index, const CVector2& at);
    void drawFrame(unsigned int index, float x, float y);
    //@}
    // Back to the first frame.
    void resetAnimation();
    // Null for an index outside the frames.
    CTexture* getFrame(unsigned int index) const;
    // The count given at construction.
    unsigned int getFrameCount() const;
    // Frames per second of the animation; 0 holds the current frame.
    void setFps(unsigned int fps);
    // Top left corner in screen pixels (the shared vector after
    // setPosition(CVector2&)).
    //@{
    CVector2& getPosition();
    void setPosition(float x, float y);
    void setX(float x);
    void setY(float y);
    //@}
    // Shares the caller's vector from now on (no copy).
    void setPosition(CVector2& v);
    // See setFps.
    unsigned int getFps() const;

    // The frame shown, counted from 1 (getFrame(getCurrentFrame() - 1) is its
    // texture); 0 for a sprite without frames.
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
