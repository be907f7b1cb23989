/*
 * Builds one GLSL program from a vertex and a fragment source file through the ARB shader-object
 * calls, and rebuilds it when those files change. load records the two names, registers both
 * resolved paths with the file watcher and calls build. reload calls build again and swaps the
 * handle in only when the new one linked, after flushing the sprite batch and dropping the old
 * handle's cached uniforms. build reads each file as text, compiles both, links them and deletes
 * the two shader objects before returning, so only the program handle outlives it. A handle of 0
 * means no program throughout.
 */
#include "render/CShader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "image/FileBytes.h"
#include "image/ResourcePath.h"
#include "render/GLState.h"
#include "render/ProgramUniforms.h"
#include "render/SpriteBatch.h"

namespace {
// The first line of a shader or program object's information log, without
// its line end; empty when the driver gives none.
std::string firstLogLine(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // A length of 0 or 1 holds at most the terminating NUL, so there is no text to return.
    if (length <= 1) return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetInfoLogARB(object, length, &written, &log[0]);
    // written is clamped into 0..length, so a bad count from the driver cannot overrun the buffer;
    // resizing to it also drops the driver's trailing NUL.
    log.resize(static_cast<size_t>(std::max<GLsizei>(0, std::min<GLsizei>(written, length))));
    // Only the first line is kept: "0:3: error X\n0:4: error Y" yields "0:3: error X".
    const auto end = log.find_first_of("\r\n");
    if (end != std::string::npos) log.erase(end);
    return log;
}

// True when the driver reports the shader compiled; otherwise prints the stage kind, the file name
// and the log's first line, and returns false.
bool compiled(GLhandleARB shader, const char* kind, const std::string& file) {
    GLint ok = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &ok);
    if (ok) return true;
    std::printf("\nCannot compile %s shader: %s: %s\n", kind, file.c_str(), firstLogLine(shader).c_str());
    return false;
}
}

CShader::CShader() : program(0) {}

std::string CShader::readTextFile(const std::string& fileName) {
    if (fileName.empty()) return {};
    // Only a regular file: a pipe named in place of a shader would never end.
    std::vector<uint8_t> bytes;
    // The read is capped at 1 << 20 bytes (1 MiB); when readFileBytes fails the result is empty,
    // which build treats as a missing file.
    if (!readFileBytes(fileName, bytes, size_t(1) << 20)) return {};
    const std::string text(bytes.begin(), bytes.end());
    // Read as text: CR LF line ends reach the compiler as LF.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped; a lone CR, or one as the last byte, is
        // kept: "a\r\nb\r" becomes "a\nb\r".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

void CShader::setUniform1i(const std::string& name, int value) {
    // Quads already waiting in the sprite batch must draw under the old value, so they are flushed
    // before the uniform changes.
    SpriteBatch::flush();
    glUniform1iARB(glGetUniformLocationARB(program, name.c_str()), value);
}

void CShader::load(const std::string& fragmentFile, const std::string& vertexFile) {
    fragmentName = fragmentFile;
    vertexName = vertexFile;
    // Both files are watched even when the build below fails, so saving a corrected file can still
    // trigger a reload.
    CFileWatcher::watch(ResourcePath::resolve(vertexFile));
    CFileWatcher::watch(ResourcePath::resolve(fragmentFile));
    // On failure build returns 0, so program stays 0.
    program = build();
}

bool CShader::reload() {
    // The new program is built before the old one is touched, so a failed build leaves the current
    // handle bound and usable.
    const GLhandleARB rebuilt = build();
    if (!rebuilt) return false;
    if (program) {
        // Waiting quads are drawn while the old program still exists; its cached uniform entries
        // are then dropped along with the handle.
        SpriteBatch::flush();
        glDeleteObjectARB(program);
        ProgramUniforms::forget(program);
    }
    program = rebuilt;
    CConsole::progressf("Reloaded shader: %s, %s\n", vertexName.c_str(), fragmentName.c_str());
    return true;
}

bool CShader::usesFile(const std::string& key) const {
    // Each name is resolved and turned into a watcher key before comparing; an empty name never
    // matches.
    return (!vertexName.empty() && CFileWatcher::key(ResourcePath::resolve(vertexName)) == key) ||
           (!fragmentName.empty() && CFileWatcher::key(ResourcePath::resolve(fragmentName)) == key);
}

GLhandleARB CShader::build() {
    const std::string& fragmentFile = fragmentName;
    const std::string& vertexFile = vertexName;
    // This local shadows the member, so build never changes the current handle; load and reload
    // assign the result.
    GLhandleARB program = 0;
    GLhandleARB vertexShader = glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    GLhandleARB fragmentShader = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);

    vertexSource = readTextFile(vertexFile);
    // Both files are read and reported before either failure returns, so one attempt names every
    // missing file.
    if (vertexSource.empty()) std::printf("\nCannot Load vertex shader: %s\n", vertexFile.c_str());
    fragmentSource = readTextFile(fragmentFile);
    if (fragmentSource.empty()) std::printf("\nCannot Load fragment shader: %s\n", fragmentFile.c_str());

    // Nothing is compiled when a file is missing; the two unused shader objects are deleted and 0
    // is returned.
    if (vertexSource.empty() || fragmentSource.empty()) {
        glDeleteObjectARB(vertexShader);
        glDeleteObjectARB(fragmentShader);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser's GL emulation puts its own lines first and rewrites the
    // desktop built-ins; a #version line would then come too late.
    for (std::string* source : {&vertexSource, &fragmentSource}) {
        // Only the first "#version" in each source is disabled, by inserting "//" in front of it.
        const size_t at = source->find("#version");
        if (at != std::string::npos) source->insert(at, "//");
    }
#endif
    const GLcharARB* vs = vertexSource.c_str();
    const GLcharARB* fs = fragmentSource.c_str();
    glShaderSourceARB(vertexShader, 1, &vs, nullptr);
    glShaderSourceARB(fragmentShader, 1, &fs, nullptr);
    glCompileShaderARB(vertexShader);
    glCompileShaderARB(fragmentShader);
    // A program that does not build stays 0: binding it then selects the
    // fixed-function pipeline, as a missing file does.
    const bool vertexOk = compiled(vertexShader, "vertex", vertexFile);
    const bool fragmentOk = compiled(fragmentShader, "fragment", fragmentFile);
    // Linking is tried only when both stages compiled; each failed stage has already printed its
    // own message.
    if (vertexOk && fragmentOk) {
        program = glCreateProgramObjectARB();
        glAttachObjectARB(program, vertexShader);
        glAttachObjectARB(program, fragmentShader);
        glLinkProgramARB(program);
        GLint linked = 0;
        glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
        if (!linked) {
            std::printf("\nCannot link shader program: %s, %s: %s\n", vertexFile.c_str(), fragmentFile.c_str(),
                        firstLogLine(program).c_str());
            // A program that fails to link is deleted here, so build never returns an unlinked
            // handle.
            glDeleteObjectARB(program);
            program = 0;
        }
    }
    // The program keeps what it needs; the shader objects go with it.
    glDeleteObjectARB(vertexShader);
    glDeleteObjectARB(fragmentShader);
    return program;
}

void CShader::bind() { GLState(GLState::KEEP).useProgram(program); }

void CShader::unbind() { GLState(GLState::KEEP).useProgram(0); }

GLhandleARB CShader::getProgram() const { return program; }
