/*
 * Keeps three owned tile lists and their speeds behind one 1-to-3 layer check, shared by both
 * scrollers. A scroller gets a frame's distance from step and applies it with move. Any number
 * outside 1 to 3 yields null, 0 or no effect.
 */
#include "scene2d/CParallaxLayers.h"

#include "core/CUtils.h"
#include "render/CTexture.h"
#include "core/EngineGlobals.h"

CParallaxLayers::CParallaxLayers() : speeds{5, 8, 4} {}

CParallaxLayers::~CParallaxLayers() = default;

// Maps numbers 1 to 3 onto array slots 0 to 2; other members go through this or repeat its range
// test, so a bad number never indexes the array.
CParallaxLayers::Layer* CParallaxLayers::layer(int number) {
    return number >= 1 && number <= 3 ? &tiles[number - 1] : nullptr;
}

const CParallaxLayers::Layer* CParallaxLayers::layer(int number) const {
    return number >= 1 && number <= 3 ? &tiles[number - 1] : nullptr;
}

void CParallaxLayers::addTile(int number, const std::string& path, float x, float y) {
    Layer* list = layer(number);
    if (!list) return;
    // The texture is kept whether or not its file loaded, so tile indices follow the order of
    // addTile calls.
    auto texture = std::make_unique<CTexture>(path);
    texture->x = x;
    texture->y = y;
    list->push_back(std::move(texture));
}

void CParallaxLayers::move(int number, float dx, float dy) {
    Layer* list = layer(number);
    if (!list) return;
    for (auto& texture : *list) {
        texture->x += dx;
        texture->y += dy;
    }
}

// Example: a 0.016 s frame at layer 2's default speed 8 gives 0.128 pixels; without utils the step
// is 0.
float CParallaxLayers::step(int number) const {
    if (number < 1 || number > 3) return 0.0f;
    const float dt = utils ? utils->getFrameTime() : 0.0f;
    return dt * speeds[number - 1];
}

void CParallaxLayers::shift(unsigned int count, int number) {
    const Layer* list = layer(number);
    if (!list || list->size() < 2) return;
    // Casting count to float before negating avoids unsigned wrap-around; count 2 with a 640-pixel
    // second tile moves the layer by -1280.
    move(number, -static_cast<float>(count) * (*list)[1]->width, 0);
}

float CParallaxLayers::getSpeed(int number) const {
    return number >= 1 && number <= 3 ? speeds[number - 1] : 0.0f;
}

void CParallaxLayers::setSpeed(int number, float speed) {
    if (number >= 1 && number <= 3) speeds[number - 1] = speed;
}

std::size_t CParallaxLayers::tileCount(int number) const {
    const Layer* list = layer(number);
    return list ? list->size() : 0;
}

CTexture* CParallaxLayers::tile(int number, std::size_t index) const {
    const Layer* list = layer(number);
    if (!list || index >= list->size()) return nullptr;
    return (*list)[index].get();
}
