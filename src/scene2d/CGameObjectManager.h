#ifndef MARTEN_CGAMEOBJECTMANAGER_H
#define MARTEN_CGAMEOBJECTMANAGER_H

// Moves, collision-tests and draws the 2D game objects.
class CGameObjectManager {
public:
    CGameObjectManager();

    void updateAndDraw();
};

#endif
