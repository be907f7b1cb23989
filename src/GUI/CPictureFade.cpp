#include "GUI/CPictureFade.h"

#include "core/CUtils.h"
#include "render/CTexture.h"
#include "core/EngineGlobals.h"

CPictureFade::CPictureFade() : fadeSpeed(0.1f), alpha(1.0f), fadedOut(false), fadedIn(false) {}

CPictureFade::~CPictureFade() = default;

void CPictureFade::load(const std::string& path, float) {
    // A missing file is reported by the texture loader; the fade then runs
    // on and draws an empty picture.
    picture = std::make_unique<CTexture>(path, 0.0f);
    picture->x = 0;
    picture->y = 0;
}

void CPictureFade::fadeOut() {
    // The threshold is tested before the step, so the crossing step may leave
    // alpha just below 0 for one frame; the next call snaps it.
    if (alpha > 0.03f) {
        alpha -= fadeSpeed * (utils ? utils->getFrameTime() : 0.0f);
    } else {
        alpha = 0.0f;
        fadedOut = true;
    }
    drawPicture();
}

void CPictureFade::fadeIn() {
    if (alpha < 0.98f) {
        alpha += fadeSpeed * (utils ? utils->getFrameTime() : 0.0f);
    } else {
        alpha = 1.0f;
        fadedIn = true;
    }
    drawPicture();
}

void CPictureFade::setPosition(float x, float y) {
    if (!picture) return;
    picture->x = x;
    picture->y = y;
}

float CPictureFade::getFadeSpeed() const { return fadeSpeed; }
void CPictureFade::setFadeSpeed(float speed) { fadeSpeed = speed; }
bool CPictureFade::isFadedIn() const { return fadedIn; }
void CPictureFade::setFadedIn(bool value) { fadedIn = value; }
bool CPictureFade::isFadedOut() const { return fadedOut; }
void CPictureFade::setFadedOut(bool value) { fadedOut = value; }

float CPictureFade::getAlpha() const { return alpha; }

CTexture* CPictureFade::getPicture() const { return picture.get(); }

void CPictureFade::drawPicture() {
    if (!picture) return;
    picture->alpha = alpha;
    picture->draw();
}
