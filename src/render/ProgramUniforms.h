#ifndef MARTEN_PROGRAMUNIFORMS_H
#define MARTEN_PROGRAMUNIFORMS_H

#include "Basic/Matrix4x4f.h"
#include "render/LightState.h"

// What OpenGL ES 2 programs read from uniforms in place of the desktop's
// built-in state: light 0 (gl_LightSource[0]), the scene's ambient light
// (gl_LightModel) and unit 1's texture matrix (gl_TextureMatrix[1], the
// light's view of the scene for the shadow map). The matrices and vertex
// attributes are the GL emulation's; these come from the engine's own
// records (LightState, MatrixStack).
//
// The browser backend hands them to each program when it is bound and
// again when light 0 changes while one is; the desktop programs read the
// built-ins and never need them.
class ProgramUniforms {
public:
    // The uniforms by their names in the programs.
    struct Values {
        // Light 0: its position in eye space (w = 0: a direction), its
        // ambient and diffuse colours.
        //@{
        float light0Position[4];
        float light0Ambient[4];
        float light0Diffuse[4];
        //@}
        // The scene's ambient light.
        float lightModelAmbient[4];
        // Constant, linear and quadratic distance attenuation.
        float light0Attenuation[3];
        // The spot: axis in eye space, cosine of the cut-off, exponent.
        //@{
        float light0SpotDirection[3];
        float light0SpotCosCutoff;
        float light0SpotExponent;
        //@}
        // Eye space to the light's biased clip space, column-major.
        float shadowMatrix[16];
    };

    // The values from light 0, the scene's ambient light and the texture
    // matrix that takes eye space into the shadow map.
    static Values build(const LightState::Light0& light, const float modelAmbient[4],
                        const matrix4x4f& shadowMatrix);
    // The values from the engine's current state (unit 1's texture matrix).
    static Values current();

    // Sets the current values on the program, which must be the current one;
    // uniforms it does not declare are skipped.
    static void upload(unsigned int program);
    // Light 0 changed: the browser backend hands the new values to the
    // current program, if any. Nothing on the desktop.
    static void lightChanged();
    // A program was deleted: its uniform locations are dropped.
    static void forget(unsigned int program);
};

#endif
