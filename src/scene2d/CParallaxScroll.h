#ifndef MARTEN_CPARALLAXSCROLL_H
#define MARTEN_CPARALLAXSCROLL_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "scene2d/CParallaxLayers.h"

class CTexture;

// A three-layer background of image tiles that the caller places freely and
// scrolls in four directions. Each layer moves at its own speed (pixels per
// second of frame time), which gives the parallax effect. Layers are numbered
// 1 (back) to 3 (front); any other number selects nothing.
class CParallaxScroll {
public:
    CParallaxScroll();
    virtual ~CParallaxScroll();
    CParallaxScroll(const CParallaxScroll&) = delete;
    CParallaxScroll& operator=(const CParallaxScroll&) = delete;

    // Loads a picture as a tile of layer 1, 2 or 3 with its top left corner
    // at (x, y) screen pixels; the background owns it. A file that fails to
    // load still takes its place (the loader reports it).
    //@{
    virtual void addLayer1Tile(const std::string& path, float x, float y);
    virtual void addLayer2Tile(const std::string& path, float x, float y);
    virtual void addLayer3Tile(const std::string& path, float x, float y);
    //@}
    // Moves every tile of `layer` by its speed times the frame time (so call
    // once a frame while the view scrolls); an unknown layer does nothing.
    // scrollLeft moves the tiles left, and so on.
    //@{
    virtual void scrollLeft(int layer);
    virtual void scrollUp(int layer);
    virtual void scrollDown(int layer);
    virtual void scrollRight(int layer);
    //@}
    // Every tile of layer 1, then 2, then 3, at its own position; no culling.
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

private:
    CParallaxLayers layers;
};

#endif
