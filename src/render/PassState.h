#ifndef MARTEN_PASSSTATE_H
#define MARTEN_PASSSTATE_H

#include <optional>

#include <GL/glew.h>

// The OpenGL state one drawing pass runs in, as one value: GLState::apply
// compares it with the state OpenGL is in and issues only the differences.
// A setting left empty is not part of the pass: it stays as it was found.
struct PassState {
    // The stencil test and operations of one face, OpenGL's defaults to start with.
    struct StencilFace {
        GLenum func = GL_ALWAYS;
        GLint reference = 0;
        GLuint valueMask = ~0u;
        GLenum fail = GL_KEEP;
        GLenum depthFail = GL_KEEP;
        GLenum depthPass = GL_KEEP;
        GLuint writeMask = ~0u;
    };
    // Source and destination factors.
    struct BlendFunc {
        GLenum source;
        GLenum destination;
    };
    // Depth offset: factor times the slope plus units times the resolution.
    struct PolygonOffset {
        float factor;
        float units;
    };
    // The 2D texturing switch and the bound 2D texture of one unit.
    struct TextureUnit {
        std::optional<bool> enabled;
        std::optional<GLuint> texture;
    };
    static const int TEXTURE_UNITS = 2;

    std::optional<bool> depthTest;
    std::optional<bool> depthWrites;
    std::optional<GLenum> depthFunc;
    // All four colour channels written or none.
    std::optional<bool> colorWrites;
    std::optional<bool> blend;
    std::optional<BlendFunc> blendFunc;
    std::optional<bool> lighting;
    std::optional<bool> light0;
    std::optional<bool> cullFace;
    std::optional<GLenum> cullMode;
    std::optional<bool> polygonOffsetFill;
    std::optional<PolygonOffset> polygonOffset;
    std::optional<bool> stencilTest;
    // Two-sided stencil (GL_EXT_stencil_two_side): back faces then take
    // stencilBack, front faces `stencil`.
    std::optional<bool> stencilTwoSide;
    // Front faces, and back faces too while two-sided stencil is off.
    std::optional<StencilFace> stencil;
    std::optional<StencilFace> stencilBack;
    TextureUnit textureUnits[TEXTURE_UNITS];
    // The unit left active once the pass state is set.
    std::optional<GLenum> activeTexture;
    std::optional<GLhandleARB> program;
};

#endif
