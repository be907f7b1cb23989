/*
 * Tests the engine's OpenGL state record, GLState, by comparing what its setters do against what
 * OpenGL reports. A GLState object is a scope: its setters change OpenGL only when the recorded
 * value differs, and on destruction it puts back what it changed unless it was built with KEEP.
 * The record is reread from OpenGL only by resynchronise, which the tests call after setting state
 * directly. issuedCalls counts the calls the record sends, so tests can check that repeats cost
 * nothing. differencesFromOpenGL lists the settings where the record and OpenGL disagree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "platform/GL.h"
#include "core/EngineGlobals.h"

namespace {

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Returns the program object in use as a GLint, so it fits the Setting reader type.
GLint program() { return static_cast<GLint>(glGetHandleARB(GL_PROGRAM_OBJECT_ARB)); }

// Widens the GLboolean to a GLint for the same reader type.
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
    // The name appears in failure messages to identify the case.
    std::string name;
    std::function<void()> setDirectly;
    // Must move the setting away from what setDirectly leaves; otherwise the check that the setter
    // changed something fails.
    std::function<void(GLState&)> change;
    std::function<GLint()> read;
};

class GLStateTest : public testing::Test {
protected:
    void SetUp() override {
        // Pushes every server and client attribute group, so the settings the cases change
        // directly are undone in TearDown.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glGenTextures(2, textures);
        CShader** shader = shaderManager->getShader(SHADER_SIMPLE_TEXTURE);
        // A real program handle is needed for the program cases to switch to.
        ASSERT_TRUE(shader && *shader && (*shader)->getProgram() != 0) << "the texture shader did not build";
        shaderProgram = (*shader)->getProgram();
        // Drains errors left by earlier code, so TearDown's error check sees only this test's
        // errors.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Unbinds the program before the textures are deleted and the attribute stacks popped.
        glUseProgramObjectARB(0);
        glDeleteTextures(2, textures);
        glPopClientAttrib();
        glPopAttrib();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::vector<Setting> settings() {
        // Builds a case that sets a capability to from and has the scope flip it. A from of true
        // tests switching off; false tests switching on.
        auto capability = [](GLenum cap, const char* name, bool from) {
            return Setting{name, [=] { from ? glEnable(cap) : glDisable(cap); },
                           [=](GLState& s) { s.setEnabled(cap, !from); },
                           [=] { return static_cast<GLint>(glIsEnabled(cap)); }};
        };
        // Copied into locals so the lambdas capture the handles by value.
        const GLuint first = textures[0], second = textures[1];
        const GLhandleARB shader = shaderProgram;
        // Each entry's change differs from its direct state. The blend func reader folds both
        // factors into one number, source times 65536 plus destination: GL_ONE, GL_ZERO reads as
        // 65536, so one comparison covers both factors. The two program entries test binding and
        // unbinding.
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

    // Two texture names: the bound-texture case binds the first directly and has the scope bind
    // the second. The pass test puts the first on unit 1.
    GLuint textures[2] = {0, 0};
    GLhandleARB shaderProgram = 0;
};

TEST_F(GLStateTest, ARestoringScopePutsBackWhatItChangedAndAKeepingScopeDoesNot) {
    for (const Setting& s : settings()) {
        // The direct state comes first, then resynchronise, so the record starts out equal to
        // OpenGL.
        s.setDirectly();
        GLState::resynchronise();
        const GLint before = s.read();
        GLint inside = before;
        {
            GLState scope;
            s.change(scope);
            inside = s.read();
        }
        // Guards the case itself: a change that was already in effect would pass the restore check
        // trivially.
        EXPECT_NE(inside, before) << s.name << ": the setter changed nothing";
        EXPECT_EQ(s.read(), before) << s.name << ": not restored";

        // Starts from the same state again; this time a KEEP scope must leave the changed value in
        // place when it ends.
        s.setDirectly();
        GLState::resynchronise();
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
        GLState::resynchronise();
        // A baseline is taken because earlier cases have already counted calls, so only
        // differences are compared.
        const unsigned long start = GLState::issuedCalls();
        {
            GLState scope;
            s.change(scope);
            // The second identical change matches the record and issues nothing.
            s.change(scope);
            EXPECT_EQ(GLState::issuedCalls() - start, 1u) << s.name << ": repeated setting reached OpenGL";
        }
        // One more call comes on destruction, to put the direct value back.
        EXPECT_EQ(GLState::issuedCalls() - start, 2u) << s.name << ": one call to restore";

        // Already in the wanted state: neither the setter nor the restore
        // has anything to do.
        s.setDirectly();
        GLState::resynchronise();
        {
            // The KEEP scope moves both OpenGL and the record to the changed value. No
            // resynchronise is needed because the record saw the call.
            GLState outer(GLState::KEEP);
            s.change(outer);
        }
        const unsigned long settled = GLState::issuedCalls();
        {
            GLState scope;
            // The target is the value the record already holds, so nothing is issued now and
            // nothing changed needs restoring.
            s.change(scope);
        }
        EXPECT_EQ(GLState::issuedCalls(), settled) << s.name;
    }
}

TEST_F(GLStateTest, ASettingChangedBackInsideTheScopeIsNotRestoredAgain) {
    glEnable(GL_BLEND);
    GLState::resynchronise();
    const unsigned long start = GLState::issuedCalls();
    {
        GLState scope;
        // Two calls are made, off and then on again. On destruction the value already matches what
        // the scope found, so there is no third call.
        scope.disable(GL_BLEND);
        scope.enable(GL_BLEND);
    }
    EXPECT_EQ(GLState::issuedCalls() - start, 2u);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// The record is what OpenGL has: a scope never asks OpenGL, so a change made
// behind its back counts only once the record is told to read afresh.
TEST_F(GLStateTest, StateChangedOutsideIsReadAfreshOnlyAfterAResynchronise) {
    glDisable(GL_BLEND);
    GLState::resynchronise();
    {
        GLState scope(GLState::KEEP);
        // The enable is issued, so the record and OpenGL both say on.
        scope.enable(GL_BLEND);
    }
    // Changed behind the record's back: OpenGL is now off while the record still says on.
    glDisable(GL_BLEND);
    {
        GLState scope(GLState::KEEP);
        // The record already says on, so no call is made and blending stays off.
        scope.enable(GL_BLEND);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "a scope asked OpenGL";
    GLState::resynchronise();
    {
        // After the resynchronise the record says off, so this enable is issued.
        GLState scope(GLState::KEEP);
        scope.enable(GL_BLEND);
    }
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(GLState::differencesFromOpenGL().empty());
}

// Foreign code inside pushed attributes: afterwards the record holds what
// the pop put back, and settings outside those groups are read afresh.
TEST_F(GLStateTest, ForeignCodeBetweenPushedAttributesLeavesTheRecordRight) {
    GLState::resynchronise();
    {
        // Sets known recorded values for lighting, the blend factors and the stencil function.
        GLState setup(GLState::KEEP);
        setup.disable(GL_LIGHTING);
        setup.blendFunc(GL_ONE, GL_ZERO);
        setup.stencilFunc(GL_ALWAYS, 0, ~0u);
    }
    {
        GLState inside(GLState::KEEP);
        // Marks the raw calls that follow as foreign code whose pushed attribute groups are popped
        // again inside it.
        const GLState::ForeignCode foreign(GLState::ForeignCode::ATTRIBUTES_POPPED);
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
        // A recorded change made inside the push; the pop then turns lighting back off behind the
        // record's back.
        inside.enable(GL_LIGHTING);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        {
            // A scope inside reads what the raw call set.
            GLState nested(GLState::KEEP);
            nested.blendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        // The stencil function is outside both pushed groups, so the pop leaves GL_EQUAL in place.
        glStencilFunc(GL_EQUAL, 1, 1);
        glPopAttrib();
    }
    // The record and OpenGL must agree once the foreign region is over.
    for (const std::string& d : GLState::differencesFromOpenGL()) ADD_FAILURE() << d;
    {
        GLState after(GLState::KEEP);
        // Both setters must issue calls. If the record still held ALWAYS or lighting on, they
        // would be skipped and the checks below would fail.
        after.stencilFunc(GL_ALWAYS, 0, ~0u);
        after.enable(GL_LIGHTING);
    }
    EXPECT_EQ(integer(GL_STENCIL_FUNC), GL_ALWAYS);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// A pass state reaches OpenGL whole, and applying it again issues nothing.
TEST_F(GLStateTest, APassStateIsSetWholeAndOnlyItsDifferencesAreIssued) {
    GLState::resynchronise();
    PassState pass;
    pass.depthTest = true;
    pass.depthWrites = false;
    pass.depthFunc = GL_GREATER;
    pass.colorWrites = false;
    pass.blend = true;
    pass.blendFunc = PassState::BlendFunc{GL_ZERO, GL_SRC_ALPHA};
    pass.cullFace = true;
    pass.cullMode = GL_FRONT;
    pass.polygonOffsetFill = true;
    pass.polygonOffset = PassState::PolygonOffset{4, 2};
    pass.stencilTest = true;
    PassState::StencilFace face;
    face.func = GL_NOTEQUAL;
    face.reference = 1;
    face.valueMask = 3;
    face.depthPass = GL_INCR;
    face.writeMask = 7;
    pass.stencil = face;
    pass.textureUnits[1].enabled = true;
    pass.textureUnits[1].texture = textures[0];
    // Unit 1 is configured but unit 0 is left active, which the check below reads back.
    pass.activeTexture = GL_TEXTURE0_ARB;
    {
        GLState scope;
        scope.apply(pass);
        GLboolean writes[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        glGetBooleanv(GL_COLOR_WRITEMASK, writes);
        // With colour writes off, all four mask components must be false.
        EXPECT_FALSE(writes[0] || writes[1] || writes[2] || writes[3]);
        EXPECT_EQ(depthWrites(), GL_FALSE);
        EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_GREATER);
        EXPECT_EQ(integer(GL_BLEND_SRC), GL_ZERO);
        EXPECT_EQ(integer(GL_CULL_FACE_MODE), GL_FRONT);
        EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        GLfloat factor = 0;
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
        EXPECT_EQ(factor, 4.0f);
        EXPECT_EQ(integer(GL_STENCIL_FUNC), GL_NOTEQUAL);
        EXPECT_EQ(integer(GL_STENCIL_VALUE_MASK), 3);
        EXPECT_EQ(integer(GL_STENCIL_PASS_DEPTH_PASS), GL_INCR);
        EXPECT_EQ(integer(GL_STENCIL_WRITEMASK), 7);
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
        // Switches to unit 1 directly to read its state, then back to unit 0, so OpenGL again
        // matches the record before the second apply.
        glActiveTextureARB(GL_TEXTURE1_ARB);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));
        glActiveTextureARB(GL_TEXTURE0_ARB);
        const unsigned long applied = GLState::issuedCalls();
        // Nothing differs now, so reapplying issues no call.
        scope.apply(pass);
        EXPECT_EQ(GLState::issuedCalls(), applied);
    }
    // The scope put every setting back.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTextureARB(GL_TEXTURE0_ARB);
    for (const std::string& d : GLState::differencesFromOpenGL()) ADD_FAILURE() << d;
}

}
