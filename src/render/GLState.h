#ifndef MARTEN_GLSTATE_H
#define MARTEN_GLSTATE_H

#include <string>
#include <vector>

#include "platform/GL.h"

#include "render/PassState.h"

// The OpenGL state the engine draws in. One record per process holds what
// OpenGL's settings are: it starts from OpenGL's defaults when a context is
// made (reset), and every change goes through here, so a setter calls OpenGL
// only when the value really changes and never asks OpenGL what it is.
//
// A RESTORE scope puts back, on destruction, every setting it changed; a
// KEEP scope leaves the state as the drawing set it, for drawings whose end
// state is part of their contract.
//
// Settings of a texture unit (2D texturing, the bound texture, the texture
// environment) are those of the active unit; stencil settings those of the
// active stencil face.
//
// Code that changes OpenGL's state itself must say so: resynchronise() after
// it, or run it as foreign code (ForeignCode), inside which every scope reads
// what it touches from OpenGL afresh.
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
    // The unit client-side texture coordinate arrays go to.
    void clientActiveTexture(GLenum unit);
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
    // All four channels together.
    void colorMask(bool writes);
    // glCullFace and glPolygonOffset.
    //@{
    void cullFace(GLenum mode);
    void polygonOffset(float factor, float units);
    //@}
    // Which face the stencil setters below change (GL_EXT_stencil_two_side).
    void activeStencilFace(GLenum face);
    // glStencilFunc, glStencilOp and glStencilMask, on the active face.
    //@{
    void stencilFunc(GLenum func, GLint reference, GLuint mask);
    void stencilOp(GLenum fail, GLenum depthFail, GLenum depthPass);
    void stencilMask(GLuint mask);
    //@}
    // Every setting the pass gives, in one go; only differences reach OpenGL.
    void apply(const PassState& pass);

    // The settings a pass state covers, as the record has them.
    static PassState current();
    // The texture bound to the active unit's 2D target.
    static GLuint boundTexture2D();
    // The GLSL program in use (0: the fixed pipeline).
    static GLhandleARB program();
    // Viewport x, y, width, height.
    static void viewport(GLint out[4]);
    // State-changing OpenGL calls issued by every scope so far; what a
    // setter skipped never shows here.
    static unsigned long issuedCalls();

    // OpenGL binds texture 0 wherever a deleted texture was bound.
    static void textureDeleted(GLuint texture);
    // A new context: OpenGL's defaults. Called when a context is made.
    static void reset();
    // Whether the stencil buffer surely holds its clear value everywhere:
    // it was cleared (stencilCleared) or the context is new, and the stencil
    // test, without which nothing writes it, has been off since; never
    // inside or after foreign code until the next clear.
    static bool stencilAsCleared();
    // The stencil buffer was just cleared (to the clear value; with a write
    // mask of all ones, else it may keep what it held).
    static void stencilCleared();
    // Something changed OpenGL's state behind the record's back: each
    // setting is read from OpenGL again the next time it is used.
    static void resynchronise();
    // The settings (by name) where the record and OpenGL disagree, read
    // from OpenGL now: a check for tests and debugging.
    static std::vector<std::string> differencesFromOpenGL();

    // What a setting is: its kind, the capability or parameter it names,
    // and the texture unit or stencil face it belongs to.
    struct Key {
        // The kind of setting (capability, blend function...).
        int kind;
        // The capability or parameter, 0 where the kind has one only.
        GLenum name;
        // The texture unit or stencil face (1: back); 0 for the others.
        int index;
        // Same kind, name and index.
        bool operator==(const Key& o) const { return kind == o.kind && name == o.name && index == o.index; }
    };
    // A setting's value: up to three integers (a float kept bit for bit).
    struct Value {
        // The integers, in the order of the OpenGL call's arguments.
        //@{
        GLint a = 0, b = 0, c = 0;
        //@}
        // All three equal, or not.
        //@{
        bool operator==(const Value& o) const { return a == o.a && b == o.b && c == o.c; }
        bool operator!=(const Value& o) const { return !(*this == o); }
        //@}
    };

    // While one lives, the code running may change OpenGL's state itself:
    // each scope made meanwhile reads the settings it touches from OpenGL,
    // and at the end the record is read afresh. With ATTRIBUTES_POPPED the
    // foreign code runs inside a glPushAttrib of the enable, current,
    // depth, colour, lighting, texture and polygon groups, popped before
    // the end: those settings are taken back from the record as it was at
    // the start, and only the others are read afresh.
    class ForeignCode {
    public:
        // How the record is put right at the end (see the class comment).
        enum Ending { FORGET, ATTRIBUTES_POPPED };
        // Starts the foreign code; with ATTRIBUTES_POPPED, before its glPushAttrib.
        explicit ForeignCode(Ending ending = FORGET);
        ~ForeignCode();
        ForeignCode(const ForeignCode&) = delete;
        ForeignCode& operator=(const ForeignCode&) = delete;

    private:
        struct Saved {
            Key key;
            Value value;
            bool known;
        };
        Ending ending;
        std::vector<Saved> saved;
    };

private:
    void set(int kind, GLenum name, Value value);
    void set(const Key& key, Value value);

    struct Change {
        Key key;
        Value found;
    };
    Policy policy;
    std::vector<Change> changes;
};

#endif
