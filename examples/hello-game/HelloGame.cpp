#include "HelloGame.h"

#include <algorithm>

#include <core/CUtils.h>
#include <core/EngineGlobals.h>
#include <engine/Engine.h>
#include <input/CEventManager.h>
#include <render/CFont.h>
#include <render/CFontManager.h>
#include <render/CGraphicsCore.h>
#include <scene2d/CSimpleParallaxScroll.h>
#include <scene2d/CSprite.h>

namespace {
const float kSpeed = 200.0f;  // pixels per second
const float kSize = 64.0f;    // the sprite's picture
}

HelloGame::HelloGame() = default;

HelloGame::~HelloGame() = default;

void HelloGame::init() {
    graphicsCore->setDepthSize(16);
    engine->setVideoMode(1024, 768, 32, false, true);
    engine->showFPS(true);  // the frame rate in the corner

    // Three layers, back to front; the front ones scroll faster.
    background = std::make_unique<CSimpleParallaxScroll>();
    background->addLayer1Tile("Data/scroll/BackgroundCloud012.png");
    for (const char* hill : {"Data/scroll/Background01_big_alpha.png", "Data/scroll/Background02_big_alpha.png",
                             "Data/scroll/Background03_big_alpha.png"})
        background->addLayer2Tile(hill);
    background->addLayer3Tile("Data/scroll/BackgroundCloud_layer3.png");
    background->setLayer2Speed(60);
    background->setLayer3Speed(120);

    ship = std::make_unique<CSprite>("Data/Sprite/sample", 1, 200.0f, 400.0f);
}

void HelloGame::run() {
    while (true) {
        render();
        const float step = kSpeed * utils->getFrameTime();
        CVector2& at = ship->getPosition();
        if (eventManager->isKeyDown(KEY_LEFT)) {
            at.x -= step;
            background->scrollRight(2);
            background->scrollRight(3);
        }
        if (eventManager->isKeyDown(KEY_RIGHT)) {
            at.x += step;
            background->scrollLeft(2);
            background->scrollLeft(3);
        }
        if (eventManager->isKeyDown(KEY_UP)) at.y -= step;
        if (eventManager->isKeyDown(KEY_DOWN)) at.y += step;
        at.x = std::clamp(at.x, 0.0f, graphicsCore->getWidth() - kSize);
        at.y = std::clamp(at.y, 0.0f, graphicsCore->getHeight() - kSize);
        // Input is one event per frame: look at Escape and the window's
        // close button only in a frame that took one.
        if (eventManager->hasEvent() && (eventManager->isKeyDown(KEY_ESCAPE) || eventManager->isEvent(EVENT_QUIT)))
            return;
    }
}

void HelloGame::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, false);
    graphicsCore->resetModelview();
    background->draw();
    ship->draw();
    engine->update();  // input, the frame clock, the mouse pointer, 2D objects
    if (CFont* font = fontManager->getFont(1)) {
        font->print(380, 20, 0, 1, 0.9f, 0.3f, 1, 1.5f, 1.5f, "Hello, Marten!");
        font->print(10, 45, 0, 1, 1, 1, "Arrow keys move, Escape quits.");
    }
    engine->swapBuffers();
}
