#ifndef MARTEN_C3DGAMEOBJECTMANAGER_H
#define MARTEN_C3DGAMEOBJECTMANAGER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class C3DGameObject;

// Draws the 3D game objects with lights and shadows: without shadows, with
// stencil shadow volumes, or with a shadow map rendered from light 1, as the
// graphics core's shadow settings select. It does not own the objects.
class C3DGameObjectManager {
public:
    // Listens to the lights' moves while it lives: a move makes every shadow
    // volume stale.
    C3DGameObjectManager();
    ~C3DGameObjectManager();
    C3DGameObjectManager(const C3DGameObjectManager&) = delete;
    C3DGameObjectManager& operator=(const C3DGameObjectManager&) = delete;

    // Adds an object to draw (not owned: it must outlive the manager's use);
    // no removal.
    void addObject(C3DGameObject& object);
    // Draws the frame's 3D part: places light 1, then the background, the
    // enabled and visible objects lit and shadowed as the graphics core's
    // shadow settings say, and the effects. Engine::update calls it every
    // frame (in 3D mode); an application does not call it itself.
    void render();
    // Two-pass volumes drawn around depth-only and unlit passes; render does not use it.
    void renderShadowVolumesZPass();
    // Also draws the shadow volumes visibly (a debug view). Off by default.
    //@{
    void setShowShadowVolumes(bool show);
    bool showShadowVolumes() const;
    //@}
    // The stencil shadow volume path of render.
    void renderWithShadowVolumes();
    // Without a frame buffer object it draws without shadows and says so once.
    void renderWithShadowMap();
    // True after the light moved: every shadow caster rebuilds its volume
    // each frame while it stays set.
    void setShadowsDirty(bool dirty);
    // Corners drawn per frame over all objects added (3 per triangle).
    int64_t getVertexTotal() const;
    // Also outlines each drawn object's box (a debug view). Off by default.
    //@{
    void setShowBoundingBoxes(bool show);
    bool showBoundingBoxes() const;
    //@}

    // See setShadowsDirty.
    bool getShadowsDirty() const { return shadowsDirty; }
    // How many objects were added.
    size_t getObjectCount() const { return objects.size(); }

    // An application's own 3D drawing, run by render every frame in all three
    // shadow modes with the camera's view on the modelview stack, lighting
    // and 2D texturing off. Whatever a drawing changes in OpenGL is put back
    // after it.
    // Before the objects: a background such as a sky dome. It is drawn
    // without lighting and without writing depth, so the scene covers it.
    void setDrawBefore(std::function<void()> draw);
    // After the objects (and after the stencil pass darkened the shadows):
    // effects such as particles, depth-tested against the scene, unlit.
    void setDrawAfter(std::function<void()> draw);

private:
    void renderWithoutShadows();
    void runBackground();
    void runEffects();
    void drawVolumesForInspection();

    std::vector<C3DGameObject*> objects;
    bool showShadowVolumesFlag = false;
    bool shadowsDirty = false;
    int64_t vertexTotal = 0;
    bool showBoundingBoxesFlag = false;
    bool noFramebufferReported = false;
    std::function<void()> drawBefore;
    std::function<void()> drawAfter;
    int lightMoveKey = 0;
};

#endif
