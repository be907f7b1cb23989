// The renderer's side of CUtils: hot reload of the textures loadTexture
// makes, and the three debug drawings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "core/CFileWatcher.h"
#include "core/CUtils.h"
#include "image/ResourcePath.h"
#include "platform/GL.h"
#include "render/UtilsGraphics.h"
#include "core/EngineGlobals.h"
#include "render/GLState.h"

namespace {

std::string captured(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Level 0 of a texture: width, height and the first texel's RGBA.
struct Texels {
    int width = 0, height = 0;
    std::array<int, 4> first{};
};

Texels texels(GLuint texture) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    Texels t;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.height);
    std::vector<uint8_t> rgba(static_cast<size_t>(t.width) * t.height * 4 + 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    t.first = {rgba[0], rgba[1], rgba[2], rgba[3]};
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // The pack alignment was set behind the engine's state record.
    GLState::resynchronise();
    return t;
}

// Watching on for one test, off again after it.
struct Watching {
    Watching() { CFileWatcher::setEnabled(true); }
    ~Watching() { CFileWatcher::setEnabled(false); }
};

// The picture changes on disk: the same texture name shows the new one; a
// file that no longer decodes keeps the last good picture; a texture its
// owner deleted is left alone. Both routes of loadTexture: SDL_image and
// the engine's BMP reader.
TEST(UtilsHotReload, TheSameNameShowsTheNewPictureAndABrokenFileKeepsTheLast) {
    struct Case {
        const char* name;
        const char* format;     // ImageMagick's output format
        const char* refusal;    // what the loader says of a file that is not a picture
    };
    const Case cases[] = {
        {"picture.png", "PNG32", "Failed to load the image: "},
        {"picture.bmp", "BMP3", " is not a valid BMP file!"},
    };
    Watching watching;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteTestFiles files;
        const std::string path = files.dir + "/" + c.name;
        const auto paint = [&](const char* colour, int size) {
            const std::string command = "convert -size " + std::to_string(size) + "x" + std::to_string(size) +
                                        " xc:" + colour + " " + c.format + ":" + path + " 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0);
        };
        const std::string key = CFileWatcher::key(ResourcePath::resolve(path));
        paint("red", 4);
        GLuint id = 0;
        captured([&] { id = utils->loadTexture(path); });
        ASSERT_NE(id, 0u);
        EXPECT_EQ(texels(id).first[0], 255);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLState::resynchronise();

        paint("blue", 8);
        std::string out = captured([&] { UtilsGraphics::instance().reloadFile(key); });
        EXPECT_NE(out.find("Reloaded texture: " + path + "\n"), std::string::npos) << out;
        Texels now = texels(id);
        EXPECT_EQ(now.width, 8);
        EXPECT_EQ(now.first[0], 0);
        EXPECT_EQ(now.first[2], 255);
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0) << "the caller's binding stays";

        std::ofstream(path) << "not a picture at all";
        out = captured([&] { UtilsGraphics::instance().reloadFile(key); });
        EXPECT_EQ(out.find("Reloaded"), std::string::npos) << out;
        EXPECT_NE(out.find(c.refusal), std::string::npos) << out;
        now = texels(id);
        EXPECT_EQ(now.width, 8);
        EXPECT_EQ(now.first[2], 255) << "the blue picture stays";

        // Another file's change reaches nothing here.
        out = captured([&] { UtilsGraphics::instance().reloadFile(key + ".other"); });
        EXPECT_EQ(out, "");

        glDeleteTextures(1, &id);
        paint("green", 4);
        out = captured([&] { UtilsGraphics::instance().reloadFile(key); });
        EXPECT_EQ(out.find("Reloaded"), std::string::npos) << out;
        EXPECT_FALSE(glIsTexture(id)) << "a deleted texture is not made again";
    }
}

// Without watching nothing is remembered, so nothing is reloaded.
TEST(UtilsHotReload, NothingIsReloadedThatWasLoadedWithWatchingOff) {
    SpriteTestFiles files;
    const std::string base = files.frame("plain", 1, 4, 4, {200, 10, 10});
    const std::string path = base + "1.png";
    GLuint id = 0;
    captured([&] { id = utils->loadTexture(path); });
    ASSERT_NE(id, 0u);
    Watching watching;
    files.frame("plain", 1, 4, 4, {10, 10, 200});
    const std::string out =
        captured([&] { UtilsGraphics::instance().reloadFile(CFileWatcher::key(ResourcePath::resolve(path))); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(texels(id).first[0], 200);
    glDeleteTextures(1, &id);
}

// Each drawing draws under the current modelview, leaves it as it found it,
// turns 2D texturing off and leaves its stated colour current.
TEST(UtilsDebugDrawing, DrawInTheCurrentViewAndLeaveTexturingOffAndTheirColour) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glUseProgramObjectARB(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.075, 0.075, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    struct Case {
        const char* name;
        std::function<void()> draw;
        float colour[3];          // current afterwards
        std::array<int, 3> centre;  // the window's middle pixel; -1: not looked at
    };
    const Case cases[] = {
        // Seen from +z the front face (red) covers the middle.
        {"cube", [] { utils->drawCube(CVector3(0, 0, 0)); }, {1, 1, 1}, {255, 0, 0}},
        // Moved away the cube leaves the middle black.
        {"cube moved", [] { utils->drawCube(CVector3(0, 20, 0)); }, {1, 1, 1}, {0, 0, 0}},
        {"grid", [] { utils->drawGrid(CVector3(0, -1, 0)); }, {0.5f, 0.5f, 0.5f}, {-1, -1, -1}},
        {"axes", [] { utils->drawAxes(); }, {0, 0, 1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFrame();
        glEnable(GL_TEXTURE_2D);
        // Set behind the engine's state record.
        GLState::resynchronise();
        glColor3f(0.25f, 0.25f, 0.25f);
        float before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        c.draw();
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(after[i], before[i], 1e-5f) << i;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        float colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(colour[i], c.colour[i]) << i;
        const auto pixel = readPixel(kGlTestWidth / 2, kGlTestHeight / 2);
        for (int i = 0; i < 3; ++i)
            if (c.centre[i] >= 0) EXPECT_NEAR(pixel[i], c.centre[i], 2) << i;
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace
