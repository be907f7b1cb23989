#include "scene2d/CParallaxScroll.h"

#include "core/CUtils.h"
#include "render/CTexture.h"

CParallaxScroll::CParallaxScroll() : layer1Speed(5), layer2Speed(8), layer3Speed(4) {}

CParallaxScroll::~CParallaxScroll() = default;

void CParallaxScroll::addLayer1Tile(const std::string& path, float x, float y) { addTile(layer1Tiles, path, x, y); }

void CParallaxScroll::addLayer2Tile(const std::string& path, float x, float y) { addTile(layer2Tiles, path, x, y); }

void CParallaxScroll::addLayer3Tile(const std::string& path, float x, float y) { addTile(layer3Tiles, path, x, y); }

void CParallaxScroll::scrollLeft(int layer) { moveLayer(layer, -stepOf(layer), 0); }

void CParallaxScroll::scrollUp(int layer) { moveLayer(layer, 0, -stepOf(layer)); }

void CParallaxScroll::scrollDown(int layer) { moveLayer(layer, 0, stepOf(layer)); }

void CParallaxScroll::scrollRight(int layer) { moveLayer(layer, stepOf(layer), 0); }

void CParallaxScroll::draw() {
    for (const Layer* tiles : {&layer1Tiles, &layer2Tiles, &layer3Tiles})
        for (const auto& tile : *tiles) tile->draw();
}

void CParallaxScroll::shiftLayer(unsigned int tiles, int layer) {
    const Layer* list = layerOf(layer);
    // The step is the second tile's width: without one there is nothing to
    // measure by, so the layer is left alone.
    if (!list || list->size() < 2) return;
    moveLayer(layer, -static_cast<float>(tiles) * (*list)[1]->width, 0);
}

float CParallaxScroll::getLayer1Speed() const { return layer1Speed; }
void CParallaxScroll::setLayer1Speed(float speed) { layer1Speed = speed; }
float CParallaxScroll::getLayer2Speed() const { return layer2Speed; }
void CParallaxScroll::setLayer2Speed(float speed) { layer2Speed = speed; }
float CParallaxScroll::getLayer3Speed() const { return layer3Speed; }
void CParallaxScroll::setLayer3Speed(float speed) { layer3Speed = speed; }

std::size_t CParallaxScroll::getTileCount(int layer) const {
    const Layer* list = layerOf(layer);
    return list ? list->size() : 0;
}

CTexture* CParallaxScroll::getTile(int layer, std::size_t index) const {
    const Layer* list = layerOf(layer);
    if (!list || index >= list->size()) return nullptr;
    return (*list)[index].get();
}

CParallaxScroll::Layer* CParallaxScroll::layerOf(int layer) {
    return const_cast<Layer*>(static_cast<const CParallaxScroll*>(this)->layerOf(layer));
}

const CParallaxScroll::Layer* CParallaxScroll::layerOf(int layer) const {
    switch (layer) {
    case 1: return &layer1Tiles;
    case 2: return &layer2Tiles;
    case 3: return &layer3Tiles;
    default: return nullptr;
    }
}

float CParallaxScroll::stepOf(int layer) const {
    const float dt = utils ? utils->getFrameTime() : 0.0f;
    switch (layer) {
    case 1: return dt * layer1Speed;
    case 2: return dt * layer2Speed;
    case 3: return dt * layer3Speed;
    default: return 0.0f;
    }
}

void CParallaxScroll::addTile(Layer& tiles, const std::string& path, float x, float y) {
    // A file that fails to load still takes its place (the loader reports it).
    auto tile = std::make_unique<CTexture>(path);
    tile->x = x;
    tile->y = y;
    tiles.push_back(std::move(tile));
}

void CParallaxScroll::moveLayer(int layer, float dx, float dy) {
    Layer* list = layerOf(layer);
    if (!list) return;
    // One distance for the whole layer keeps the tiles' spacing.
    for (auto& tile : *list) {
        tile->x += dx;
        tile->y += dy;
    }
}
