#ifndef MARTEN_CUTILS_H
#define MARTEN_CUTILS_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GL.h"
#include "Basic/CVector2.h"
#include "Basic/CVector3.h"

// Pixels of a BMP read through SDL: 3 bytes per pixel, rows bottom-up.
struct ImageData {
    int channels = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> data;
};

// The engine's toolbox: frame clock, text conversions, image-to-texture
// loading, tangent space and a few debug drawings.
class CUtils {
public:
    CUtils();

    std::string format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void updateFPS();
    float getFrameTime() const;
    int getFPS() const;
    std::string getFPSString() const;
    std::vector<float> parseFloatList(const std::string& text) const;
    std::string floatsToHex(const std::vector<float>& values) const;
    uint32_t hexToUint(const std::string& text) const;
    bool strToBool(const std::string& text) const;
    std::string boolToStr(bool value) const;
    std::string xmlEscape(const std::string& text) const;
    std::string xmlUnescape(const std::string& text) const;
    void drawCube(const CVector3& position);
    void drawGrid(const CVector3& position);
    void drawAxes();
    GLuint loadTexture(const std::string& path);
    GLuint loadBMPTexture(const std::string& path);
    ImageData loadBMPImage(const std::string& path);
    void swapBytes(unsigned char& a, unsigned char& b);
    void computeTangentSpace(const CVector3& p0, const CVector3& p1, const CVector3& p2,
                             const CVector2& q0, const CVector2& q1, const CVector2& q2,
                             CVector3& tangent, CVector3& binormal);

    // Puts the shared frame clock back to its start state (tests, replays).
    static void resetFrameClock();

private:
    int fps;
    float frameTime;
};

#endif
