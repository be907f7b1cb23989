#include "scene2d/CGameObjectManager.h"

CGameObjectManager::CGameObjectManager() = default;

void CGameObjectManager::updateAndDraw() {}
