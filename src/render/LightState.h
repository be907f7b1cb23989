#ifndef MARTEN_LIGHTSTATE_H
#define MARTEN_LIGHTSTATE_H

// OpenGL light 0's parameters, the light every CLight is loaded into.
class LightState {
public:
    // Colours, four floats each (red, green, blue, alpha).
    static void setLight0Colours(const float specular[4], const float diffuse[4], const float ambient[4]);
    // The position (w = 1) or direction (w = 0), taken into eye space by the
    // current modelview matrix, as OpenGL does.
    static void placeLight0(const float position[4]);
};

#endif
