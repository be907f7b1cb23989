#ifndef MARTEN_CSHADER_H
#define MARTEN_CSHADER_H

#include <string>

#include "platform/GL.h"

// One GLSL program built from a vertex and a fragment source file.
class CShader {
public:
    // No program (0) until load.
    CShader();

    // Empty result: the file is missing, unreadable or empty.
    std::string readTextFile(const std::string& fileName);
    // Sets an int (or sampler unit) uniform of this program; the program must
    // be bound (bind). An unknown name is ignored by OpenGL.
    void setUniform1i(const std::string& name, int value);
    // Compiles and links the two GLSL files (relative names under the shader
    // folder, e.g. "shaders/simple.frag"); on failure prints why and keeps
    // program 0 (drawings then use the fixed pipeline). Needs the window.
    void load(const std::string& fragmentFile, const std::string& vertexFile);
    // Builds the program again from the files load was given. On success the
    // new program replaces the old; when a file is missing or does not
    // compile or link, the message is printed and the last good program
    // stays. True if replaced.
    bool reload();
    // Whether `key` (a CFileWatcher::key) is one of this program's files.
    bool usesFile(const std::string& key) const;
    // Makes this program current, or none (the fixed pipeline).
    //@{
    void bind();
    void unbind();
    //@}
    // The OpenGL program handle; 0 when it did not build.
    GLhandleARB getProgram() const;

private:
    // A new program from the two files, or 0 with the reason printed.
    GLhandleARB build();

    std::string fragmentSource;
    std::string vertexSource;
    GLhandleARB program;
    std::string fragmentName;
    std::string vertexName;
};

#endif
