#ifndef MARTEN_CPARTICLE_H
#define MARTEN_CPARTICLE_H

#include "Basic/CVector3.h"

// One particle of a 3D particle system: a position moving with its velocity,
// a colour, a remaining life and the half-extents of its camera-facing quad.
class CParticle {
public:
    CParticle();

    // Velocity in world units per second.
    //@{
    void setVelocity(float x, float y, float z);
    CVector3& getVelocity() { return velocity; }
    //@}
    // Remaining life in tenths of a second (it drops by 10 a second); setting
    // it also sets the start the fade measures against. At or below 0 the
    // particle is dead.
    //@{
    void setLife(float life);
    float getLife() const { return life; }
    //@}
    // Half-extents of the quad along the camera's right and up axes, world
    // units ((1, 2, 1) at first).
    //@{
    void setSize(const CVector3& s);
    CVector3& getSize() { return size; }
    //@}
    // Its colour and position as one vertex of a GL_POINTS batch the caller
    // has opened.
    void drawVertex();
    // One point in its own GL_POINTS batch.
    void drawPoint();
    // One quad of a GL_QUADS batch facing the camera, whose world-space right
    // and up unit vectors are given.
    void drawQuad(const CVector3& right, const CVector3& up);
    // Moves over the engine's frame time: gravity and wind (world units per
    // second squared) change the velocity, the velocity the position; the life
    // drops. updateFaded first sets alpha to the share of life left.
    //@{
    void update(const CVector3& gravity, const CVector3& wind);
    void updateFaded(const CVector3& gravity, const CVector3& wind);
    //@}
    // Position in world units.
    //@{
    void setPosition(float x, float y, float z);
    CVector3& getPosition() { return position; }
    //@}
    // The colour, each 0 to 1; the AGBR form takes alpha, green, blue, red.
    //@{
    void setColorAGBR(float alpha, float green, float blue, float red);
    void setColor(float red, float green, float blue, float alpha);
    //@}

    // update and updateFaded over an explicit time step in seconds; inline,
    // as the systems call them for every particle of every frame.
    //@{
    void update(const CVector3& gravity, const CVector3& wind, float dt) {
        velocity.x += gravity.x * dt;
        velocity.y += gravity.y * dt;
        velocity.z += gravity.z * dt;
        drift(wind, dt);
    }
    // update without gravity: wind alone changes the velocity (the rain,
    // whose gravity is always zero).
    void drift(const CVector3& wind, float dt) {
        velocity.x += wind.x * dt;
        velocity.y += wind.y * dt;
        velocity.z += wind.z * dt;
        position.x += velocity.x * dt;
        position.y += velocity.y * dt;
        position.z += velocity.z * dt;
        life -= dt * 10.0f;
    }
    void updateFaded(const CVector3& gravity, const CVector3& wind, float dt) {
        // fade is 1 / the spawn life, so life * fade is the share of life left:
        // the particle goes from its spawn opacity 1 down to 0 as it ages.
        alpha = life == 0.0f ? 0.1f : life * fade;
        update(gravity, wind, dt);
    }
    //@}

    // The colour, each 0 to 1.
    //@{
    float getRed() const { return red; }
    float getGreen() const { return green; }
    float getBlue() const { return blue; }
    float getAlpha() const { return alpha; }
    //@}
    // 1 / the life last set: the opacity lost per tenth of a second.
    float getFade() const { return fade; }

private:
    CVector3 position;
    CVector3 spare;
    CVector3 velocity;
    float red;
    float green;
    float blue;
    float alpha;
    float life;
    float fade;
    CVector3 size;
};

#endif
