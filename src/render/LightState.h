#ifndef MARTEN_LIGHTSTATE_H
#define MARTEN_LIGHTSTATE_H

// OpenGL light 0's parameters, the light every CLight is loaded into.
//
// Besides setting them in OpenGL, the values are kept here as OpenGL keeps
// them (the position in eye space), so that a backend without fixed-function
// lighting hands them to its programs as uniforms.
class LightState {
public:
    // Light 0 as OpenGL holds it; a new context's defaults to start with.
    struct Light0 {
        // Colours, four floats each (red, green, blue, alpha).
        //@{
        float ambient[4] = {0, 0, 0, 1};
        float diffuse[4] = {1, 1, 1, 1};
        float specular[4] = {1, 1, 1, 1};
        //@}
        // In eye space: a position (w = 1) or a direction (w = 0).
        float position[4] = {0, 0, 1, 0};
        // Constant, linear and quadratic distance attenuation.
        float attenuation[3] = {1, 0, 0};
        // The spot: axis in eye space, cosine of the cut-off angle (-1: no
        // cone, a 180 degree cut-off) and the exponent.
        //@{
        float spotDirection[3] = {0, 0, -1};
        float spotCosCutoff = -1;
        float spotExponent = 0;
        //@}
    };

    // Colours, four floats each (red, green, blue, alpha).
    static void setLight0Colours(const float specular[4], const float diffuse[4], const float ambient[4]);
    // The position (w = 1) or direction (w = 0), taken into eye space by the
    // current modelview matrix, as OpenGL does.
    static void placeLight0(const float position[4]);

    // Light 0 as the calls above left it.
    static const Light0& light0();
    // The scene's ambient light (the light model's), OpenGL's default.
    static const float* modelAmbient();
    // Back to a new context's defaults. Called when a context is made.
    static void reset();
};

#endif
