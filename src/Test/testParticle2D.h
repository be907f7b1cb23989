#ifndef MARTEN_TESTPARTICLE2D_H
#define MARTEN_TESTPARTICLE2D_H

#include <memory>

#include "engine/cApp.h"

class CTexture;
class CParticleSystem2D;

// 2D particle demo: two particle effects blown by a wind the arrow keys control.
class testParticle2D : public cApp {
public:
    testParticle2D();
    ~testParticle2D() override;

    void init() override;
    void run() override;
    void render() override;

    float getWind() const { return wind; }

private:
    std::unique_ptr<CTexture> logo;
    std::unique_ptr<CParticleSystem2D> smoke;
    std::unique_ptr<CParticleSystem2D> fire;
    float wind;
};

#endif
