/*
 * Declares the parallax demo app, which owns its logo, its scroller and two 2D objects through
 * unique pointers, so all four are freed with the app.
 */
#ifndef MARTEN_TESTSIMPLEPARALLAX_H
#define MARTEN_TESTSIMPLEPARALLAX_H

#include <memory>

#include "engine/cApp.h"

class CTexture;
class CSimpleParallaxScroll;
class CGameObject2D;

// A side-scrolling three-layer background with two sprite objects.
class testSimpleParallax : public cApp {
public:
    testSimpleParallax();
    // Defined in the source file, where the forward-declared owned types are complete, as the
    // unique_ptr deleters require.
    ~testSimpleParallax() override;

    void init() override;
    void run() override;
    void render() override;

private:
    std::unique_ptr<CTexture> logo;
    std::unique_ptr<CSimpleParallaxScroll> scroller;
    std::unique_ptr<CGameObject2D> objectA;
    std::unique_ptr<CGameObject2D> objectB;
};

#endif
