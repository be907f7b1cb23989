#ifndef MARTEN_CCAMERA_H
#define MARTEN_CCAMERA_H

// The engine's first-person 3D camera.
class CCamera {
public:
    CCamera();
};

#endif
