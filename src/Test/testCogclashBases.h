/*
 * Declares the two-tile scrolling demo, whose logo, scroller and two objects are created in init.
 */
#ifndef MARTEN_TESTCOGCLASHBASES_H
#define MARTEN_TESTCOGCLASHBASES_H

#include <memory>

#include "engine/cApp.h"

class CTexture;
class CParallaxScroll;
class CGameObject2D;

// The scrolling level on a two-tile background.
class testCogclashBases : public cApp {
public:
    testCogclashBases();
    // Defined in the .cpp, where the forward-declared types are complete enough for unique_ptr to
    // delete them.
    ~testCogclashBases() override;

    void init() override;
    void run() override;
    void render() override;

private:
    std::unique_ptr<CTexture> logo;
    std::unique_ptr<CParallaxScroll> scroller;
    std::unique_ptr<CGameObject2D> objectA;
    std::unique_ptr<CGameObject2D> objectB;
};

#endif
