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
    CPictureFade();
    virtual ~CPictureFade();
    CPictureFade(const CPictureFade&) = delete;
    CPictureFade& operator=(const CPictureFade&) = delete;

    // Loads the picture at (0, 0), fully transparent until the first step.
    // The second argument is not used: the fade speed has its own setter.
    virtual void load(const std::string& path, float unused);
    virtual void fadeOut();
    virtual void fadeIn();
    virtual void setPosition(float x, float y);
    virtual float getFadeSpeed() const;
    // Alpha change per second.
    virtual void setFadeSpeed(float speed);
    virtual bool isFadedIn() const;
    virtual void setFadedIn(bool value);
    virtual bool isFadedOut() const;
    virtual void setFadedOut(bool value);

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
