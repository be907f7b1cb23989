#include "scene3d/CLightManager.h"

CLightManager::CLightManager() = default;
