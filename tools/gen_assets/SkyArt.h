#ifndef MARTEN_GEN_SKYART_H
#define MARTEN_GEN_SKYART_H

#include "Canvas.h"

// Skies and clouds.
class SkyArt {
public:
    // Opaque daytime sky with sun and clouds, the far layer behind the hills.
    static Canvas backdrop(int width, int height);
    // Translucent clouds drifting in front of the hills (top of the screen).
    static Canvas cloudBand(int width, int height);
    // Texture of the 3D sky dome. The dome maps a direction to
    // u = atan2(x, z) / 2pi + 0.5 and v = asin(y) / pi + 0.5 with its pole
    // on +z, so the zenith is the picture's centre and the horizon is the
    // border of the middle half (u 0.25..0.75, all of v).
    static Canvas dome(int size);
};

#endif
