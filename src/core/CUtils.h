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
    // The engine makes one (the global utils); games use that one.
    CUtils();

    // printf-style formatting into a string of any length.
    std::string format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Advances the shared frame clock and keeps its frame time and, once a
    // second, its frame rate. Engine::update calls it once a frame.
    void updateFPS();
    // Seconds the last frame took, capped at 1 (so a stall does not throw
    // moving objects across the world); 0 before the first update. Multiply
    // speeds per second by it.
    float getFrameTime() const;
    // Frames counted in the last whole second this object saw; 0 at first.
    int getFPS() const;
    // " Current FPS: N" as the frame clock last wrote it; empty at first.
    std::string getFPSString() const;
    // Parses numbers separated by ", " (comma and one space), e.g.
    // "0.5, 1, -2"; throws std::runtime_error on a piece that is not wholly
    // a number.
    std::vector<float> parseFloatList(const std::string& text) const;
    // Each value (0 to 1) times 255 as two upper-case hex digits, joined:
    // {1, 0.5, 0} gives "FF7F00".
    std::string floatsToHex(const std::vector<float>& values) const;
    // Parses hex digits (either case, no "0x"); keeps the low 32 bits of a
    // longer text. Throws std::runtime_error on any other character.
    uint32_t hexToUint(const std::string& text) const;
    // "1", "y", "yes", "on", "true" give true; "0", "n", "no", "off",
    // "false" false, in any case; anything else throws std::runtime_error.
    bool strToBool(const std::string& text) const;
    // "true" or "false".
    std::string boolToStr(bool value) const;
    // xmlEscapeText and xmlUnescapeText (& < > only).
    //@{
    std::string xmlEscape(const std::string& text) const;
    std::string xmlUnescape(const std::string& text) const;
    //@}
    // Debug drawing in the current 3D view, untextured (it disables
    // GL_TEXTURE_2D): drawCube a 2 x 2 x 2 cube centred on `position`, each
    // face its own colour (colour left white after); drawGrid a 60 x 60
    // grey grid of unit squares on the plane y = position.y, centred on it;
    // drawAxes 10-unit lines from the origin, x red, y green, z blue. The
    // grid and the axes leave their last colour set. Nothing is drawn until
    // graphics services are installed (the engine installs the renderer's).
    //@{
    void drawCube(const CVector3& position);
    void drawGrid(const CVector3& position);
    void drawAxes();
    //@}
    // Loads an image file (BMP, PCX, PNG, TGA, JPEG...) into a new mipmapped
    // OpenGL texture and returns its name (a GLuint); the caller owns it
    // (glDeleteTextures). 0 when it cannot be read, the reason printed on
    // the console, or before the engine installed the renderer's graphics
    // services. Needs the window (Engine::setVideoMode). Under hot reload
    // (--watch) the texture is loaded again in place, under the same name,
    // when its file changes.
    unsigned int loadTexture(const std::string& path);
    // The same for a BMP file read through SDL; 0 when it cannot be read.
    unsigned int loadBMPTexture(const std::string& path);
    // A BMP file's pixels through SDL; empty, with "Failed loading PATH"
    // printed, when it cannot be read.
    ImageData loadBMPImage(const std::string& path);
    // Exchanges the two bytes.
    void swapBytes(unsigned char& a, unsigned char& b);
    // Unit tangent and binormal of the triangle p0, p1, p2 with texture
    // coordinates q0, q1, q2: the directions in which u and v grow on the
    // triangle. Leaves both unchanged when the texture coordinates are
    // degenerate (no area).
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
