#include "render/CFont.h"

#include <algorithm>
#include <iterator>

#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "image/ResourcePath.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/CTGALoader.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/SpriteBatch.h"
#include "render/TextureFactory.h"
#include "platform/GL.h"
#include "core/EngineGlobals.h"

CFont::CFont() : loader(std::make_unique<CTGALoader>()) {}

CFont::~CFont() { killFont(); }

bool CFont::setScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
    return true;
}

GLuint CFont::getTextureId() const { return loader->texID; }

bool CFont::buildFont(const std::string& fileName) {
    // A sheet that fails to load leaves lists that sample texture 0; the
    // window stays up (the loader has already said what went wrong).
    this->fileName = fileName;
    CFileWatcher::watch(ResourcePath::resolve(fileName));
    loader->loadTGA(fileName);
    if (shaderManager) shader = shaderManager->getShader(SHADER_SIMPLE_TEXTURE);
    return true;
}

bool CFont::reload() {
    if (fileName.empty()) return false;
    auto fresh = std::make_unique<CTGALoader>();
    if (!fresh->loadTGA(fileName) || fresh->texID == 0) return false;
    const GLuint old = loader->texID;
    loader = std::move(fresh);
    if (old && old != loader->texID) deleteTexture(old);
    CConsole::progressf("Reloaded font: %s\n", fileName.c_str());
    return true;
}

void CFont::drawGlyphs(const std::string& glyphs, int set) const {
    // Glyph g is cell (g % 16, g / 16) of the sheet, 16 units square, and
    // each glyph advances the pen by 12.
    Batcher::begin(Batcher::QUADS);
    float pen = 0;
    for (unsigned char code : glyphs) {
        const int g = code - 32 + 128 * set;
        const float cx = static_cast<float>(g % 16) / 16.0f;
        const float cy = static_cast<float>(g / 16) / 16.0f;
        Batcher::texCoord(cx, 1 - cy - 0.0625f); Batcher::vertex(pen, 16);
        Batcher::texCoord(cx + 0.0625f, 1 - cy - 0.0625f); Batcher::vertex(pen + 16, 16);
        Batcher::texCoord(cx + 0.0625f, 1 - cy - 0.001f); Batcher::vertex(pen + 16, 0);
        Batcher::texCoord(cx, 1 - cy - 0.001f); Batcher::vertex(pen, 0);
        pen += 12;
    }
    Batcher::end();
}

bool CFont::killFont() {
    // Glyphs are drawn through the batcher; there are no lists to free.
    return true;
}

bool CFont::print(float x, float y, unsigned char set, const std::string& text) {
    return print(x, y, set, red, green, blue, alpha, scaleX, scaleY, text);
}

bool CFont::print(const CVector2& position, unsigned char set, const std::string& text) {
    return print(position.x, position.y, set, text);
}

bool CFont::print(float x, float y, unsigned char set, float r, float g, float b, const std::string& text) {
    return print(x, y, set, r, g, b, 1.0f, scaleX, scaleY, text);
}

bool CFont::print(const CVector2& position, unsigned char set, float r, float g, float b, const std::string& text) {
    return print(position.x, position.y, set, r, g, b, text);
}

bool CFont::print(float x, float y, unsigned char set, float r, float g, float b, float a, float sx, float sy,
                  const std::string& text) {
    if (text.empty()) return true;
    if (set > 3) set = 3;

    // Text goes on top of whatever is there: capabilities, blend function
    // and matrix mode come back as they were found; the texture binding and
    // the program are left at 0.
    GLState saved;
    GLState drawing(GLState::KEEP);
    saved.disable(GL_DEPTH_TEST);
    saved.enable(GL_TEXTURE_2D);
    saved.enable(GL_BLEND);
    saved.enable(GL_SCISSOR_TEST);
    saved.disable(GL_LIGHTING);
    saved.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint viewport[4] = {0, 0, 0, 0};
    GLState::viewport(viewport);

    saved.matrixMode(GL_PROJECTION);
    MatrixStack::push();
    MatrixStack::identity();
    MatrixStack::ortho(0, viewport[2], viewport[3], 0, -1, 1);
    saved.matrixMode(GL_MODELVIEW);
    MatrixStack::push();

    drawing.bindTexture2D(loader->texID);
    const int s = (set == 2 || set == 3) ? set - 2 : set;
    // The sheet has 256 glyphs, two sets of 128 from code 32: codes outside
    // the chosen set's glyphs are left out (no glyph, no advance). Set 0
    // has none below code 32, set 1 none above code 159.
    auto outside = [s](unsigned char c) { return s == 0 ? c < 32 : c > 159; };
    std::string filtered;
    const bool needsFilter = std::any_of(text.begin(), text.end(), outside);
    if (needsFilter) std::remove_copy_if(text.begin(), text.end(), std::back_inserter(filtered), outside);
    const std::string& glyphs = needsFilter ? filtered : text;
    const int passes = (set == 2 || set == 3) ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        MatrixStack::identity();
        MatrixStack::translate(x + pass, y, 0);
        MatrixStack::scale(sx, sy, 1);
        drawing.activeTexture(GL_TEXTURE0_ARB);
        if (shader && *shader) {
            drawing.useProgram((*shader)->getProgram());
            SpriteBatch::flush();
            glUniform4fARB(glGetUniformLocationARB((*shader)->getProgram(), "colors"), r, g, b, a);
        } else {
            Batcher::color(r, g, b, a);
        }
        drawGlyphs(glyphs, s);
        if (shader && *shader) drawing.useProgram(0);
    }

    drawing.bindTexture2D(0);
    saved.matrixMode(GL_PROJECTION);
    MatrixStack::pop();
    saved.matrixMode(GL_MODELVIEW);
    MatrixStack::pop();
    return true;
}

void CFont::setColor(Color4f color) {
    red = color.red;
    blue = color.green;
    green = color.blue;
    alpha = color.alpha;
}

void CFont::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}
