/*
 * Runs two 2D particle systems, fire and smoke, 200 pixels apart and blown by one shared wind.
 * init configures both. run renders a frame, then moves the wind by 10 per pass while LEFT or
 * RIGHT is held, until a quit is requested. render updates both systems, prints the title and
 * help, and finishes the frame with the logo.
 */
#include "Test/testParticle2D.h"

#include "AppCommon/DemoSetup.h"
#include "engine/Engine.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CTexture.h"
#include "scene2d/Particle/CParticleSystem2D.h"

// Starts at 100, matching the setWind(100, 0) that both systems receive in init.
testParticle2D::testParticle2D() : wind(100) {}

testParticle2D::~testParticle2D() = default;

void testParticle2D::init() {
    DemoSetup::common();
    logo = DemoSetup::loadLogo();

    fire = std::make_unique<CParticleSystem2D>();
    fire->setWind(100, 0);
    fire->setPosition(200, 350);
    fire->setLifeRange(2, 12);
    fire->setColor(1.0f, 0.4f, 0.0f, 0.0f);
    fire->setOffsetRangeX(10, 50, 1.0f);
    fire->setOffsetRangeY(0, 0, 10.0f);
    fire->setVelocityRangeY(100, 180, -1.0f);
    fire->setParticleSize(40, 40, 40);
    // The two systems differ in init's last flag (false here, true for smoke), in texture, colour,
    // size and life, and in the growth only smoke gets.
    fire->init(200, "Data/Particle/particle.png", false);

    smoke = std::make_unique<CParticleSystem2D>();
    smoke->setWind(100, 0);
    smoke->setPosition(400, 350);
    smoke->setLifeRange(3, 17);
    smoke->setColor(0.35f, 0.35f, 0.35f, 0.0f);
    smoke->setOffsetRangeX(10, 50, 1.0f);
    smoke->setOffsetRangeY(0, 0, 10.0f);
    smoke->setVelocityRangeY(100, 180, -1.0f);
    smoke->setParticleSize(30, 30, 30);
    smoke->setGrowth(23);
    smoke->init(200, "Data/Particle/texture.png", true);
}

void testParticle2D::run() {
    while (true) {
        render();
        // Per pass, not scaled by time: the wind changes as fast as frames come.
        if (eventManager->isKeyDown(KEY_LEFT)) {
            // Both systems always get the same value; e.g. three passes with LEFT held take the
            // wind from 100 to 70.
            wind -= 10;
            smoke->setWind(wind, 0);
            fire->setWind(wind, 0);
        }
        if (eventManager->isKeyDown(KEY_RIGHT)) {
            wind += 10;
            smoke->setWind(wind, 0);
            fire->setWind(wind, 0);
        }
        // Quit is checked after the wind keys, on every pass.
        if (DemoSetup::quitRequested()) return;
    }
}

void testParticle2D::render() {
    graphicsCore->setDepthTest(true);
    graphicsCore->clearBuffers(true, false);
    graphicsCore->resetModelview();
    // Smoke is updated before fire, and both before the engine update.
    smoke->update();
    fire->update();
    engine->update();
    if (CFont* font = fontManager->getFont(1)) {
        font->print(400, 5, 0, 1, 0.8f, 0, 1, 1.2f, 1.2f, "Particle 2D Demo");
        font->print(10, 40, 0, 1, 0.5f, 0.2f, 1, 1.2f, 1.2f, "Press LEFT/RIGHT to controll the wind.");
    }
    // Finishing the frame shows the logo over the particles and the texts.
    DemoSetup::finishFrame(*logo);
}
