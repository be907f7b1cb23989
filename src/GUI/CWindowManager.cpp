#include "GUI/CWindowManager.h"

CWindowManager::CWindowManager() = default;

void CWindowManager::drawWindows() {}
