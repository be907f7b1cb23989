#ifndef MARTEN_CPARTICLE2D_H
#define MARTEN_CPARTICLE2D_H

#include "Basic/CVector2.h"

// One particle of a 2D particle system: a coloured, textured quad that moves
// under wind and gravity, fades out over its life and can grow.
class CParticle2D {
public:
    CParticle2D();

    // Velocity in pixels per second (y down).
    //@{
    void setVelocity(float x, float y);
    CVector2& getVelocity() { return velocity; }
    //@}
    // Remaining life in tenths of a second (it drops by 10 a second); also
    // the start value the fade measures against. At or below 0 the particle
    // is dead.
    //@{
    void setLife(float life);
    float getLife() const { return life; }
    //@}
    // Quad size in pixels; setting it also sets the size resetSize returns to.
    //@{
    void setSize(float width, float height);
    void setSize(const CVector2& s);
    CVector2& getSize() { return size; }
    //@}
    // Back to the size last set (undoing growth).
    void resetSize();
    // For a GL_POINTS batch the caller has opened.
    void drawPoint();
    // One point in its own GL_POINTS batch.
    void drawAsPoint();
    // One quad at the position; binds no texture.
    void draw();
    // Motion step over the engine's frame time; alpha is left alone.
    void update(const CVector2& wind, const CVector2& gravity);
    // Fade step (from the life before ageing), then the motion step.
    void updateWithFade(const CVector2& wind, const CVector2& gravity);
    // Top left corner of the quad in pixels.
    //@{
    void setPosition(float x, float y);
    CVector2& getPosition() { return position; }
    //@}
    // The colour, each 0 to 1; the AGBR form takes the same values in the
    // order alpha, green, blue, red.
    //@{
    void setColorAGBR(float a, float g, float b, float r);
    void setColor(float r, float g, float b, float a);
    //@}
    // Pixels per second added to both sides while the particle moves;
    // switches growing on.
    void setGrowth(float rate);

    // The same steps over an explicit time step in seconds (fixed-step
    // simulation, tests, tools). No allocation, no temporaries; inline, as
    // the systems call them for every particle of every frame.
    //@{
    void update(const CVector2& wind, const CVector2& gravity, float dt) {
        velocity.x += gravity.x * dt;
        velocity.y += gravity.y * dt;
        velocity.x += wind.x * dt;
        velocity.y += wind.y * dt;
        position.x += velocity.x * dt;
        position.y += velocity.y * dt;
        life -= dt * kLifePerSecond;
        if (growing) {
            size.x += growth * dt;
            size.y += growth * dt;
        }
    }
    void updateWithFade(const CVector2& wind, const CVector2& gravity, float dt) {
        // A particle born with no life at all still shows faintly for one frame.
        alpha = life == 0.0f ? 0.05f : life * lifeScale;
        update(wind, gravity, dt);
    }
    //@}
    // Life units lost per second.
    static constexpr float kLifePerSecond = 10.0f;

    // The colour, each 0 to 1 (alpha follows the fade).
    //@{
    float getRed() const { return red; }
    float getGreen() const { return green; }
    float getBlue() const { return blue; }
    float getAlpha() const { return alpha; }
    //@}
    // See setGrowth; not growing until it is called.
    //@{
    float getGrowth() const { return growth; }
    bool isGrowing() const { return growing; }
    //@}

private:
    CVector2 position;
    CVector2 velocity;
    // Stored red, blue, green, alpha; always drawn as red, green, blue, alpha.
    float red;
    float blue;
    float green;
    float alpha;
    float life;
    float lifeScale;
    CVector2 size;
    CVector2 initialSize;
    float growth;
    bool growing;
};

#endif
