#ifndef MARTEN_CPARTICLE_H
#define MARTEN_CPARTICLE_H

#include "Basic/CVector3.h"

// One particle of a 3D particle system: a position moving with its velocity,
// a colour, a remaining life and the half-extents of its camera-facing quad.
class CParticle {
public:
    CParticle();

    void setVelocity(float x, float y, float z);
    CVector3& getVelocity();
    void setLife(float life);
    float getLife() const;
    void setSize(const CVector3& s);
    CVector3& getSize();
    void drawVertex();
    void drawPoint();
    void drawQuad(const CVector3& right, const CVector3& up);
    void update(const CVector3& gravity, const CVector3& wind);
    void updateFaded(const CVector3& gravity, const CVector3& wind);
    void setPosition(float x, float y, float z);
    CVector3& getPosition();
    void setColorAGBR(float alpha, float green, float blue, float red);
    void setColor(float red, float green, float blue, float alpha);

    float getRed() const { return red; }
    float getGreen() const { return green; }
    float getBlue() const { return blue; }
    float getAlpha() const { return alpha; }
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
