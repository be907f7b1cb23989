#ifndef MARTEN_GEN_LANDSCAPEART_H
#define MARTEN_GEN_LANDSCAPEART_H

#include <vector>

#include "Canvas.h"

// Rolling hills in several layers of depth over a transparent sky, painted
// as one wide panorama and cut into side-by-side tiles that join seamlessly.
class LandscapeArt {
public:
    static std::vector<Canvas> hillTiles(int tileWidth, int tileHeight, int tiles);
};

#endif
