#ifndef MARTEN_CSHADER_H
#define MARTEN_CSHADER_H

#include <string>

#include "platform/GL.h"

// One GLSL program built from a vertex and a fragment source file.
class CShader {
public:
    CShader();

    // Empty result: the file is missing, unreadable or empty.
    std::string readTextFile(const std::string& fileName);
    void setUniform1i(const std::string& name, int value);
    void load(const std::string& fragmentFile, const std::string& vertexFile);
    void bind();
    void unbind();
    GLhandleARB getProgram() const;

private:
    std::string fragmentSource;
    std::string vertexSource;
    GLhandleARB program;
};

#endif
