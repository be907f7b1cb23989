#ifndef MARTEN_TESTPARTICLE2D_H
#define MARTEN_TESTPARTICLE2D_H

#include "core/cApp.h"

// 2D particle demo: two particle effects blown by a wind the arrow keys control.
class testParticle2D : public cApp {
public:
    testParticle2D();

    void init() override;
    void run() override;
    void render() override;

private:
    float wind;
};

#endif
