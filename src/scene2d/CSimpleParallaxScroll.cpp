#include "scene2d/CSimpleParallaxScroll.h"

#include "render/CGraphicsCore.h"
#include "render/CTexture.h"

CSimpleParallaxScroll::CSimpleParallaxScroll() = default;

CSimpleParallaxScroll::~CSimpleParallaxScroll() = default;

void CSimpleParallaxScroll::addLayer1Tile(const std::string& path) { appendTile(1, path, 0.1f); }

void CSimpleParallaxScroll::addLayer2Tile(const std::string& path) { appendTile(2, path, 0.0f); }

void CSimpleParallaxScroll::addLayer3Tile(const std::string& path) { appendTile(3, path, 0.0f); }

void CSimpleParallaxScroll::scrollLeft(int layer) { layers.move(layer, -layers.step(layer), 0); }

void CSimpleParallaxScroll::scrollRight(int layer) { layers.move(layer, layers.step(layer), 0); }

void CSimpleParallaxScroll::draw() {
    const float windowWidth = graphicsCore ? static_cast<float>(graphicsCore->getWidth()) : 0.0f;
    // The tiles share the texture shader: bound once for all of them.
    CTexture::Run run;
    for (int number = 1; number <= 3; ++number)
        for (const auto& tile : *layers.layer(number))
            if (isTileVisible(number, tile->x, tile->width, windowWidth)) tile->draw();
}

void CSimpleParallaxScroll::shiftLayer(unsigned int tiles, int layer) { layers.shift(tiles, layer); }

float CSimpleParallaxScroll::getLayer1Speed() const { return layers.getSpeed(1); }
void CSimpleParallaxScroll::setLayer1Speed(float speed) { layers.setSpeed(1, speed); }
float CSimpleParallaxScroll::getLayer2Speed() const { return layers.getSpeed(2); }
void CSimpleParallaxScroll::setLayer2Speed(float speed) { layers.setSpeed(2, speed); }
float CSimpleParallaxScroll::getLayer3Speed() const { return layers.getSpeed(3); }
void CSimpleParallaxScroll::setLayer3Speed(float speed) { layers.setSpeed(3, speed); }

std::size_t CSimpleParallaxScroll::getTileCount(int layer) const { return layers.tileCount(layer); }

CTexture* CSimpleParallaxScroll::getTile(int layer, std::size_t index) const { return layers.tile(layer, index); }

bool CSimpleParallaxScroll::isTileVisible(int layer, float x, float w, float windowWidth) {
    const float right = x + w;
    // Layer 1 counts a left edge at exactly 0 as off screen; such a tile is
    // still drawn by the right-edge test when it fits the window.
    const bool leftOnScreen = layer == 1 ? x > 0 : x >= 0;
    if (x <= windowWidth && leftOnScreen) return true;
    if (right > 0 && right <= windowWidth) return true;
    // A tile wider than the window can cover it with both edges outside.
    return x <= 0 && right > windowWidth;
}

void CSimpleParallaxScroll::appendTile(int layer, const std::string& path, float overlap) {
    float x = 0;
    for (const auto& tile : *layers.layer(layer)) x += tile->width - overlap;
    // The next tile is placed by whatever width a failed one has.
    layers.addTile(layer, path, x, 0);
}
