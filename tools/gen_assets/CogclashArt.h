#ifndef MARTEN_GEN_COGCLASHART_H
#define MARTEN_GEN_COGCLASHART_H

#include <vector>

#include "Canvas.h"
#include "FontSet.h"

// Art of the Cogclash demos: two rival clockwork bases at dusk, the title
// picture that fades over the level, and the little cog robot sprite.
class CogclashArt {
public:
    // One scene two screens wide, returned as its left and right tiles.
    static std::vector<Canvas> baseTiles(int tileWidth, int tileHeight);
    static Canvas titlePicture(const FontSet& fonts, int width, int height);
    static Canvas cogBot(int size);
};

#endif
