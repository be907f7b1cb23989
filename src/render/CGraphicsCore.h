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
class PixelRectangle;

// Owns the window and the OpenGL context, the 2D/3D projections, the
// extension checks, the shadow-map frame buffer and the engine's mouse pointer.
class CGraphicsCore {
public:
    CGraphicsCore();
    ~CGraphicsCore();
    CGraphicsCore(const CGraphicsCore&) = delete;
    CGraphicsCore& operator=(const CGraphicsCore&) = delete;

    // Opens the width x height window (pixels, bpp bits per pixel) with an
    // OpenGL context, then sets up 2D (mode2D) or 3D. Waits up to 20 s for a
    // busy X server. False, with the SDL error printed, when it cannot.
    // Engine::setVideoMode calls it; games call that instead.
    bool init(int width, int height, int bpp, bool fullscreen, bool mode2D);
    // Asks SDL for a double-buffered OpenGL window with the depth and
    // stencil sizes set; false when SDL cannot say what the display offers.
    bool setVideoAttributes(bool fullscreen);
    // The 3D view: the whole window, a 60-degree vertical field of view,
    // near plane 0.1 and far plane 3000 world units, depth test on.
    void setup3D(int width, int height);
    // 2D drawing: pushes the projection and sets one of window pixels, origin
    // top left, y down, with blending on; end2D restores.
    void begin2D();
    // The modelview matrix back to the identity (the 2D origin top left).
    void resetModelview();
    // Pops the projection and modelview matrices pushed by begin2D /
    // push2D and restores the 3D depth test.
    void end2D();
    // Like begin2D, also pushing the modelview matrix and loading the
    // identity, for 2D drawing over a 3D frame; pair it with end2D.
    void push2D();
    // Draws polygons as outlines (true) or filled (false, the default).
    //@{
    void setWireframe(bool on);
    bool isWireframe() const;
    //@}
    // Shows or hides the system mouse cursor.
    void showCursor(bool on);
    // Loads a picture as the engine's mouse pointer (drawn by
    // drawMousePointer, top left corner at the pointer) and hides the
    // system cursor. Needs the window.
    void setMousePointer(const std::string& path);
    // Loads the picture shown instead over a movable window's title bar.
    void setMoveCursor(const std::string& path);
    // Both of the above; the normal pointer shows first.
    void setCursors(const std::string& pointerPath, const std::string& movePath);
    // Draws the current pointer picture with its top left corner at (x, y)
    // window pixels; nothing without one. Engine::update calls it.
    void drawMousePointer(int x, int y);
    // OpenGL's GL_RENDERER, GL_VENDOR and GL_VERSION strings; empty without
    // a context.
    //@{
    std::string getRenderer() const;
    std::string getVendor() const;
    std::string getVersion() const;
    //@}
    // Checks the extensions the engine needs (vertex buffers and
    // multitexturing: without them it prints "Sorry, ..." and shuts SDL
    // down), notes the optional ones, and makes the shadow map. After init.
    void checkExtensions();
    // Reads OpenGL's extension string for getExtensions.
    void readExtensions();
    // Picks the move cursor (true) or the normal pointer (false) for the
    // next drawMousePointer; the GUI windows call it.
    void useMoveCursor(bool on);
    // The window title ("Marten Engine" until set).
    //@{
    void setCaption(const std::string& text);
    std::string getCaption() const;
    //@}
    // Window size in pixels, as given to init (1024 x 768 before).
    //@{
    int getWidth() const;
    int getHeight() const;
    //@}
    // True when init set up 3D rather than 2D.
    bool is3D() const;
    // Bits of the stencil (4 by default) and depth (16) buffers asked for;
    // set before init.
    //@{
    void setStencilSize(int size);
    void setDepthSize(int size);
    //@}
    // Whether the 3D objects cast shadows (off by default).
    //@{
    void enableShadows(bool on);
    bool getShadowsEnabled() const;
    //@}
    // Whether the driver offers two-sided stencil and anisotropic filtering
    // (known after checkExtensions).
    //@{
    bool hasStencilTwoSide() const;
    bool hasAnisotropic() const;
    //@}
    // Makes the shadow-map depth texture (and its frame buffer when frame
    // buffers are offered); checkExtensions calls it.
    void initShadowMap();
    // Multiplies the current matrix by a perspective projection: fovy the
    // vertical field of view in degrees, aspect width / height, and the
    // near and far planes' distances (positive, world units).
    void perspective(double fovy, double aspect, double zNear, double zFar);
    // The colour a frame is cleared to (black until set); 2D state keeps it.
    void setClearColor(float red, float green, float blue, float alpha);
    // A frame's start: clears the colour buffer, and the depth and stencil
    // buffers when asked, to the clear colour, depth 1 and stencil 0.
    void clearBuffers(bool depth, bool stencil);
    // Switches depth testing, lighting or face culling on or off.
    //@{
    void setDepthTest(bool on);
    void setLighting(bool on);
    void setCulling(bool on);
    //@}
    // Window-pixel drawing: the lower-left corner of the next drawPixels,
    // x and y in the current projection's units (through the current
    // matrices and viewport, as OpenGL's raster position).
    void setRasterPosition(int x, int y);
    // Tightly packed RGB rows, bottom row first, drawn at the raster
    // position with the caller's state; nothing where the raster position
    // fell outside the view. With the batcher's BUFFERED backend (a backend
    // without pixel drawing) the rows go up as a texture on a quad over the
    // same window pixels.
    void drawPixels(int width, int height, const uint8_t* rgb);
    // The back buffer's lower-left width x height pixels as tightly packed
    // RGB rows, bottom row first, into rgb (resized to fit).
    void readBackBuffer(int width, int height, std::vector<uint8_t>& rgb);
    // Size in pixels of the shadow-map texture (512 x 512 by default); set
    // before setVideoMode, which makes it.
    //@{
    void setShadowMapSize(int width, int height);
    int getShadowMapWidth() const;
    int getShadowMapHeight() const;
    //@}
    // OpenGL name of the shadow-map depth texture; 0 before it is made.
    GLuint getShadowMapTexture() const;
    // 16 floats, column-major: maps clip coordinates (-1..1) to texture
    // coordinates (0..1) for shadow-map lookups.
    const float* getBiasMatrix() const;
    // How shadows are drawn: SHADOW_VOLUME (the default) or the shadow map.
    //@{
    void setShadowType(sShadowTypes type);
    sShadowTypes getShadowType() const;
    //@}
    // Anisotropic filtering for textures loaded afterwards; enabling does
    // nothing where the driver lacks it.
    //@{
    void enableAnisotropic();
    void disableAnisotropic();
    bool isAnisotropicEnabled() const;
    //@}
    // Whether frame buffer objects are offered (after checkExtensions).
    bool hasFBO() const;
    // The shadow map's frame buffer; 0 without frame buffers.
    GLuint getFrameBuffer() const;

    // What the window and the pointer are doing, for the engine, tools and tests.
    // Whether a pointer picture is set, whether the window is open, and
    // OpenGL's extension string as readExtensions read it.
    //@{
    bool hasMousePointerSet() const { return hasMousePointer; }
    bool isVideoReady() const { return screen != nullptr; }
    const std::string& getExtensions() const { return extensions; }
    //@}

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
    // The raster position in window pixels and device depth, and whether
    // it fell inside the view; OpenGL's initial one to start with.
    float rasterWindow[3] = {0, 0, -1};
    bool rasterValid = true;
    std::unique_ptr<PixelRectangle> pixelRectangle;
    std::unique_ptr<CTexture> mousePointer;
    std::unique_ptr<CTexture> moveCursor;
    std::unique_ptr<CTexture>* currentCursor = nullptr;
    bool hasMousePointer = false;
    bool hasMoveCursor = false;

    SDL_Surface* screen = nullptr;
};

#endif
