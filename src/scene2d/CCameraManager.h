#ifndef MARTEN_CCAMERAMANAGER_H
#define MARTEN_CCAMERAMANAGER_H

#include <vector>

#include "Basic/CVector2.h"
#include "core/EngineGlobals.h"

class CCamera2D;

// Keeps the 2D cameras and applies the active one. It stores where each
// owner keeps its camera (the owner's variable, which must live as long as
// the manager uses it) and reads that variable on every use, so an owner
// may swap the camera object without registering again. A variable that
// holds no camera is skipped as if the slot were empty.
class CCameraManager {
public:
    CCameraManager();
    virtual ~CCameraManager() = default;
    CCameraManager(const CCameraManager&) = delete;
    CCameraManager& operator=(const CCameraManager&) = delete;

    // Registers the owner's variable and makes it the active camera.
    virtual void addCamera(CCamera2D*& camera);
    // An index past the cameras is ignored.
    virtual void setCurrentCamera(unsigned int index);
    // Multiplies the current matrix by a translation of the active camera's
    // position (not its negative).
    virtual void applyCamera();
    // Move the active camera as CCamera2D's functions of the same name;
    // nothing without one.
    //@{
    virtual void moveRight(float d);
    virtual void moveLeft(float d);
    virtual void moveDown(float d);
    virtual void moveUp(float d);
    //@}
    // Without a camera (none registered, an index past the cameras, or a
    // variable holding none) these give a detached vector reset to (0, 0):
    // reading it gives the identity offset and writing to it changes nothing.
    // The first form is the active camera's position, the second the one at
    // `index`.
    //@{
    virtual CVector2& getCameraPosition();
    virtual CVector2& getCameraPosition(unsigned int index);
    //@}
    // Adds (dx, dy) pixels to the active camera's position.
    virtual void move(float dx, float dy);

    // How many camera variables are registered.
    unsigned int getCameraCount() const { return static_cast<unsigned int>(cameras.size()); }
    // Index of the active camera (0 before any is added).
    unsigned int getCurrentCamera() const { return currentCamera; }

private:
    CCamera2D* cameraAt(unsigned int index) const;
    CCamera2D* active() const;
    CVector2& detached();

    std::vector<CCamera2D**> cameras;
    unsigned int currentCamera;
    CVector2 noCameraPosition;
};

#endif
