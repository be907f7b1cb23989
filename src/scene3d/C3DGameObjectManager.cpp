#include "scene3d/C3DGameObjectManager.h"

C3DGameObjectManager::C3DGameObjectManager() = default;

// No 3D objects can be added yet: nothing to draw.
void C3DGameObjectManager::render() {}

void C3DGameObjectManager::setShowShadowVolumes(bool show) { showShadowVolumes = show; }
bool C3DGameObjectManager::getShowShadowVolumes() const { return showShadowVolumes; }
void C3DGameObjectManager::setShowBoundingBoxes(bool show) { showBoundingBoxes = show; }
bool C3DGameObjectManager::getShowBoundingBoxes() const { return showBoundingBoxes; }
int64_t C3DGameObjectManager::getVertexTotal() const { return vertexTotal; }
