#ifndef MARTEN_POINTSPRITES_H
#define MARTEN_POINTSPRITES_H

// Points drawn as textured squares (ARB point sprites) whose size falls off
// with the distance from the eye.
class PointSprites {
public:
    // The largest point size the driver draws.
    static float largestSize();
    // Size attenuation (constant, linear, quadratic), the size below which
    // points fade instead of shrinking, and the size limits; the sprites'
    // texture coordinates run across each point. Drivers without point
    // parameters keep their fixed size.
    static void setParameters(const float attenuation[3], float fadeThreshold, float minSize, float maxSize);

    // The parameters as setParameters left them (OpenGL's defaults before),
    // for a backend that sizes points in its own program.
    struct Parameters {
        // Constant, linear and quadratic size attenuation.
        float attenuation[3] = {1, 0, 0};
        // The smallest and largest sizes drawn, in pixels.
        //@{
        float minSize = 0;
        float maxSize = 1;
        //@}
    };
    // The parameters recorded by the last setParameters.
    static const Parameters& parameters();
};

#endif
