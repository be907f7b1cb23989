#ifndef MARTEN_CGRAPHICSCORE_H
#define MARTEN_CGRAPHICSCORE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/GL.h"
#include "platform/SDL.h"
#include "core/EngineGlobals.h"

class CTexture;

// Owns the window and the OpenGL context, the 2D/3D projections, the
// extension checks, the shadow-map frame buffer and the engine's mouse pointer.
class CGraphicsCore {
public:
    CGraphicsCore();
    ~CGraphicsCore();
    CGraphicsCore(const CGraphicsCore&) = delete;
    CGraphicsCore& operator=(const CGraphicsCore&) = delete;

    bool init(int width, int height, int bpp, bool fullscreen, bool mode2D);
    bool setVideoAttributes(bool fullscreen);
    void setup3D(int width, int height);
    void begin2D();
    // The modelview matrix back to the identity (the 2D origin top left).
    void resetModelview();
    void end2D();
    void push2D();
    void setWireframe(bool on);
    bool isWireframe() const;
    void showCursor(bool on);
    void setMousePointer(const std::string& path);
    void setMoveCursor(const std::string& path);
    void setCursors(const std::string& pointerPath, const std::string& movePath);
    void drawMousePointer(int x, int y);
    std::string getRenderer() const;
    std::string getVendor() const;
    std::string getVersion() const;
    void checkExtensions();
    void readExtensions();
    void useMoveCursor(bool on);
    void setCaption(const std::string& text);
    std::string getCaption() const;
    int getWidth() const;
    int getHeight() const;
    bool is3D() const;
    void setStencilSize(int size);
    void setDepthSize(int size);
    void enableShadows(bool on);
    bool getShadowsEnabled() const;
    bool hasStencilTwoSide() const;
    bool hasAnisotropic() const;
    void initShadowMap();
    void perspective(double fovy, double aspect, double zNear, double zFar);
    // The colour a frame is cleared to (black until set); 2D state keeps it.
    void setClearColor(float red, float green, float blue, float alpha);
    // A frame's start: clears the colour buffer, and the depth and stencil
    // buffers when asked, to the clear colour, depth 1 and stencil 0.
    void clearBuffers(bool depth, bool stencil);
    // Switches depth testing, lighting or face culling on or off.
    void setDepthTest(bool on);
    void setLighting(bool on);
    void setCulling(bool on);
    // Window-pixel drawing: the lower-left corner of the next drawPixels,
    // x and y in the current projection's units.
    void setRasterPosition(int x, int y);
    // Tightly packed RGB rows, bottom row first, drawn at the raster
    // position with the caller's state.
    void drawPixels(int width, int height, const uint8_t* rgb);
    // The back buffer's lower-left width x height pixels as tightly packed
    // RGB rows, bottom row first, into rgb (resized to fit).
    void readBackBuffer(int width, int height, std::vector<uint8_t>& rgb);
    void setShadowMapSize(int width, int height);
    int getShadowMapWidth() const;
    int getShadowMapHeight() const;
    GLuint getShadowMapTexture() const;
    const float* getBiasMatrix() const;
    void setShadowType(sShadowTypes type);
    sShadowTypes getShadowType() const;
    void enableAnisotropic();
    void disableAnisotropic();
    bool isAnisotropicEnabled() const;
    bool hasFBO() const;
    GLuint getFrameBuffer() const;

    // What the window and the pointer are doing, for the engine, tools and tests.
    bool hasMousePointerSet() const { return hasMousePointer; }
    bool isVideoReady() const { return screen != nullptr; }
    const std::string& getExtensions() const { return extensions; }

private:
    float clearColor[4] = {0, 0, 0, 0};
    Uint32 videoFlags = 0;
    int width = 1024;
    int height = 768;
    int bpp = 16;
    std::string caption = "Marten Engine";
    std::string extensions;
    bool wireframe = false;
    bool mode3D = false;
    int depthSize = 16;
    int stencilSize = 4;
    bool stencilTwoSideSupported = false;
    bool anisotropicSupported = false;
    bool anisotropicEnabled = false;
    bool fboSupported = false;
    bool shadowsEnabled = false;
    GLuint shadowMapTexture = 0;
    GLuint frameBuffer = 0;
    int shadowMapWidth = 512;
    int shadowMapHeight = 512;
    float biasMatrix[16] = {};
    sShadowTypes shadowType = SHADOW_VOLUME;
    std::unique_ptr<CTexture> mousePointer;
    std::unique_ptr<CTexture> moveCursor;
    std::unique_ptr<CTexture>* currentCursor = nullptr;
    bool hasMousePointer = false;
    bool hasMoveCursor = false;

    SDL_Surface* screen = nullptr;
};

#endif
