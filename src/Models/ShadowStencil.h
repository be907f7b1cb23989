#ifndef MARTEN_SHADOWSTENCIL_H
#define MARTEN_SHADOWSTENCIL_H

#include <functional>

// Marks the pixels inside shadow volumes in the stencil buffer: drawGeometry
// draws the volumes' triangles. Two-sided stencil when the driver has it,
// front and back faces in two culled passes otherwise. It leaves the state
// ScenePass::afterStencil gives.
class ShadowStencil {
public:
    static void render(const std::function<void()>& drawGeometry);
};

#endif
