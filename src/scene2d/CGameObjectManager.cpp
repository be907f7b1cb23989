#include "scene2d/CGameObjectManager.h"

#include "scene2d/CGameObject.h"

CGameObjectManager::CGameObjectManager() = default;

void CGameObjectManager::addObject(CGameObject2D& object) { objects.push_back(&object); }

void CGameObjectManager::updateAndDraw() {
    for (CGameObject2D* object : objects) object->moveForward();
    resolveCollisions();
    for (CGameObject2D* object : objects) object->draw();
}

void CGameObjectManager::resolveCollisions() {
    const size_t n = objects.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            CGameObject2D& first = *objects[i];
            CGameObject2D& second = *objects[j];
            // Each object has one box object: keep A's corners before asking
            // for B's (the same object may be in the list twice).
            const CBoundingBox2D& boxA = first.getNextBoundingBox();
            const CVector2 aMin = boxA.min;
            const CVector2 aMax = boxA.max;
            const CBoundingBox2D& b = second.getNextBoundingBox();
            const bool apartX = aMax.x < b.min.x || aMin.x > b.max.x;
            const bool apartY = aMax.y < b.min.y || aMin.y > b.max.y;
            if (apartX || apartY) {
                first.acceptMove();
                second.acceptMove();
            } else {
                // Overlapping or touching (equal edges count as touching).
                first.rejectMove();
                second.rejectMove();
            }
        }
    }
}
