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
    virtual void addSprite(const std::string& spritePath, unsigned int frameCount);
    // Shares the caller's vector as the position from now on (no copy).
    virtual void setPosition(CVector2& p);
    virtual void setPosition(float x, float y);
    virtual CVector2& getPosition();
    virtual void moveLeft(float d);
    virtual void moveRight(float d);
    virtual void moveUp(float d);
    virtual void moveDown(float d);
    // Normalises the caller's dir in place, then proposes distance along it.
    virtual void move(CVector2& dir, float distance);
    // Normalises the heading in place, then proposes speed along it.
    virtual void moveForward();
    virtual void setSpeed(float speed);
    virtual float getSpeed() const;
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    // Looping draw of the current animation, then the box outline (the
    // outline also when invisible).
    virtual void draw();
    virtual void drawOnce();
    // One-shot draw offset by (offsetX, offsetY) pixels from the position.
    virtual void drawOnce(int32_t offsetX, int32_t offsetY);
    // index -1: every animation; an index past the animations is ignored.
    virtual void setAnimationFps(unsigned int fps, int index);
    virtual void resetAnimation(unsigned int index);
    virtual void resetAnimation();
    virtual void setCurrentSprite(unsigned int index);
    // Shares the caller's vector as the heading from now on (no copy).
    virtual void setDirection(CVector2& dir);
    virtual void drawBoundingBox();
    // Both return the object's one box, refreshed from the position or the
    // proposal: copy the values before asking for the other.
    virtual CBoundingBox2D& getBoundingBox();
    virtual CBoundingBox2D& getNextBoundingBox();
    virtual void acceptMove();
    virtual void rejectMove();

    // draw without the outline: the current animation only, if visible.
    void drawSprite();
    // The proposed position (read-only; change it through the moves).
    const CVector2& getNextPosition() const { return nextPosition; }
    // Animation `index`, or null past the animations.
    CSprite* getSprite(unsigned int index) const;
    unsigned int getSpriteCount() const { return static_cast<unsigned int>(sprites.size()); }
    unsigned int getCurrentSprite() const { return currentSprite; }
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
