#ifndef MARTEN_CGAMEOBJECTMANAGER_H
#define MARTEN_CGAMEOBJECTMANAGER_H

#include <utility>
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
    // Takes every entry of the object off the list (and out of the hits);
    // an object not listed is ignored. Call it before the object goes.
    virtual void removeObject(CGameObject2D& object);
    // One frame: every object proposes its forward move, the proposals are
    // resolved, then every object draws.
    virtual void updateAndDraw();
    // Tests the proposed boxes of every ordered pair (i, j), i != j: a pair
    // apart on x or y accepts both proposals, an overlapping or touching pair
    // rejects both. With fewer than two objects nothing is accepted.
    virtual void resolveCollisions();

    // The listed objects, in the order they were added.
    const std::vector<CGameObject2D*>& getObjects() const { return objects; }

    // The objects that blocked this object's move in the last frame's
    // resolveCollisions (each once): the engine's collisions stop both
    // objects short of each other, so this, not an overlap test, says who hit
    // whom. Empty for an object not listed.
    std::vector<CGameObject2D*> getHits(const CGameObject2D& object) const;
    // The last listed object whose box holds the point (x, y), in the same
    // pixels as the positions (the 2D camera's offset not applied); null if
    // none. For picking with the mouse.
    CGameObject2D* objectAt(float x, float y) const;

    // Whether updateAndDraw outlines each object's box in red (on, as
    // always before; a debugging aid most games switch off).
    void setDrawOutlines(bool on) { outlines = on; }
    // See setDrawOutlines.
    bool getDrawOutlines() const { return outlines; }

private:
    std::vector<CGameObject2D*> objects;
    // (mover, blocker) pairs of the last resolveCollisions.
    std::vector<std::pair<CGameObject2D*, CGameObject2D*>> hits;
    bool outlines = true;
};

#endif
