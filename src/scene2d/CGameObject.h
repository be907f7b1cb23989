#ifndef MARTEN_CGAMEOBJECT_H
#define MARTEN_CGAMEOBJECT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Basic/CVector2.h"
#include "scene2d/CBoundingBox2D.h"

class CSprite;

// A movable 2D actor: sprite animations, a position, a proposed next
// position, a heading, a speed and a bounding box. Movement operations only
// change the proposal; the object manager accepts or rejects it after the
// collision test.
class CGameObject2D {
public:
    // Loads the first animation from spritePath + "1.png" .. and sizes the
    // box from its first frame. The id is kept for the application (getId).
    CGameObject2D(const std::string& spritePath, unsigned int frameCount, float x, float y, int id);
    virtual ~CGameObject2D();
    CGameObject2D(const CGameObject2D&) = delete;
    CGameObject2D& operator=(const CGameObject2D&) = delete;

    // Appends the caller's sprite (not copied: it must outlive the object).
    virtual void addSprite(CSprite& sprite);
    // Loads another animation (spritePath + "1.png"...), owned by the object.
    // Either form resizes the box to the new animation's first frame; the
    // current animation stays the same. Animations are numbered from 0 in
    // the order added.
    virtual void addSprite(const std::string& spritePath, unsigned int frameCount);
    // Shares the caller's vector as the position from now on (no copy).
    virtual void setPosition(CVector2& p);
    // Places the object at once (screen pixels, top left corner before the
    // camera offset), the proposal with it.
    virtual void setPosition(float x, float y);
    // The accepted position (top left corner, pixels).
    virtual CVector2& getPosition();
    // Propose a move by d pixels (y grows downwards); the object manager
    // accepts it unless it collides.
    //@{
    virtual void moveLeft(float d);
    virtual void moveRight(float d);
    virtual void moveUp(float d);
    virtual void moveDown(float d);
    //@}
    // Normalises the caller's dir in place, then proposes distance along it.
    virtual void move(CVector2& dir, float distance);
    // Normalises the heading in place, then proposes speed along it.
    virtual void moveForward();
    // Pixels moveForward proposes per call (so per frame when called each
    // frame: multiply by utils->getFrameTime() for a speed per second). 0 at
    // first.
    //@{
    virtual void setSpeed(float speed);
    virtual float getSpeed() const;
    //@}
    // An invisible object draws no sprite (its box outline still shows with
    // draw) but still moves and collides. Visible at first.
    //@{
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    //@}
    // Looping draw of the current animation, then the box outline (the
    // outline also when invisible).
    virtual void draw();
    // Draws the current animation once through (see CSprite::drawOnce) at
    // the position, if visible.
    virtual void drawOnce();
    // One-shot draw offset by (offsetX, offsetY) pixels from the position.
    virtual void drawOnce(int32_t offsetX, int32_t offsetY);
    // index -1: every animation; an index past the animations is ignored.
    virtual void setAnimationFps(unsigned int fps, int index);
    // Back to the first frame of animation `index` (ignored past the
    // animations), or of the current one.
    //@{
    virtual void resetAnimation(unsigned int index);
    virtual void resetAnimation();
    //@}
    // Shows animation `index` from now on; an index past them is ignored.
    virtual void setCurrentSprite(unsigned int index);
    // Shares the caller's vector as the heading from now on (no copy).
    virtual void setDirection(CVector2& dir);
    // Red outline of the box at the position (a debug view).
    virtual void drawBoundingBox();
    // Both return the object's one box, refreshed from the position or the
    // proposal: copy the values before asking for the other.
    //@{
    virtual CBoundingBox2D& getBoundingBox();
    virtual CBoundingBox2D& getNextBoundingBox();
    //@}
    // The proposal becomes the position (the object manager calls it when
    // the move is free).
    virtual void acceptMove();
    // The proposal goes back to the position (after a collision).
    virtual void rejectMove();

    // draw without the outline: the current animation only, if visible.
    void drawSprite();
    // The proposed position (read-only; change it through the moves).
    const CVector2& getNextPosition() const { return nextPosition; }
    // Animation `index`, or null past the animations.
    CSprite* getSprite(unsigned int index) const;
    // How many animations the object has (at least 1).
    unsigned int getSpriteCount() const { return static_cast<unsigned int>(sprites.size()); }
    // Index of the animation shown.
    unsigned int getCurrentSprite() const { return currentSprite; }
    // The id given at construction.
    int getId() const { return id; }

private:
    void appendSprite(CSprite* sprite);
    void refreshBox(const CVector2& p);

    std::unique_ptr<CVector2> ownPosition;
    CVector2* position;
    CVector2 nextPosition;
    std::vector<CSprite*> sprites;
    std::vector<std::unique_ptr<CSprite>> ownSprites;
    std::unique_ptr<CVector2> ownDirection;
    CVector2* direction;
    float speed;
    bool visible;
    unsigned int currentSprite;
    CBoundingBox2D boundingBox;
    int id;
};

#endif
