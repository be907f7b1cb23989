#ifndef MARTEN_CCAMERA2D_H
#define MARTEN_CCAMERA2D_H

#include "Basic/CVector2.h"

// A 2D camera: the offset by which the 2D game objects are drawn.
class CCamera2D {
public:
    CCamera2D();
    CCamera2D(float x, float y);
    virtual ~CCamera2D() = default;

    virtual void moveRight(float d);
    virtual void moveLeft(float d);
    virtual void moveDown(float d);
    virtual void moveUp(float d);
    virtual void move(float dx, float dy);
    virtual void setPosition(float x, float y);
    virtual void setPosition(const CVector2& v);
    // The camera's own vector: callers may read and change it in place.
    virtual CVector2& getPosition();

private:
    CVector2 position;
};

#endif
