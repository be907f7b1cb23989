#ifndef MARTEN_CCAMERA2D_H
#define MARTEN_CCAMERA2D_H

#include "Basic/CVector2.h"

// A 2D camera: the offset by which the 2D game objects are drawn.
class CCamera2D {
public:
    // At (0, 0): objects drawn where they are.
    CCamera2D();
    // At (x, y) pixels.
    CCamera2D(float x, float y);
    virtual ~CCamera2D() = default;

    // Change the position by d pixels: right and down add, left and up
    // subtract. The position is added to what is drawn, so moveRight moves
    // the drawn world right on the screen.
    //@{
    virtual void moveRight(float d);
    virtual void moveLeft(float d);
    virtual void moveDown(float d);
    virtual void moveUp(float d);
    //@}
    // Adds (dx, dy) pixels to the position.
    virtual void move(float dx, float dy);
    // The offset in pixels added to every 2D object's position when drawn.
    //@{
    virtual void setPosition(float x, float y);
    virtual void setPosition(const CVector2& v);
    //@}
    // The camera's own vector: callers may read and change it in place.
    virtual CVector2& getPosition();

private:
    CVector2 position;
};

#endif
