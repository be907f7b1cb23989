#include "scene3d/C3DGameObjectManager.h"

C3DGameObjectManager::C3DGameObjectManager() = default;

void C3DGameObjectManager::render() {}
