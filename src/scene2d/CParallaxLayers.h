#ifndef MARTEN_CPARALLAXLAYERS_H
#define MARTEN_CPARALLAXLAYERS_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CTexture;

// The three tile layers of a parallax background and their speeds, shared
// by both scrollers. Layers are numbered 1 (back) to 3 (front); any other
// number selects nothing.
class CParallaxLayers {
public:
    // A layer's tiles, owned, in the order added.
    using Layer = std::vector<std::unique_ptr<CTexture>>;

    // Three empty layers with speeds 5, 8 and 4 pixels per second.
    CParallaxLayers();
    ~CParallaxLayers();
    CParallaxLayers(const CParallaxLayers&) = delete;
    CParallaxLayers& operator=(const CParallaxLayers&) = delete;

    // Layer `number` (1 to 3); null for any other number.
    //@{
    Layer* layer(int number);
    const Layer* layer(int number) const;
    //@}
    // Loads a tile at (x, y) into a layer; a file that fails to load still
    // takes its place (the loader reports it).
    void addTile(int number, const std::string& path, float x, float y);
    // Moves every tile of a layer by the same distance, keeping their spacing.
    void move(int number, float dx, float dy);
    // The layer's distance for this frame (its speed times the frame time),
    // 0 for an unknown layer.
    float step(int number) const;
    // Moves a layer left by `tiles` times the width of its second tile; a
    // layer with fewer than two tiles has nothing to measure by and stays.
    void shift(unsigned int tiles, int number);
    // The layer's speed in pixels per second (0 / ignored for an unknown
    // layer).
    //@{
    float getSpeed(int number) const;
    void setSpeed(int number, float speed);
    //@}
    // Number of tiles in the layer (0 for an unknown layer).
    std::size_t tileCount(int number) const;
    // A tile in insertion order; null when out of range.
    CTexture* tile(int number, std::size_t index) const;

private:
    Layer tiles[3];
    float speeds[3];
};

#endif
