#include "scene2d/CSimpleParallaxScroll.h"

#include "core/CUtils.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"

CSimpleParallaxScroll::CSimpleParallaxScroll() : layer1Speed(5), layer2Speed(8), layer3Speed(4) {}

CSimpleParallaxScroll::~CSimpleParallaxScroll() = default;

void CSimpleParallaxScroll::addLayer1Tile(const std::string& path) { appendTile(layer1Tiles, path, 0.1f); }

void CSimpleParallaxScroll::addLayer2Tile(const std::string& path) { appendTile(layer2Tiles, path, 0.0f); }

void CSimpleParallaxScroll::addLayer3Tile(const std::string& path) { appendTile(layer3Tiles, path, 0.0f); }

void CSimpleParallaxScroll::scrollLeft(int layer) { moveLayer(layer, -stepOf(layer)); }

void CSimpleParallaxScroll::scrollRight(int layer) { moveLayer(layer, stepOf(layer)); }

void CSimpleParallaxScroll::draw() {
    const float windowWidth = graphicsCore ? static_cast<float>(graphicsCore->getWidth()) : 0.0f;
    int layer = 1;
    for (const Layer* tiles : {&layer1Tiles, &layer2Tiles, &layer3Tiles}) {
        for (const auto& tile : *tiles)
            if (isTileVisible(layer, tile->x, tile->width, windowWidth)) tile->draw();
        ++layer;
    }
}

void CSimpleParallaxScroll::shiftLayer(unsigned int tiles, int layer) {
    const Layer* list = layerOf(layer);
    // The step is the second tile's width: without one there is nothing to
    // measure by, so the layer is left alone.
    if (!list || list->size() < 2) return;
    moveLayer(layer, -static_cast<float>(tiles) * (*list)[1]->width);
}

float CSimpleParallaxScroll::getLayer1Speed() const { return layer1Speed; }
void CSimpleParallaxScroll::setLayer1Speed(float speed) { layer1Speed = speed; }
float CSimpleParallaxScroll::getLayer2Speed() const { return layer2Speed; }
void CSimpleParallaxScroll::setLayer2Speed(float speed) { layer2Speed = speed; }
float CSimpleParallaxScroll::getLayer3Speed() const { return layer3Speed; }
void CSimpleParallaxScroll::setLayer3Speed(float speed) { layer3Speed = speed; }

std::size_t CSimpleParallaxScroll::getTileCount(int layer) const {
    const Layer* list = layerOf(layer);
    return list ? list->size() : 0;
}

CTexture* CSimpleParallaxScroll::getTile(int layer, std::size_t index) const {
    const Layer* list = layerOf(layer);
    if (!list || index >= list->size()) return nullptr;
    return (*list)[index].get();
}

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

CSimpleParallaxScroll::Layer* CSimpleParallaxScroll::layerOf(int layer) {
    return const_cast<Layer*>(static_cast<const CSimpleParallaxScroll*>(this)->layerOf(layer));
}

const CSimpleParallaxScroll::Layer* CSimpleParallaxScroll::layerOf(int layer) const {
    switch (layer) {
    case 1: return &layer1Tiles;
    case 2: return &layer2Tiles;
    case 3: return &layer3Tiles;
    default: return nullptr;
    }
}

float CSimpleParallaxScroll::stepOf(int layer) const {
    const float dt = utils ? utils->getFrameTime() : 0.0f;
    switch (layer) {
    case 1: return dt * layer1Speed;
    case 2: return dt * layer2Speed;
    case 3: return dt * layer3Speed;
    default: return 0.0f;
    }
}

void CSimpleParallaxScroll::appendTile(Layer& tiles, const std::string& path, float overlap) {
    float x = 0;
    for (const auto& tile : tiles) x += tile->width - overlap;
    // A file that fails to load still takes its place (the loader reports it),
    // and the next tile is placed by whatever width it has.
    auto tile = std::make_unique<CTexture>(path);
    tile->x = x;
    tile->y = 0;
    tiles.push_back(std::move(tile));
}

void CSimpleParallaxScroll::moveLayer(int layer, float dx) {
    Layer* list = layerOf(layer);
    if (!list) return;
    // One distance for the whole layer keeps the tiles' spacing.
    for (auto& tile : *list) tile->x += dx;
}
