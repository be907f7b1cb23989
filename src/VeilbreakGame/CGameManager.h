#ifndef MARTEN_CGAMEMANAGER_H
#define MARTEN_CGAMEMANAGER_H

#include "VeilbreakGame/CLine.h"
#include "VeilbreakGame/CLineHead.h"
#include "VeilbreakGame/CPixelBuffer.h"

// The territory game: a 600 x 600 board, the head that starts in the middle
// of the bottom edge, and its trail. Each move paints the head, grows the
// trail, and on the border claims what the trail encloses; stepping back on
// the trail wipes it and returns the head to where it last claimed.
class CGameManager {
public:
    static constexpr unsigned int BOARD_SIZE = 600;

    CGameManager();
    virtual ~CGameManager() = default;
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;

    // The game step after a move.
    virtual void update();
    virtual bool isHeadOnBorder();
    virtual void moveLeft();
    virtual void moveRight();
    virtual void moveUp();
    virtual void moveDown();
    virtual void draw();

    // The arrow keys held in this pass: one move, and only when exactly one
    // of them is held. True when the head moved.
    virtual bool steer(bool left, bool right, bool up, bool down);

    const CPixelBuffer& getPixelBuffer() const { return pixelBuffer; }
    CPixelBuffer& getPixelBuffer() { return pixelBuffer; }
    const CLineHead& getLineHead() const { return lineHead; }
    const CLine& getLine() const { return line; }

private:
    CPixelBuffer pixelBuffer;
    CLineHead lineHead;
    CLine line;
};

#endif
