#ifndef MARTEN_TESTSHADOWS_H
#define MARTEN_TESTSHADOWS_H

#include <memory>
#include <vector>

#include "engine/cApp.h"

class C3DGameObject;
class CLight;

// Shadows showcase: boxes and columns on a floor under one movable light,
// drawn without shadows, with stencil shadow volumes or with a shadow map.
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
    Mode mode;
};

#endif
