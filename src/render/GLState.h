#ifndef MARTEN_GLSTATE_H
#define MARTEN_GLSTATE_H

#include <vector>

#include "platform/GL.h"

// The OpenGL state one drawing sets. Each setting is read from OpenGL the
// first time the drawing touches it and then tracked here, so a setter calls
// OpenGL only when the value really changes, and code that calls OpenGL
// directly between two drawings never leaves a stale copy behind.
//
// A RESTORE scope puts back, on destruction, every setting it changed; a
// KEEP scope leaves the state as the drawing set it, for drawings whose end
// state is part of their contract.
class GLState {
public:
    // What the destructor does with the settings the scope changed.
    enum Policy { RESTORE, KEEP };

    // A scope that has touched nothing yet. Needs a current OpenGL context.
    explicit GLState(Policy policy = RESTORE);
    ~GLState();
    GLState(const GLState&) = delete;
    GLState& operator=(const GLState&) = delete;

    // The OpenGL calls of the same names (glEnable, glBlendFunc,
    // glDepthMask...), issued only when the value changes.
    //@{
    void enable(GLenum capability);
    void disable(GLenum capability);
    void setEnabled(GLenum capability, bool on);
    void blendFunc(GLenum source, GLenum destination);
    void depthMask(bool writes);
    void depthFunc(GLenum func);
    void shadeModel(GLenum model);
    void hint(GLenum target, GLenum mode);
    //@}
    // Front and back faces together.
    void polygonMode(GLenum mode);
    // glMatrixMode and glActiveTextureARB, tracked the same way.
    //@{
    void matrixMode(GLenum mode);
    void activeTexture(GLenum unit);
    //@}
    // On the active texture unit.
    void bindTexture2D(GLuint texture);
    // GL_TEXTURE_ENV_MODE of the active unit, and the current GLSL program
    // (0: the fixed pipeline).
    //@{
    void textureEnvMode(GLint mode);
    void useProgram(GLhandleARB program);
    //@}
    // Unpack parameters: alignment, row length, skipped rows and pixels.
    void pixelStore(GLenum parameter, GLint value);

    // Viewport x, y, width, height.
    static void viewport(GLint out[4]);
    // State-changing OpenGL calls issued by every scope so far; what a
    // setter skipped never shows here.
    static unsigned long issuedCalls();

private:
    enum Kind {
        CAPABILITY, BLEND_FUNC, DEPTH_MASK, DEPTH_FUNC, SHADE_MODEL, HINT, POLYGON_MODE, MATRIX_MODE,
        ACTIVE_TEXTURE, TEXTURE_2D, TEXTURE_ENV_MODE, PROGRAM, PIXEL_STORE
    };
    struct Value {
        GLint a = 0, b = 0;
        bool operator==(const Value& o) const { return a == o.a && b == o.b; }
        bool operator!=(const Value& o) const { return !(*this == o); }
    };
    struct Setting {
        Kind kind;
        GLenum name;
        Value found;
        Value current;
    };

    void set(Kind kind, GLenum name, Value value);
    static Value query(Kind kind, GLenum name);
    static void apply(Kind kind, GLenum name, Value value);

    Policy policy;
    std::vector<Setting> settings;
};

#endif
