#ifndef MARTEN_TESTSHADOWS_H
#define MARTEN_TESTSHADOWS_H

#include <memory>
#include <vector>

#include "engine/cApp.h"

class C3DGameObject;
class CLight;
class CRainParticlesystem;
class CSkyDome;

// Shadows showcase: boxes, columns and models in three formats on a floor
// under one movable light and a turning sky, drawn without shadows, with
// stencil shadow volumes or with a shadow map; rain on a key.
class testShadows : public cApp {
public:
    enum Mode { NO_SHADOWS = 1, SHADOW_VOLUMES = 2, SHADOW_MAPPING = 3 };

    testShadows();
    ~testShadows() override;

    void init() override;
    void run() override;
    void render() override;

    void setMode(Mode mode);
    Mode getMode() const { return mode; }

private:
    std::unique_ptr<CLight> light;
    std::vector<std::unique_ptr<C3DGameObject>> objects;
    std::unique_ptr<CSkyDome> sky;
    std::unique_ptr<CRainParticlesystem> rain;
    bool raining = false;
    Mode mode;
};

#endif
