/*
 * Marks the pixels inside shadow volumes in the stencil buffer. It draws once under the two-sided
 * state, or twice (back-face pass, then front-face pass) when there is no graphics core or it
 * lacks two-sided stencil.
 */
#include "Models/ShadowStencil.h"

#include "core/EngineGlobals.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"
#include "render/ScenePass.h"

void ShadowStencil::render(const std::function<void()>& drawGeometry) {
    GLState state(GLState::KEEP);
    if (graphicsCore && graphicsCore->hasStencilTwoSide()) {
        state.apply(ScenePass::stencilTwoSided());
        drawGeometry();
    } else {
        state.apply(ScenePass::stencilBackFaces());
        drawGeometry();
        state.apply(ScenePass::stencilFrontFaces());
        drawGeometry();
    }
    state.apply(ScenePass::afterStencil());
}
