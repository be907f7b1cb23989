#ifndef MARTEN_CLINEHEAD_H
#define MARTEN_CLINEHEAD_H

#include "Basic/CVector2.h"

// The point the player steers. Moves are not limited to the board.
class CLineHead {
public:
    CLineHead();
    virtual ~CLineHead() = default;

    // Sets both the position and the saved position.
    virtual void setPosition(unsigned int x, unsigned int y);
    // Back to the saved position.
    virtual void restore();
    virtual void save();
    virtual void moveLeft();
    virtual void moveRight();
    virtual void moveDown();
    virtual void moveUp();

    const CVector2& getPosition() const { return position; }
    const CVector2& getSavedPosition() const { return savedPosition; }
    float getStep() const { return step; }
    int getLastBorder() const { return lastBorder; }
    void setLastBorder(int border) { lastBorder = border; }

private:
    CVector2 position;
    CVector2 savedPosition;
    float step;
    int lastBorder;
};

#endif
