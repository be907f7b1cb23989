#ifndef MARTEN_C3DGAMEOBJECTMANAGER_H
#define MARTEN_C3DGAMEOBJECTMANAGER_H

// Draws the 3D game objects with lights and shadows.
class C3DGameObjectManager {
public:
    C3DGameObjectManager();

    void render();
};

#endif
