#include "scene2d/CGameObjectManager.h"

#include <algorithm>

#include "render/CTexture.h"
#include "scene2d/CGameObject.h"

CGameObjectManager::CGameObjectManager() = default;

void CGameObjectManager::addObject(CGameObject2D& object) { objects.push_back(&object); }

void CGameObjectManager::removeObject(CGameObject2D& object) {
    objects.erase(std::remove(objects.begin(), objects.end(), &object), objects.end());
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&object](const auto& hit) { return hit.first == &object || hit.second == &object; }),
               hits.end());
}

void CGameObjectManager::updateAndDraw() {
    for (CGameObject2D* object : objects) object->moveForward();
    resolveCollisions();
    if (outlines) {
        // draw may be an application's own: it runs as it is, outside a run.
        for (CGameObject2D* object : objects) object->draw();
        return;
    }
    // Sprites only: one texture shader binding for all of them.
    CTexture::Run run;
    for (CGameObject2D* object : objects) object->drawSprite();
}

std::vector<CGameObject2D*> CGameObjectManager::getHits(const CGameObject2D& object) const {
    std::vector<CGameObject2D*> found;
    for (const auto& hit : hits)
        if (hit.first == &object && std::find(found.begin(), found.end(), hit.second) == found.end())
            found.push_back(hit.second);
    return found;
}

CGameObject2D* CGameObjectManager::objectAt(float x, float y) const {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const CBoundingBox2D& box = (*it)->getBoundingBox();
        if (x >= box.min.x && x <= box.max.x && y >= box.min.y && y <= box.max.y) return *it;
    }
    return nullptr;
}

void CGameObjectManager::resolveCollisions() {
    hits.clear();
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
                if (&first != &second) {
                    // The later pair sees the proposals already taken back:
                    // record the hit for both now.
                    hits.emplace_back(&first, &second);
                    hits.emplace_back(&second, &first);
                }
            }
        }
    }
}
