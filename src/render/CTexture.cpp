#include "render/CTexture.h"

#include <algorithm>
#include <cstdio>

#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "image/ResourcePath.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/CTextureManager.h"
#include "image/DecodedImage.h"
#include "image/SdlSurfaceDecoder.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/SpriteBatch.h"
#include "render/TextureFactory.h"
#include "platform/GL.h"
#include "platform/SDL.h"
#include "core/EngineGlobals.h"

namespace {
const TextureRegion wholeTexture = {1, 1, 0, 0};

const CTexture::Run* innermostRun = nullptr;

// Inside a run, the "colors" location of the last program asked for: a
// program cannot be relinked or replaced while a run lives (shaders reload
// between frames), so the lookup is made once per run, not once per quad.
struct ColorLocation {
    GLhandleARB program = 0;
    GLint location = -1;
};
ColorLocation runLocation;

// The tint the quads waiting in the sprite batch were given.
float waitingTint[4] = {1, 1, 1, 1};

GLint colorLocation(GLhandleARB program) {
    if (!innermostRun) return glGetUniformLocationARB(program, "colors");
    if (runLocation.program != program || runLocation.location < 0) {
        runLocation.program = program;
        runLocation.location = glGetUniformLocationARB(program, "colors");
    }
    return runLocation.location;
}
}

CTexture::Run::Run() : before(GLState::program()), outer(innermostRun) {
    innermostRun = this;
    runLocation = ColorLocation{};
}

CTexture::Run::~Run() {
    SpriteBatch::flush();
    innermostRun = outer;
    runLocation = ColorLocation{};
    GLState(GLState::KEEP).useProgram(before);
}

const CTexture::Run* CTexture::Run::innermost() { return innermostRun; }

CTexture::CTexture() = default;

CTexture::CTexture(const std::string& name) {
    loadTexture(name);
    alpha = 1.0f;
}

CTexture::CTexture(const std::string& name, float a) {
    loadTexture(name);
    alpha = a;
}

CTexture::~CTexture() {
    if (textureManager) textureManager->removeTexture(this);
    deleteTexture(id);
}

void CTexture::reload() {
    if (fileName.empty()) return;
    // The new load makes a new name: the one it replaces would otherwise leak.
    const GLuint old = id;
    loadTexture(fileName);
    if (old && old != id) deleteTexture(old);
}

float CTexture::getWidth() const { return width; }
float CTexture::getHeight() const { return height; }

void CTexture::loadTexture(const std::string& name) {
    CConsole::progressf("\nLoading Texture: %s", name.c_str());
    CFileWatcher::watch(ResourcePath::resolve(name));
    SDL_Surface* surface = loadCheckedSurface(name, nullptr);
    if (!surface) {
        std::printf("\nFailed to load the image: %s\n", name.c_str());
        return;
    }
    fileName = name;
    createFromSurface(surface);
    if (shaderManager) shader = shaderManager->getShader(SHADER_SIMPLE_TEXTURE);
}

void CTexture::createFromSurface(SDL_Surface* surface) {
    // Surfaces come in many layouts (palettes, BGR, padded rows): convert to
    // tightly packed RGB(A) rather than uploading whatever bytes are there.
    const DecodedImage image = decodeSurface(surface);
    SDL_FreeSurface(surface);
    createFromImage(image);
}

void CTexture::createFromImage(const DecodedImage& image) {
    TextureParams params;
    // Tiles drawn side by side must not blend their edges with a border colour.
    params.wrapS = GL_CLAMP_TO_EDGE;
    params.wrapT = GL_CLAMP_TO_EDGE;
    params.mipmaps = true;
    id = makeTexture(image, params);
    width = static_cast<float>(image.width);
    height = static_cast<float>(image.height);
    if (textureManager) textureManager->addTexture(this);
}

void CTexture::applyRotation(float, float angle, const CVector2&, TextureRegion region) {
    GLState(GLState::KEEP).bindTexture2D(id);
    if (angle == 0.0f) return;
    const float dx = (region.right - region.left) / 2 * width;
    const float dy = (region.top - region.bottom) / 2 * height;
    MatrixStack::translate(-dx, -dy, 0);
    MatrixStack::rotate(angle, 0, 0, 1);
    MatrixStack::translate(dx, dy, 0);
}

void CTexture::applyRotation(float scale, float angle, float px, float py, TextureRegion region) {
    applyRotation(scale, angle, CVector2(px, py), region);
}

void CTexture::setColorUniform(float r, float g, float b, float a) {
    GLState state(GLState::KEEP);
    state.activeTexture(GL_TEXTURE0_ARB);
    // A texture whose image failed to load has no shader: draw untextured,
    // under the program a draw outside the run would find.
    if (!shader || !*shader) {
        if (innermostRun) state.useProgram(innermostRun->programBefore());
        return;
    }
    const GLhandleARB program = (*shader)->getProgram();
    state.useProgram(program);
    // Quads still waiting with this tint mean the uniform holds it already:
    // whatever else set it since would have drawn them first.
    const float tint[4] = {r, g, b, a};
    if (SpriteBatch::pending() != 0 && std::equal(tint, tint + 4, waitingTint)) return;
    SpriteBatch::flush();
    glUniform4fARB(colorLocation(program), r, g, b, a);
    std::copy(tint, tint + 4, waitingTint);
}

void CTexture::finishDraw() {
    // Outside a run every draw ends with no program bound; inside one the
    // shader stays for the next draw. The current colour ends white either way.
    if (!innermostRun && shader && *shader) GLState(GLState::KEEP).useProgram(0);
    Batcher::color(1, 1, 1);
}

void CTexture::drawQuad(float px, float py, const TextureRegion* region, float scale, float angle, float r, float g,
                        float b, float a) {
    // The quad as drawn: x, y and the texture coordinate of each corner in
    // order; the whole picture from its bottom left corner, a region from its
    // top left.
    float quad[4][4];
    if (!region) {
        const float whole[4][4] = {{0, height, 0, 1}, {width, height, 1, 1}, {width, 0, 1, 0}, {0, 0, 0, 0}};
        std::copy(&whole[0][0], &whole[0][0] + 16, &quad[0][0]);
    } else {
        const float w = (region->right - region->left) * width;
        const float h = (region->top - region->bottom) * height;
        const float top = 1 - region->top, bottom = 1 - region->bottom;
        const float part[4][4] = {{0, 0, region->left, top},
                                  {w, 0, region->right, top},
                                  {w, h, region->right, bottom},
                                  {0, h, region->left, bottom}};
        std::copy(&part[0][0], &part[0][0] + 16, &quad[0][0]);
    }
    if (gathers(angle)) {
        GLState(GLState::KEEP).bindTexture2D(id);
        setColorUniform(r, g, b, a);
        gather(quad, px, py, scale);
        Batcher::color(1, 1, 1);
        return;
    }
    MatrixStack::push();
    applyRotation(scale, angle, px, py, region ? *region : wholeTexture);
    MatrixStack::translate(px, py, 0);
    if (scale != 1.0f) MatrixStack::scale(scale, scale, 0);
    setColorUniform(r, g, b, a);
    Batcher::begin(Batcher::QUADS);
    for (const float* corner : quad) {
        Batcher::texCoord(corner[2], corner[3]);
        Batcher::vertex(corner[0], corner[1]);
    }
    Batcher::end();
    finishDraw();
    MatrixStack::pop();
}

bool CTexture::gathers(float angle) const {
    // A turned quad's corners would come out of the CPU's arithmetic a
    // rounding away from the driver's, enough to move a texel's blend by a
    // level: turned quads draw one at a time, so every picture stays exact.
    return angle == 0.0f && innermostRun && shader && *shader && !Batcher::outlines();
}

void CTexture::gather(const float (*quad)[4], float px, float py, float scale) const {
    // The transformation a draw one at a time pushes: the place and the
    // scale, after the modelview.
    const float* m = MatrixStack::current(MatrixStack::MODELVIEW).m;
    Batcher::TexturedVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const float x = px + quad[i][0] * scale, y = py + quad[i][1] * scale;
        for (int row = 0; row < 4; ++row) corners[i].position[row] = m[row] * x + m[4 + row] * y + m[12 + row];
        corners[i].texCoord[0] = quad[i][2];
        corners[i].texCoord[1] = quad[i][3];
    }
    SpriteBatch::add(corners);
}

void CTexture::draw(const CVector2& position, float scale, float angle, float r, float g, float b, float a) {
    drawQuad(position.x, position.y, nullptr, scale, angle, r, g, b, a);
}

void CTexture::draw() { drawQuad(x, y, nullptr, 1, 0, 1, 1, 1, alpha); }

void CTexture::drawRegion(const CVector2& position, TextureRegion region, float scale, float angle, float r, float g,
                          float b, float a) {
    drawQuad(position.x, position.y, &region, scale, angle, r, g, b, a);
}

void CTexture::drawRegion(float px, float py, TextureRegion region, float scale, float angle, float r, float g, float b,
                          float a) {
    drawQuad(px, py, &region, scale, angle, r, g, b, a);
}

void CTexture::draw(float px, float py, float scale, float angle, float r, float g, float b, float a) {
    drawQuad(px, py, nullptr, scale, angle, r, g, b, a);
}

void CTexture::draw(float px, float py, float scale, float angle, float r, float g, float b) {
    drawQuad(px, py, nullptr, scale, angle, r, g, b, alpha);
}

void CTexture::setWidth(float w) { width = w; }
void CTexture::setHeight(float h) { height = h; }
float CTexture::getAlpha() const { return alpha; }
void CTexture::setAlpha(float a) { alpha = a; }
