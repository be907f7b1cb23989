/*
 * Gives free-placement scrolling by forwarding each call to a CParallaxLayers with the layer's
 * number. The scroll methods choose the axis and sign of the layer's per-frame step. draw walks
 * the layers from back to front inside one texture binding.
 */
#include "scene2d/CParallaxScroll.h"

#include "render/CTexture.h"

CParallaxScroll::CParallaxScroll() = default;

CParallaxScroll::~CParallaxScroll() = default;

void CParallaxScroll::addLayer1Tile(const std::string& path, float x, float y) { layers.addTile(1, path, x, y); }

void CParallaxScroll::addLayer2Tile(const std::string& path, float x, float y) { layers.addTile(2, path, x, y); }

void CParallaxScroll::addLayer3Tile(const std::string& path, float x, float y) { layers.addTile(3, path, x, y); }

// The step is computed once and applied to every tile, so the tiles keep their spacing; a negative
// x moves left.
void CParallaxScroll::scrollLeft(int layer) { layers.move(layer, -layers.step(layer), 0); }

// scrollUp subtracts the step from y and scrollDown adds it; the speed sets only the size of the
// step.
void CParallaxScroll::scrollUp(int layer) { layers.move(layer, 0, -layers.step(layer)); }

void CParallaxScroll::scrollDown(int layer) { layers.move(layer, 0, layers.step(layer)); }

void CParallaxScroll::scrollRight(int layer) { layers.move(layer, layers.step(layer), 0); }

void CParallaxScroll::draw() {
    // The tiles share the texture shader: bound once for all of them.
    CTexture::Run run;
    // Numbers 1 to 3 always name a layer, so the dereference never sees null; layer 3 is drawn
    // last and ends up on top.
    for (int number = 1; number <= 3; ++number)
        for (const auto& tile : *layers.layer(number)) tile->draw();
}

void CParallaxScroll::shiftLayer(unsigned int tiles, int layer) { layers.shift(tiles, layer); }

// Plain pass-throughs to the shared layer speeds; the default values come from the CParallaxLayers
// constructor.
float CParallaxScroll::getLayer1Speed() const { return layers.getSpeed(1); }
void CParallaxScroll::setLayer1Speed(float speed) { layers.setSpeed(1, speed); }
float CParallaxScroll::getLayer2Speed() const { return layers.getSpeed(2); }
void CParallaxScroll::setLayer2Speed(float speed) { layers.setSpeed(2, speed); }
float CParallaxScroll::getLayer3Speed() const { return layers.getSpeed(3); }
void CParallaxScroll::setLayer3Speed(float speed) { layers.setSpeed(3, speed); }

std::size_t CParallaxScroll::getTileCount(int layer) const { return layers.tileCount(layer); }

CTexture* CParallaxScroll::getTile(int layer, std::size_t index) const { return layers.tile(layer, index); }
