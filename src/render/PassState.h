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
        // glStencilFunc: comparison, reference value and the mask both are ANDed with.
        //@{
        GLenum func = GL_ALWAYS;
        GLint reference = 0;
        GLuint valueMask = ~0u;
        //@}
        // glStencilOp: on a failed stencil test, a failed depth test, both passed.
        //@{
        GLenum fail = GL_KEEP;
        GLenum depthFail = GL_KEEP;
        GLenum depthPass = GL_KEEP;
        //@}
        // glStencilMask: the stencil bits written.
        GLuint writeMask = ~0u;
    };
    // Source and destination factors.
    struct BlendFunc {
        // glBlendFunc's two factors.
        //@{
        GLenum source;
        GLenum destination;
        //@}
    };
    // Depth offset: factor times the slope plus units times the resolution.
    struct PolygonOffset {
        // glPolygonOffset's two arguments.
        //@{
        float factor;
        float units;
        //@}
    };
    // The 2D texturing switch and the bound 2D texture of one unit.
    struct TextureUnit {
        // GL_TEXTURE_2D enabled, and the texture bound to it.
        //@{
        std::optional<bool> enabled;
        std::optional<GLuint> texture;
        //@}
    };
    // Texture units a pass state can set: 0 and 1.
    static const int TEXTURE_UNITS = 2;

    // The depth test, depth writes and the depth comparison.
    //@{
    std::optional<bool> depthTest;
    std::optional<bool> depthWrites;
    std::optional<GLenum> depthFunc;
    //@}
    // All four colour channels written or none.
    std::optional<bool> colorWrites;
    // Blending and its factors.
    //@{
    std::optional<bool> blend;
    std::optional<BlendFunc> blendFunc;
    //@}
    // Fixed-function lighting and light 0.
    //@{
    std::optional<bool> lighting;
    std::optional<bool> light0;
    //@}
    // Face culling and the faces culled.
    //@{
    std::optional<bool> cullFace;
    std::optional<GLenum> cullMode;
    //@}
    // Depth offset of filled polygons, and the offset.
    //@{
    std::optional<bool> polygonOffsetFill;
    std::optional<PolygonOffset> polygonOffset;
    //@}
    // The stencil test.
    std::optional<bool> stencilTest;
    // Two-sided stencil (GL_EXT_stencil_two_side): back faces then take
    // stencilBack, front faces `stencil`.
    std::optional<bool> stencilTwoSide;
    // Front faces, and back faces too while two-sided stencil is off.
    std::optional<StencilFace> stencil;
    // Back faces while two-sided stencil is on (ignored without it).
    std::optional<StencilFace> stencilBack;
    // Units 0 and 1.
    TextureUnit textureUnits[TEXTURE_UNITS];
    // The unit left active once the pass state is set.
    std::optional<GLenum> activeTexture;
    // The GLSL program in use (0: the fixed pipeline).
    std::optional<GLhandleARB> program;
};

#endif
