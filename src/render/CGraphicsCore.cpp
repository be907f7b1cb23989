/*
 * Opens the SDL window with its OpenGL context and keeps the engine's view state around it. init
 * retries SDL while the display is busy, asks for buffer sizes through setVideoAttributes, opens
 * the window, resets the matrix stack and cached GL state for the new context, then enters 2D or
 * 3D. The 2D calls push the projection matrix (push2D also the modelview) and end2D pops them.
 * setRasterPosition keeps its own window-space copy of the raster position, which drawPixels uses
 * when the batcher cannot draw pixels directly. checkExtensions follows init: it records the
 * optional features and then builds the shadow map.
 */
#include "render/CGraphicsCore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/Batcher.h"
#include "render/CTexture.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/PixelRectangle.h"
#include "render/SpriteBatch.h"

namespace {

// Whether an X server listens for $DISPLAY: the socket of a local display
// exists; a remote one is taken to be there.
bool displayServerListening() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* colon = std::strrchr(display, ':');
    if (!colon) return false;
    // DISPLAY ":0.0" gives an empty host and display number "0", so the socket /tmp/.X11-unix/X0
    // is checked; a named host other than "unix" returns true with no check.
    const std::string host(display, static_cast<size_t>(colon - display));
    if (!host.empty() && host != "unix") return true;
    const std::string number(colon + 1, std::strcspn(colon + 1, "."));
    struct stat info;
    return ::stat(("/tmp/.X11-unix/X" + number).c_str(), &info) == 0;
}

}  // namespace

CGraphicsCore::CGraphicsCore() = default;

CGraphicsCore::~CGraphicsCore() {
    mousePointer.reset();
    moveCursor.reset();
    if (pixelRectangle && !SDL_GetVideoSurface()) pixelRectangle->abandon();
    pixelRectangle.reset();
    // Only while the window (and so the OpenGL context) still exists.
    if (SDL_GetVideoSurface()) {
        if (frameBuffer && glDeleteFramebuffersEXT) glDeleteFramebuffersEXT(1, &frameBuffer);
        if (shadowMapTexture) glDeleteTextures(1, &shadowMapTexture);
    }
    // SDL_Quit comes after the GL objects above are released, while the context they belong to can
    // still be open.
    SDL_Quit();
}

bool CGraphicsCore::init(int w, int h, int depth, bool fullscreen, bool mode2D) {
    width = w;
    height = h;
    bpp = depth;
    mode3D = !mode2D;
    // OpenGL windows come only from the X11 driver; without this SDL falls
    // back to text-mode drivers that take over the terminal.
#ifndef __EMSCRIPTEN__
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_putenv(const_cast<char*>("SDL_VIDEODRIVER=x11"));
#endif
    int status = SDL_Init(SDL_INIT_VIDEO);
    // A busy X server can refuse connections for seconds on a loaded
    // machine: keep trying while it is there, for a second when it is not.
    const Uint32 patience = displayServerListening() ? 20000 : 1000;
    // Pauses double from 100 ms up to 1000 ms, and patience is checked before each pause. With
    // patience 1000 the pauses are 100, 200, 400 and 800 ms, which stops at 1500 ms. With 20000
    // they continue at 1000 ms each until 20500 ms.
    for (Uint32 waited = 0, pause = 100; status < 0 && waited < patience; waited += pause, pause = std::min(pause * 2, Uint32(1000))) {
        SDL_Delay(pause);
        status = SDL_Init(SDL_INIT_VIDEO);
    }
    if (status < 0) {
        std::printf("Error: SDL Could not be initialized: '%s'\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    // The GL attributes must be set before SDL_SetVideoMode, because SDL applies them when it
    // creates the window's context.
    if (!setVideoAttributes(fullscreen)) return false;
    screen = SDL_SetVideoMode(width, height, bpp, videoFlags);
    if (!screen) {
        std::printf("Error: SDL Could not create Video Surface.\n");
        SDL_Quit();
        return false;
    }
    // A new context starts with identity matrices and OpenGL's default state.
    MatrixStack::reset();
    GLState::reset();
    Batcher::setOutlines(false);
#ifdef __EMSCRIPTEN__
    // WebGL has no immediate mode, quads or polygon modes: 2D drawing goes
    // out as arrays. 3D windows keep the emulation's glBegin, which their
    // GLSL ES programs are written against.
    Batcher::setBackend(mode2D ? Batcher::BUFFERED : Batcher::IMMEDIATE);
#endif
    // Objects held by the pixel rectangle belonged to any earlier context, so they are abandoned
    // rather than reused.
    if (pixelRectangle) pixelRectangle->abandon();
    // The raster position goes back to OpenGL's initial one: the window origin at device depth -1,
    // and valid.
    rasterWindow[0] = rasterWindow[1] = 0;
    rasterWindow[2] = -1;
    rasterValid = true;
    if (mode2D) begin2D();
    else setup3D(width, height);
    return true;
}

bool CGraphicsCore::setVideoAttributes(bool fullscreen) {
    videoFlags = SDL_OPENGL | SDL_HWPALETTE;
    if (fullscreen) videoFlags |= SDL_FULLSCREEN;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        std::printf("Error: Failed getting Video Info : '%s'\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    videoFlags |= SDL_HWACCEL;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthSize);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilSize);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    return true;
}

void CGraphicsCore::setup3D(int w, int h) {
    // A zero height would divide by zero in the aspect ratio below.
    if (h == 0) h = 1;
    // Sprites still queued go out before the viewport and matrices change, so they are drawn under
    // the state they were queued with.
    SpriteBatch::flush();
    glViewport(0, 0, w, h);
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::identity();
    // The aspect ratio is width over height. An 800 x 600 window gives about 1.333.
    perspective(60.0, static_cast<double>(w) / static_cast<double>(h), 0.1, 3000.0);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::identity();
    GLState state(GLState::KEEP);
    state.shadeModel(GL_SMOOTH);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClearDepth(1.0);
    state.enable(GL_DEPTH_TEST);
    state.depthFunc(GL_LEQUAL);
    state.disable(GL_LIGHTING);
}

void CGraphicsCore::setClearColor(float red, float green, float blue, float alpha) {
    clearColor[0] = red;
    clearColor[1] = green;
    clearColor[2] = blue;
    clearColor[3] = alpha;
    glClearColor(red, green, blue, alpha);
}

void CGraphicsCore::clearBuffers(bool depth, bool stencil) {
    GLbitfield buffers = GL_COLOR_BUFFER_BIT;
    if (depth) buffers |= GL_DEPTH_BUFFER_BIT;
    // Depth and stencil share one packed buffer: clearing the depth alone
    // keeps every stencil byte (a read and a write of each pixel), clearing
    // both is one fill, several times faster. When the stencil surely holds
    // its clear value anyway, the stencil clear changes nothing but the speed.
    if (stencil || (depth && GLState::stencilAsCleared())) buffers |= GL_STENCIL_BUFFER_BIT;
    SpriteBatch::flush();
    glClear(buffers);
    // Records that the stencil now holds its clear value, which lets a later depth clear take the
    // combined fill.
    if (buffers & GL_STENCIL_BUFFER_BIT) GLState::stencilCleared();
}

// A KEEP state object leaves its change in place. These three setters have no scope to restore.
void CGraphicsCore::setDepthTest(bool on) { GLState(GLState::KEEP).setEnabled(GL_DEPTH_TEST, on); }

void CGraphicsCore::setLighting(bool on) { GLState(GLState::KEEP).setEnabled(GL_LIGHTING, on); }

void CGraphicsCore::setCulling(bool on) { GLState(GLState::KEEP).setEnabled(GL_CULL_FACE, on); }

void CGraphicsCore::setRasterPosition(int x, int y) {
    glRasterPos2i(x, y);
    // The same transformation kept here, for drawing without OpenGL's.
    const matrix4x4f clip =
        MatrixStack::multiplied(MatrixStack::current(MatrixStack::PROJECTION), MatrixStack::current(MatrixStack::MODELVIEW));
    float c[4];
    // The matrix is column-major: each clip component is m[row]*x + m[4+row]*y + m[12+row], taking
    // z as 0 and w as 1.
    for (int row = 0; row < 4; ++row)
        c[row] = clip.m[row] * static_cast<float>(x) + clip.m[4 + row] * static_cast<float>(y) + clip.m[12 + row];
    // The point is inside the view when w is positive and each of x, y and z lies within -w..w.
    // Outside it, drawPixels draws nothing.
    rasterValid = c[3] > 0 && std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3] && std::fabs(c[2]) <= c[3];
    if (!rasterValid) return;
    GLint viewport[4];
    GLState::viewport(viewport);
    // Device coordinates -1..1 are spread across the viewport. With viewport (0, 0, 800, 600) and
    // x/w 0.5, the window x is (0.5 + 1) * 0.5 * 800 = 600.
    rasterWindow[0] = static_cast<float>(viewport[0]) + (c[0] / c[3] + 1) * 0.5f * static_cast<float>(viewport[2]);
    rasterWindow[1] = static_cast<float>(viewport[1]) + (c[1] / c[3] + 1) * 0.5f * static_cast<float>(viewport[3]);
    // Depth stays in device units, -1..1, for PixelRectangle.
    rasterWindow[2] = c[2] / c[3];
}

void CGraphicsCore::drawPixels(int w, int h, const uint8_t* rgb) {
    SpriteBatch::flush();
    // Immediate mode uses OpenGL's own raster position, so the kept copy only serves the other
    // backend.
    if (Batcher::backend() == Batcher::IMMEDIATE) {
        glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return;
    }
    if (!rasterValid) return;
    // The rectangle is created on its first use.
    if (!pixelRectangle) pixelRectangle = std::make_unique<PixelRectangle>();
    pixelRectangle->draw(rasterWindow[0], rasterWindow[1], rasterWindow[2], w, h, rgb);
}

void CGraphicsCore::readBackBuffer(int w, int h, std::vector<uint8_t>& rgb) {
    // Sized to w*h*3 bytes before the read. Pack alignment 1 keeps rows unpadded, so a 5-pixel row
    // takes 15 bytes, not 16.
    rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    SpriteBatch::flush();
    GLState(GLState::KEEP).pixelStore(GL_PACK_ALIGNMENT, 1);
    // Reads the frame being drawn, before any buffer swap shows it.
    glReadBuffer(GL_BACK);
#ifdef __EMSCRIPTEN__
    // WebGL reads RGBA only: read that and keep three bytes of each four.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Pixel i's red, green and blue sit at rgba[4i..4i+2]; its alpha byte is dropped.
    for (size_t i = 0, n = rgba.size() / 4; i < n; ++i)
        for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
#else
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
#endif
}

void CGraphicsCore::perspective(double fovy, double aspect, double zNear, double zFar) {
    // Half the vertical angle in radians is fovy*pi/360. For fovy 60 and near 0.1, top =
    // tan(30°)*0.1 ≈ 0.0577, and aspect 4/3 gives right ≈ 0.077.
    const double top = std::tan(fovy * M_PI / 360.0) * zNear;
    const double right = top * aspect;
    MatrixStack::frustum(-right, right, -top, top, zNear, zFar);
}

namespace {
// The drawing state of 2D mode, shared by begin2D and push2D.
void set2DState(GLState& state) {
    state.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on but always passes, so 2D drawing is never hidden by depth. end2D
    // brings back GL_LEQUAL.
    state.enable(GL_DEPTH_TEST);
    state.depthFunc(GL_ALWAYS);
#ifndef __EMSCRIPTEN__
    // WebGL has no such hint (asking is an error there).
    state.hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
#endif
    state.disable(GL_LIGHTING);
    state.enable(GL_BLEND);
    state.enable(GL_TEXTURE_2D);
    state.enable(GL_SCISSOR_TEST);
}
}

void CGraphicsCore::begin2D() {
    GLState state(GLState::KEEP);
    state.shadeModel(GL_SMOOTH);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClearDepth(1.0);
    set2DState(state);
    state.matrixMode(GL_PROJECTION);
    MatrixStack::push();
    MatrixStack::identity();
    // Bottom is height and top is 0, which turns y downward with the origin at the top left. A
    // point at y = 0 maps to the top edge of the window.
    MatrixStack::ortho(0, width, height, 0, -1, 1);
    state.matrixMode(GL_MODELVIEW);
}

// Unlike begin2D, this pushes the modelview and loads the identity too, so the 3D camera matrix is
// back after end2D.
void CGraphicsCore::push2D() {
    GLState state(GLState::KEEP);
    state.matrixMode(GL_PROJECTION);
    MatrixStack::push();
    MatrixStack::identity();
    set2DState(state);
    MatrixStack::ortho(0, width, height, 0, -1, 1);
    state.matrixMode(GL_MODELVIEW);
    MatrixStack::push();
    MatrixStack::identity();
}

void CGraphicsCore::resetModelview() { MatrixStack::identity(); }

void CGraphicsCore::end2D() {
    GLState state(GLState::KEEP);
    state.matrixMode(GL_PROJECTION);
    // The projection is popped first, then the modelview, each in its own matrix mode.
    MatrixStack::pop();
    state.matrixMode(GL_MODELVIEW);
    MatrixStack::pop();
    state.enable(GL_DEPTH_TEST);
    state.depthFunc(GL_LEQUAL);
}

void CGraphicsCore::setWireframe(bool on) {
    wireframe = on;
    Batcher::setOutlines(on);
}

bool CGraphicsCore::isWireframe() const { return wireframe; }

void CGraphicsCore::showCursor(bool on) { SDL_ShowCursor(on ? 1 : 0); }

void CGraphicsCore::setMousePointer(const std::string& path) {
    mousePointer = std::make_unique<CTexture>(path);
    hasMousePointer = true;
    // currentCursor points at the member holding the picture rather than at the picture, so
    // useMoveCursor switches between the two by pointer.
    currentCursor = &mousePointer;
    SDL_ShowCursor(0);
}

void CGraphicsCore::setMoveCursor(const std::string& path) {
    moveCursor = std::make_unique<CTexture>(path);
    hasMoveCursor = true;
}

void CGraphicsCore::setCursors(const std::string& pointerPath, const std::string& movePath) {
    setMousePointer(pointerPath);
    setMoveCursor(movePath);
    currentCursor = &mousePointer;
    SDL_ShowCursor(0);
}

void CGraphicsCore::drawMousePointer(int x, int y) {
    const float mx = static_cast<float>(x);
    const float my = static_cast<float>(y);
    // Without a move cursor the normal pointer is drawn, whatever useMoveCursor last chose.
    CTexture* cursor = (hasMoveCursor && currentCursor) ? currentCursor->get() : mousePointer.get();
    if (cursor) cursor->draw(mx, my, 1, 0, 1, 1, 1, 1);
}

namespace {
std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString gives null without a context; that case becomes an empty string.
    return s ? reinterpret_cast<const char*>(s) : "";
}
}

std::string CGraphicsCore::getRenderer() const { return glString(GL_RENDERER); }
std::string CGraphicsCore::getVendor() const { return glString(GL_VENDOR); }
std::string CGraphicsCore::getVersion() const { return glString(GL_VERSION); }

void CGraphicsCore::checkExtensions() {
    stencilTwoSideSupported = GLEW_EXT_stencil_two_side != 0;
    anisotropicSupported = GLEW_EXT_texture_filter_anisotropic != 0;
    if (!GLEW_ARB_vertex_buffer_object) {
        std::printf("Sorry, your video card does not support GL_ARB_vertex_buffer_object extension!\n");
        SDL_Quit();
    }
    if (!GLEW_ARB_multitexture) {
        std::printf("Sorry, your video card does not support GL_ARB_multitexture extension!\n");
        SDL_Quit();
    }
    if (!GLEW_EXT_framebuffer_object) {
        std::printf("Warning: Your video card does not support GL_EXT_framebuffer_object extension!\n");
        fboSupported = false;
    } else {
        fboSupported = true;
        std::printf("SUPPORT FBO\n");
    }
    // Runs after fboSupported is known, since that flag decides whether a frame buffer is built
    // for the shadow map.
    initShadowMap();
}

void CGraphicsCore::readExtensions() { extensions = glString(GL_EXTENSIONS); }

void CGraphicsCore::useMoveCursor(bool on) { currentCursor = on ? &moveCursor : &mousePointer; }

void CGraphicsCore::setCaption(const std::string& text) {
    caption = text;
    SDL_WM_SetCaption(caption.c_str(), "");
}

std::string CGraphicsCore::getCaption() const { return caption; }
int CGraphicsCore::getWidth() const { return width; }
int CGraphicsCore::getHeight() const { return height; }
bool CGraphicsCore::is3D() const { return mode3D; }
void CGraphicsCore::setStencilSize(int size) { stencilSize = size; }
void CGraphicsCore::setDepthSize(int size) { depthSize = size; }
void CGraphicsCore::enableShadows(bool on) { shadowsEnabled = on; }
bool CGraphicsCore::getShadowsEnabled() const { return shadowsEnabled; }
bool CGraphicsCore::hasStencilTwoSide() const { return stencilTwoSideSupported; }
bool CGraphicsCore::hasAnisotropic() const { return anisotropicSupported; }

void CGraphicsCore::initShadowMap() {
    glGenTextures(1, &shadowMapTexture);
    GLState state(GLState::KEEP);
    state.bindTexture2D(shadowMapTexture);
#ifdef __EMSCRIPTEN__
    // WebGL's depth textures (WEBGL_depth_texture) take no initial pixels.
    const GLuint* zeros = nullptr;
#else
    // One zero value per texel of the shadow map, used as the initial depth pixels.
    const std::vector<GLuint> cleared(static_cast<size_t>(shadowMapWidth) * shadowMapHeight, 0u);
    const GLuint* zeros = cleared.data();
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, shadowMapWidth, shadowMapHeight, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, zeros);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    state.enable(GL_LIGHTING);
    state.enable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    state.enable(GL_COLOR_MATERIAL);

    // Column-major scale by 0.5 then translate by 0.5. Clip x = -1 maps to -0.5 + 0.5 = 0, and 1
    // maps to 1.
    static const float bias[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    for (int i = 0; i < 16; ++i) biasMatrix[i] = bias[i];

    if (fboSupported) {
        glGenFramebuffersEXT(1, &frameBuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, shadowMapTexture, 0);
        // The frame buffer has only a depth attachment. Draw and read buffers are set to none so
        // that it can be complete without a colour buffer.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
        if (status == GL_FRAMEBUFFER_UNSUPPORTED_EXT) {
            std::printf("FBO configuration unsupported\n");
            SDL_Quit();
        } else if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
            std::printf("FBO program error\n");
            SDL_Quit();
        }
        // Binds the window's frame buffer again so that normal drawing goes to the screen.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
}

// Takes effect only when initShadowMap next builds the texture.
void CGraphicsCore::setShadowMapSize(int w, int h) {
    shadowMapWidth = w;
    shadowMapHeight = h;
}

int CGraphicsCore::getShadowMapWidth() const { return shadowMapWidth; }
int CGraphicsCore::getShadowMapHeight() const { return shadowMapHeight; }
GLuint CGraphicsCore::getShadowMapTexture() const { return shadowMapTexture; }
const float* CGraphicsCore::getBiasMatrix() const { return biasMatrix; }
void CGraphicsCore::setShadowType(sShadowTypes type) { shadowType = type; }
sShadowTypes CGraphicsCore::getShadowType() const { return shadowType; }
// Enabling stays false where checkExtensions found no anisotropic filtering.
void CGraphicsCore::enableAnisotropic() { anisotropicEnabled = anisotropicSupported; }
void CGraphicsCore::disableAnisotropic() { anisotropicEnabled = false; }
bool CGraphicsCore::isAnisotropicEnabled() const { return anisotropicEnabled; }
bool CGraphicsCore::hasFBO() const { return fboSupported; }
GLuint CGraphicsCore::getFrameBuffer() const { return frameBuffer; }
