#ifndef MARTEN_TESTPARALLAX_H
#define MARTEN_TESTPARALLAX_H

#include <memory>

#include "engine/cApp.h"

class CTexture;
class CParticleSystem;
class CCamera2D;
class CParallaxScroll;
class CGameObject2D;
class CPictureFade;

// A four-tile scrolling level with collision objects, a picture fade and
// the wireframe toggle.
class testParallax : public cApp {
public:
    testParallax();
    ~testParallax() override;

    void init() override;
    void run() override;
    void render() override;

private:
    std::unique_ptr<CTexture> logo;
    std::unique_ptr<CParticleSystem> particleSystem;
    // The camera manager reads the camera through this field on every use.
    CCamera2D* camera2D = nullptr;
    std::unique_ptr<CCamera2D> ownedCamera2D;
    std::unique_ptr<CParallaxScroll> scroller;
    std::unique_ptr<CGameObject2D> objectA;
    std::unique_ptr<CGameObject2D> objectB;
    std::unique_ptr<CPictureFade> fade;
};

#endif
