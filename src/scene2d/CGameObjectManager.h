#ifndef MARTEN_CGAMEOBJECTMANAGER_H
#define MARTEN_CGAMEOBJECTMANAGER_H

#include <vector>

class CGameObject2D;

// Moves, collision-tests and draws the 2D game objects. It holds the objects
// by reference and does not own them: they must outlive the manager's use.
class CGameObjectManager {
public:
    CGameObjectManager();
    virtual ~CGameObjectManager() = default;
    CGameObjectManager(const CGameObjectManager&) = delete;
    CGameObjectManager& operator=(const CGameObjectManager&) = delete;

    // The same object may be added twice; nothing checks.
    virtual void addObject(CGameObject2D& object);
    // One frame: every object proposes its forward move, the proposals are
    // resolved, then every object draws.
    virtual void updateAndDraw();
    // Tests the proposed boxes of every ordered pair (i, j), i != j: a pair
    // apart on x or y accepts both proposals, an overlapping or touching pair
    // rejects both. With fewer than two objects nothing is accepted.
    virtual void resolveCollisions();

    const std::vector<CGameObject2D*>& getObjects() const { return objects; }

private:
    std::vector<CGameObject2D*> objects;
};

#endif
