#ifndef MARTEN_SHADOWSTENCIL_H
#define MARTEN_SHADOWSTENCIL_H

#include <functional>

// Marks the pixels inside shadow volumes in the stencil buffer: drawGeometry
// draws the volumes' triangles. Two-sided stencil when the driver has it,
// front and back faces in two culled passes otherwise. It leaves the state
// ScenePass::afterStencil gives.
class ShadowStencil {
public:
    // Runs drawGeometry with the stencil set up as above (colour and depth
    // writes off); ends with the stencil test off and colour and depth writes
    // on.
    static void render(const std::function<void()>& drawGeometry);
};

#endif
