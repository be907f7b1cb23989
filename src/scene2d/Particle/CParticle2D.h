#ifndef MARTEN_CPARTICLE2D_H
#define MARTEN_CPARTICLE2D_H

#include "Basic/CVector2.h"

// One particle of a 2D particle system: a coloured, textured quad that moves
// under wind and gravity, fades out over its life and can grow.
class CParticle2D {
public:
    CParticle2D();

    void setVelocity(float x, float y);
    CVector2& getVelocity();
    void setLife(float life);
    float getLife() const;
    void setSize(float width, float height);
    void setSize(const CVector2& s);
    CVector2& getSize();
    void resetSize();
    // For a GL_POINTS batch the caller has opened.
    void drawPoint();
    void drawAsPoint();
    // One quad at the position; binds no texture.
    void draw();
    // Motion step over the engine's frame time; alpha is left alone.
    void update(const CVector2& wind, const CVector2& gravity);
    // Fade step (from the life before ageing), then the motion step.
    void updateWithFade(const CVector2& wind, const CVector2& gravity);
    void setPosition(float x, float y);
    CVector2& getPosition();
    void setColorAGBR(float a, float g, float b, float r);
    void setColor(float r, float g, float b, float a);
    void setGrowth(float rate);

    // The same steps over an explicit time step in seconds (fixed-step
    // simulation, tests, tools). No allocation, no temporaries.
    void update(const CVector2& wind, const CVector2& gravity, float dt);
    void updateWithFade(const CVector2& wind, const CVector2& gravity, float dt);

    float getRed() const { return red; }
    float getGreen() const { return green; }
    float getBlue() const { return blue; }
    float getAlpha() const { return alpha; }
    float getGrowth() const { return growth; }
    bool isGrowing() const { return growing; }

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
