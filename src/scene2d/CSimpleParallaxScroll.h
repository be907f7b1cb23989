#ifndef MARTEN_CSIMPLEPARALLAXSCROLL_H
#define MARTEN_CSIMPLEPARALLAXSCROLL_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "scene2d/CParallaxLayers.h"

class CTexture;

// A three-layer side-scrolling background: tiles are laid out left to right
// in the order they are added, scroll only horizontally, and tiles outside
// the window's width are not drawn. Layers are numbered 1 (back) to 3
// (front); any other number selects nothing.
class CSimpleParallaxScroll {
public:
    CSimpleParallaxScroll();
    virtual ~CSimpleParallaxScroll();
    CSimpleParallaxScroll(const CSimpleParallaxScroll&) = delete;
    CSimpleParallaxScroll& operator=(const CSimpleParallaxScroll&) = delete;

    // Loads a picture (owned by the background) as the next tile of the
    // layer, right of the last one, top at y = 0. Layer-1 neighbours overlap
    // by 0.1 pixel so no seam shows between them.
    //@{
    virtual void addLayer1Tile(const std::string& path);
    virtual void addLayer2Tile(const std::string& path);
    virtual void addLayer3Tile(const std::string& path);
    //@}
    // Moves every tile of `layer` left or right by its speed times the frame
    // time (call once a frame while the view scrolls); an unknown layer does
    // nothing.
    //@{
    virtual void scrollLeft(int layer);
    virtual void scrollRight(int layer);
    //@}
    // Layers 1, 2, 3 in turn, skipping tiles that lie outside the window.
    virtual void draw();
    // Moves the whole layer left by `tiles` times the width of its second
    // tile; a layer with fewer than two tiles stays where it is.
    virtual void shiftLayer(unsigned int tiles, int layer);
    // Each layer's speed in pixels per second of frame time (defaults 5, 8
    // and 4 for layers 1, 2, 3).
    //@{
    virtual float getLayer1Speed() const;
    virtual void setLayer1Speed(float speed);
    virtual float getLayer2Speed() const;
    virtual void setLayer2Speed(float speed);
    virtual float getLayer3Speed() const;
    virtual void setLayer3Speed(float speed);
    //@}

    // Number of tiles in a layer (0 for an unknown layer).
    std::size_t getTileCount(int layer) const;
    // A tile of a layer in insertion order; null when out of range.
    CTexture* getTile(int layer, std::size_t index) const;
    // Whether draw() draws a tile at x with width w in the given layer, for a
    // window windowWidth pixels wide.
    static bool isTileVisible(int layer, float x, float w, float windowWidth);

private:
    // Appends a tile at (x, 0) with x the sum of (width - overlap) of the
    // tiles already in the layer.
    void appendTile(int layer, const std::string& path, float overlap);

    CParallaxLayers layers;
};

#endif
