#ifndef MARTEN_CPICTUREFADE_H
#define MARTEN_CPICTUREFADE_H

#include <memory>
#include <string>


class CTexture;

// One picture that fades out or in over frame time. Each fadeOut/fadeIn call
// advances the fade by one frame and draws the picture; the faded-out and
// faded-in flags report completion and stay set until the owner clears them.
class CPictureFade {
public:
    // No picture; opacity 1, fade speed 0.1 per second.
    CPictureFade();
    virtual ~CPictureFade();
    CPictureFade(const CPictureFade&) = delete;
    CPictureFade& operator=(const CPictureFade&) = delete;

    // Loads the picture at (0, 0), fully transparent until the first step.
    // The second argument is not used: the fade speed has its own setter.
    virtual void load(const std::string& path, float unused);
    // One frame of fading out: lowers the opacity by speed x frame time
    // (seconds) and draws; once it is at or below 0.03 it snaps to 0 and
    // sets the faded-out flag. Call once a frame, after Engine::update has
    // advanced the frame clock.
    virtual void fadeOut();
    // One frame of fading in, the same upwards: snaps to 1 and sets the
    // faded-in flag once the opacity reaches 0.98.
    virtual void fadeIn();
    // Top left corner of the picture in screen pixels (after load).
    virtual void setPosition(float x, float y);
    // See setFadeSpeed.
    virtual float getFadeSpeed() const;
    // Alpha change per second.
    virtual void setFadeSpeed(float speed);
    // The completion flags: set by fadeIn / fadeOut when they finish, cleared
    // only by the owner (for the next fade).
    //@{
    virtual bool isFadedIn() const;
    virtual void setFadedIn(bool value);
    virtual bool isFadedOut() const;
    virtual void setFadedOut(bool value);
    //@}

    // Current opacity; it may leave 0..1 for the one frame that crosses a
    // threshold.
    float getAlpha() const;
    // Null until load().
    CTexture* getPicture() const;

private:
    void drawPicture();

    std::unique_ptr<CTexture> picture;
    float fadeSpeed;
    float alpha;
    bool fadedOut;
    bool fadedIn;
};

#endif
