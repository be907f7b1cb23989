#ifndef MARTEN_C3DGAMEOBJECTMANAGER_H
#define MARTEN_C3DGAMEOBJECTMANAGER_H

#include <cstdint>

// Draws the 3D game objects with lights and shadows.
class C3DGameObjectManager {
public:
    C3DGameObjectManager();

    void render();
    void setShowShadowVolumes(bool show);
    bool getShowShadowVolumes() const;
    void setShowBoundingBoxes(bool show);
    bool getShowBoundingBoxes() const;
    int64_t getVertexTotal() const;

private:
    bool showShadowVolumes = false;
    bool shadowsDirty = false;
    int64_t vertexTotal = 0;
    bool showBoundingBoxes = false;
};

#endif
