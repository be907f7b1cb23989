#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "platform/GL.h"
#include "core/EngineGlobals.h"

namespace {

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLint program() { return static_cast<GLint>(glGetHandleARB(GL_PROGRAM_OBJECT_ARB)); }

GLint depthWrites() {
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    return writes;
}

GLint textureEnvMode() {
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode;
}

// One setting: how to put it into a known state directly, how the scope
// changes it, and how to read it back.
struct Setting {
    std::string name;
    std::function<void()> setDirectly;
    std::function<void(GLState&)> change;
    std::function<GLint()> read;
};

class GLStateTest : public testing::Test {
protected:
    void SetUp() override {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glGenTextures(2, textures);
        CShader** shader = shaderManager->getShader(SHADER_SIMPLE_TEXTURE);
        ASSERT_TRUE(shader && *shader && (*shader)->getProgram() != 0) << "the texture shader did not build";
        shaderProgram = (*shader)->getProgram();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        glUseProgramObjectARB(0);
        glDeleteTextures(2, textures);
        glPopClientAttrib();
        glPopAttrib();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::vector<Setting> settings() {
        auto capability = [](GLenum cap, const char* name, bool from) {
            return Setting{name, [=] { from ? glEnable(cap) : glDisable(cap); },
                           [=](GLState& s) { s.setEnabled(cap, !from); },
                           [=] { return static_cast<GLint>(glIsEnabled(cap)); }};
        };
        const GLuint first = textures[0], second = textures[1];
        const GLhandleARB shader = shaderProgram;
        return {
            capability(GL_BLEND, "blend on", true),
            capability(GL_BLEND, "blend off", false),
            capability(GL_TEXTURE_2D, "texturing on", true),
            capability(GL_TEXTURE_2D, "texturing off", false),
            capability(GL_DEPTH_TEST, "depth test off", false),
            capability(GL_LIGHTING, "lighting off", false),
            capability(GL_SCISSOR_TEST, "scissor on", true),
            {"blend func", [] { glBlendFunc(GL_ONE, GL_ZERO); },
             [](GLState& s) { s.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
             [] { return integer(GL_BLEND_SRC) * 65536 + integer(GL_BLEND_DST); }},
            {"bound texture", [=] { glBindTexture(GL_TEXTURE_2D, first); },
             [=](GLState& s) { s.bindTexture2D(second); }, [] { return integer(GL_TEXTURE_BINDING_2D); }},
            {"program", [] { glUseProgramObjectARB(0); }, [=](GLState& s) { s.useProgram(shader); }, program},
            {"program unbound", [=] { glUseProgramObjectARB(shader); }, [](GLState& s) { s.useProgram(0); },
             program},
            {"depth mask", [] { glDepthMask(GL_TRUE); }, [](GLState& s) { s.depthMask(false); }, depthWrites},
            {"polygon mode", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); },
             [](GLState& s) { s.polygonMode(GL_LINE); }, [] { return integer(GL_POLYGON_MODE); }},
            {"matrix mode", [] { MatrixStack::mode(MatrixStack::MODELVIEW); }, [](GLState& s) { s.matrixMode(GL_PROJECTION); },
             [] { return integer(GL_MATRIX_MODE); }},
            {"unpack alignment", [] { glPixelStorei(GL_UNPACK_ALIGNMENT, 4); },
             [](GLState& s) { s.pixelStore(GL_UNPACK_ALIGNMENT, 1); },
             [] { return integer(GL_UNPACK_ALIGNMENT); }},
            {"texture env mode", [] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); },
             [](GLState& s) { s.textureEnvMode(GL_REPLACE); }, textureEnvMode},
        };
    }

    GLuint textures[2] = {0, 0};
    GLhandleARB shaderProgram = 0;
};

TEST_F(GLStateTest, ARestoringScopePutsBackWhatItChangedAndAKeepingScopeDoesNot) {
    for (const Setting& s : settings()) {
        s.setDirectly();
        const GLint before = s.read();
        GLint inside = before;
        {
            GLState scope;
            s.change(scope);
            inside = s.read();
        }
        EXPECT_NE(inside, before) << s.name << ": the setter changed nothing";
        EXPECT_EQ(s.read(), before) << s.name << ": not restored";

        s.setDirectly();
        {
            GLState scope(GLState::KEEP);
            s.change(scope);
        }
        EXPECT_EQ(s.read(), inside) << s.name << ": a keeping scope put it back";
    }
}

TEST_F(GLStateTest, SettersCallOpenGLOnlyOnAChange) {
    for (const Setting& s : settings()) {
        s.setDirectly();
        const unsigned long start = GLState::issuedCalls();
        {
            GLState scope;
            s.change(scope);
            s.change(scope);
            EXPECT_EQ(GLState::issuedCalls() - start, 1u) << s.name << ": repeated setting reached OpenGL";
        }
        EXPECT_EQ(GLState::issuedCalls() - start, 2u) << s.name << ": one call to restore";

        // Already in the wanted state: neither the setter nor the restore
        // has anything to do.
        s.setDirectly();
        {
            GLState outer(GLState::KEEP);
            s.change(outer);
        }
        const unsigned long settled = GLState::issuedCalls();
        {
            GLState scope;
            s.change(scope);
        }
        EXPECT_EQ(GLState::issuedCalls(), settled) << s.name;
    }
}

TEST_F(GLStateTest, ASettingChangedBackInsideTheScopeIsNotRestoredAgain) {
    glEnable(GL_BLEND);
    const unsigned long start = GLState::issuedCalls();
    {
        GLState scope;
        scope.disable(GL_BLEND);
        scope.enable(GL_BLEND);
    }
    EXPECT_EQ(GLState::issuedCalls() - start, 2u);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(GLStateTest, StateChangedOutsideBetweenScopesIsReadAfresh) {
    glDisable(GL_BLEND);
    {
        GLState scope(GLState::KEEP);
        scope.enable(GL_BLEND);
    }
    // Someone else switches it off again; the next scope must not trust
    // what the last one set.
    glDisable(GL_BLEND);
    {
        GLState scope(GLState::KEEP);
        scope.enable(GL_BLEND);
    }
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

}
