#include "scene2d/CCameraManager.h"

CCameraManager::CCameraManager() = default;

void CCameraManager::applyCamera() {}
