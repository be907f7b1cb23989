/*
 * Checks the engine's shaders against a live GL context. The global shader manager's built-in
 * programs must link and keep the uniforms the engine sets, and one program is checked by drawing
 * a quad and reading a pixel back. Failing cases (an empty source file, sources that do not
 * compile or link) must leave program 0 and a single diagnostic on stdout. File reading must turn
 * CRLF line ends into LF. Tests that write files use temporary paths named by process id, so
 * concurrent runs do not share files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "platform/GL.h"
#include "core/EngineGlobals.h"

namespace fs = std::filesystem;

namespace {

// Fetches a program's info log for failure messages; the string is sized to the reported length,
// so it may end with the driver's terminating NUL.
std::string linkLog(GLhandleARB program) {
    GLint length = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // At least one byte, so &log[0] is valid even when the driver reports a length of 0.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetInfoLogARB(program, length, nullptr, &log[0]);
    return log;
}

TEST(Shaders, AllFourteenBuiltInsCompileAndLink) {
    ASSERT_EQ(shaderManager->getShaderCount(), 14);
    for (unsigned kind = 0; kind < 14; ++kind) {
        // getShader returns a pointer to the manager's slot, dereferenced here to reach the
        // CShader itself.
        CShader* shader = *shaderManager->getShader(kind);
        ASSERT_NE(shader, nullptr);
        const GLhandleARB program = shader->getProgram();
        ASSERT_NE(program, 0u) << "kind " << kind;
        GLint linked = 0;
        glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        // gtest evaluates the streamed message only when the check fails, so the log is fetched
        // only for a program that did not link.
        EXPECT_EQ(linked, GL_TRUE) << "kind " << kind << ": " << linkLog(program);
    }
}

TEST(Shaders, ProgramsDeclareTheUniformsTheEngineSets) {
    struct Case {
        unsigned kind;
        const char* uniform;
    };
    // A location of -1 means the name is not an active uniform, so a uniform the compiler drops
    // because the shader never uses it fails too.
    const Case cases[] = {
        {SHADER_SIMPLE_TEXTURE, "colors"},   {SHADER_SHADOW_MAPPING, "shadowMap"},
        {SHADER_SHADOW_MAPPING_PCF, "shadowMap"}, {SHADER_PARALLAX, "testTexture"},
        {SHADER_PARALLAX, "HeightTexture"},  {SHADER_PARALLAX, "Eye"},
        {SHADER_PARALLAX, "Tangent"},        {SHADER_PARALLAX, "Normal"},
        {SHADER_PARALLAX, "BiNormal"},
    };
    for (const Case& c : cases) {
        CShader* shader = *shaderManager->getShader(c.kind);
        EXPECT_NE(glGetUniformLocationARB(shader->getProgram(), c.uniform), -1)
            << "kind " << c.kind << " uniform " << c.uniform;
    }
}

TEST(Shaders, SimpleTextureMultipliesTheTexelByColors) {
    clearFrame();
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::identity();
    // Bottom and top are swapped, so y grows downward in window pixels; (10, 10) lies inside the
    // 20 x 20 quad either way.
    MatrixStack::ortho(0, kGlTestWidth, kGlTestHeight, 0, -1, 1);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::identity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A single white texel makes the output equal to the colors uniform: (1, 0.5, 0) gives 255,
    // about 128 (127.5 rounded either way, hence the tolerance of 1) and 0.
    const unsigned char white[4] = {255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minification filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    CShader* shader = *shaderManager->getShader(SHADER_SIMPLE_TEXTURE);
    shader->bind();
    // Set after bind because glUniform writes to the program currently in use.
    glUniform4fARB(glGetUniformLocationARB(shader->getProgram(), "colors"), 1.0f, 0.5f, 0.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(0, 0);
    glTexCoord2f(1, 0); glVertex2f(20, 0);
    glTexCoord2f(1, 1); glVertex2f(20, 20);
    glTexCoord2f(0, 1); glVertex2f(0, 20);
    glEnd();
    shader->unbind();
    const auto p = readPixel(10, 10);
    EXPECT_EQ(p[0], 255);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 0);
    glDeleteTextures(1, &texture);
}

// Runs a fresh shader manager in a copy of shaders/ where one file is empty.
TEST(Shaders, EmptySourceGivesProgramZeroAndTheListStaysWhole) {
    const fs::path dir = fs::temp_directory_path() / ("marten-shaders-" + std::to_string(getpid()));
    // Clears anything a previous run with the same pid left behind, so fs::copy does not meet
    // existing files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(MARTEN_SOURCE_DIR) / "shaders", dir / "shaders");
    // Truncates the copied color.frag to zero bytes; every other source stays intact.
    std::ofstream(dir / "shaders" / "color.frag", std::ios::trunc).close();
    const fs::path previous = fs::current_path();
    // The manager opens relative paths such as shaders/color.frag, so the working directory must
    // be the copy while it loads.
    fs::current_path(dir);

    CShaderManager manager;
    testing::internal::CaptureStdout();
    manager.loadDefaultShaders();
    const std::string out = testing::internal::GetCapturedStdout();
    // Restored before any ASSERT can return early, so later tests do not run inside a deleted
    // directory.
    fs::current_path(previous);
    fs::remove_all(dir);

    EXPECT_NE(out.find("Loading simple color shader...\n\nCannot Load fragment shader: shaders/color.frag\n"),
              std::string::npos)
        << out;
    ASSERT_EQ(manager.getShaderCount(), 14);
    EXPECT_EQ((*manager.getShader(SHADER_SIMPLE_COLOR))->getProgram(), 0u);
    // Every kind from 2 up still gets a program, so one bad file does not stop the kinds loaded
    // after it.
    for (unsigned kind = 2; kind < 14; ++kind) EXPECT_NE((*manager.getShader(kind))->getProgram(), 0u);
    // A kind outside the list reads no memory outside it.
    EXPECT_EQ(*manager.getShader(14), nullptr);
}

// Sources that do not build: one line naming the file and the driver's
// first log line, and program 0 so that binding it selects fixed function.
TEST(Shaders, SourcesThatDoNotBuildGiveProgramZeroAndOneLine) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* expected;  // start of the message; "%v" / "%f" stand for the files
    };
    const char* goodVertex = "void main() { gl_Position = ftransform(); }\n";
    const char* goodFragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    // Cases in order: a vertex source that is not GLSL, a fragment source using an undeclared
    // name, and a vertex source with no main, which compiles but cannot link.
    const Case cases[] = {
        {"\x01\x02 garbage {{{", goodFragment, "\nCannot compile vertex shader: %v: "},
        {goodVertex, "void main() { gl_FragColor = nothing; }", "\nCannot compile fragment shader: %f: "},
        {"void helper() {}\n", goodFragment, "\nCannot link shader program: %v, %f: "},
    };
    const fs::path dir = fs::temp_directory_path() / ("marten-badshader-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        const std::string vertex = (dir / "a.vert").string(), fragment = (dir / "a.frag").string();
        std::ofstream(vertex, std::ios::binary | std::ios::trunc) << c.vertex;
        std::ofstream(fragment, std::ios::binary | std::ios::trunc) << c.fragment;
        std::string expected = c.expected;
        // Replaces the first placeholder: with the vertex path when "%v" occurs, otherwise the
        // fragment path. For the link case "%v, %f" this fills %v, and the next line fills %f.
        expected.replace(expected.find('%'), 2, expected.find("%v") != std::string::npos ? vertex : fragment);
        if (expected.find("%f") != std::string::npos) expected.replace(expected.find("%f"), 2, fragment);

        CShader shader;
        testing::internal::CaptureStdout();
        // load takes the fragment path first, then the vertex path.
        shader.load(fragment, vertex);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(shader.getProgram(), 0u) << out;
        // rfind with position 0 matches only at the start, so the output must begin with the
        // expected text.
        EXPECT_EQ(out.rfind(expected, 0), 0u) << out;
        // One line: the message, a driver text, and the line end.
        EXPECT_GT(out.size(), expected.size() + 1) << out;
        // The first line end after the prefix must be the last character, so the driver text adds
        // no further lines.
        EXPECT_EQ(out.find('\n', expected.size()), out.size() - 1) << out;
        shader.bind();
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        // Binding a failed shader leaves no program current.
        EXPECT_EQ(current, 0);
        shader.unbind();
    }
    fs::remove_all(dir);
}

TEST(Shaders, CrLfSourcesReachTheCompilerAsLf) {
    const fs::path file = fs::temp_directory_path() / ("marten-crlf-" + std::to_string(getpid()) + ".vert");
    {
        // Binary mode keeps the \r\n bytes as written on every platform.
        std::ofstream out(file, std::ios::binary);
        out << "void main()\r\n{\r\n    gl_Position = ftransform();\r\n}\r\n";
    }
    CShader shader;
    const std::string text = shader.readTextFile(file.string());
    fs::remove(file);
    EXPECT_EQ(text, "void main()\n{\n    gl_Position = ftransform();\n}\n");
    // An empty path and a missing file both yield an empty string rather than an error.
    EXPECT_EQ(shader.readTextFile(""), "");
    EXPECT_EQ(shader.readTextFile("/nonexistent/file.vert"), "");
}

}
