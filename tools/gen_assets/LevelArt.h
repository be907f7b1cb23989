#ifndef MARTEN_GEN_LEVELART_H
#define MARTEN_GEN_LEVELART_H

#include <vector>

#include "Canvas.h"

// A platform level two screens wide and two high: sky with clouds and
// mountains, floating platforms, and the ground along the bottom. Returned
// as four tiles in the order level00 (bottom left), level01 (bottom right),
// level02 (top left), level03 (top right); the scroller places them at
// (0, 0), (w, 0), (0, -h) and (w, -h).
class LevelArt {
public:
    static std::vector<Canvas> levelTiles(int tileWidth, int tileHeight);
};

#endif
