#ifndef MARTEN_CPARTICLESYSTEM2D_H
#define MARTEN_CPARTICLESYSTEM2D_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/GL.h"
#include "Basic/CVector2.h"
#include "scene2d/Particle/CParticle2D.h"

class CTexture;

// A fixed pool of 2D particles emitted from one point. Dead particles are
// re-emitted at once, so the effect runs continuously; the spread of the
// particles' lives shapes the stream. Configure, then init, then update
// every frame (update both advances and draws the pool).
//
// Units: positions and offsets in pixels (y down), velocities in pixels per
// second, wind and gravity in pixels per second squared, life in tenths of a
// second (a particle ages 10 units a second: a life of 30 lasts 3 seconds);
// growth in pixels per second. The emission settings (life, offsets, velocities,
// colour) apply to every particle emitted after the call; size and growth
// apply at once to the whole pool, before or after init.
//
// A one-shot effect (an explosion): setRepeating(false) before init, then
// burst() whenever it should go off; its particles die and stay dead.
class CParticleSystem2D {
public:
    CParticleSystem2D();
    ~CParticleSystem2D();
    CParticleSystem2D(const CParticleSystem2D&) = delete;
    CParticleSystem2D& operator=(const CParticleSystem2D&) = delete;

    void init(int count, const std::string& texturePath, bool alphaBlend);
    // The particles made here take alpha c1, green c2, blue c3, red c4.
    void init(int count, float c1, float c2, float c3, float c4, const std::string& texturePath, bool alphaBlend);
    // Null for an index outside the pool. Valid until the next init.
    CParticle2D* getParticle(unsigned int index);
    void update();
    void moveEmitter();
    void setWind(float x, float y);
    CVector2& getWind();
    // A positive strength pulls towards the top of the window.
    void setGravity(float g);
    void setPosition(float x, float y);
    CVector2& getPosition();
    void setLifeRange(int min, int max);
    void setColorAGBR(float a, float g, float b, float r);
    void setColor(float r, float g, float b, float a);
    void setOffsetRangeX(int min, int max, float divisor);
    void setOffsetRangeY(int min, int max, float divisor);
    void setVelocityRangeX(int min, int max, float divisor);
    void setVelocityRangeY(int min, int max, float divisor);
    void setAgeingRate(float rate);
    void setAnimating(bool animating);
    // The third value is accepted for symmetry with the 3D systems.
    void setParticleSize(float width, float height, float third);
    bool isActive() const;
    void setActive(bool active);
    float getSpeed() const;
    void setSpeed(float speed);
    CVector2& getDirection();
    void setDirection(const CVector2& v);
    // A zero rate is ignored: growth cannot be switched off once on.
    void setGrowth(float rate);
    // True (the default): a dead particle is emitted again at once. False:
    // dead particles stay dead and are not drawn until the next burst, and
    // init makes the pool dead.
    void setRepeating(bool repeating);
    bool isRepeating() const { return repeating; }
    // Emits every particle of the pool now, from the emitter.
    void burst();
    // Particles alive (life above 0).
    size_t getLiveCount() const;

    // Creates count particles without loading a texture (headless
    // simulation: tools, tests, benchmarks). init does this, then loads.
    void initParticles(int count);
    // update and moveEmitter over an explicit time step in seconds.
    void update(float dt);
    void moveEmitter(float dt);
    // The simulation half of update, without any OpenGL call.
    void advance(float dt);

    // Uniform in min + 1 .. max, divided by divisor; equal bounds give min
    // itself, undivided. Reversed bounds are swapped; a zero divisor leaves
    // the value undivided.
    static float randomInRange(int min, int max, float divisor);
    // A spawn life from the range: min + 1 .. max, or the bound when equal.
    static float randomLife(int min, int max);

    size_t getParticleCount() const { return particles.size(); }
    GLuint getTexture() const { return texture; }
    bool isAlphaBlend() const { return alphaBlend; }
    bool isAnimating() const { return animating; }
    float getAgeingRate() const { return ageingRate; }
    CVector2& getGravity() { return gravity; }
    float getGrowth() const { return growth; }
    bool isGrowing() const { return growing; }

private:
    void createParticles(int count, float r, float g, float b, float a);
    void loadTexture(const std::string& texturePath);
    void spawn(CParticle2D& particle);
    void respawn(CParticle2D& particle);
    template <bool drawParticles>
    void stepParticles(float dt);

    // A deque keeps particle addresses stable when a later init appends.
    std::deque<CParticle2D> particles;
    CVector2 position;
    CVector2 direction;
    float speed;
    float ageingRate;
    bool active;
    bool animating;
    float gravityStrength;
    CVector2 gravity;
    CVector2 wind;
    int velocityMinX;
    int velocityMinY;
    int velocityMaxX;
    int velocityMaxY;
    float velocityDivisorX;
    float velocityDivisorY;
    int lifeMin;
    int lifeMax;
    int offsetMinX;
    int offsetMinY;
    int offsetMaxX;
    int offsetMaxY;
    float offsetDivisorX;
    float offsetDivisorY;
    float red;
    float blue;
    float green;
    float alpha;
    GLuint texture;
    CVector2 particleSize;
    bool alphaBlend;
    bool growing;
    float growth;
    bool repeating = true;

    // The loaded textures stay alive with the system: the texture manager
    // refers to them and dropping one would delete the OpenGL name in use.
    std::vector<std::unique_ptr<CTexture>> loadedTextures;
};

#endif
