#ifndef MARTEN_CUTILS_H
#define MARTEN_CUTILS_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector2.h"
#include "Basic/CVector3.h"
#include "core/ImageData.h"

class CGraphicsServices;

// The engine's toolbox: frame clock, text conversions, image-to-texture
// loading, tangent space and a few debug drawings. The textures and the
// drawings are the renderer's (render/UtilsGraphics, render/DebugDrawing),
// reached through the services the engine installs; tangent space is
// Basic/TangentSpace.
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
    // The five below do nothing (0 for a texture) until graphics services
    // are installed; the engine installs the renderer's at start-up.
    void drawCube(const CVector3& position);
    void drawGrid(const CVector3& position);
    void drawAxes();
    // An OpenGL texture name (GLuint), 0 on failure. With hot reload on, the
    // texture is loaded again in place when its file changes.
    unsigned int loadTexture(const std::string& path);
    unsigned int loadBMPTexture(const std::string& path);
    ImageData loadBMPImage(const std::string& path);
    void swapBytes(unsigned char& a, unsigned char& b);
    void computeTangentSpace(const CVector3& p0, const CVector3& p1, const CVector3& p2,
                             const CVector2& q0, const CVector2& q1, const CVector2& q2,
                             CVector3& tangent, CVector3& binormal);

    // Puts the shared frame clock back to its start state (tests, replays).
    static void resetFrameClock();
    // What the texture and drawing operations forward to; nullptr removes it.
    static void setGraphicsServices(CGraphicsServices* services);

private:
    int fps;
    float frameTime;
};

#endif
