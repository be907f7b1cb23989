#ifndef MARTEN_CCAMERAMANAGER_H
#define MARTEN_CCAMERAMANAGER_H

// Keeps the 2D cameras and applies the active one.
class CCameraManager {
public:
    CCameraManager();

    void applyCamera();
};

#endif
