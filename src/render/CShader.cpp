#include "render/CShader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

CShader::CShader() : program(0) {}

std::string CShader::readTextFile(const std::string& fileName) {
    if (fileName.empty()) return {};
    std::ifstream in(fileName, std::ios::in | std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    // Read as text: CR LF line ends reach the compiler as LF.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

void CShader::setUniform1i(const std::string& name, int value) {
    glUniform1iARB(glGetUniformLocationARB(program, name.c_str()), value);
}

void CShader::load(const std::string& fragmentFile, const std::string& vertexFile) {
    GLhandleARB vertexShader = glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    GLhandleARB fragmentShader = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);

    vertexSource = readTextFile(vertexFile);
    if (vertexSource.empty()) std::printf("\nCannot Load vertex shader: %s\n", vertexFile.c_str());
    fragmentSource = readTextFile(fragmentFile);
    if (fragmentSource.empty()) std::printf("\nCannot Load fragment shader: %s\n", fragmentFile.c_str());

    if (vertexSource.empty() || fragmentSource.empty()) {
        glDeleteObjectARB(vertexShader);
        glDeleteObjectARB(fragmentShader);
        return;
    }
    const GLcharARB* vs = vertexSource.c_str();
    const GLcharARB* fs = fragmentSource.c_str();
    glShaderSourceARB(vertexShader, 1, &vs, nullptr);
    glShaderSourceARB(fragmentShader, 1, &fs, nullptr);
    glCompileShaderARB(vertexShader);
    glCompileShaderARB(fragmentShader);
    program = glCreateProgramObjectARB();
    glAttachObjectARB(program, vertexShader);
    glAttachObjectARB(program, fragmentShader);
    glLinkProgramARB(program);
    // The program keeps what it needs; the shader objects go with it.
    glDeleteObjectARB(vertexShader);
    glDeleteObjectARB(fragmentShader);
}

void CShader::bind() { glUseProgramObjectARB(program); }

void CShader::unbind() { glUseProgramObjectARB(0); }

GLhandleARB CShader::getProgram() const { return program; }
